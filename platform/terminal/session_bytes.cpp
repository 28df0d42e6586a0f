#include "platform/terminal/session_bytes.h"

namespace velkarn::platform::terminal {

std::string SetUpBytes(const TerminalCapabilities& caps, bool mouse_reports) {
  std::string bytes = caps.enter_ca_mode + caps.enable_alt_charset;
  if (mouse_reports) bytes += MouseReportsOn;
  return bytes;
}

std::string RestoreBytes(const TerminalCapabilities& caps, bool mouse_reports) {
  // Reports stop first, so none comes after the program has gone.
  std::string bytes = mouse_reports ? std::string(MouseReportsOff) : std::string();
  bytes += caps.exit_attribute_mode;
  // Some terminals keep the line-drawing set through their attribute reset.
  if (bytes.find(caps.exit_alt_charset_mode) == std::string::npos) {
    bytes += caps.exit_alt_charset_mode;
  }
  if (caps.exit_ca_mode.empty()) {
    // Cleared after the attributes are off, so in the terminal's own colours.
    bytes +=
        caps.clear_screen.empty() ? ExpandCapability(caps.cursor_address, 0, 0) : caps.clear_screen;
  }
  bytes += caps.cursor_normal;
  bytes += caps.exit_ca_mode;
  return bytes;
}

}  // namespace velkarn::platform::terminal
