/*
 * Checks the folding of one character to the small letter by which names are compared. Each table
 * row gives a character and its expected result; characters that must not change expect
 * themselves.
 */
#include "platform/text/letter_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "tests/support/case_names.h"

namespace velkarn::platform {
namespace {

struct FoldCase {
  std::string_view name;
  char32_t ch;
  char32_t small;  // what names are compared by
};

// Lets GoogleTest print a case by its name when it fails.
std::ostream& operator<<(std::ostream& out, const FoldCase& c) { return out << c.name; }

class LetterCaseTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(LetterCaseTest, FoldsCapitalsToTheirSmallLettersAndLeavesTheRest) {
  const FoldCase& c = GetParam();
  // Compared as plain numbers, so that a failure prints code values.
  EXPECT_EQ(static_cast<unsigned>(SmallLetterOf(c.ch)), static_cast<unsigned>(c.small))
      << "U+" << std::hex << static_cast<unsigned>(c.ch);
}

// The rows sit where a simple range or offset rule would go wrong. U+00D7 plus 20h is U+00F7, so
// folding the whole Latin-1 range would turn the times sign into the division sign. In Latin
// Extended-A the small letter follows its capital, but capitals are even at U+0100 and U+014A and
// odd at U+0139 and U+017D, and U+0178 folds back into Latin-1. Greek letters with tonos have
// differing offsets, 26h for alpha and 3Fh for omega. Final sigma, already small, still folds to
// U+03C3, so both small forms compare equal.
INSTANTIATE_TEST_SUITE_P(
    Table, LetterCaseTest,
    ::testing::Values(
        // ASCII: letters fold, the characters beside them do not.
        FoldCase{"capital A", U'A', U'a'}, FoldCase{"capital Z", U'Z', U'z'},
        FoldCase{"small a", U'a', U'a'}, FoldCase{"at sign", U'@', U'@'},
        FoldCase{"left bracket", U'[', U'['}, FoldCase{"digit", U'7', U'7'},
        // Latin-1: the capitals from U+00C0 to U+00DE fold to the small letters 0x20 above.
        FoldCase{"A grave", U'\u00C0', U'\u00E0'}, FoldCase{"E acute", U'\u00C9', U'\u00E9'},
        FoldCase{"O circumflex", U'\u00D4', U'\u00F4'},
        FoldCase{"O diaeresis", U'\u00D6', U'\u00F6'}, FoldCase{"O stroke", U'\u00D8', U'\u00F8'},
        FoldCase{"Y acute", U'\u00DD', U'\u00FD'}, FoldCase{"thorn", U'\u00DE', U'\u00FE'},
        FoldCase{"small o diaeresis", U'\u00F6', U'\u00F6'},
        FoldCase{"small y diaeresis", U'\u00FF', U'\u00FF'},
        FoldCase{"sharp s", U'\u00DF', U'\u00DF'},
        // The times and division signs stand among those letters but are none.
        FoldCase{"times sign", U'\u00D7', U'\u00D7'},
        FoldCase{"division sign", U'\u00F7', U'\u00F7'},
        FoldCase{"inverted question mark", U'\u00BF', U'\u00BF'},
        FoldCase{"section sign", U'\u00A7', U'\u00A7'},
        // Latin Extended-A, Greek and Cyrillic.
        FoldCase{"A macron", U'\u0100', U'\u0101'}, FoldCase{"L acute", U'\u0139', U'\u013A'},
        FoldCase{"Eng", U'\u014A', U'\u014B'}, FoldCase{"Z caron", U'\u017D', U'\u017E'},
        FoldCase{"capital Y diaeresis", U'\u0178', U'\u00FF'},
        FoldCase{"dotted capital I", U'\u0130', U'\u0130'},
        FoldCase{"dotless small i", U'\u0131', U'\u0131'},
        FoldCase{"capital sigma", U'\u03A3', U'\u03C3'},
        FoldCase{"final sigma", U'\u03C2', U'\u03C3'},
        FoldCase{"capital alpha tonos", U'\u0386', U'\u03AC'},
        FoldCase{"capital omega tonos", U'\u038F', U'\u03CE'},
        FoldCase{"Cyrillic capital A", U'\u0410', U'\u0430'},
        FoldCase{"Cyrillic capital IO", U'\u0401', U'\u0451'}),
    test_support::CaseName<FoldCase>);

}  // namespace
}  // namespace velkarn::platform
