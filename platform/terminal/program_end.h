/// \file
/// How a program on the terminal ends by Ctrl+C and by the signals that end a session (SIGINT,
/// SIGTERM, SIGHUP), when it wants a say in it. By default Ctrl+C ends the program at once with
/// status 130 and those signals end it by themselves, the terminal given back first.
/// \ingroup terminal
#pragma once

#include <cstdint>
#include <functional>

namespace velkarn::platform::terminal {
/// \addtogroup terminal
/// @{

/// The key Ctrl+C is when the program takes it as one: ReadKey gives this byte, ReadCommand
/// gives cmdChar with this key character.
inline constexpr std::uint8_t CtrlCKey = 3;

/// Whether Ctrl+C is read as the key CtrlCKey instead of ending the program. Off at start.
void SetCtrlCAsKey(bool as_key);
/// Whether Ctrl+C is read as the key CtrlCKey (SetCtrlCAsKey).
bool CtrlCAsKey();

/// The program's last action: run with the screen still up, before the terminal is given back,
/// when Ctrl+C (not taken as a key), SIGINT, SIGTERM or SIGHUP would end the program; never on a
/// crash. The signal is only noted where it comes: the action runs at the program's next key
/// read, key check or delay (a read that waits is woken). It may save, draw and read keys (ask
/// whether to save, say). After it the program ends as it would have without one: status 130
/// for Ctrl+C, by the signal for the others. A second Ctrl+C or ending signal while it runs ends
/// the program at once. After a hang-up there may be no terminal left to ask on: the action
/// should save without asking when given SIGHUP. An empty action (the default) takes nothing.
///
///   platform::terminal::SetBeforeEndAction([](int sig) {
///     if (sig == SIGHUP || toolkit::Confirm("Save the changes?", true, false)) SaveTasks();
///   });
///
/// `sig` is SIGINT for Ctrl+C as for the signal.
using BeforeEndAction = std::function<void(int sig)>;
/// Registers `action` as the program's last action, in place of the one before; an empty one
/// removes it.
void SetBeforeEndAction(BeforeEndAction action);

/// @}

}  // namespace velkarn::platform::terminal
