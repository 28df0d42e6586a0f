/*
 * Loads a terminal type's terminfo entry into a TerminalCapabilities and answers questions about
 * it. LoadCapabilities settles the type name, reads the entry through CopyCapabilities, and hands
 * the result over only when the cursor can be addressed. CanShowColour and ExpandCapability then
 * work on the loaded strings.
 */
#include "platform/terminal/capabilities.h"

#include <cstdlib>

#include "platform/terminal/terminfo_entry.h"
#include "platform/text/control_escaping.h"

namespace velkarn::platform::terminal {
namespace {

void CopyCapabilities(const TerminfoEntry& entry, TerminalCapabilities& caps) {
  // A negative number counts as no colours, so colors is never below 0.
  caps.colors = entry.Number("colors") < 0 ? 0 : entry.Number("colors");
  caps.auto_right_margin = entry.Flag("am");
  caps.eat_newline_glitch = entry.Flag("xenl");
  caps.back_color_erase = entry.Flag("bce");

  caps.clear_screen = entry.String("clear");
  caps.cursor_address = entry.String("cup");
  caps.column_address = entry.String("hpa");
  caps.row_address = entry.String("vpa");
  caps.parm_right_cursor = entry.String("cuf");
  caps.exit_attribute_mode = entry.String("sgr0");
  caps.set_a_foreground = entry.String("setaf");
  caps.set_a_background = entry.String("setab");
  caps.enter_bold_mode = entry.String("bold");
  caps.enter_blink_mode = entry.String("blink");
  caps.enter_underline_mode = entry.String("smul");
  caps.enter_reverse_mode = entry.String("rev");
  caps.enter_secure_mode = entry.String("invis");
  caps.cursor_invisible = entry.String("civis");
  caps.cursor_normal = entry.String("cnorm");
  caps.enter_ca_mode = entry.String("smcup");
  caps.exit_ca_mode = entry.String("rmcup");
  caps.enter_alt_charset_mode = entry.String("smacs");
  caps.exit_alt_charset_mode = entry.String("rmacs");
  caps.acs_chars = entry.String("acsc");
  caps.enable_alt_charset = entry.String("enacs");
  caps.keypad_local = entry.String("rmkx");
  caps.key_mouse = entry.String("kmous");
  caps.enter_am_mode = entry.String("smam");
  caps.exit_am_mode = entry.String("rmam");
  caps.insert_character = entry.String("ich1");
  caps.parm_ich = entry.String("ich");
}

}  // namespace

bool LoadCapabilities(const char* term, TerminalCapabilities& caps, std::string& why) {
  if (term == nullptr) term = std::getenv("TERM");
  // An empty name is refused like a missing one, whether it came from the caller or from TERM.
  if (term == nullptr || *term == '\0') {
    why = "TERM is not set";
    return false;
  }
  // Filled separately from caps, so that caps keeps its old contents on every path that returns
  // false.
  TerminalCapabilities loaded;
  {
    const TerminfoEntry entry(term);
    if (!entry.Loaded()) {
      why = "terminal type '" + EscapeControls(term) + "' is not known to terminfo";
      return false;
    }
    loaded.name = term;
    CopyCapabilities(entry, loaded);
  }
  // The one string a terminal must have; the others may be empty, and code that uses them has to
  // allow for that.
  if (loaded.cursor_address.empty()) {
    why = "terminal type '" + EscapeControls(term) + "' cannot move the cursor (no cursor_address)";
    return false;
  }
  caps = std::move(loaded);
  return true;
}

bool CanShowColour(const TerminalCapabilities& caps) {
  // All three conditions matter: eight colours are no use without a string to set both foreground
  // and background. AttributeRenderer turns to monochrome when this is false.
  return caps.colors >= 8 && !caps.set_a_foreground.empty() && !caps.set_a_background.empty();
}

// Both parameters are always passed on; a capability that takes one, such as set_a_foreground, is
// called with p2 left at its default of 0.
std::string ExpandCapability(const std::string& capability, int p1, int p2) {
  return ExpandTerminfo(capability, p1, p2);
}

}  // namespace velkarn::platform::terminal
