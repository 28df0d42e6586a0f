// demoshell: the demonstration program of the screen toolkit.
#include <cstdio>
#include <string>

#include "platform/terminal/terminal.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

int main() {
  std::string why;
  if (!velkarn::platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "demoshell: %s\n", why.c_str());
    return 1;
  }
  velkarn::shell::RunStartUp();
  velkarn::shell::RunMainLoop();
}
