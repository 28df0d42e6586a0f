// Fuzzes the key decoder with arbitrary terminal bytes arriving in chunks at varying times,
// checking what must hold for every input:
// - after a Feed or Tick at some time, whatever still waits has its deadline after that time
//   (an Esc that came last, exactly the delay after it); a Tick before the deadline changes
//   nothing; one Tick at the deadline resolves every byte;
// - every key is a real one: an extended key has a scan code, an ordinary key is never DEL or
//   LF (Backspace is 8, Enter 13), a control key comes from a control byte (or Esc, for the
//   sequences that give Enter), a printable ASCII key from that byte (or a keypad sequence),
//   a key above 7Fh from UTF-8 input; every mouse report comes from an SGR report (ESC [ <) and
//   is at a cell, with the wheel and no button or a button and no wheel;
// - the bytes fed in one chunk, byte by byte at the same instant, or in chunks whose times all
//   lie within the delay give the same keys;
// - printable ASCII, with Esc anywhere except before '[' or 'O', comes out exactly as typed,
//   whatever the timing;
// - with the key queue's bound, one read keeps the first keys it gives, up to the bound, and
//   counts the others as dropped, leaving the same bytes waiting;
// - an SGR mouse report put where nothing waits gives at most one mouse report, at its cell,
//   and changes nothing before or after it; cut by the delay anywhere after its '<', it gives
//   nothing at all, and its rest is no keys either.
// The other checks run with a queue that has room for every key.
//
// Input: byte 0 the Esc delay (and, bit 7, a clock starting at 0), byte 1 a schedule length n
// (low 5 bits) and whether a mouse report is put in (bit 5), then n schedule bytes, then with
// the report five bytes that make it, then the terminal bytes. The schedule bytes, used in turn,
// give each chunk its length (low 3 bits plus one; all the rest when they are 7), the time step
// before it (bits 3-5, from 0 to past the delay) and whether the loop wakes at the deadline
// before the chunk (bit 6) or sleeps past it. The report's bytes: its button code; its column's
// low byte and row, each less one; then bit 0 a release (m), bits 1-2 the column's high bits and
// bits 3-7 where the delay cuts it; then where it goes among the terminal bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/key_decoder.h"
#include "platform/core/keyboard.h"

using namespace velkarn;

