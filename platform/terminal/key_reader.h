// Waiting for the terminal: reads the bytes it sends into the key decoder, with the wake pipe of
// the signal handling and the decoder's Esc delay as the other reasons to wake up.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key_decoder.h"

namespace platform::terminal {

// Milliseconds of a monotonic clock.
std::uint64_t MonotonicMs();

enum class InputEvent {
  KeyReady,    // a decoded key waits
  Signal,      // a resize or continue waits in the signal handling
  TimeUp,      // the given time has passed
  Break,       // Ctrl+C came
  Overflow,    // keys of one read found the key queue full and were dropped
  EndOfInput,  // the terminal hung up or reading failed
};

class KeyReader {
 public:
  KeyReader(int in_fd, unsigned esc_delay_ms);

  // Blocks until one of the events happens. Keys only end the wait when stop_at_key is set;
  // otherwise they stay queued. Without until_ms there is no time limit. Keys dropped because
  // the queue was full end the wait once for each read that dropped any (never while
  // discarding, where every key goes anyway).
  InputEvent Wait(std::optional<std::uint64_t> until_ms, bool stop_at_key);

  bool HasKey() const { return decoder_.HasKey(); }
  PcKey PopKey() { return decoder_.PopKey(); }
  // While set, keys are dropped as soon as they are decoded (Ctrl+C still counts).
  void SetDiscarding(bool discarding);

 private:
  // Reads what the terminal has; false when a Break or the end of input ends the wait.
  bool ReadAvailable(InputEvent& ending);
  void DropKeysIfDiscarding();

  int in_fd_;
  KeyDecoder decoder_;
  bool discarding_ = false;
};

}  // namespace platform::terminal
