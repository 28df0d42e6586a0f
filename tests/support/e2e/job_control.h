// A program run as a job of a shell with job control, as an interactive shell runs it: in a
// process group of its own in the terminal's foreground, where a SIGTSTP stops it (a program
// started straight on a terminal leads a process group that the kernel keeps from stopping).
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/e2e/pty_session.h"

namespace velkarn::e2e {

// `launch` run by /bin/sh as its one job, after the shell commands `before` (stty settings,
// say). Each time the job stops the shell shows "stopped by TSTP" (or STOP, TTIN, TTOU: the
// signal its wait saw) on a line of its own and reads a line, then brings the job back with fg;
// it ends with the job's status.
Launch UnderJobControl(Launch launch, const std::string& before = "");

// What the shell shows when the job stopped by `signal_name`.
std::string StoppedLine(const std::string& signal_name);

// The state of a process as /proc gives it: 'T' stopped, 'S' sleeping, 'R' running, ...; '?'
// when there is no such process.
char ProcessState(pid_t pid);

}  // namespace velkarn::e2e
