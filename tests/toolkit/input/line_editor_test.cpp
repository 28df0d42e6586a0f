#include "toolkit/input/line_editor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/keyboard.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

constexpr std::uint8_t FieldColor = 0x1E;
constexpr int FieldColumn = 10;  // where the field starts, on the whole screen
constexpr int FieldRow = 5;

// The characters of `width` cells of row `row` from column `column`.
std::string CellsText(int column, int row, int width) {
  std::string text;
  for (int x = column; x < column + width; ++x) text += static_cast<char>(virt::CharAt(x, row));
  return text;
}

struct EditCase;

class LineEditorTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    CurrentColor = FieldColor;
    platform::MoveCursor(FieldColumn, FieldRow);
  }
  void Check(const EditCase& c, std::string_view keys, LetterCase letters);
};

struct EditCase {
  const char* name;
  std::string_view initial;
  std::uint8_t width;
  std::string_view keys;
  std::string_view result;
  std::uint8_t code;
  int pos;                 // where the cursor is left, 1-based in the field
  std::string_view field;  // the field's cells afterwards
  std::size_t beeps;
  bool blank_after_field = false;  // a repaint blanked the cell after the field
};

const EditCase EditCases[] = {
    // The first key restarts the field; Home or Left to the start restart it again.
    {"starting text shown", "123", 6, "\r", "123", 0, 1, "123   ", 0},
    {"first key restarts", "123", 6, "9\r", "9", 0, 2, "9     ", 0},
    {"end then append", "ABC", 6, "{End}D\r", "ABCD", 0, 5, "ABCD  ", 0},
    {"home restarts", "ABC", 6, "{End}{Home}X\r", "X", 0, 2, "X     ", 0},
    {"left to start restarts", "ABC", 6, "{Right}{Left}XY\r", "XY", 0, 3, "XY    ", 0},
    {"typing goes on after restart", "ABC", 6, "{Right}{Right}{Home}a4b\r", "A4B", 0, 4, "A4B   ",
     0},
    // Typing overwrites; Ins makes room first.
    {"overwrite", "ABC", 6, "{Right}Z\r", "AZC", 0, 3, "AZC   ", 0},
    {"ins then type", "ABC", 6, "{Right}{Ins}Z\r", "AZBC", 0, 3, "AZBC  ", 0},
    {"ins at the start twice", "ABC", 6, "{Ins}{Ins}\r", "  ABC", 0, 1, "  ABC ", 0},
    {"typing after ins at start restarts", "ABC", 6, "{Ins}Z\r", "Z", 0, 2, "Z     ", 0},
    {"ins after the text beeps", "ABC", 6, "{End}{Ins}\r", "ABC", 0, 4, "ABC   ", 1},
    {"ins in a full field beeps", "ABCDEF", 6, "{Right}{Ins}\r", "ABCDEF", 0, 2, "ABCDEF", 1},
    // Del and Backspace.
    {"del after the text repaints quietly", "ABC", 6, "{End}{Del}\r", "ABC", 0, 4, "ABC   ", 0},
    {"del in the middle", "ABC", 6, "{Right}{Del}\r", "AC", 0, 2, "AC    ", 0},
    {"del at the start", "ABC", 6, "{Del}{Del}\r", "C", 0, 1, "C     ", 0},
    {"del in an empty field beeps", "", 6, "{Del}\r", "", 0, 1, "      ", 1},
    {"backspace at the start beeps", "ABC", 6, "\b\r", "ABC", 0, 1, "ABC   ", 1},
    {"backspace after the text", "ABC", 6, "{End}\b\r", "AB", 0, 3, "AB    ", 0},
    {"backspace in the middle", "ABC", 6, "{Right}{Right}\b\r", "AC", 0, 2, "AC    ", 0},
    {"backspace in a full field blanks one cell more", "ABCDEF", 6, "{End}\b\r", "ABCDF", 0, 5,
     "ABCDF ", 0, true},
    {"ins in the middle repaints", "ABCD", 6, "{Right}{Right}{Ins}\r", "AB CD", 0, 3, "AB CD ", 0},
    // Movement.
    {"left at the start beeps", "ABC", 6, "{Left}\r", "ABC", 0, 1, "ABC   ", 1},
    {"right after the text beeps", "AB", 6, "{End}{Right}\r", "AB", 0, 3, "AB    ", 1},
    {"end in a full field stays on the last character", "ABCDEF", 6, "{End}\r", "ABCDEF", 0, 6,
     "ABCDEF", 0},
    {"typing past a full field beeps", "ABCDEF", 6, "{End}{Right}X{Right}\r", "ABCDEF", 0, 7,
     "ABCDEF", 2},
    {"overwrite the last cell of a full field", "ABCDEF", 6, "{End}z\r", "ABCDEZ", 0, 7, "ABCDEZ",
     0},
    {"typing stops at the field width", "", 3, "abcd\r", "ABC", 0, 4, "ABC", 1},
    // A starting text longer than the field.
    {"long text shown cut, kept whole", "ABCDEFGHIJ", 6, "\r", "ABCDEFGHIJ", 0, 1, "ABCDEF", 0},
    {"long text: end goes to its last character", "ABCDEFGHIJ", 6, "{End}x\r", "ABCDEFGHIJ", 0, 10,
     "ABCDEF", 1},
    // What counts as a typed character.
    {"command characters and controls are typed", "", 8, "4+6-a\x01\t\r", "4+6-A\x01\t", 0, 8,
     "4+6-A\x01\t ", 0},
    {"extended keys are refused, F10 included", "AB", 6,
     "{End}{Up}{Down}{PgUp}{PgDn}{CtrlLeft}{CtrlRight}{F2}{F10}{F11}c\r", "ABC", 0, 4, "ABC   ", 9},
    // Esc empties the result but leaves the field as last painted.
    {"esc cancels", "ABC", 6, "{End}xy\x1b", "", 2, 6, "ABCXY ", 0},
    {"esc at once", "ABC", 6, "\x1b", "", 2, 1, "ABC   ", 0},
};

