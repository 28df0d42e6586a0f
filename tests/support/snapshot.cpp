/*
 * Copies the screen out of the platform layer and explains how two such copies differ. Take fills
 * a Snapshot, and == decides whether two of them match. Only when they do not does SameScreen
 * build a message from the window, the cursor and RowDifferences, which collects the differing
 * column runs of each row and prints its text. SameCells uses the same row report for bare cell
 * copies, after checking their sizes, because the helpers index the cells without a check of their
 * own.
 */
#include "tests/support/snapshot.h"

#include <cstdio>
#include <sstream>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace velkarn::test_support {
namespace {

// Columns and rows count from 1, and a cell is a character byte followed by its attribute: column
// 5 of row 3 lies two RowStrides plus 8 bytes into the copy.
std::uint8_t CharIn(const std::vector<std::uint8_t>& cells, int x, int y) {
  return cells[static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2)];
}
std::uint8_t AttrIn(const std::vector<std::uint8_t>& cells, int x, int y) {
  return cells[static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2 + 1)];
}

// Row y as UTF-8, every cell one character.
std::string RowText(const std::vector<std::uint8_t>& cells, int y) {
  std::string text;
  for (int x = 1; x <= platform::ScreenColumns; ++x) {
    platform::AppendUtf8(text, platform::Cp437ToUnicode(CharIn(cells, x, y)));
  }
  return text;
}

