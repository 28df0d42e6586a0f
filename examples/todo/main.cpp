// todo: a small to-do list on the toolkit. `todo [FILE]` keeps the tasks in FILE, or in .todo in
// the home directory; a file that does not exist yet is made at the first save.
#include <cstdio>
#include <string>

#include "tasks.h"
#include "todo_app.h"
#include <velkarn/toolkit/toolkit.h>

int main(int argc, char** argv) {
  // A name starting with "-" is no file here ("./-x" is one), so "--help" saves nothing anywhere.
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: todo [FILE]\n");
    return 2;
  }
  std::string path;
  std::string why;
  if (argc == 2) {
    path = argv[1];
  } else if (!todo::DefaultTasksPath(path, why)) {
    std::fprintf(stderr, "todo: %s\n", why.c_str());
    return 2;
  }
  todo::TaskList list;
  if (!todo::OpenTasks(path, list, why)) {
    std::fprintf(stderr, "todo: %s\n", why.c_str());
    return 1;
  }
  if (!velkarn::platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "todo: %s\n", why.c_str());
    return 1;
  }
  // Ctrl+C, SIGTERM and SIGHUP with unsaved changes: asked, or saved at once (SaveBeforeEnd).
  velkarn::platform::terminal::SetBeforeEndAction(
      [&list](int sig) { todo::SaveBeforeEnd(list, sig); });
  todo::RunTodo(list);
  velkarn::platform::ClearWindow();
  velkarn::platform::Halt(0);
}
