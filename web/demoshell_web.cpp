// demoshell on a web page: the page is the back end, and the program starts in the in-memory
// file system's directory that holds the help file and the sample files.
#include <unistd.h>

#include "platform/web/web.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

int main() {
  if (chdir("/demo") != 0) return 1;
  velkarn::platform::web::StartWebBackend();
  velkarn::shell::RunStartUp();
  velkarn::shell::RunMainLoop();
}
