// Turns the bytes a terminal sends into PC keys and mouse reports. Bytes and the time they came
// go in, keys and mouse reports come out in the order they were sent; no terminal is involved,
// so the decoder is tested with byte strings and a given clock. What each escape sequence
// means is key_sequences.h's; here are the queue, the Esc delay and the typed characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/pc_key.h"
#include "platform/core/key_sequences.h"
#include "platform/text/character_set.h"

namespace velkarn::platform {

inline constexpr unsigned DefaultEscDelayMs = 25;
// Keys typed ahead wait in a queue of at most this many, as many as the PC's keyboard buffer
// held; an extended key is one key, and so is a mouse report.
inline constexpr std::size_t KeyQueueCapacity = 15;

// One thing decoded: a key, or (is_mouse) a mouse report.
struct DecodedInput {
  bool is_mouse = false;
  PcKey key{0, 0};
  TerminalMouseReport mouse{};
  friend bool operator==(const DecodedInput&, const DecodedInput&) = default;
};

class KeyDecoder {
 public:
  // Characters above 7Fh are read in the terminal's character set (character_set.h): UTF-8 in
  // Utf8 and Ascii, one byte each in Latin1, none in Other. A character code page 437 lacks,
  // or has only as a picture of a control code, gives no key and is counted as refused (the
  // C1 controls and bytes that are no part of a character are not). Escape sequences are the
  // same in every set.
  explicit KeyDecoder(unsigned esc_delay_ms = DefaultEscDelayMs,
                      std::size_t capacity = KeyQueueCapacity,
                      CharacterSet typed_set = CharacterSet::Utf8);

  // Takes bytes that arrived at now_ms (a monotonic clock in milliseconds). Bytes already
  // waiting for longer than the delay are resolved first, as Tick(now_ms) would.
  void Feed(std::string_view bytes, std::uint64_t now_ms);
  // Lets time pass: an Esc (or an unfinished sequence) older than the delay becomes keys; a
  // mouse report cut short by the delay is never one.
  void Tick(std::uint64_t now_ms);
  // When Tick should be called next because bytes are waiting to be resolved.
  std::optional<std::uint64_t> Deadline() const;

  bool HasInput() const { return !queue_.empty(); }
  // How many bytes can be fed with nothing dropped: a byte makes at most one key or report, and
  // so may each byte of an unfinished sequence still waiting.
  std::size_t Room() const;
  // The oldest key or mouse report decoded; only when HasInput() (otherwise the key {0, 0}).
  DecodedInput PopInput();
  // The oldest one, left in the queue; only when HasInput().
  const DecodedInput& NextInput() const { return queue_.front(); }
  // How many keys and mouse reports were decoded while the queue was full, and so dropped,
  // since the last call.
  std::size_t TakeDroppedKeys();
  // How many typed characters gave no key, as the constructor says, since the last call.
  std::size_t TakeRefusedCharacters();

 private:
  // Turns the pending bytes into keys as far as they go; with flush, a sequence or character
  // still unfinished is resolved as well. Returns how many bytes were used.
  std::size_t Decode(bool flush);
  void Queue(const DecodedInput& input);

  unsigned esc_delay_ms_;
  std::size_t capacity_;
  CharacterSet typed_set_;
  std::size_t dropped_ = 0;
  std::size_t refused_ = 0;
  std::string pending_;  // bytes of an unfinished sequence or character
  // A mouse report was cut off by the delay: the numbers and final byte that come next are its
  // rest, not keys.
  bool in_cut_mouse_report_ = false;
  std::uint64_t pending_since_ = 0;  // when the oldest of them came
  std::deque<DecodedInput> queue_;
};

// The delay for a lone Esc: ESCDELAY from the environment when set, else 25 ms.
unsigned EscDelayFromEnvironment();

}  // namespace velkarn::platform
