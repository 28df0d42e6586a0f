// Fuzzes the key decoder with arbitrary terminal bytes arriving in chunks at varying times,
// checking what must hold for every input:
// - after a Feed or Tick at some time, whatever still waits has its deadline after that time
//   (an Esc that came last, exactly the delay after it); a Tick before the deadline changes
//   nothing; one Tick at the deadline resolves every byte;
// - every key is a real one: an extended key has a scan code, an ordinary key is never DEL or
//   LF (Backspace is 8, Enter 13), a control key comes from a control byte (or Esc, for the
//   sequences that give Enter), a printable ASCII key from that byte (or a keypad sequence),
//   a key above 7Fh from UTF-8 input;
// - the bytes fed in one chunk, byte by byte at the same instant, or in chunks whose times all
//   lie within the delay give the same keys;
// - printable ASCII, with Esc anywhere except before '[' or 'O', comes out exactly as typed,
//   whatever the timing;
// - with the key queue's bound, one read keeps the first keys it gives, up to the bound, and
//   counts the others as dropped, leaving the same bytes waiting.
// The other checks run with a queue that has room for every key.
//
// Input: byte 0 the Esc delay (and, bit 7, a clock starting at 0), byte 1 a schedule length n
// (mod 32), then n schedule bytes, then the terminal bytes. The schedule bytes, used in turn,
// give each chunk its length (low 3 bits plus one; all the rest when they are 7), the time step
// before it (bits 3-5, from 0 to past the delay) and whether the loop wakes at the deadline
// before the chunk (bit 6) or sleeps past it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace {

using platform::KeyDecoder;
using platform::PcKey;

struct Run {
  std::string_view bytes;
  unsigned delay;
  std::uint64_t start;
  std::string_view schedule;
};

std::string Hex(std::string_view bytes) {
  std::string shown;
  for (unsigned char ch : bytes) {
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%02X ", ch);
    shown += escaped;
  }
  return shown;
}

std::string KeysText(const std::vector<PcKey>& keys) {
  std::string shown;
  for (const PcKey& key : keys) {
    char text[12];
    std::snprintf(text, sizeof text, "%02X:%02X ", key.ch, key.scan);
    shown += text;
  }
  return shown;
}

// A queue with room for every key of an input.
constexpr std::size_t Unbounded = SIZE_MAX;

const Run* current_run = nullptr;

[[noreturn]] void Violation(const char* what, const std::vector<PcKey>& keys = {}) {
  std::fprintf(stderr, "violation: %s\n", what);
  if (current_run != nullptr) {
    std::fprintf(stderr, "  delay %u ms, start %llu\n  bytes    %s\n  schedule %s\n",
                 current_run->delay, static_cast<unsigned long long>(current_run->start),
                 Hex(current_run->bytes).c_str(), Hex(current_run->schedule).c_str());
  }
  if (!keys.empty()) std::fprintf(stderr, "  keys     %s\n", KeysText(keys).c_str());
  std::abort();
}

