#include "platform/terminal/restore_bytes.h"

namespace platform::terminal {

std::string RestoreBytes(const TerminalCapabilities& caps) {
  std::string bytes = caps.exit_attribute_mode;
  if (caps.exit_ca_mode.empty()) {
    // Cleared after the attributes are off, so in the terminal's own colours.
    bytes += caps.clear_screen.empty() ? ExpandCapability(caps.cursor_address, 0, 0)
                                       : caps.clear_screen;
  }
  bytes += caps.cursor_normal;
  bytes += caps.exit_ca_mode;
  return bytes;
}

}  // namespace platform::terminal
