// What a terminal can do, read from terminfo once at start. The presenter builds its bytes from
// these strings only, so it can be driven for any terminal type without a terminal attached.
#pragma once

#include <string>

namespace velkarn::platform::terminal {

struct TerminalCapabilities {
  std::string name;  // the terminal type, e.g. "xterm-256color"
  int colors = 0;    // max_colors; below 8 counts as no colour
  bool auto_right_margin = false;
  bool eat_newline_glitch = false;
  bool back_color_erase = false;
  // Raw terminfo strings (empty when the terminal lacks them); parameterised ones are expanded
  // with tiparm when used.
  std::string clear_screen, cursor_address, column_address, row_address, parm_right_cursor;
  std::string exit_attribute_mode, set_a_foreground, set_a_background;
  std::string enter_bold_mode, enter_blink_mode, enter_underline_mode, enter_reverse_mode,
      enter_secure_mode;
  std::string cursor_invisible, cursor_normal;
  std::string enter_ca_mode, exit_ca_mode;
  std::string enter_alt_charset_mode, exit_alt_charset_mode, acs_chars;
  // Makes the line-drawing set reachable by enter_alt_charset_mode (on terminals that switch to
  // it by a shift to G1, G1 is made the line-drawing set).
  std::string enable_alt_charset;
  std::string keypad_local;
  std::string key_mouse;  // what starts a mouse report; present where the terminal has a mouse
  // For the bottom-right cell on a terminal that would scroll after writing it.
  std::string enter_am_mode, exit_am_mode, insert_character, parm_ich;
};

// Reads the entry of `term` (TERM when null). Returns false with a reason in `why` when terminfo
// does not know the type or the type cannot address the cursor. The strings are kept without
// their padding delays. Terminfo's own current terminal is left as it was, so any number of
// types can be loaded in one process.
bool LoadCapabilities(const char* term, TerminalCapabilities& caps, std::string& why);

// Colour needs eight colours and both colour strings; any other terminal is a monochrome
// adapter, drawn as one and reported to the program as one.
bool CanShowColour(const TerminalCapabilities& caps);

// A parameterised capability with its parameters filled in (empty when the string is empty).
std::string ExpandCapability(const std::string& capability, int p1, int p2 = 0);

}  // namespace velkarn::platform::terminal