#define CHECK(condition, ...)                               \
  do {                                                      \
    if (!(condition)) Violation(#condition __VA_OPT__(, ) __VA_ARGS__); \
  } while (0)

void TakeKeys(KeyDecoder& decoder, std::vector<PcKey>& keys) {
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
}

// After a Feed or Tick at now, whatever still waits is due later (or, with no delay, now).
void CheckDeadlineAfter(const KeyDecoder& decoder, std::uint64_t now, unsigned delay) {
  const auto deadline = decoder.Deadline();
  if (!deadline) return;
  CHECK(delay == 0 ? *deadline >= now : *deadline > now);
  CHECK(*deadline <= now + delay);
}

// A Tick before the deadline leaves the decoder as it was.
void TickEarly(KeyDecoder& decoder, std::uint64_t now) {
  const auto deadline = decoder.Deadline();
  if (!deadline || now >= *deadline) return;
  decoder.Tick(now);
  CHECK(!decoder.HasKey());
  CHECK(decoder.Deadline() == deadline);
}

// Ticks at the deadlines until nothing waits; one Tick at the deadline resolves every byte.
void Settle(KeyDecoder& decoder, std::vector<PcKey>& keys) {
  if (const auto deadline = decoder.Deadline()) {
    TickEarly(decoder, *deadline - 1);
    decoder.Tick(*deadline);
    TakeKeys(decoder, keys);
  }
  CHECK(!decoder.Deadline(), keys);
}

std::vector<PcKey> FeedWhole(std::string_view bytes, unsigned delay, std::uint64_t at) {
  KeyDecoder decoder(delay, Unbounded);
  std::vector<PcKey> keys;
  decoder.Feed(bytes, at);
  TakeKeys(decoder, keys);
  CheckDeadlineAfter(decoder, at, delay);
  Settle(decoder, keys);
  return keys;
}

std::vector<PcKey> FeedByteByByte(std::string_view bytes, unsigned delay, std::uint64_t at) {
  KeyDecoder decoder(delay, Unbounded);
  std::vector<PcKey> keys;
  for (const char byte : bytes) {
    decoder.Feed(std::string_view(&byte, 1), at);
    TakeKeys(decoder, keys);
    CheckDeadlineAfter(decoder, at, delay);
  }
  Settle(decoder, keys);
  return keys;
}

std::uint64_t TimeStep(std::uint8_t choice, unsigned delay) {
  switch (choice & 7) {
    case 0: return 0;
    case 1: return 1;
    case 2: return delay > 0 ? delay - 1 : 0;  // just under the delay
    case 3: return delay;
    case 4: return delay + 1;  // just over it
    case 5: return delay / 2;
    case 6: return 2;
    default: return 3 * delay + 7;
  }
}

// An Esc at the end of the bytes waits on its own, from the time it came: nothing before it
// can still be unfinished, unless it lies in the three bytes of a mouse report (ESC [ M b b b).
bool EndsInFreshEsc(std::string_view fed) {
  if (fed.empty() || fed.back() != '\x1b') return false;
  const std::size_t from = fed.size() > 7 ? fed.size() - 7 : 0;
  return fed.substr(from, fed.size() - 1 - from).find("\x1b[M") == std::string_view::npos;
}

// Feeds the bytes in the chunks and at the times the schedule gives; returns the keys and
// whether every chunk came within the delay of the first.
std::vector<PcKey> FeedScheduled(const Run& run, bool& within_delay) {
  KeyDecoder decoder(run.delay, Unbounded);
  std::vector<PcKey> keys;
  std::uint64_t now = run.start;
  std::size_t at = 0;
  std::size_t turn = 0;
  within_delay = true;
  while (at < run.bytes.size()) {
    const std::uint8_t step_byte =
        run.schedule.empty()
            ? 0x07
            : static_cast<std::uint8_t>(run.schedule[turn++ % run.schedule.size()]);
    const std::size_t wanted = (step_byte & 7) == 7 ? run.bytes.size() : (step_byte & 7) + 1;
    const std::uint64_t step =
        at == 0 ? 0 : TimeStep(static_cast<std::uint8_t>(step_byte >> 3), run.delay);
    const bool wake_at_deadline = (step_byte & 0x40) != 0;

    const std::uint64_t next = now + step;
    if (step > 1) TickEarly(decoder, now + step / 2);
    if (wake_at_deadline) {
      if (const auto deadline = decoder.Deadline(); deadline && *deadline <= next) {
        decoder.Tick(*deadline);
        TakeKeys(decoder, keys);
        CHECK(!decoder.Deadline(), keys);
      }
    }
    now = next;
    if (now - run.start >= run.delay) within_delay = false;

    const std::size_t length = wanted < run.bytes.size() - at ? wanted : run.bytes.size() - at;
    decoder.Feed(run.bytes.substr(at, length), now);
    at += length;
    TakeKeys(decoder, keys);
    CheckDeadlineAfter(decoder, now, run.delay);
    if (EndsInFreshEsc(run.bytes.substr(0, at))) {
      CHECK(decoder.Deadline() == now + run.delay, keys);
    }
  }
  Settle(decoder, keys);
  return keys;
}

void CheckBoundedFeed(std::string_view bytes, unsigned delay, std::uint64_t at) {
  KeyDecoder unbounded(delay, Unbounded);
  KeyDecoder bounded(delay);
  unbounded.Feed(bytes, at);
  bounded.Feed(bytes, at);
  std::vector<PcKey> every_key, kept;
  TakeKeys(unbounded, every_key);
  TakeKeys(bounded, kept);
  CHECK(kept.size() <= platform::KeyQueueCapacity, kept);
  CHECK(kept.size() + bounded.TakeDroppedKeys() == every_key.size(), kept);
  CHECK(std::equal(kept.begin(), kept.end(), every_key.begin()), kept);
  CHECK(unbounded.TakeDroppedKeys() == 0 && bounded.TakeDroppedKeys() == 0, kept);
  CHECK(bounded.Deadline() == unbounded.Deadline(), kept);
}

bool Contains(std::string_view bytes, unsigned char byte) {
  return bytes.find(static_cast<char>(byte)) != std::string_view::npos;
}

bool IsKeypadCharacter(std::uint8_t ch) {
  return (ch >= '0' && ch <= '9') || ch == '*' || ch == '+' || ch == '-' || ch == '.' ||
         ch == '/';
}

void CheckKeys(std::string_view bytes, const std::vector<PcKey>& keys) {
  const bool has_esc = Contains(bytes, 0x1B);
  bool has_utf8_lead = false;
  for (const unsigned char byte : bytes) has_utf8_lead = has_utf8_lead || byte >= 0xC2;
  for (const PcKey& key : keys) {
    if (key.ch == 0) {
      CHECK(key.scan != 0, keys);
      continue;
    }
    CHECK(key.scan == 0, keys);
    CHECK(key.ch != 0x7F && key.ch != '\n', keys);
    if (key.ch == 13) {
      CHECK(Contains(bytes, '\r') || Contains(bytes, '\n') || has_esc, keys);
    } else if (key.ch == 8) {
      CHECK(Contains(bytes, 0x08) || Contains(bytes, 0x7F), keys);
    } else if (key.ch < 0x7F) {
      CHECK(Contains(bytes, key.ch) || (has_esc && IsKeypadCharacter(key.ch)), keys);
    } else {
      CHECK(has_utf8_lead, keys);
    }
  }
}

// Printable ASCII and Esc, no Esc before a sequence introducer: each byte is its own key.
bool IsPlainTyping(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B) {
      if (i + 1 < bytes.size() && (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) return false;
    } else if (byte < 0x20 || byte > 0x7E) {
      return false;
    }
  }
  return true;
}

