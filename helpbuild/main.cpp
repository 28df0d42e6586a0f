// helpbuild: without arguments writes the stock help file "velkarn.hlp" into the current
// directory; with a help source writes that source's help file (command_line.h).
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

#include "helpbuild/command_line.h"
#include "helpbuild/help_build.h"
#include "helpbuild/help_compile.h"
#include "helpbuild/temporary_on_signal.h"

int main(int argc, char** argv) {
  using namespace velkarn::helpbuild;
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.Action) {
    case CommandAction::ShowHelp:
      std::fputs(HelpText().c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    case CommandAction::ShowVersion:
      std::fputs("helpbuild " VELKARN_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    case CommandAction::Misused:
      std::fprintf(stderr, "helpbuild: %s\n%s", line.Problem.c_str(), UsageText().c_str());
      return 2;
    case CommandAction::StockHelpFile:
    case CommandAction::Compile:
      break;
  }
  // A closed output pipe then fails the write, which reports it as a run-time error, instead
  // of ending the program by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  HandleEndingSignals();
  if (line.Action == CommandAction::Compile) return CompileHelpSource(line, stderr);
  RunHelpBuild(stdout, stdin);
  return 0;
}
