#include <gtest/gtest.h>

#include <ostream>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

struct MaskCase {
  const char* name;
  const char* mask;
  bool matches;
};

void PrintTo(const MaskCase& c, std::ostream* out) {
  *out << '"' << c.name << "\" against \"" << c.mask << '"';
}

// Names spelt in UTF-8.
class DosWildcardTest : public ::testing::TestWithParam<MaskCase> {
 protected:
  void SetUp() override { SetFileNameEncoding(FileNameEncoding::Utf8); }
  void TearDown() override { ResetFileSide(); }
};

TEST_P(DosWildcardTest, MatchesAsOnAPc) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " against " << c.mask;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DosWildcardTest,
    ::testing::Values(
        // "*.*" matches everything, a name without a dot too; "*" only names without extension.
        MaskCase{"readme.txt", "*.*", true}, MaskCase{"README", "*.*", true},
        MaskCase{"archive.tar.gz", "*.*", true}, MaskCase{".profile", "*.*", true},
        MaskCase{"README", "*", true}, MaskCase{"readme.txt", "*", false},
        MaskCase{"README", "*.", true}, MaskCase{"readme.txt", "*.", false},
        // Name and extension apart: the extension is the text after the last dot.
        MaskCase{"velkarn.hlp", "*.hlp", true}, MaskCase{"velkarn.hlpx", "*.hlp", false},
        MaskCase{"hlp", "*.hlp", false}, MaskCase{"archive.tar.gz", "*.gz", true},
        MaskCase{"archive.tar.gz", "*.tar", false}, MaskCase{"archive.tar.gz", "a*.tar.gz", true},
        MaskCase{"velkarn.hlp", "vel*.*", true}, MaskCase{"novel.hlp", "vel*.*", false},
        MaskCase{"abcxyz.c", "a*z.c", true}, MaskCase{"abcxy.c", "a*z.c", false},
        // Case does not count.
        MaskCase{"velkarn.hlp", "VELKARN.HLP", true}, MaskCase{"Velkarn.Hlp", "velkarn.hlp", true},
        MaskCase{"velkarn.hlp", "velkarm.hlp", false},
        // "?" is one character; a closing run of "?" also matches fewer.
        MaskCase{"file1.txt", "file?.txt", true}, MaskCase{"file12.txt", "file?.txt", false},
        MaskCase{"file.txt", "file?.txt", true}, MaskCase{"ab.c", "a?b.c", false},
        MaskCase{"axb.c", "a?b.c", true}, MaskCase{"a.c", "?.?", true},
        MaskCase{"abc.def", "???.??", false}, MaskCase{"abcdefgh.txt", "????????.???", true},
        // Beyond ASCII "?" is still one character, a byte that is no part of one counting as
        // one, and case does not count either.
        MaskCase{"caf\xC3\xA9.txt", "caf?.txt", true},
        MaskCase{"caf\xC3\xA9.txt", "caf??.txt", true},
        MaskCase{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "??.txt", true},
        MaskCase{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt", "??.txt", false},
        MaskCase{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt", "*.TXT", true},
        MaskCase{"\xE6\x97\xA5.txt", "\xE6\x97\xA5.*", true},
        MaskCase{"a\xFF\xFE.txt", "a??.txt", true}, MaskCase{"a\xFF\xFE.txt", "a?.txt", false},
        MaskCase{"a\xFF.txt", "A\xFF.*", true}, MaskCase{"a\xFF.txt", "a\xFE.*", false},
        MaskCase{"caf\xC3\xA9.txt", "CAF\xC3\x89.*", true},
        MaskCase{"caf\xC3\xA9.txt", "CAF\xC3\xA8.*", false},
        MaskCase{"\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xCE\xA3*", true},
        // The times and division signs are no letters: neither matches the other.
        // clang-format off
        MaskCase{"2\xC3\x97" "3.txt", "2\xC3\xB7" "3.txt", false},
        MaskCase{"2\xC3\xB7" "3.txt", "2\xC3\x97" "3.txt", false},
        MaskCase{"2\xC3\x97" "3.txt", "2\xC3\x97" "3.TXT", true},
        // clang-format on
        MaskCase{"\xC3\xB6l.txt", "\xC3\x96L.*", true},
        // "." and "..": "*", "*.*" and themselves.
        MaskCase{".", "*.*", true}, MaskCase{"..", "*.*", true}, MaskCase{".", "*", true},
        MaskCase{"..", "*", true}, MaskCase{".", ".", true}, MaskCase{"..", "..", true},
        MaskCase{".", "..", false}, MaskCase{"..", "*.txt", false}, MaskCase{".", "?", false},
        MaskCase{"..", "a*", false},
        // An empty mask names nothing.
        MaskCase{"README", "", false}));

}  // namespace
}  // namespace velkarn::platform
