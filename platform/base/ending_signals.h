/// \file
/// The signals whose default action ends the process, beside the real-time ones
/// (SIGRTMIN..SIGRTMAX, whose numbers are known only at run time).
/// \ingroup base
#pragma once

#include <array>
#include <csignal>

namespace velkarn::platform {
/// \addtogroup base
/// @{

/// Those that a handler's return does not raise again. SIGTRAP and SIGSYS are here rather than
/// among the crash signals: the instruction or system call that raised one does not raise it
/// again when the handler returns.
inline constexpr std::array TerminationSignals = {
    SIGHUP,    SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
    SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,  SIGTRAP,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

/// Those a faulting instruction raises (and an abort).
inline constexpr std::array CrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

/// @}

}  // namespace velkarn::platform
