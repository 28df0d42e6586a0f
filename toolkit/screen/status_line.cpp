/*
 * Draws a row of key labels and maps a click on one back to its key. Drawing and hit-testing both
 * take an item's width from ItemText, so a change to the text moves both.
 */
#include "toolkit/screen/status_line.h"

#include <cstddef>
#include <string>

#include "platform/core/write_at.h"
#include "toolkit/screen/color_scheme.h"

namespace velkarn::toolkit {

namespace {

constexpr int Gap = 2;  // blanks between two items

std::string ItemText(const StatusLineItem& item) {
  if (item.Label.empty()) return item.KeyName;
  return item.KeyName + "-" + item.Label;
}

}  // namespace

void ApplyColorScheme(StatusLine& line) {
  // Foreground 15 on background 1 gives 0x1F; the mask of 7 keeps the blink bit clear.
  line.Attribute = static_cast<std::uint8_t>((StatusForeColor & 0x0F) | (StatusBackColor & 7) << 4);
}

void DrawStatusLine(const StatusLine& line) {
  std::string row;
  for (const StatusLineItem& item : line.Items) {
    if (!row.empty()) row.append(Gap, ' ');
    row += ItemText(item);
  }
  platform::WriteAt(1, line.Row, std::string(platform::ScreenColumns, ' '), line.Attribute);
  platform::WriteAt(line.X, line.Row, row, line.Attribute);
}

GestureKey StatusLineKeyAt(const StatusLine& line, const MouseGesture& gesture) {
  if (gesture.kind != GestureKind::Click || gesture.y != line.Row) return std::nullopt;
  // With X 1, "F2-Save" covers columns 1 to 7 and the next item starts at 10; the blanks between
  // belong to no item.
  long long start = line.X;
  for (const StatusLineItem& item : line.Items) {
    const auto length = static_cast<long long>(ItemText(item).size());
    if (length > 0 && gesture.x >= start && gesture.x < start + length) return item.Key;
    start += length + Gap;
  }
  return std::nullopt;
}

}  // namespace velkarn::toolkit
