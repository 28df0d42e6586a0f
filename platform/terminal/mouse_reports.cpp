/*
 * Decides from the terminal's type name, its key_mouse capability and one environment variable
 * whether the mouse can be used, and turns reported cells into screen cells. Type names are split
 * at '-' and '.', and the exclusions are tested first, so neither a mouse key nor a listed family
 * overrides them. No state is kept between calls.
 */
#include "platform/terminal/mouse_reports.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "platform/core/console.h"

namespace velkarn::platform::terminal {
namespace {

// Terminal families that report the mouse in the SGR form, whatever their entry says.
constexpr std::string_view MouseFamilies[] = {
    "xterm", "screen", "tmux",    "rxvt",    "urxvt",  "foot",   "alacritty", "kitty",   "st",
    "putty", "gnome",  "konsole", "wezterm", "mintty", "mlterm", "contour",   "ghostty", "vte"};

// Whether a type name has this word: "screen.xterm-256color" has screen, xterm and 256color.
bool HasWord(std::string_view term, std::string_view word) {
  // The comparison comes before the npos test, so the last word, which has no separator after it,
  // is compared too.
  for (;;) {
    const std::size_t end = term.find_first_of("-.");
    if (term.substr(0, end) == word) return true;
    if (end == std::string_view::npos) return false;
    term.remove_prefix(end + 1);
  }
}

// vt52, vt100, vt220, vt320, ...
bool IsDecTerminal(std::string_view family) {
  // The size test keeps out a bare "vt", for which all_of over no characters would be true; "vte"
  // fails at its 'e'.
  return family.size() > 2 && family.starts_with("vt") &&
         std::all_of(family.begin() + 2, family.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

bool TerminalReportsMouse(std::string_view term, bool has_key_mouse) {
  const std::string_view family = term.substr(0, term.find_first_of("-."));
  // Linux is looked for in every word, since "screen.linux" has the family screen.
  if (HasWord(term, "linux") || IsDecTerminal(family)) return false;
  return has_key_mouse || std::find(std::begin(MouseFamilies), std::end(MouseFamilies), family) !=
                              std::end(MouseFamilies);
}

bool TerminalReportsMouse(const TerminalCapabilities& caps) {
  return TerminalReportsMouse(caps.name, !caps.key_mouse.empty());
}

bool MouseTurnedOffByEnvironment() {
  const char* value = std::getenv(NoMouseVariable);
  // An empty value counts as unset, but "0" turns the mouse off.
  return value != nullptr && value[0] != '\0';
}

std::optional<MouseEvent> OnScreen(const TerminalMouseReport& report, int left, int top) {
  const long x = static_cast<long>(report.column) - left;
  const long y = static_cast<long>(report.row) - top;
  // Reports count from 1: with left 10, column 11 becomes x 1 and column 91 becomes 81, outside.
  // The bounds also let x and y fit their bytes.
  if (x < 1 || x > ScreenColumns || y < 1 || y > ScreenRows) return std::nullopt;
  MouseEvent event;
  event.action = report.action;
  event.button = report.button;
  event.x = static_cast<std::uint8_t>(x);
  event.y = static_cast<std::uint8_t>(y);
  event.modifiers = report.modifiers;
  return event;
}

}  // namespace velkarn::platform::terminal
