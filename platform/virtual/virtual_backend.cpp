/*
 * Runs a program without a real keyboard, speaker or clock: input comes from a queue, while tones,
 * delays and presents are recorded. One shared object holds this state; the Push functions append
 * to its script, the program's reads and delays work through it, and the query functions look at
 * the recordings and the cell memory. Time is a counter that moves only when a delay or a scripted
 * pause passes. Reset comes before a run, since it installs the object and clears what an earlier
 * run left.
 */
#include "platform/virtual/virtual_backend.h"

#include <deque>
#include <optional>

#include "platform/base/backend.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/core/memory_pool.h"
#include "platform/files/files.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace velkarn::platform::virt {
namespace {

// The tone now sounding. Its duration is known only at the stop, so the start time is kept until
// then.
struct ActiveTone {
  unsigned frequency_hz;
  std::uint64_t started_ms;
};

// A key or mouse event, or (pause_ms > 0) a time in which the user does nothing.
struct ScriptedInput {
  InputItem item;
  // Set from typing_ahead when the item is pushed, or later by Delay once the item has come.
  bool typed_ahead;
  unsigned pause_ms = 0;
};

class VirtualBackend final : public Backend {
 public:
  void Present() override { ++presents; }

  // Asked while the next key has not come, the next delay is the program waiting for it.
  bool KeyWaiting() override {
    if (!script.empty() && script.front().pause_ms == 0 && script.front().typed_ahead) return true;
    // Remembered for Delay, which brings the next key forward only after a poll that found none.
    polled = true;
    return false;
  }

  InputItem ReadInput() override {
    polled = false;
    while (!script.empty() && script.front().pause_ms > 0) {
      now_ms += script.front().pause_ms;
      script.pop_front();
    }
    return TakeInput();
  }

  std::optional<InputItem> ReadInputWithin(unsigned milliseconds) override {
    polled = false;
    // With a pause of 300 ms before a key, a limit of 100 moves the clock by 100, leaves 200 of
    // the pause and returns nothing; a limit of 500 moves it by 300 and returns the key.
    const std::optional<unsigned> passed = PassPauses(milliseconds);
    now_ms += passed.value_or(milliseconds);
    if (!passed) return std::nullopt;
    return TakeInput();
  }

  void Push(const InputItem& item) { script.push_back(ScriptedInput{item, typing_ahead}); }
  void PushPause(unsigned milliseconds) {
    if (milliseconds > 0) script.push_back(ScriptedInput{{}, false, milliseconds});
  }

  void StartTone(unsigned frequency_hz) override {
    // Stopping first records a tone that the new one replaces; without this it would be lost.
    StopTone();
    tone = ActiveTone{frequency_hz, now_ms};
  }

  void StopTone() override {
    if (!tone) return;
    tones.push_back(Tone{tone->frequency_hz, static_cast<unsigned>(now_ms - tone->started_ms)});
    tone.reset();
  }

  // A delay after KeyWaiting found no key lets the script's next key come: at once, or once the
  // pauses before it have passed within the delay.
  void Delay(unsigned milliseconds) override {
    delays.push_back(milliseconds);
    // The whole delay passes even if a key comes partway through, so the result of PassPauses
    // serves below only as a yes or no.
    now_ms += milliseconds;
    if (!polled) return;
    polled = false;
    // The test is whether the optional holds a value, not whether it is nonzero: a key with no
    // pause before it yields 0 and still comes.
    if (PassPauses(milliseconds) && !script.empty()) script.front().typed_ahead = true;
  }

  std::uint8_t VideoMode() override { return video_mode; }

  std::uint64_t NowMs() override { return now_ms; }

  [[noreturn]] void Exit(int status) override { throw ProcessEnded{status, false, {}}; }

  [[noreturn]] void Fail(ErrorCode code, std::string_view what) override {
    throw ProcessEnded{ExitStatusOf(code), true, std::string(what)};
  }

  std::deque<ScriptedInput> script;
  bool typing_ahead = false;
  bool polled = false;  // KeyWaiting found no key since the last read or delay
  std::vector<Tone> tones;
  std::vector<unsigned> delays;
  std::optional<ActiveTone> tone;
  std::uint64_t now_ms = 0;
  std::uint64_t presents = 0;
  std::uint8_t video_mode = 3;

 private:
  // Lets `milliseconds` pass over the pauses at the script's front: the time they took once the
  // next key or mouse event has come, or nothing when a pause outlasts them (what is left of it
  // stays).
  std::optional<unsigned> PassPauses(unsigned milliseconds) {
    unsigned left = milliseconds;
    while (!script.empty() && script.front().pause_ms > 0) {
      unsigned& pause = script.front().pause_ms;
      // A pause exactly as long as the time left is used up, so the key behind it comes within the
      // limit.
      if (pause > left) {
        pause -= left;
        return std::nullopt;
      }
      left -= pause;
      script.pop_front();
    }
    return milliseconds - left;
  }

