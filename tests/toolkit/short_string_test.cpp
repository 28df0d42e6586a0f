/*
 * Checks a string of fixed capacity stored as a length byte followed by its characters. Text that
 * does not fit is cut, with no error, on construction, assignment, appending and resizing.
 */
#include "toolkit/short_string.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

using namespace velkarn;

namespace {

using toolkit::String;

// One byte of length plus the capacity; 255 is the largest length that byte can hold.
static_assert(sizeof(String<1>) == 2);
static_assert(sizeof(String<70>) == 71);
static_assert(sizeof(String<255>) == 256);
static_assert(alignof(String<60>) == 1);
static_assert(std::is_trivially_copyable_v<String<60>>);
static_assert(std::is_standard_layout_v<String<60>>);
// Usable in constant expressions, cut included.
static_assert(String<3>("abcd") == "abc" && String<3>("abcd").size() == 3);

TEST(ShortString, AssignmentKeepsAtMostCapacityCharacters) {
  struct Case {
    std::string_view text;
    std::string_view kept;
  };
  for (const Case& c : {Case{"", ""}, Case{"abc", "abc"}, Case{"abcde", "abcde"},
                        Case{"abcdef", "abcde"}, Case{"abcdefghijklmnop", "abcde"}}) {
    String<5> s = c.text;
    EXPECT_EQ(s.view(), c.kept) << "from \"" << c.text << "\"";
    EXPECT_EQ(s.size(), c.kept.size());
    // Starts with other text, so characters or a length left over would show.
    String<5> assigned = "zz";
    assigned = c.text;
    EXPECT_EQ(assigned.view(), c.kept);
  }
}

TEST(ShortString, TakesEveryKindOfText) {
  const std::string standard = "standard string";
  String<8> from_standard = standard;
  EXPECT_EQ(from_standard, "standard");

  const String<20> longer = "long enough to cut";
  String<4> from_short_string = longer;
  EXPECT_EQ(from_short_string, "long");
  from_short_string = String<2>("ab");
  EXPECT_EQ(from_short_string, "ab");

  String<4> same_capacity = from_short_string;
  EXPECT_EQ(same_capacity, "ab");
}

TEST(ShortString, LengthByteIsTheFirstByteOfItsBytes) {
  String<10> s = "hello";
  const auto* bytes = reinterpret_cast<const unsigned char*>(&s);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes + 1), 5), "hello");
  EXPECT_EQ(std::string_view(s.data(), s.size()), "hello");
}

TEST(ShortString, KeepsCharactersAboveAscii) {
  // The explicit length carries the zero byte through; from a bare literal the text would end
  // there.
  String<3> s = std::string_view("\xC4\x00\xFF", 3);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xC4);
  EXPECT_EQ(s[1], '\0');
  EXPECT_EQ(static_cast<unsigned char>(s[2]), 0xFF);
}

TEST(ShortString, GrowingStopsAtCapacity) {
  String<4> s = "ab";
  s += 'c';
  // One place is left, so 'd' goes in and 'e' is dropped.
  s += "de";
  EXPECT_EQ(s, "abcd");
  s.push_back('x');
  EXPECT_EQ(s, "abcd");

  s.resize(1);
  EXPECT_EQ(s, "a");
  s.resize(3, '.');
  EXPECT_EQ(s, "a..");
  // Grows from 3 to the capacity of 4, adding one '-', not 197.
  s.resize(200, '-');
  EXPECT_EQ(s, "a..-");
  s.clear();
  EXPECT_TRUE(s.empty());
}

TEST(ShortString, IndexingStaysInsideTheText) {
  String<3> s = "abc";
  EXPECT_EQ(s[1], 'b');
  // An index at or past the length stands for the last character: 3 and 200 both reach index 2.
  EXPECT_EQ(s[3], 'c');
  s[200] = 'z';
  EXPECT_EQ(s, "abz");
}

TEST(ShortString, ComparesAsText) {
  const String<10> b = "b";
  EXPECT_TRUE(b == "b");
  EXPECT_TRUE("b" == b);
  EXPECT_TRUE(b != "bb");
  EXPECT_TRUE(b == String<3>("b"));
  EXPECT_TRUE(b < "c");
  EXPECT_TRUE(b > "a");
  EXPECT_TRUE(b > "");
  // Characters decide before length: "ab" precedes "b" though it is longer, while "b" precedes
  // "ba" because it is its prefix.
  EXPECT_TRUE(String<3>("ab") < b);
  EXPECT_TRUE(b < std::string("ba"));
  // The cut happens before the comparison.
  EXPECT_TRUE(String<2>("abc") == "ab");
}

TEST(ShortString, ConvertsToStringView) {
  const String<12> name = "velkarn.hlp";
  const std::string_view view = name;
  EXPECT_EQ(view, "velkarn.hlp");
  EXPECT_EQ(std::string(name), "velkarn.hlp");
}

}  // namespace