namespace {

using platform::DecodedInput;
using platform::KeyDecoder;
using platform::PcKey;
using platform::TerminalMouseReport;
using Inputs = std::vector<DecodedInput>;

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

std::string KeysText(const Inputs& inputs) {
  std::string shown;
  for (const DecodedInput& input : inputs) {
    char text[64];
    if (input.is_mouse) {
      const TerminalMouseReport& m = input.mouse;
      std::snprintf(text, sizeof text, "mouse(%d %d %d @%u,%u) ", int(m.action), int(m.button),
                    int{m.modifiers}, m.column, m.row);
    } else {
      std::snprintf(text, sizeof text, "%02X:%02X ", input.key.ch, input.key.scan);
    }
    shown += text;
  }
  return shown;
}

// A queue with room for every key of an input.
constexpr std::size_t Unbounded = SIZE_MAX;

const Run* current_run = nullptr;

[[noreturn]] void Violation(const char* what, const Inputs& keys = {}) {
  std::fprintf(stderr, "violation: %s\n", what);
  if (current_run != nullptr) {
    std::fprintf(stderr, "  delay %u ms, start %llu\n  bytes    %s\n  schedule %s\n",
                 current_run->delay, static_cast<unsigned long long>(current_run->start),
                 Hex(current_run->bytes).c_str(), Hex(current_run->schedule).c_str());
  }
  if (!keys.empty()) std::fprintf(stderr, "  keys     %s\n", KeysText(keys).c_str());
  std::abort();
}

#define CHECK(condition, ...)                                           \
  do {                                                                  \
    if (!(condition)) Violation(#condition __VA_OPT__(, ) __VA_ARGS__); \
  } while (0)

void TakeKeys(KeyDecoder& decoder, Inputs& keys) {
  while (decoder.HasInput()) keys.push_back(decoder.PopInput());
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
  CHECK(!decoder.HasInput());
  CHECK(decoder.Deadline() == deadline);
}

// Ticks at the deadlines until nothing waits; one Tick at the deadline resolves every byte.
void Settle(KeyDecoder& decoder, Inputs& keys) {
  if (const auto deadline = decoder.Deadline()) {
    TickEarly(decoder, *deadline - 1);
    decoder.Tick(*deadline);
    TakeKeys(decoder, keys);
  }
  CHECK(!decoder.Deadline(), keys);
}

Inputs FeedWhole(std::string_view bytes, unsigned delay, std::uint64_t at) {
  KeyDecoder decoder(delay, Unbounded);
  Inputs keys;
  decoder.Feed(bytes, at);
  TakeKeys(decoder, keys);
  CheckDeadlineAfter(decoder, at, delay);
  Settle(decoder, keys);
  return keys;
}

Inputs FeedByteByByte(std::string_view bytes, unsigned delay, std::uint64_t at) {
  KeyDecoder decoder(delay, Unbounded);
  Inputs keys;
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
    // clang-format off
    case 0: return 0;
    case 1: return 1;
    case 2: return delay > 0 ? delay - 1 : 0;  // just under the delay
    case 3: return delay;
    case 4: return delay + 1;  // just over it
    case 5: return delay / 2;
    case 6: return 2;
    default: return 3 * delay + 7;
      // clang-format on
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
Inputs FeedScheduled(const Run& run, bool& within_delay) {
  KeyDecoder decoder(run.delay, Unbounded);
  Inputs keys;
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
  Inputs every_key, kept;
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
  return (ch >= '0' && ch <= '9') || ch == '*' || ch == '+' || ch == '-' || ch == '.' || ch == '/';
}

void CheckMouseReport(std::string_view bytes, const TerminalMouseReport& m, const Inputs& keys) {
  using platform::MouseAction;
  using platform::MouseButton;
  CHECK(bytes.find("\x1b[<") != std::string_view::npos, keys);
  CHECK(m.column >= 1 && m.row >= 1, keys);
  CHECK((m.modifiers & ~(platform::MouseShift | platform::MouseAlt | platform::MouseCtrl)) == 0,
        keys);
  const bool wheel = m.action == MouseAction::WheelUp || m.action == MouseAction::WheelDown;
  CHECK(wheel == (m.button == MouseButton::None), keys);
}

void CheckKeys(std::string_view bytes, const Inputs& inputs) {
  const auto& keys = inputs;
  const bool has_esc = Contains(bytes, 0x1B);
  bool has_utf8_lead = false;
  for (const unsigned char byte : bytes) has_utf8_lead = has_utf8_lead || byte >= 0xC2;
  for (const DecodedInput& input : inputs) {
    if (input.is_mouse) {
      CheckMouseReport(bytes, input.mouse, inputs);
      continue;
    }
    const PcKey& key = input.key;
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

// Printable ASCII and Esc, no Esc before a sequence introducer or a letter (Esc and a letter
// together are Alt and that letter): each byte is its own key.
bool IsPlainTyping(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B) {
      if (i + 1 < bytes.size()) {
        const char next = bytes[i + 1];
        const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z');
        if (next == '[' || letter) return false;
      }
    } else if (byte < 0x20 || byte > 0x7E) {
      return false;
    }
  }
  return true;
}

bool IsTypedExactly(std::string_view bytes, const Inputs& keys) {
  if (keys.size() != bytes.size()) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const DecodedInput typed{.key = platform::CharKey(static_cast<std::uint8_t>(bytes[i]))};
    if (keys[i] != typed) return false;
  }
  return true;
}

// A mouse report put among the terminal bytes, and where the delay cuts it.
struct PutReport {
  std::string bytes;
  unsigned column, row;
  std::size_t at;   // where it goes among the terminal bytes
  std::size_t cut;  // 3 (just after the '<') up to its last byte
};

PutReport MakeReport(std::string_view made_of, std::size_t terminal_bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(made_of[i]); };
  PutReport report;
  report.column = 1u + byte(1) + 256u * ((byte(3) >> 1) & 3u);
  report.row = 1u + byte(2);
  report.bytes = "\x1b[<" + std::to_string(byte(0)) + ";" + std::to_string(report.column) + ";" +
                 std::to_string(report.row) + ((byte(3) & 1) != 0 ? "m" : "M");
  report.at = byte(4) % (terminal_bytes + 1);
  report.cut = 3 + (byte(3) >> 3) % (report.bytes.size() - 3);
  return report;
}

Inputs Joined(Inputs inputs, const Inputs& more) {
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

// Where nothing waits, a report is one mouse report or nothing, and the bytes before and after it
// decode as they would without it, also when the delay cuts it.
void CheckPutReport(const PutReport& report, std::string_view before, std::string_view after,
                    unsigned delay, std::uint64_t start) {
  {
    KeyDecoder probe(delay, Unbounded);
    probe.Feed(before, start);
    if (probe.Deadline()) return;  // something unfinished would take the report's bytes
  }
  const Inputs alone = FeedWhole(report.bytes, delay, start);
  CHECK(alone.size() <= 1, alone);
  if (!alone.empty()) {
    CHECK(alone[0].is_mouse, alone);
    CHECK(alone[0].mouse.column == report.column && alone[0].mouse.row == report.row, alone);
  }
  const Inputs first = FeedWhole(before, delay, start);
  const Inputs last = FeedWhole(after, delay, start);
  std::string joined(before);
  joined += report.bytes;
  joined += after;
  const Inputs whole = FeedWhole(joined, delay, start);
  CHECK(whole == Joined(Joined(first, alone), last), whole);

  // Cut by the delay: the bytes before and after it are all that is decoded.
  KeyDecoder decoder(delay, Unbounded);
  Inputs inputs;
  decoder.Feed(std::string(before) + report.bytes.substr(0, report.cut), start);
  TakeKeys(decoder, inputs);
  const std::uint64_t later = start + delay + 1;
  decoder.Feed(report.bytes.substr(report.cut), later);
  TakeKeys(decoder, inputs);
  const Inputs rest_after = FeedWhole(after, delay, later);
  decoder.Feed(after, later);
  TakeKeys(decoder, inputs);
  Settle(decoder, inputs);
  CHECK(inputs == Joined(first, rest_after), inputs);
}

unsigned EscDelay(std::uint8_t choice) {
  switch (choice & 3) {
    // clang-format off
    case 0: return platform::DefaultEscDelayMs;
    case 1: return 0;
    default: return 1 + (choice >> 2) % 100;
      // clang-format on
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t schedule_length = (data[1] % 32) < size - 2 ? data[1] % 32 : size - 2;
  constexpr std::size_t ReportBytes = 5;
  const bool put_report = (data[1] & 0x20) != 0 && size - 2 - schedule_length >= ReportBytes;
  Run run;
  run.delay = EscDelay(data[0]);
  run.start = (data[0] & 0x80) != 0 ? 0 : 1000000;
  run.schedule = input.substr(2, schedule_length);
  run.bytes = input.substr(2 + schedule_length + (put_report ? ReportBytes : 0));
  std::string with_report;
  if (put_report) {
    const PutReport report =
        MakeReport(input.substr(2 + schedule_length, ReportBytes), run.bytes.size());
    current_run = &run;
    CheckPutReport(report, run.bytes.substr(0, report.at), run.bytes.substr(report.at), run.delay,
                   run.start);
    // The checks below then run on the bytes with the report in them.
    with_report = std::string(run.bytes.substr(0, report.at)) + report.bytes +
                  std::string(run.bytes.substr(report.at));
    run.bytes = with_report;
  }
  current_run = &run;

  bool within_delay = false;
  const Inputs scheduled = FeedScheduled(run, within_delay);
  CheckKeys(run.bytes, scheduled);

  const Inputs whole = FeedWhole(run.bytes, run.delay, run.start);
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