bool IsTypedExactly(std::string_view bytes, const std::vector<PcKey>& keys) {
  if (keys.size() != bytes.size()) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (keys[i] != platform::CharKey(static_cast<std::uint8_t>(bytes[i]))) return false;
  }
  return true;
}

unsigned EscDelay(std::uint8_t choice) {
  switch (choice & 3) {
    case 0: return platform::DefaultEscDelayMs;
    case 1: return 0;
    default: return 1 + (choice >> 2) % 100;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t schedule_length = (data[1] % 32) < size - 2 ? data[1] % 32 : size - 2;
  Run run;
  run.delay = EscDelay(data[0]);
  run.start = (data[0] & 0x80) != 0 ? 0 : 1000000;
  run.schedule = input.substr(2, schedule_length);
  run.bytes = input.substr(2 + schedule_length);
  current_run = &run;

  bool within_delay = false;
  const std::vector<PcKey> scheduled = FeedScheduled(run, within_delay);
  CheckKeys(run.bytes, scheduled);

  const std::vector<PcKey> whole = FeedWhole(run.bytes, run.delay, run.start);
  CheckKeys(run.bytes, whole);
  if (run.delay > 0) {
    // With no delay every Feed resolves what an earlier one left, so the chunks matter.
    CHECK(FeedByteByByte(run.bytes, run.delay, run.start) == whole, whole);
    if (within_delay) CHECK(scheduled == whole, scheduled);
  }

  CheckBoundedFeed(run.bytes, run.delay, run.start);

  if (IsPlainTyping(run.bytes)) {
    CHECK(IsTypedExactly(run.bytes, scheduled), scheduled);
    CHECK(IsTypedExactly(run.bytes, whole), whole);
  }
  current_run = nullptr;
  return 0;
}
