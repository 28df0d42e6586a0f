#include "platform/terminal/tty_mode.h"

#include <termios.h>

namespace platform::terminal {
namespace {

int saved_fd = -1;
struct termios saved_mode {};

}  // namespace

bool SaveTerminalMode(int fd) {
  if (tcgetattr(fd, &saved_mode) != 0) return false;
  saved_fd = fd;
  return true;
}

bool EnterRawMode() {
  if (saved_fd < 0) return false;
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

}  // namespace platform::terminal