// Two digits and the terminating null fill the buffer exactly; 07 keeps its leading zero.
std::string Hex(std::uint8_t byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

// "3", or "3-7" for a run of columns.
std::string Columns(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// The columns of row y whose characters differ, as runs: "3-7, 12".
std::string CharacterDifferences(const std::vector<std::uint8_t>& actual,
                                 const std::vector<std::uint8_t>& expected, int y) {
  std::string runs;
  for (int x = 1; x <= platform::ScreenColumns; ++x) {
    if (CharIn(actual, x, y) == CharIn(expected, x, y)) continue;
    // The run grows while the next column differs too. With differences in columns 5, 6, 7 and 20,
    // x stops at 5, `last` reaches 7 and "5-7" is added; the search goes on at 8 and later adds ",
    // 20".
    int last = x;
    while (last < platform::ScreenColumns &&
           CharIn(actual, last + 1, y) != CharIn(expected, last + 1, y)) {
      ++last;
    }
    runs += (runs.empty() ? "" : ", ") + Columns(x, last);
    // The loop's own increment then steps past the run, so no column is reported twice.
    x = last;
  }
  return runs;
}

// The columns of row y whose attributes differ, as runs of the same pair of attributes:
// "57-72 1E (expected 70)".
std::string AttributeDifferences(const std::vector<std::uint8_t>& actual,
                                 const std::vector<std::uint8_t>& expected, int y) {
  std::string runs;
  for (int x = 1; x <= platform::ScreenColumns; ++x) {
    const std::uint8_t is = AttrIn(actual, x, y);
    const std::uint8_t was = AttrIn(expected, x, y);
    if (is == was) continue;
    int last = x;
    // Both attributes must stay the same for the run to go on. Columns 57-72 in 1E followed by
    // column 73 in 70 therefore give two runs, though all of them differ from the expected 07
    // without a gap.
    while (last < platform::ScreenColumns && AttrIn(actual, last + 1, y) == is &&
           AttrIn(expected, last + 1, y) == was) {
      ++last;
    }
    runs += (runs.empty() ? "" : ", ") + Columns(x, last) + " " + Hex(is) + " (expected " +
            Hex(was) + ")";
    x = last;
  }
  return runs;
}

// Every row that differs: both texts, and the columns where characters and attributes differ.
std::string RowDifferences(const std::vector<std::uint8_t>& actual,
                           const std::vector<std::uint8_t>& expected) {
  std::ostringstream out;
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    const std::string characters = CharacterDifferences(actual, expected, y);
    const std::string attributes = AttributeDifferences(actual, expected, y);
    // Rows that agree in both respects are skipped, which keeps the message to the rows worth
    // reading.
    if (characters.empty() && attributes.empty()) continue;
    out << "\nrow " << y << ":\n";
    // With equal characters one line of text serves for both screens, and the difference must be
    // in the attributes.
    if (characters.empty()) {
      out << "  text     |" << RowText(actual, y) << "|\n";
    } else {
      out << "  actual   |" << RowText(actual, y) << "|\n  expected |" << RowText(expected, y)
          << "|\n  characters differ in columns " << characters << "\n";
    }
    if (!attributes.empty()) out << "  attributes differ in columns " << attributes << "\n";
  }
  return out.str();
}

std::string Window(const platform::OutputWindow& window) {
  return "(" + std::to_string(window.x1) + "," + std::to_string(window.y1) + ")-(" +
         std::to_string(window.x2) + "," + std::to_string(window.y2) + ")";
}

bool SameWindow(const platform::OutputWindow& a, const platform::OutputWindow& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

std::string Cursor(const Snapshot& snapshot) {
  return "(" + std::to_string(snapshot.cursor_column) + "," + std::to_string(snapshot.cursor_row) +
         ")";
}

}  // namespace

Snapshot Snapshot::Take() {
  const std::uint8_t* memory = platform::CellMemory();
  // The values follow the order in which Snapshot declares its fields; the last two are both
  // bytes, so swapping them would still compile. The vector is a copy, so later output does not
  // change a snapshot already taken.
  return Snapshot{std::vector<std::uint8_t>(memory, memory + platform::CellMemorySize),
                  platform::GetOutputWindow(), platform::GetScreenCursor(),
                  platform::CursorColumn(), platform::CursorRow()};
}

std::string Snapshot::Text(int y, int x1, int x2) const {
  std::string text;
  // The bytes are kept as they are in the cells, not turned into UTF-8 as RowText does. A range
  // with x1 above x2 gives an empty string.
  for (int x = x1; x <= x2; ++x) text.push_back(static_cast<char>(Char(x, y)));
  return text;
}

bool Snapshot::AllAttr(int y, int x1, int x2, std::uint8_t attr) const {
  // An empty range, x1 above x2, holds for any attribute.
  for (int x = x1; x <= x2; ++x) {
    if (Attr(x, y) != attr) return false;
  }
  return true;
}

// The `cursor` field takes no part: two snapshots that differ only there are equal, and SameScreen
// passes them.
bool operator==(const Snapshot& a, const Snapshot& b) {
  return a.cells == b.cells && SameWindow(a.window, b.window) &&
         a.cursor_column == b.cursor_column && a.cursor_row == b.cursor_row;
}

// GoogleTest finds this function by its name and argument type and uses it to print a Snapshot in
// a failed expectation.
void PrintTo(const Snapshot& snapshot, std::ostream* out) {
  *out << "window " << Window(snapshot.window) << ", cursor " << Cursor(snapshot)
       << " in the window";
  for (int y = 1; y <= platform::ScreenRows; ++y)
    *out << "\n|" << RowText(snapshot.cells, y) << "|";
}

::testing::AssertionResult SameScreen(const Snapshot& actual, const Snapshot& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the screens differ";
  if (!SameWindow(actual.window, expected.window)) {
    failure << "\noutput window " << Window(actual.window) << ", expected "
            << Window(expected.window);
  }
  if (actual.cursor_column != expected.cursor_column || actual.cursor_row != expected.cursor_row) {
    failure << "\ncursor " << Cursor(actual) << " in the window, expected " << Cursor(expected);
  }
  // Skipped when only the window or the cursor differs. RowDifferences reads every visible cell,
  // so both copies must hold a full screen.
  if (actual.cells != expected.cells) failure << RowDifferences(actual.cells, expected.cells);
  return failure;
}

::testing::AssertionResult SameCells(const std::vector<std::uint8_t>& actual,
                                     const std::vector<std::uint8_t>& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // This has to come before RowDifferences, which would read past the end of a short copy.
  if (actual.size() != platform::CellMemorySize || expected.size() != platform::CellMemorySize) {
    return ::testing::AssertionFailure()
           << "cell copies of " << actual.size() << " and " << expected.size() << " bytes, not "
           << platform::CellMemorySize;
  }
  return ::testing::AssertionFailure() << "the cells differ" << RowDifferences(actual, expected);
}

}  // namespace velkarn::test_support
