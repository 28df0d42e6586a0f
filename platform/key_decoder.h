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
// Keys typed ahead wait in a queue of at most this many, as many as the PC's keyboard buffer
// held; an extended key is one key.
inline constexpr std::size_t KeyQueueCapacity = 15;

class KeyDecoder {
 public:
  explicit KeyDecoder(unsigned esc_delay_ms = DefaultEscDelayMs,
                      std::size_t capacity = KeyQueueCapacity);

  // Takes bytes that arrived at now_ms (a monotonic clock in milliseconds). Bytes already
  // waiting for longer than the delay are resolved first, as Tick(now_ms) would.
  void Feed(std::string_view bytes, std::uint64_t now_ms);
  // Lets time pass: an Esc (or an unfinished sequence) older than the delay becomes keys.
  void Tick(std::uint64_t now_ms);
  // When Tick should be called next because bytes are waiting to be resolved.
  std::optional<std::uint64_t> Deadline() const;

  bool HasKey() const { return !keys_.empty(); }
  // How many bytes can be fed with no key dropped: a byte makes at most one key, and so may
  // each byte of an unfinished sequence still waiting.
  std::size_t Room() const;
  // The oldest key decoded; only when HasKey() (otherwise PcKey{0, 0}).
  PcKey PopKey();
  // How many keys were decoded while the queue was full, and so dropped, since the last call.
  std::size_t TakeDroppedKeys();

 private:
  // Turns the pending bytes into keys as far as they go; with flush, a sequence or character
  // still unfinished is resolved as well. Returns how many bytes were used.
  std::size_t Decode(bool flush);
  void Queue(PcKey key);

  unsigned esc_delay_ms_;
  std::size_t capacity_;
  std::size_t dropped_ = 0;
  std::string pending_;              // bytes of an unfinished sequence or character
  std::uint64_t pending_since_ = 0;  // when the oldest of them came
  std::deque<PcKey> keys_;
};

// The delay for a lone Esc: ESCDELAY from the environment when set, else 25 ms.
unsigned EscDelayFromEnvironment();

}  // namespace platform
