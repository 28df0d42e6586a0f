/*
 * Compares the first argument with the known options and writes a fixed text to a stream the
 * caller passes. The result is an exit status, or nothing when the program should go on to its
 * screen.
 */
#include "shell/command_line.h"

#include <string_view>

namespace velkarn::shell {

namespace {

constexpr std::string_view Usage = "usage: demoshell [--help | --version]\n";

constexpr std::string_view HelpNotes =
    "The demonstration program of the Velkarn text-mode toolkit, on an 80 x 25 screen of the\n"
    "terminal of its standard input and output.\n"
    "\n"
    "Keys: arrows move, Enter chooses, Esc cancels, F1 help, F10 menu bar, Ctrl+C ends.\n"
    "\n"
    "Options:\n"
    "  --help      this text, on standard output\n"
    "  --version   the version, on standard output\n"
    "\n"
    "Environment:\n"
    "  TERM              the terminal type (terminfo); TERMINFO, TERMINFO_DIRS\n"
    "  NO_COLOR          set and not empty: a monochrome screen\n"
    "  ESCDELAY          milliseconds a lone Esc waits for the rest of a key (25)\n"
    "  VELKARN_NO_MOUSE  set and not empty: no mouse reports\n"
    "  LC_ALL, LC_CTYPE, LANG  the character set of the terminal and of file names\n"
    "\n"
    "Exit status: 0 Quit confirmed or an option answered, 1 no usable terminal,\n"
    "2 a bad argument, 130 Ctrl+C, 2 to 255 a run-time error of that number.\n";

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

std::optional<int> AnswerCommandLine(std::span<const char* const> arguments, std::FILE* out,
                                     std::FILE* err) {
  // Must come first, since front() on an empty span is undefined.
  if (arguments.empty()) return std::nullopt;
  const std::string_view first = arguments.front();
  // The size test makes an option stand alone: "--help x" falls through to the usage and status 2.
  if (arguments.size() == 1 && first == "--help") {
    Write(out, Usage);
    Write(out, "\n");
    Write(out, HelpNotes);
    return 0;
  }
  if (arguments.size() == 1 && first == "--version") {
    // VELKARN_VERSION must be a string literal, so that the compiler joins the three pieces into
    // one.
    Write(out, "demoshell (velkarn-toolkit) " VELKARN_VERSION "\n");
    return 0;
  }
  Write(err, Usage);
  return UsageStatus;
}

}  // namespace velkarn::shell
