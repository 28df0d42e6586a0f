// demoshell: the demonstration program of the screen toolkit.
#include <cstdio>
#include <span>
#include <string>

#include "platform/terminal/terminal.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // With argc 0 the length is 0 instead of -1.
  const std::span<const char* const> arguments(argv + 1, argc > 0 ? argc - 1 : 0);
  // A status means the command line was the whole job, and the terminal is not started.
  if (const auto status = velkarn::shell::AnswerCommandLine(arguments, stdout, stderr)) {
    // A failed flush replaces the status with 1.
    return std::fflush(stdout) == 0 ? *status : 1;
  }
  std::string why;
  if (!velkarn::platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "demoshell: %s\n", why.c_str());
    return 1;
  }
  velkarn::shell::RunStartUp();
  // Does not return, so main ends without a return statement.
  velkarn::shell::RunMainLoop();
}
