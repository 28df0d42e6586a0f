/*
 * Tests the screen comparisons on snapshots built by hand, so no back end has to be started. Each
 * test begins with BlankScreen, changes cells through Write and Colour or sets fields directly,
 * and compares the exact failure message obtained through FailureOf. The expected strings
 * therefore fix the wording and the order of the report: window, cursor, then rows from the top.
 */
#include "tests/support/snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkarn::test_support {
namespace {

// A screen of blanks in attribute 07, the whole screen as the output window, the cursor at its
// top-left.
Snapshot BlankScreen() {
  std::vector<std::uint8_t> cells(platform::CellMemorySize);
  // Cells are pairs of bytes, the character at the even offset and the attribute after it.
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;
  }
  // The window's corners count from 1, but the cursor's place within it counts from 0.
  return Snapshot{cells, platform::OutputWindow{1, 1, 80, 25}, platform::ScreenCursor{1, 1, true},
                  0, 0};
}

std::size_t Offset(int x, int y) {
  return static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2);
}

// Changes characters and leaves attributes alone, so text written here shows up only as a
// character difference. The text must fit in the row.
void Write(Snapshot& screen, int x, int y, std::string_view text) {
  for (char ch : text) screen.cells[Offset(x++, y)] = static_cast<std::uint8_t>(ch);
}

void Colour(Snapshot& screen, int x1, int x2, int y, std::uint8_t attr) {
  for (int x = x1; x <= x2; ++x) screen.cells[Offset(x, y) + 1] = attr;
}

std::string FailureOf(const ::testing::AssertionResult& result) {
  // A comparison that wrongly succeeds is reported here, before its message is looked at.
  EXPECT_FALSE(result);
  return result.message();
}

TEST(SameScreen, HoldsForEqualScreens) {
  Snapshot a = BlankScreen();
  Write(a, 3, 4, "File");
  EXPECT_TRUE(SameScreen(a, a));
  EXPECT_TRUE(SameCells(a.cells, a.cells));
}

// Each row that differs is named with both texts and the columns that differ; a row whose text
// is the same shows it once, with the runs of attributes that differ; rows alike are left out.
TEST(SameScreen, NamesTheRowsThatDifferWithTheirTextAndAttributes) {
  const Snapshot expected = BlankScreen();
  Snapshot actual = BlankScreen();
  Write(actual, 5, 3, "abc");
  Write(actual, 20, 3, "Z");
  Colour(actual, 57, 72, 10, 0x1E);
  // Column 73 adjoins the run before it but has another attribute, so it must be listed as a run
  // of its own.
  Colour(actual, 73, 73, 10, 0x70);
  Write(actual, 1, 25, "\xC4");  // a line-drawing character, shown as it looks

  const std::string blank(80, ' ');
  // 4 blanks, "abc" in columns 5-7, 12 blanks, "Z" in column 20 and 60 blanks make up the 80
  // columns.
  const std::string row3 = "    abc" + std::string(12, ' ') + "Z" + std::string(60, ' ');
  const std::string row25 = "\u2500" + std::string(79, ' ');
  const std::string message = FailureOf(SameScreen(actual, expected));
  EXPECT_EQ(message,
            "the screens differ"
            "\nrow 3:\n"
            "  actual   |" +
                row3 +
                "|\n"
                "  expected |" +
                blank +
                "|\n"
                "  characters differ in columns 5-7, 20\n"
                "\nrow 10:\n"
                "  text     |" +
                blank +
                "|\n"
                "  attributes differ in columns 57-72 1E (expected 07), 73 70 (expected 07)\n"
                "\nrow 25:\n"
                "  actual   |" +
                row25 +
                "|\n"
                "  expected |" +
                blank +
                "|\n"
                "  characters differ in columns 1\n");
  // SameCells must give the same row report, so only the opening words are exchanged.
  EXPECT_EQ(FailureOf(SameCells(actual.cells, expected.cells)),
            "the cells differ" + message.substr(std::string("the screens differ").size()));
}

TEST(SameScreen, NamesAnOutputWindowAndACursorThatDiffer) {
  const Snapshot expected = BlankScreen();
  Snapshot actual = BlankScreen();
  // The cells stay equal, so the message must end after the cursor, without any rows.
  actual.window = platform::OutputWindow{5, 3, 60, 20};
  actual.cursor_column = 2;
  actual.cursor_row = 7;
  EXPECT_EQ(FailureOf(SameScreen(actual, expected)),
            "the screens differ"
            "\noutput window (5,3)-(60,20), expected (1,1)-(80,25)"
            "\ncursor (2,7) in the window, expected (0,0)");
}

TEST(SameCells, NamesCopiesOfTheWrongSize) {
  const Snapshot screen = BlankScreen();
  // The size check must answer before any row is read, since 10 bytes hold only five cells.
  EXPECT_EQ(FailureOf(SameCells(std::vector<std::uint8_t>(10), screen.cells)),
            "cell copies of 10 and 4000 bytes, not 4000");
}

}  // namespace
}  // namespace velkarn::test_support
