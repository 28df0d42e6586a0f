// Waiting for the terminal: reads the bytes it sends into the key decoder, with the wake pipe of
// the signal handling and the decoder's Esc delay as the other reasons to wake up. A mouse
// report is taken as a key is: "key" below means either.
//
// While the program waits for a key, what the terminal sent is decoded only as far as the key
// queue has room, and the rest is taken as the queue empties: keys typed ahead are used in
// order, however many come at once. While it waits for anything else (a delay, a tone), every
// key that comes goes into the queue, and those that find it full are dropped.
//
// The terminal's suspend character, where one is given, is no key: the wait ends with Suspend
// where the program reaches it among the keys typed. Those typed before it are taken first
// (all of them, at a key read; at other waits they are queued and the suspend comes at once);
// those after it are kept and decoded once the program goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/key_decoder.h"

namespace velkarn::platform::terminal {

// Milliseconds of a monotonic clock.
std::uint64_t MonotonicMs();

enum class InputEvent {
  KeyReady,    // a decoded key waits
  Signal,      // a resize or continue waits in the signal handling
  TimeUp,      // the given time has passed (for Check: no key is there)
  Break,       // Ctrl+C came (unless it is a key)
  Overflow,    // keys found the key queue full and were dropped
  EndOfInput,  // the terminal hung up or reading failed
  Suspend,     // the suspend character came
  Refused,     // characters were typed that give no key (key_decoder.h)
};

class KeyReader {
 public:
  // Characters are read in `typed_set`, as the key decoder says.
  KeyReader(int in_fd, unsigned esc_delay_ms, CharacterSet typed_set = CharacterSet::Utf8);

  // Blocks until one of the events happens. With stop_at_key the program waits for a key: a key
  // ends the wait, and bytes are decoded only as the queue has room. Otherwise keys stay queued
  // and all bytes are decoded, dropping the keys past the queue's bound; this ends the wait
  // with Overflow once for each time keys were dropped (never while discarding, where every
  // key goes anyway), and with Refused once for each time typed characters gave no key (not
  // while discarding either). Without until_ms there is no time limit.
  InputEvent Wait(std::optional<std::uint64_t> until_ms, bool stop_at_key);
  // What a key read would find without waiting: the keys read already, then what the terminal
  // has sent since. KeyReady when a key is there, TimeUp when none is; Signal when a resize or
  // continue waits and no key was read before it; Break, EndOfInput, Overflow, Suspend and
  // Refused as for Wait.
  InputEvent Check();

  bool HasInput() const { return decoder_.HasInput(); }
  DecodedInput PopInput() { return decoder_.PopInput(); }
  const DecodedInput& NextInput() const { return decoder_.NextInput(); }  // when HasInput()
  // While set, keys are dropped as soon as they are decoded (Ctrl+C and the suspend character
  // still count).
  void SetDiscarding(bool discarding);
  // Whether Ctrl+C is a key like any other rather than a Break; not at first.
  void SetCtrlCAsKey(bool as_key) { ctrl_c_as_key_ = as_key; }
  // The byte that suspends the program; none at first.
  void SetSuspendCharacter(std::optional<char> suspend) { suspend_character_ = suspend; }

 private:
  // Reads what the terminal has; false when a Break or the end of input ends the wait.
  bool ReadAvailable(InputEvent& ending);
  // Gives the bytes read to the decoder: all of them, or (as_room_allows) until a key is
  // queued, never more than the queue has room for.
  InputEvent Decode(bool as_room_allows);
  void DropKeysIfDiscarding();
  // Keeps bytes read for the decoder: those after a suspend character wait behind it.
  void Receive(std::string_view received);
  // True when a suspend character is reached: everything before it decoded, no sequence left
  // unfinished. What came after it is then to be decoded.
  bool TakeSuspend();

  int in_fd_;
  KeyDecoder decoder_;
  bool discarding_ = false;
  bool ctrl_c_as_key_ = false;
  // Bytes read from the terminal and not yet given to the decoder, and when they came.
  std::string unread_;
  std::uint64_t unread_since_ = 0;
  std::optional<char> suspend_character_;
  bool suspend_pending_ = false;  // unread_ ends where a suspend character was
  std::string after_suspend_;     // bytes read after it
};

}  // namespace velkarn::platform::terminal
