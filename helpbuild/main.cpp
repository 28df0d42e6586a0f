// helpbuild: writes the help file "velkarn.hlp" into the current directory.
#include <csignal>
#include <cstdio>

#include "helpbuild/help_build.h"
#include "helpbuild/temporary_on_signal.h"

int main() {
  // A closed output pipe then fails the write, which reports it as a run-time error, instead
  // of ending the program by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  velkarn::helpbuild::HandleEndingSignals();
  velkarn::helpbuild::RunHelpBuild(stdout, stdin);
  return 0;
}
