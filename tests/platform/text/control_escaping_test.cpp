/*
 * Checks that text headed for a terminal has its control bytes and malformed UTF-8 turned into
 * visible \xNN escapes while printable text passes unchanged. A table covers whole strings, a loop
 * covers each byte value alone, and the last tests follow the same escaping into the run-time
 * error report, both as a returned string and as the output of a process that exits.
 */
#include "platform/text/control_escaping.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "platform/base/error_report.h"
#include "platform/base/runtime_error.h"
#include "tests/support/case_names.h"

namespace velkarn::platform {
namespace {

struct Escaping {
  const char* name;
  std::string text;
  std::string shown;
};
// GoogleTest prints a parameter through this overload, so a failure shows the case's name instead
// of the struct's raw contents.
void PrintTo(const Escaping& e, std::ostream* out) { *out << e.name; }

// A hex escape in a literal takes every hex digit that follows it, so literals such as "\x9b"
// "31m" are split; joined, the 3 and 1 would become part of the escape. The text with a zero byte
// needs its length of 10, or the string would end after the a.
const Escaping Escapings[] = {
    {"plain ASCII", "/home/user/velkarn.hlp", "/home/user/velkarn.hlp"},
    {"ESC of a colour change", "\x1b[31mred", "\\x1b[31mred"},
    {"other C0 controls", std::string("a\0b\a\b\t\n\r\x0e\x1f", 10),
     "a\\x00b\\x07\\x08\\x09\\x0a\\x0d\\x0e\\x1f"},
    {"DEL", "a\x7f", "a\\x7f"},
    {"space, tilde and backslash are printable", " ~\\", " ~\\"},
    // clang-format off
    {"raw C1 bytes, CSI among them", "\x80\x9b" "31m\x9f", "\\x80\\x9b31m\\x9f"},
    {"C1 controls in UTF-8", "\xc2\x80\xc2\x9b" "31m\xc2\x9f", "\\xc2\\x80\\xc2\\x9b31m\\xc2\\x9f"},
    // clang-format on
    {"printable UTF-8 from U+00A0 up", "\xc2\xa0\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80",
     "\xc2\xa0\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80"},
    {"Latin-1 bytes, not UTF-8", "caf\xe9", "caf\\xe9"},
    {"a sequence cut short", "\xe2\x94", "\\xe2\\x94"},
    {"a lead byte before ASCII",
     "\xc3"
     "A",
     "\\xc3A"},
    {"overlong forms", "\xc0\x9b\xe0\x80\x9b", "\\xc0\\x9b\\xe0\\x80\\x9b"},
    {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"bytes that never appear in UTF-8", "\xfe\xff", "\\xfe\\xff"},
};

class EscapeControlsTest : public ::testing::TestWithParam<Escaping> {};

TEST_P(EscapeControlsTest, ShowsWhatATerminalWouldActOnAsEscapes) {
  EXPECT_EQ(EscapeControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapeControlsTest, ::testing::ValuesIn(Escapings),
                         test_support::CaseName<Escaping>);

// Every byte value alone: only printable ASCII passes, and nothing escaped holds a control.
TEST(EscapeControls, NoSingleByteOtherThanPrintableAsciiPasses) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string shown = EscapeControls(std::string(1, static_cast<char>(byte)));
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(shown, std::string(1, static_cast<char>(byte)));
    } else {
      // Four characters and the terminating zero: byte 1Bh gives \x1b. Bytes from 80h up come here
      // too, since alone none of them is a whole UTF-8 character.
      char expected[5];
      std::snprintf(expected, sizeof expected, "\\x%02x", byte);
      EXPECT_EQ(shown, expected);
    }
  }
}

// Before a program installs a back end of its own (helpbuild never does), a run-time error is
// reported by the stand-in back end, with the same escaping.
TEST(RunTimeErrorReport, TheStandInBackEndWritesItEscaped) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, no test's back end in it
  // The pattern is a regular expression inside a C++ literal: four backslashes match the one
  // backslash that is printed, and \\[ matches a plain bracket. The process must also exit with
  // the error's own number, 5.
  EXPECT_EXIT(RunTimeError(ErrorCode::AccessDenied, "creating /tmp/\x1b[31mred/velkarn.hlp"),
              ::testing::ExitedWithCode(5),
              "^Runtime error 5: creating /tmp/\\\\x1b\\[31mred/velkarn.hlp\n$");
}

TEST(RunTimeErrorReport, EscapesWhatFailed) {
  // ESC ] 0 ; starts a terminal title change and BEL ends it. Both control bytes are escaped, the
  // printable text between them stays, and the report's own final newline is not escaped.
  EXPECT_EQ(RunTimeErrorReport(ErrorCode::AccessDenied, "creating /tmp/\x1b]0;owned\a/velkarn.hlp"),
            "Runtime error 5: creating /tmp/\\x1b]0;owned\\x07/velkarn.hlp\n");
  EXPECT_EQ(RunTimeErrorReport(ErrorCode::DiskReadError, "test"), "Runtime error 100: test\n");
}

}  // namespace
}  // namespace velkarn::platform
