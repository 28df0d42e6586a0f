#include "platform/core/key_decoder.h"

#include <charconv>
#include <cstdlib>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace velkarn::platform {

namespace {

constexpr PcKey EscKey = CharKey(27);

// A character typed above ASCII, `length` bytes long: its code page 437 key, or nothing.
ScannedInput TypedCharacter(std::size_t length, char32_t ch) {
  // The glyphs of the control range (U+263A for 01h, U+266A for 0Dh, ...) are only pictures of
  // those codes; typed or pasted, they must not act as Ctrl keys, Enter or Backspace.
  const auto code = UnicodeToCp437(ch);
  const bool control_code = code && (*code < 0x20 || *code == 0x7F);
  if (code && !control_code) return ScannedKey(length, CharKey(*code));
  ScannedInput refused = ScannedNothing(length);
  refused.refused_character = true;
  return refused;
}

ScannedInput ScanUtf8(std::string_view bytes) {
  const Utf8Decoded decoded = DecodeUtf8(bytes);
  switch (decoded.status) {
    case Utf8Status::Character:
      // U+0080..U+009F are the C1 controls, no characters.
      if (decoded.character < 0xA0) return ScannedNothing(decoded.length);
      return TypedCharacter(decoded.length, decoded.character);
    case Utf8Status::Incomplete:
      return ScannedUnfinished;
    case Utf8Status::Invalid:
      break;
  }
  return ScannedBroken;  // dropped byte by byte
}

ScannedInput ScanItem(std::string_view bytes, CharacterSet typed_set) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == EscByte) return ScanEscapeSequence(bytes);
  if (first < 0x80) return ScannedKey(1, SingleByteKey(first));
  switch (typed_set) {
    case CharacterSet::Utf8:
    case CharacterSet::Ascii:
      return ScanUtf8(bytes);
    case CharacterSet::Latin1:
      // Each byte is the character of its number; 80h..9Fh are Latin-1's C1 controls, no
      // characters.
      return first >= 0xA0 ? TypedCharacter(1, first) : ScannedNothing(1);
    case CharacterSet::Other:
      break;
  }
  return ScannedNothing(1);
}

}  // namespace

KeyDecoder::KeyDecoder(unsigned esc_delay_ms, std::size_t capacity, CharacterSet typed_set)
    : esc_delay_ms_(esc_delay_ms), capacity_(capacity), typed_set_(typed_set) {}

void KeyDecoder::Feed(std::string_view bytes, std::uint64_t now_ms) {
  Tick(now_ms);
  if (bytes.empty()) return;
  const std::size_t old_size = pending_.size();
  if (old_size == 0) pending_since_ = now_ms;
  pending_.append(bytes);
  if (Decode(false) >= old_size) pending_since_ = now_ms;
}

void KeyDecoder::Tick(std::uint64_t now_ms) {
  if (pending_.empty()) return;
  if (now_ms < pending_since_ || now_ms - pending_since_ < esc_delay_ms_) return;
  Decode(true);
}

std::optional<std::uint64_t> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return pending_since_ + esc_delay_ms_;
}

std::size_t KeyDecoder::Room() const {
  const std::size_t taken = queue_.size() + pending_.size();
  return taken < capacity_ ? capacity_ - taken : 0;
}

DecodedInput KeyDecoder::PopInput() {
  if (queue_.empty()) return DecodedInput{};
  const DecodedInput input = queue_.front();
  queue_.pop_front();
  return input;
}

std::size_t KeyDecoder::TakeDroppedKeys() {
  const std::size_t dropped = dropped_;
  dropped_ = 0;
  return dropped;
}

std::size_t KeyDecoder::TakeRefusedCharacters() {
  const std::size_t refused = refused_;
  refused_ = 0;
  return refused;
}

void KeyDecoder::Queue(const DecodedInput& input) {
  if (queue_.size() < capacity_) {
    queue_.push_back(input);
  } else {
    ++dropped_;
  }
}

std::size_t KeyDecoder::Decode(bool flush) {
  std::size_t used = 0;
  while (used < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(used);
    if (in_cut_mouse_report_) {
      const ScannedInput tail = ScanMouseReportTail(rest);
      if (tail.outcome == ScanOutcome::Unfinished && !flush) break;
      in_cut_mouse_report_ = false;
      if (tail.outcome == ScanOutcome::Nothing) {
        used += tail.length;
        continue;
      }
    }
    ScannedInput item = ScanItem(rest, typed_set_);
    if (item.outcome == ScanOutcome::Unfinished) {
      if (!flush) break;
      if (item.mouse_report_begun) {
        // A mouse report cut by the delay is dropped, and the rest of it with it when it comes.
        in_cut_mouse_report_ = true;
        used = pending_.size();
        break;
      }
      item.outcome = ScanOutcome::Broken;
    }
    switch (item.outcome) {
      case ScanOutcome::Key:
        Queue(DecodedInput{.key = item.key});
        used += item.length;
        break;
      case ScanOutcome::Mouse:
        Queue(DecodedInput{.is_mouse = true, .mouse = item.mouse});
        used += item.length;
        break;
      case ScanOutcome::Nothing:
        if (item.refused_character) ++refused_;
        used += item.length;
        break;
      case ScanOutcome::Broken:
      case ScanOutcome::Unfinished:
        // Esc and a letter that came together are Alt with the letter. Any other Esc that no
        // sequence followed is the key itself and the bytes after it are decoded on their own;
        // a broken UTF-8 character is dropped byte by byte.
        if (const auto alt_letter = AltLetterKey(rest)) {
          Queue(DecodedInput{.key = *alt_letter});
          used += 2;
          break;
        }
        if (rest[0] == EscByte) Queue(DecodedInput{.key = EscKey});
        used += 1;
        break;
    }
  }
  pending_.erase(0, used);
  return used;
}

unsigned EscDelayFromEnvironment() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr) return DefaultEscDelayMs;
  const std::string_view value(text);
  unsigned delay = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), delay);
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
    return DefaultEscDelayMs;
  }
  return delay;
}

}  // namespace velkarn::platform
