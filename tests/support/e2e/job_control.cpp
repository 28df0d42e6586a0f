#include "tests/support/e2e/job_control.h"

#include <fstream>
#include <sstream>

namespace velkarn::e2e {
namespace {

// The job's status as dash gives it is 128 and the signal for a stop; kill -l names it.
constexpr const char* JobControlScript = R"sh(
set -m
"$@"
status=$?
while [ "$status" -gt 128 ]; do
  case $(kill -l "$status") in
    TSTP|STOP|TTIN|TTOU) ;;
    *) break ;;
  esac
  echo "stopped by $(kill -l "$status")"
  read -r line
  fg > /dev/null
  status=$?
done
exit "$status"
)sh";

}  // namespace

Launch UnderJobControl(Launch launch, const std::string& before) {
  std::vector<std::string> argv = {"/bin/sh", "-c", before + "\n" + JobControlScript,
                                   "job-control"};
  argv.insert(argv.end(), launch.argv.begin(), launch.argv.end());
  launch.argv = std::move(argv);
  return launch;
}

std::string StoppedLine(const std::string& signal_name) { return "stopped by " + signal_name; }

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::stringstream text;
  text << stat.rdbuf();
  const std::string line = text.str();
  // The command name in parentheses may hold anything; the state follows its last ')'.
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos || name_end + 2 >= line.size()) return '?';
  return line[name_end + 2];
}

}  // namespace velkarn::e2e