// Runs one case from a fresh field, the keys typed as `keys`, and checks everything it says.
void LineEditorTest::Check(const EditCase& c, std::string_view keys, LetterCase letters) {
  SetUp();
  const std::uint8_t after_char = virt::CharAt(FieldColumn + c.width, FieldRow);
  const std::uint8_t after_attr = virt::AttrAt(FieldColumn + c.width, FieldRow);
  PushKeyScript(keys);

  String<80> result = "junk";
  std::uint8_t code = 99;
  EditLine(String<80>(c.initial), c.width, result, code, letters);

  EXPECT_EQ(result.view(), c.result);
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_EQ(CountBadBeeps(), c.beeps);
  EXPECT_EQ(platform::CursorColumn(), FieldColumn + c.pos - 1);
  EXPECT_EQ(platform::CursorRow(), FieldRow);
  EXPECT_EQ(CellsText(FieldColumn, FieldRow, c.width), c.field);
  for (int x = FieldColumn; x < FieldColumn + c.width; ++x) {
    EXPECT_EQ(virt::AttrAt(x, FieldRow), FieldColor) << "column " << x;
  }
  if (c.blank_after_field) {
    EXPECT_EQ(virt::CharAt(FieldColumn + c.width, FieldRow), ' ');
    EXPECT_EQ(virt::AttrAt(FieldColumn + c.width, FieldRow), FieldColor);
  } else {
    EXPECT_EQ(virt::CharAt(FieldColumn + c.width, FieldRow), after_char);
    EXPECT_EQ(virt::AttrAt(FieldColumn + c.width, FieldRow), after_attr);
  }
  EXPECT_EQ(CurrentColor, FieldColor);
}

TEST_F(LineEditorTest, KeySequences) {
  for (const EditCase& c : EditCases) {
    SCOPED_TRACE(c.name);
    Check(c, c.keys, LetterCase::Upper);
  }
}