  InputItem TakeInput() {
    // Pauses at the front have been removed by the callers, so an empty script here means no input
    // can ever come.
    if (script.empty()) throw KeysExhausted();
    InputItem item = script.front().item;
    script.pop_front();
    return item;
  }
};

VirtualBackend backend;

const std::uint8_t* Cell(int x, int y) {
  if (x < 1 || x > ScreenColumns || y < 1 || y > ScreenRows) {
    throw std::out_of_range("cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is not on the screen");
  }
  // A cell is two bytes, the character and then its attribute, so cell (3, 2) lies one row stride
  // plus 4 bytes into the memory.
  return CellMemory() + (y - 1) * RowStride + (x - 1) * 2;
}

}  // namespace

KeysExhausted::KeysExhausted()
    : std::runtime_error("the program waited for a key, but the test's scripted keys ran out") {}

// The object outlives each run, so a field added to VirtualBackend must be put back here as well.
// A tone still sounding is dropped without being recorded.
void Reset() {
  backend.script.clear();
  backend.typing_ahead = false;
  backend.polled = false;
  backend.tones.clear();
  backend.delays.clear();
  backend.tone.reset();
  backend.now_ms = 0;
  backend.presents = 0;
  backend.video_mode = 3;
  InstallBackend(backend);
  ResetConsole();
  ResetKeyboard();
  ResetPool();
  ResetFileSide();
}

void SetVideoMode(std::uint8_t mode) { backend.video_mode = mode; }

void PushKey(PcKey key) { backend.Push(InputItem{key, false, {}}); }

void PushText(std::string_view chars) {
  for (char ch : chars) PushKey(CharKey(static_cast<std::uint8_t>(ch)));
}

void PushExtended(std::uint8_t scan_code) { PushKey(ExtendedKey(scan_code)); }

void PushPause(unsigned milliseconds) { backend.PushPause(milliseconds); }

void PushMouse(const MouseEvent& event) { backend.Push(InputItem{{0, 0}, true, event}); }

void PushClick(int x, int y) {
  const auto column = static_cast<std::uint8_t>(x);
  const auto row = static_cast<std::uint8_t>(y);
  PushMouse(MouseEvent{MouseAction::Press, MouseButton::Left, column, row, 0});
  PushMouse(MouseEvent{MouseAction::Release, MouseButton::Left, column, row, 0});
}

void PushWheel(int x, int y, bool up) {
  PushMouse(MouseEvent{up ? MouseAction::WheelUp : MouseAction::WheelDown, MouseButton::None,
                       static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0});
}

std::size_t KeysLeft() { return backend.script.size(); }

void SetTypingAhead(bool typed_ahead) { backend.typing_ahead = typed_ahead; }

// The reference is to the live list: it shows later tones too, and Reset empties it.
const std::vector<Tone>& Tones() { return backend.tones; }
const std::vector<unsigned>& Delays() { return backend.delays; }
std::uint64_t NowMs() { return backend.now_ms; }
std::uint64_t PresentCount() { return backend.presents; }

std::uint8_t CharAt(int x, int y) { return Cell(x, y)[0]; }
std::uint8_t AttrAt(int x, int y) { return Cell(x, y)[1]; }

std::string RowBytes(int y) {
  std::string row;
  for (int x = 1; x <= ScreenColumns; ++x) row += static_cast<char>(CharAt(x, y));
  return row;
}

std::string RowText(int y) {
  std::string row;
  for (int x = 1; x <= ScreenColumns; ++x) AppendUtf8(row, Cp437ToUnicode(CharAt(x, y)));
  return row;
}

std::string TextAt(int x, int y, int width) {
  // Without this check a negative width would skip the loop and pass for an empty text. A width of
  // 0 does give an empty text, and its coordinates are not checked.
  if (width < 0) throw std::out_of_range("a width of " + std::to_string(width) + " cells");
  std::string text;
  for (int column = x; column < x + width; ++column) {
    // CharAt checks each column, so a piece running past the right edge throws instead of
    // continuing into the next row.
    AppendUtf8(text, Cp437ToUnicode(CharAt(column, y)));
  }
  return text;
}

std::string ScreenText() {
  std::string screen;
  for (int y = 1; y <= ScreenRows; ++y) {
    // The break goes before each row but the first, so the text does not end in one.
    if (y > 1) screen += '\n';
    screen += RowText(y);
  }
  return screen;
}

}  // namespace velkarn::platform::virt
