/*
 * Keeps one saved copy of a terminal's modes, from which raw mode is built and to which the
 * terminal returns. Until a save succeeds saved_fd is -1 and the other functions change nothing.
 */
#include "platform/terminal/tty_mode.h"

#include <termios.h>
#include <unistd.h>

namespace velkarn::platform::terminal {
namespace {

int saved_fd = -1;
struct termios saved_mode {};

}  // namespace

bool SaveTerminalMode(int fd) {
  if (tcgetattr(fd, &saved_mode) != 0) return false;
  saved_fd = fd;
  return true;
}

std::optional<char> SavedSuspendCharacter() {
  if (saved_fd < 0 || (saved_mode.c_lflag & ISIG) == 0) return std::nullopt;
  const cc_t suspend = saved_mode.c_cc[VSUSP];
  if (suspend == _POSIX_VDISABLE) return std::nullopt;
  return static_cast<char>(suspend);
}

bool EnterRawMode() {
  if (saved_fd < 0) return false;
  // Starts from the saved modes, not the current ones, so entering again gives the same result.
  struct termios raw = saved_mode;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return tcsetattr(saved_fd, TCSADRAIN, &raw) == 0;
}

void RestoreSavedMode() {
  if (saved_fd < 0) return;
  tcsetattr(saved_fd, TCSADRAIN, &saved_mode);
}

}  // namespace velkarn::platform::terminal