// The keys' letters upper-cased, outside the names of extended keys in braces.
std::string UpperCaseLetters(std::string_view keys) {
  std::string typed;
  bool in_name = false;
  for (char ch : keys) {
    if (ch == '{') in_name = true;
    if (ch == '}') in_name = false;
    typed += !in_name && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  return typed;
}

// With letters as typed every key does what it does by default: the same cases, their letters
// typed upper-case so the results stay the same.
TEST_F(LineEditorTest, AsTypedKeySequencesBehaveTheSame) {
  for (const EditCase& c : EditCases) {
    SCOPED_TRACE(c.name);
    Check(c, UpperCaseLetters(c.keys), LetterCase::AsTyped);
  }
}

// Typed letters keep their case with AsTyped, through overwriting, Ins, Del, Backspace, Home
// and End; the starting text keeps its case in both.
TEST_F(LineEditorTest, AsTypedKeepsTheLettersTyped) {
  struct Case {
    const char* name;
    std::string_view initial;
    std::string_view keys;
    std::string_view upper;     // the result by default
    std::string_view as_typed;  // the result with AsTyped
  };
  const Case cases[] = {
      {"typed whole", "", "Anna Berg\r", "ANNA BERG", "Anna Berg"},
      {"overwrite after left", "", "Anna Bxrg{Left}{Left}{Left}e\r", "ANNA BERG", "Anna Berg"},
      {"ins then type", "Ana Berg", "{Right}{Right}{Ins}n\r", "AnNa Berg", "Anna Berg"},
      {"del then type", "Annxa Berg", "{Right}{Right}{Right}{Del}a\r", "AnnA Berg", "Anna Berg"},
      {"backspace then type", "", "Anna Bergx\bg\r", "ANNA BERGG", "Anna Bergg"},
      {"end then append", "Anna", "{End} Berg\r", "Anna BERG", "Anna Berg"},
      {"home restarts", "ANNA", "{End}{Home}Anna\r", "ANNA", "Anna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const LetterCase letters : {LetterCase::Upper, LetterCase::AsTyped}) {
      SetUp();
      PushKeyScript(c.keys);
      String<80> result;
      std::uint8_t code = 99;
      EditLine(String<80>(c.initial), 20, result, code, letters);
      const std::string_view expected = letters == LetterCase::Upper ? c.upper : c.as_typed;
      EXPECT_EQ(result.view(), expected);
      EXPECT_EQ(code, EditAccepted);
      EXPECT_EQ(CellsText(FieldColumn, FieldRow, static_cast<int>(expected.size())), expected);
    }
  }
}

// The field is placed relative to the output window, and the editor leaves the window, the
// colours and the cells around the field as they were.
TEST_F(LineEditorTest, WorksInsideTheOutputWindow) {
  platform::SetOutputWindow(21, 5, 60, 10);
  platform::MoveCursor(3, 2);
  const ScreenState before = ScreenState::Take();
  PushKeyScript("{End}x\r");

  String<80> result;
  std::uint8_t code = 99;
  EditLine("AB", 5, result, code);

  EXPECT_EQ(result, "ABX");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(virt::RowText(6).substr(22, 5), "ABX  ");
  EXPECT_EQ(platform::CursorColumn(), 6);
  EXPECT_EQ(platform::CursorRow(), 2);
  const platform::OutputWindow window = platform::GetOutputWindow();
  EXPECT_EQ(window.x1, 21);
  EXPECT_EQ(window.y1, 5);
  EXPECT_EQ(window.x2, 60);
  EXPECT_EQ(window.y2, 10);
  EXPECT_EQ(CurrentColor, FieldColor);

  // Every cell outside the field is untouched.
  const ScreenState after = ScreenState::Take();
  for (std::size_t i = 0; i < before.cells.size(); ++i) {
    const int x = static_cast<int>(i % platform::RowStride) / 2 + 1;
    const int y = static_cast<int>(i / platform::RowStride) + 1;
    if (y == 6 && x >= 23 && x <= 27) continue;
    ASSERT_EQ(after.cells[i], before.cells[i]) << "cell (" << x << "," << y << ")";
  }
}

// F1 is handled by the key decoder: the help window opens over the field (here without a help
// file, so it shows its notice until Esc), the screen comes back, and the edit goes on with the
// next key, in the same colours.
TEST_F(LineEditorTest, HelpKeyDoesNotInterruptTheEdit) {
  DefineStandardWindows();
  HelpNumber = 3;
  PushKeyScript("{End}{F1}\x1b");
  PushKeyScript("c{F1}");
  std::string help_row;
  {
    String<80> result;
    std::uint8_t code = 99;
    EXPECT_THROW(EditLine("AB", 6, result, code), virt::KeysExhausted);
    help_row = virt::RowBytes(7);
  }
  EXPECT_NE(help_row.find("Help number = 3"), std::string::npos) << help_row;

  SetUp();
  DefineStandardWindows();
  HelpNumber = 3;
  const ScreenState outside = ScreenState::Take();
  PushKeyScript("{End}{F1}\x1b");
  PushKeyScript("c{F1}\x1b\r");

  String<80> result;
  std::uint8_t code = 99;
  EditLine("AB", 6, result, code);

  EXPECT_EQ(result, "ABC");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(CountBadBeeps(), 0u);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_EQ(HelpNumber, 3);
  EXPECT_EQ(CellsText(FieldColumn, FieldRow, 6), "ABC   ");
  EXPECT_EQ(virt::AttrAt(FieldColumn + 2, FieldRow), FieldColor);
  EXPECT_EQ(CurrentColor, FieldColor);
  EXPECT_EQ(platform::CursorColumn(), FieldColumn + 3);
  // Every cell outside the field is as it was before the edit.
  const ScreenState after = ScreenState::Take();
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      if (y == FieldRow && x >= FieldColumn && x < FieldColumn + 6) continue;
      const std::size_t cell = (y - 1) * platform::RowStride + (x - 1) * 2;
      ASSERT_EQ(after.cells[cell], outside.cells[cell]) << x << "," << y;
      ASSERT_EQ(after.cells[cell + 1], outside.cells[cell + 1]) << x << "," << y;
    }
  }
}

