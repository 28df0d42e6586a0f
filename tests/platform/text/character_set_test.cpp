/*
 * Checks two linked decisions: which character set a codeset name or the current locale stands
 * for, and which encoding file names get from that set. The table test feeds codeset names
 * straight to the mapping functions; the fixture test switches real locales and asks what is in
 * force. Locale, environment and encoding override are process-wide, so the fixture puts them back
 * after each test.
 */
#include "platform/text/character_set.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/files/file_name_encoding.h"
#include "tests/support/made_locales.h"

namespace velkarn::platform {
namespace {

struct SetCase {
  const char* codeset;
  CharacterSet set;
  FileNameEncoding names;
};

// Names are Latin-1 only when the set is; Ascii and Other both give UTF-8 names.
const SetCase Codesets[] = {
    {"UTF-8", CharacterSet::Utf8, FileNameEncoding::Utf8},
    {"ISO-8859-1", CharacterSet::Latin1, FileNameEncoding::Latin1},
    {"ANSI_X3.4-1968", CharacterSet::Ascii, FileNameEncoding::Utf8},
    {"KOI8-R", CharacterSet::Other, FileNameEncoding::Utf8},
    {"ISO-8859-5", CharacterSet::Other, FileNameEncoding::Utf8},
    {"ISO-8859-15", CharacterSet::Other, FileNameEncoding::Utf8},  // not Latin-1: the euro at A4h
    {"", CharacterSet::Other, FileNameEncoding::Utf8},
};

TEST(CharacterSetTest, EachCodesetHasOneSetAndNamesFollowIt) {
  for (const SetCase& c : Codesets) {
    SCOPED_TRACE(c.codeset);
    EXPECT_EQ(CharacterSetOfCodeset(c.codeset), c.set);
    EXPECT_EQ(FileNameEncodingOf(c.set), c.names);
    EXPECT_EQ(FileNameEncodingOfCodeset(c.codeset), c.names);
  }
}

// Real locales, the Latin-1 and KOI8-R ones made for the test: the set of the locale in force,
// and the names' encoding of the same decision.
class CharacterSetOfLocaleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
    SetFileNameEncoding(std::nullopt);
  }
};

TEST_F(CharacterSetOfLocaleTest, TheLocaleInForceDecides) {
  std::string why;
  const std::string locales = test_support::MadeLocaleDirectory(why);
  ASSERT_FALSE(locales.empty()) << why;
  // LOCPATH is where glibc looks for locale files, so it must be set before the setlocale calls
  // below.
  ASSERT_EQ(setenv("LOCPATH", locales.c_str(), 1), 0);
  SetFileNameEncoding(std::nullopt);
  const struct {
    const char* locale;
    CharacterSet set;
    FileNameEncoding names;
  } cases[] = {
      {"C", CharacterSet::Ascii, FileNameEncoding::Utf8},
      {"POSIX", CharacterSet::Ascii, FileNameEncoding::Utf8},
      {"C.UTF-8", CharacterSet::Utf8, FileNameEncoding::Utf8},
      {test_support::Latin1Locale, CharacterSet::Latin1, FileNameEncoding::Latin1},
      {test_support::Koi8Locale, CharacterSet::Other, FileNameEncoding::Utf8},
  };
  // The override is cleared once, before the loop, so the encoding in use must follow each new
  // locale: Latin1 for one case, Utf8 again for the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr);
    EXPECT_EQ(LocaleCharacterSet(), c.set);
    EXPECT_EQ(FileNameEncodingInUse(), c.names);
  }
}

}  // namespace
}  // namespace velkarn::platform
