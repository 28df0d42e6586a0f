/*
 * Searches a program's raw output for the private-mode sequences that switch mouse tracking, and
 * builds the bytes a terminal sends for clicks. Both searches walk one table of modes, so a mode
 * added there counts in each.
 */
#include "tests/support/e2e/mouse_modes.h"

namespace velkarn::e2e {
namespace {

constexpr const char* MouseModes[] = {"9", "1000", "1002", "1003", "1005", "1006", "1015"};

}  // namespace

std::string MouseModesLeftOn(std::string_view output) {
  std::string left_on;
  for (const char* mode : MouseModes) {
    const std::string set = "\x1b[?" + std::string(mode) + "h";
    const std::string reset = "\x1b[?" + std::string(mode) + "l";
    const std::size_t last_set = output.rfind(set);
    if (last_set == std::string_view::npos) continue;
    const std::size_t last_reset = output.rfind(reset);
    // Only the last set and the last reset of a mode count: ?1000h, ?1000l, ?1000h leaves 1000 on.
    if (last_reset == std::string_view::npos || last_reset < last_set) {
      left_on += left_on.empty() ? mode : " " + std::string(mode);
    }
  }
  return left_on;
}

bool HasMouseModeBytes(std::string_view output) {
  for (const char* mode : MouseModes) {
    const std::string prefix = "\x1b[?" + std::string(mode);
    // The ';' also finds a mode that heads a list, as in ?1000;1006h.
    for (const char end : {'h', 'l', ';'}) {
      if (output.find(prefix + end) != std::string_view::npos) return true;
    }
  }
  return false;
}

std::string SgrReport(int code, int column, int row, bool release) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + (release ? "m" : "M");
}

std::string SgrClick(int column, int row) {
  return SgrReport(0, column, row) + SgrReport(0, column, row, true);
}

}  // namespace velkarn::e2e