// A result smaller than 80 characters bounds the text: the field width and the starting text
// are cut to what it holds, so nothing the user types is lost on the way out.
TEST_F(LineEditorTest, SmallResultCutsTheField) {
  const std::uint8_t after_char = virt::CharAt(FieldColumn + 5, FieldRow);
  PushKeyScript("{End}{Ins}abcdefg\r");

  String<5> result;
  std::uint8_t code = 99;
  EditLine("ABCDEFGHIJ", 10, result, code);

  EXPECT_EQ(result, "ABCDA");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(CellsText(FieldColumn, FieldRow, 5), "ABCDA");
  EXPECT_EQ(virt::CharAt(FieldColumn + 5, FieldRow), after_char);
  // End lands on the last character of the full field; Ins and each letter there but the
  // first (which overwrites the fifth cell) beep.
  EXPECT_EQ(CountBadBeeps(), 1u + 6u);
}

TEST_F(LineEditorTest, SmallResultTyping) {
  PushKeyScript("abcdef\r");

  String<4> result;
  std::uint8_t code = 99;
  EditLine("", 12, result, code);

  EXPECT_EQ(result, "ABCD");
  EXPECT_EQ(CountBadBeeps(), 2u);
  EXPECT_EQ(platform::CursorColumn(), FieldColumn + 4);
}

// A field wider than 80 is held to 80 cells, so it never runs onto the next row.
TEST_F(LineEditorTest, WideFieldIsHeldToEightyColumns) {
  platform::MoveCursor(1, FieldRow);
  const std::string next_row = virt::RowBytes(FieldRow + 1);
  PushKeyScript("{End}x\r");

  String<255> result;
  std::uint8_t code = 99;
  EditLine("AB", 200, result, code);

  EXPECT_EQ(result, "ABX");
  EXPECT_EQ(virt::RowBytes(FieldRow), "ABX" + std::string(77, ' '));
  EXPECT_EQ(virt::RowBytes(FieldRow + 1), next_row);
}

}  // namespace
}  // namespace velkarn::toolkit_test
