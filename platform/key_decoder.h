// Turns the bytes a terminal sends into PC keys. Bytes and the time they came go in, keys come
// out; no terminal is involved, so the decoder is tested with byte strings and a given clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

inline constexpr unsigned DefaultEscDelayMs = 25;

class KeyDecoder {
 public:
  explicit KeyDecoder(unsigned esc_delay_ms = DefaultEscDelayMs);

  // Takes bytes that arrived at now_ms (a monotonic clock in milliseconds). Bytes already
  // waiting for longer than the delay are resolved first, as Tick(now_ms) would.
  void Feed(std::string_view bytes, std::uint64_t now_ms);
  // Lets time pass: an Esc (or an unfinished sequence) older than the delay becomes keys.
  void Tick(std::uint64_t now_ms);
  // When Tick should be called next because bytes are waiting to be resolved.
  std::optional<std::uint64_t> Deadline() const;

  bool HasKey() const { return !keys_.empty(); }
  // The oldest key decoded; only when HasKey() (otherwise PcKey{0, 0}).
  PcKey PopKey();

 private:
  // Turns the pending bytes into keys as far as they go; with flush, a sequence or character
  // still unfinished is resolved as well. Returns how many bytes were used.
  std::size_t Decode(bool flush);

  unsigned esc_delay_ms_;
  std::string pending_;              // bytes of an unfinished sequence or character
  std::uint64_t pending_since_ = 0;  // when the oldest of them came
  std::deque<PcKey> keys_;
};

// The delay for a lone Esc: ESCDELAY from the environment when set, else 25 ms.
unsigned EscDelayFromEnvironment();

}  // namespace platform
