/*
 * Line output and line skipping on C streams, where a failed write or read is handed to
 * platform::RunTimeError instead of being returned to the caller.
 */
#include "helpbuild/console_lines.h"

#include "platform/base/runtime_error.h"

namespace velkarn::helpbuild {

void WriteLine(std::FILE* out, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                       std::fputc('\n', out) != EOF && std::fflush(out) == 0;
  if (!written) {
    platform::RunTimeError(platform::ErrorCode::DiskWriteError, "writing to the console");
  }
}

void DiscardLine(std::FILE* in) {
  for (;;) {
    const int ch = std::fgetc(in);
    if (ch == '\n') return;
    // fgetc gives EOF both at the end of the input and on a read error, and only ferror tells them
    // apart.
    if (ch == EOF) {
      if (std::ferror(in)) {
        platform::RunTimeError(platform::ErrorCode::DiskReadError,
                               "reading a line from the keyboard");
      }
      return;
    }
  }
}

}  // namespace velkarn::helpbuild
