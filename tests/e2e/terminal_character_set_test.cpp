// The screen's bytes and the typed ones follow the locale's character set. A Latin-1 terminal
// (one that reads every byte as the character of its number) gets the probe's é as E9h and its
// frame through the line-drawing set, and its typed Latin-1 bytes are the code page's
// characters; a set of which only ASCII is known (KOI8-R) gets ASCII alone, as the C locale
// does, and its typed bytes above ASCII are no keys. The Latin-1 and KOI8-R locales are made
// for the test with localedef.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe_checks.h"
#include "probe_screen.h"
#include "tests/support/case_names.h"
#include "tests/support/made_locales.h"

namespace velkarn::e2e {
namespace {

struct Typed {
  std::string bytes;
  const char* shown;  // the probe's hexadecimal of the one key the bytes give
};

enum class Output { Latin1, Ascii };

struct LocaleCase {
  const char* label;
  const char* locale;
  bool latin1_terminal;
  const char* frame_text;  // row 3 of the probe's frame
  Output output;
  std::vector<Typed> typed;
};

const LocaleCase Cases[] = {
    {"latin1",
     test_support::Latin1Locale,
     true,
     " │ Café │─ │",
     Output::Latin1,
     {
         {"\xe9", "82"},
         {"\xa3", "9C"},
         {"\xb7", "FA"},
         {"\xbd", "AB"},
         // clang-format off
         {"\x85\x9b" "A", "41"},   // C1 controls, and no CSI: the letter alone
         {"\x8fP", "50"},          // nor SS3
         {"\xa4\xd7" "z", "7A"},   // currency and times signs: not in the code page
         {"\xc3\xa9" "y", "79"},   // UTF-8 é: two characters the code page lacks
         // clang-format on
         {"\x1b[A", "00 48"},
     }},
    {"koi8",
     test_support::Koi8Locale,
     false,
     " │ Caf? │─ │",
     Output::Ascii,
     {
         {"\xc5z", "7A"},
         {"\xc3\xa9"
          "y",
          "79"},
         {"\x1b[B", "00 50"},
     }},
    // As before: the C locale reads typed UTF-8, as its file names are read.
    {"c",
     "C",
     false,
     " │ Caf? │─ │",
     Output::Ascii,
     {
         {"\xc3\xa9", "82"},
         {"\xe9z", "7A"},
     }},
};

class CharacterSetTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CharacterSetTest, ScreenAndKeysFollowTheLocale) {
  std::string why;
  const std::string locales = test_support::MadeLocaleDirectory(why);
  ASSERT_FALSE(locales.empty()) << why;
  for (const LocaleCase& c : Cases) {
    SCOPED_TRACE(c.label);
    Launch launch = ProbeLaunch();
    launch.term = GetParam();
    launch.locale = c.locale;
    launch.locale_path = locales;
    launch.latin1_terminal = c.latin1_terminal;
    PtySession session(launch);
    ASSERT_TRUE(session.WaitFor([&] {
      return ScreenRowText(session, 3).starts_with(c.frame_text) &&
             ScreenRowText(session, 2).starts_with(" ┌─────────┐") &&
             ScreenRowText(session, 4).starts_with(" └─────────┘") &&
             ScreenRowText(session, probe_screen::KeyRow) == "keys 0 last -";
    })) << session.Dump();

    int count = 0;
    for (const Typed& key : c.typed) {
      SCOPED_TRACE(testing::PrintToString(key.bytes));
      session.Send(key.bytes);
      const std::string expected = "keys " + std::to_string(++count) + " last " + key.shown;
      ASSERT_TRUE(session.WaitFor([&] {
        return ScreenRowText(session, probe_screen::KeyRow) == expected;
      })) << "expected \""
          << expected << "\"\n"
          << session.Dump();
    }

    // A C1 byte would be a control to a Latin-1 terminal; in the other sets nothing above
    // ASCII goes out at all.
    const std::string& output = session.Output();
    for (std::size_t i = 0; i < output.size(); ++i) {
      const auto byte = static_cast<unsigned char>(output[i]);
      const bool allowed = byte < 0x80 || (c.output == Output::Latin1 && byte >= 0xA0);
      ASSERT_TRUE(allowed) << "byte " << std::hex << int{byte} << " at " << std::dec << i;
    }
    if (c.output == Output::Latin1) {
      EXPECT_NE(output.find("Caf\xe9 "), std::string::npos);
    }
    session.Send("q");
    ASSERT_TRUE(session.WaitForExit().has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, CharacterSetTest,
                         ::testing::Values("xterm-256color", "screen", "linux"),
                         [](const auto& info) { return test_support::CaseNameOf(info.param); });

}  // namespace
}  // namespace velkarn::e2e
