/*
 * Turns a mouse click into a key by reading back what the screen shows. A click is matched against
 * the characters in cell memory around it, so a label works wherever it happens to be drawn. The
 * status-line names are tried first, then the bracketed key names.
 */
#include "toolkit/screen/screen_labels.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/core/console.h"
#include "toolkit/screen/upper_case.h"

namespace velkarn::toolkit {

namespace {

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Esc = 27;

bool SpelledFrom(std::string_view label, int x, int y) {
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (UpperCase(ScreenCharAt(x + static_cast<int>(i), y)) !=
        UpperCase(static_cast<std::uint8_t>(label[i]))) {
      return false;
    }
  }
  return true;
}

struct StatusLabel {
  std::string_view text;
  platform::PcKey key;
};

constexpr std::array<StatusLabel, 3> StatusLabels{{
    {"<Esc>-Cancel", platform::CharKey(Esc)},
    {"F1-Help", platform::ExtendedKey(platform::scan::F1)},
    {"F10-Main Menu", platform::ExtendedKey(platform::scan::F10)},
}};

}  // namespace

std::uint8_t ScreenCharAt(int x, int y) {
  // Each cell takes two bytes, character first. There is no range check here, so the caller must
  // pass a cell on the screen.
  return platform::CellMemory()[(y - 1) * platform::RowStride + (x - 1) * 2];
}

bool ClickOnLabel(const MouseGesture& gesture, std::string_view label) {
  if (gesture.kind != GestureKind::Click || label.empty()) return false;
  if (gesture.y < 1 || gesture.y > platform::ScreenRows) return false;
  const int length = static_cast<int>(label.size());
  // Tries each start that puts the clicked column inside the label: "<Esc>" clicked at column 3
  // gives starts -1 to 3, of which only 1 to 3 fit on the screen.
  for (int start = gesture.x - length + 1; start <= gesture.x; ++start) {
    if (start < 1 || start + length - 1 > platform::ScreenColumns) continue;
    if (SpelledFrom(label, start, gesture.y)) return true;
  }
  return false;
}

std::optional<platform::PcKey> StatusLineKey(const MouseGesture& gesture) {
  if (gesture.y != platform::ScreenRows) return std::nullopt;
  for (const StatusLabel& label : StatusLabels) {
    if (ClickOnLabel(gesture, label.text)) return label.key;
  }
  return std::nullopt;
}

bool ClickOnKeyName(const MouseGesture& gesture, std::uint8_t key) {
  // An empty optional equals no key, so a click off the status line goes on to the bracketed
  // names.
  if (const auto status_key = StatusLineKey(gesture); status_key == platform::CharKey(key)) {
    return true;
  }
  if (key == Enter) return ClickOnLabel(gesture, "<Enter>");
  if (key == Esc) return ClickOnLabel(gesture, "<Esc>");
  if (key <= ' ' || key >= 127) return false;
  const std::string name{'<', static_cast<char>(key), '>'};
  return ClickOnLabel(gesture, name);
}

}  // namespace velkarn::toolkit
