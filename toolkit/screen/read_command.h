/// \file
/// The key decoder every interactive loop reads the keyboard and the mouse through.
/// \ingroup screen
#pragma once

#include <optional>
#include <type_traits>

#include "velkarn/platform/core/keyboard.h"
#include "velkarn/toolkit/screen/key_command.h"
#include "velkarn/toolkit/screen/letter_case.h"
#include "velkarn/toolkit/screen/mouse_gestures.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// What F1 does wherever ReadCommand reads a key: InitToolkit makes it show the help for
/// HelpNumber (ShowHelp). Empty before that, and F1 then comes back as cmdF1.
struct ReadCommandState {
  void (*HelpKeyAction)() = nullptr;  ///< what HelpKeyAction refers to
  /// Equal when every field is equal.
  friend bool operator==(const ReadCommandState&, const ReadCommandState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern ReadCommandState& read_command_state;
/// The action F1 runs wherever ReadCommand reads a key (see ReadCommandState).
extern void (*&HelpKeyAction)();

/// The key the last command read decoded, kept for LastKey.
struct KeyReadState {
  platform::PcKey LastKey{0, 0};  ///< the key LastKey gives
  /// Equal when every field is equal.
  friend bool operator==(const KeyReadState&, const KeyReadState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern KeyReadState& key_read_state;

/// What a loop makes of a mouse gesture: the key it acts as, or none (the read goes on).
using GestureKey = std::optional<platform::PcKey>;

/// A loop's own answer to the gestures, called while ReadCommand reads: any callable taking a
/// MouseGesture and giving a GestureKey. It may draw (a highlight moved to the clicked item)
/// and note what the click was on for the loop to use once the command comes back.
class GestureHandler {
 public:
  /// Any callable converts; the constraint leaves copies and moves to the class's own constructors.
  /// The handler is referred to, not copied: it must outlive the GestureHandler.
  // clang-format off
  template <class Handler>
    requires(!std::is_same_v<std::remove_cvref_t<Handler>, GestureHandler>)
  // NOLINTNEXTLINE(google-explicit-constructor, bugprone-forwarding-reference-overload)
  GestureHandler(Handler&& handler)
      // clang-format on
      : object_(&handler), call_([](const void* object, const MouseGesture& gesture) -> GestureKey {
          using Callable = std::remove_reference_t<Handler>;
          // Back to the handler's own type, const or not, as it was taken.
          return (*const_cast<Callable*>(static_cast<const Callable*>(object)))(gesture);
        }) {}

  /// Calls the handler with `gesture`.
  GestureKey operator()(const MouseGesture& gesture) const { return call_(object_, gesture); }

 private:
  const void* object_;
  GestureKey (*call_)(const void*, const MouseGesture&);
};

/// Reads one key and returns its command; `key` gets the key's character, upper-cased ("a" to
/// "z" only) unless `letters` is AsTyped, or "*" for an extended key, and ExtendedKey says which
/// it was. The command does not depend on `letters`. F1 runs
/// HelpKeyAction and the next key is read instead, so cmdF1 never comes back while it is set.
/// Mouse gestures count only as keys: a click on the status line's "<Esc>-Cancel", "F1-Help"
/// or "F10-Main Menu" is that key, read as if typed; every other gesture is passed over.
KeyCommand ReadCommand(char& key, LetterCase letters = LetterCase::Upper);
/// The same, with every other gesture given to `handler`: a key it answers with is read as if
/// typed (the handler has run by then), and for none the read goes on.
KeyCommand ReadCommand(char& key, GestureHandler handler, LetterCase letters = LetterCase::Upper);
/// The same as ReadCommand(key), except that a gesture the status line does not take comes
/// back as cmdMouse (`key` 0, ExtendedKey false): LastMouseEvent tells what and where it was.
KeyCommand ReadCommandOrMouse(char& key);

/// ReadCommand with a time limit: cmdTimeOut (`key` 0, ExtendedKey false) once `milliseconds`
/// pass with nothing typed or clicked, for a program that does something of its own between
/// keys (a clock, an autosave). A gesture that is no key, and the help F1 shows, start the wait
/// again. On the virtual back end the time passes in the script's pauses (virt::PushPause).
///   for (;;) {
///     const KeyCommand command = ReadCommandWithin(key, 1000);
///     if (command == cmdTimeOut) { ShowTheTime(); continue; }
///     ...
///   }
KeyCommand ReadCommandWithin(char& key, unsigned milliseconds,
                             LetterCase letters = LetterCase::Upper);
/// The same, with every other gesture given to `handler` as ReadCommand(key, handler) gives it
/// (a program's own status line read with a clock running): a gesture it answers with no key
/// starts the wait again.
KeyCommand ReadCommandWithin(char& key, unsigned milliseconds, GestureHandler handler,
                             LetterCase letters = LetterCase::Upper);

/// The key the last of these reads decoded, whichever command it gave: {0, scan code} for an
/// extended key (platform::scan names them: F11, Shift+Tab, Alt+X, Ctrl+F5, ...), so that a
/// key without a command of its own (cmdNone, `key` "*") can still be told apart; the character
/// as typed, not upper-cased, for an ordinary key. {0, 0} before any read and after cmdMouse.
///   if (ReadCommand(key) == cmdNone && LastKey() == platform::ExtendedKey(platform::scan::F12))
platform::PcKey LastKey();

/// @}

}  // namespace velkarn::toolkit
