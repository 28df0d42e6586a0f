#include "toolkit/menus/data_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame_checks.h"
#include "platform/base/backend.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/virtual/watching_backend.h"
#include "toolkit/help/error_box.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

// Passes everything on to the installed back end and keeps the cells as they stood at each
// key read, so a test sees what was on the screen while the program waited.
class ScreenAtEachKey : public platform::virt::WatchingBackend {
 public:
  std::vector<ScreenState> screens;

 private:
  void BeforeKeyRead() override { screens.push_back(ScreenState::Take()); }
};

void SetItems(PullDownMenu& menu, std::initializer_list<std::string_view> items) {
  std::size_t i = 0;
  for (std::string_view item : items) menu.Items[i++] = item;
  menu.Count = static_cast<std::uint8_t>(items.size());
}

void SetRow(EntryValue& row, std::string_view text, ValueType type, std::uint8_t max_length) {
  row.Text = text;
  row.ValueType = type;
  row.MaxLength = max_length;
}

// Menus shaped like the demonstration's: a data-entry menu and a file menu at columns 1..30
// with 12-column values, and a numbers menu at rows 13..22 with 6-column values.
class DataEntryTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    DefineStandardWindows();
    FillErrorMessages();
    DefineDataEntryMenu();
    DefineFileMenu();
    DefineNumberMenu();
    PaintDistinctScreen();
    platform::SetOutputWindow(3, 4, 60, 20);
  }

  void DefineDataEntryMenu() {
    SetItems(data_menu, {"Set Mask", "String Var", "Real Var #1", "Real Var #2", "Int Var",
                         "LongInt", "Auto Mode", "Pick Num", "Switch Var"});
    data_menu.HotKeys = "STRVILAPW";
    data_menu.Mask = "* * * * * *";
    data_menu.LeftRightAllowed = true;
    data_menu.Current = 1;
    data_menu.X = 1;
    data_menu.Y = 2;
    data_menu.Width = 28;
    data_menu.ItemWidth = 14;
    data_menu.Title = "Bullet-Proof Entry";
    data_menu.Buffer = NewScreenBuffer(660);
    ApplyColorScheme(data_menu);
    data_menu.ValueList = data_values.data();
    SetRow(data_values[0], "Only Odd", vtString, 12);
    SetRow(data_values[1], "Kestrova", vtString, 12);
    SetRow(data_values[2], "-46.30", vtReal, 12);
    SetRow(data_values[3], "1.20000E-04", vtReal, 12);
    SetRow(data_values[4], "400", vtInteger, 6);
    SetRow(data_values[5], "94236", vtLongInt, 12);
    SetRow(data_values[6], "Off", vtInteger, 12);
    SetRow(data_values[7], "1000", vtLongInt, 12);
    SetRow(data_values[8], "Real", vtInteger, 12);
  }

  void DefineFileMenu() {
    SetItems(file_menu, {"File Path", "Search Mask", "Get File", "Fg Color", "Bg Color"});
    file_menu.HotKeys = "PSGFB";
    file_menu.LeftRightAllowed = true;
    file_menu.Current = 1;
    file_menu.X = 1;
    file_menu.Y = 2;
    file_menu.Width = 28;
    file_menu.ItemWidth = 14;
    file_menu.Title = "File Pick-List Example";
    file_menu.Buffer = NewScreenBuffer(1000);
    ApplyColorScheme(file_menu);
    file_menu.ValueList = file_values.data();
    SetRow(file_values[0], file_path, vtString, 50);
    SetRow(file_values[1], "*.*", vtString, 12);
    SetRow(file_values[2], "", vtString, 12);
    SetRow(file_values[3], "Yellow", vtString, 12);
    SetRow(file_values[4], "Black", vtString, 12);
  }

  void DefineNumberMenu() {
    SetItems(number_menu, {"64", "128", "256", "512", "1024", "2048", "4096", "Set Special"});
    number_menu.HotKeys = "@@@@@@@S";
    number_menu.Current = 1;
    number_menu.X = 1;
    number_menu.Y = 13;
    number_menu.Width = 20;
    number_menu.ItemWidth = 12;
    number_menu.Buffer = NewScreenBuffer(500);
    ApplyColorScheme(number_menu);
    number_menu.ValueList = number_values.data();
    for (std::size_t i = 0; i < 7; ++i) SetRow(number_values[i], "", vtString, 6);
    SetRow(number_values[7], "1000", vtLongInt, 6);
  }

  // Opens the menu and shows its values, as a main loop does before running it.
  void Show(PullDownMenu& menu) {
    OpenPullDown(menu);
    DrawEntryValues(menu);
  }

  // The value column of `item` on the screen: screen columns X + L + 2 .. X + W - 1.
  static std::string ShownValue(const PullDownMenu& menu, int item) {
    return virt::RowBytes(menu.Y + item)
        .substr(menu.X + menu.ItemWidth + 1, static_cast<std::size_t>(ValueColumnWidth(menu)));
  }
  static std::uint8_t ValueColour(const PullDownMenu& menu) {
    return Attribute(menu.ValueFore, menu.WindowBack);
  }
  static std::uint8_t InputColour() { return Attribute(InputForeColor, InputBackColor); }

  PullDownMenu data_menu;
  PullDownMenu file_menu;
  PullDownMenu number_menu;
  EntryValueList data_values;
  EntryValueList file_values;
  EntryValueList number_values;

  String<50> string_var = "Kestrova";
  double real_var = -46.3;
  std::int16_t int_var = 400;
  std::int32_t long_var = 94236;
  String<50> file_path = "/HOME/VELKARN/PROJECTS/DEMO";
  std::int32_t pick_num = 777;
  std::int32_t special = 1000;
};

// ---------------------------------------------------------------------------------------------
// DrawEntryValues

TEST_F(DataEntryTest, ValuesStandRightAlignedAndLongTextsAreCutInTheRow) {
  struct Case {
    PullDownMenu* menu;
    EntryValueList* values;
    std::string_view text;
    std::string_view stored;
  };
  const Case cases[] = {
      {&data_menu, &data_values, "ABCDEFGHIJKLMN", "ABCDEFGHIJ >"},
      {&data_menu, &data_values, "ABCDEFGHIJKLM", "ABCDEFGHIJ >"},
      {&data_menu, &data_values, "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {&data_menu, &data_values, "400", "400"},
      {&data_menu, &data_values, "", ""},
      {&number_menu, &number_values, "1234567", "1234 >"},
      {&number_menu, &number_values, "1000", "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    PullDownMenu& menu = *c.menu;
    Show(menu);
    (*c.values)[1].Text = c.text;
    DrawEntryValues(menu);

    EXPECT_EQ((*c.values)[1].Text.view(), c.stored);
    const std::size_t width = static_cast<std::size_t>(ValueColumnWidth(menu));
    std::string shown(width - c.stored.size(), ' ');
    shown += c.stored;
    EXPECT_EQ(ShownValue(menu, 2), shown);
    // A blank on each side of the column, all in the value colours.
    const int row = menu.Y + 2;
    EXPECT_EQ(virt::CharAt(menu.X + menu.ItemWidth + 1, row), ' ');
    EXPECT_EQ(virt::CharAt(menu.X + menu.Width, row), ' ');
    for (int x = menu.X + menu.ItemWidth + 1; x <= menu.X + menu.Width; ++x) {
      ASSERT_EQ(virt::AttrAt(x, row), ValueColour(menu)) << x;
    }
    ClosePullDown(menu);
  }
}

TEST_F(DataEntryTest, RedrawShowsEveryValueAndItemWithCurrentHighlighted) {
  data_menu.Current = 5;
  Show(data_menu);
  EXPECT_EQ(ShownValue(data_menu, 1), "    Only Odd");
  EXPECT_EQ(ShownValue(data_menu, 4), " 1.20000E-04");
  EXPECT_EQ(ShownValue(data_menu, 9), "        Real");
  EXPECT_EQ(virt::RowBytes(7).substr(1, 14), "       Int Var");
  EXPECT_EQ(virt::AttrAt(15, 7), Attribute(HighForeColor, HighBackColor));
  // Item 2 is masked by the menu's mask and drawn so.
  EXPECT_EQ(virt::AttrAt(15, 4), Attribute(MaskedForeColor, ListBackColor));
  // The frame's right line is untouched by the values.
  EXPECT_EQ(virt::CharAt(30, 7), 0xB3);
}

TEST_F(DataEntryTest, MaskWithoutSelectableItemsMakesEveryItemSelectable) {
  Show(data_menu);
  data_menu.Mask = "           ";
  DrawEntryValues(data_menu);
  EXPECT_EQ(data_menu.Mask.Positions(), "*********  ");
  for (int item = 2; item <= 9; ++item) {
    EXPECT_EQ(virt::AttrAt(15, 2 + item), Attribute(ItemForeColor, ListBackColor)) << item;
  }

  // One selectable position among the items is enough: the mask stays.
  data_menu.Mask = "   *       ";
  DrawEntryValues(data_menu);
  EXPECT_EQ(data_menu.Mask.Positions(), "   *       ");
}

TEST_F(DataEntryTest, RedrawDoesNothingWhileWindowsAreSuppressed) {
  Show(data_menu);
  data_values[1].Text = "ABCDEFGHIJKLMN";
  data_menu.Mask = "           ";
  const ScreenState before = ScreenState::Take();
  SuppressWindows = true;
  DrawEntryValues(data_menu);
  SuppressWindows = false;
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(data_values[1].Text.view(), "ABCDEFGHIJKLMN");
  EXPECT_EQ(data_menu.Mask.Positions(), "           ");
}

// ---------------------------------------------------------------------------------------------
// EditEntryValue in the value column

TEST_F(DataEntryTest, FieldEndsAtTheColumnsLastColumn) {
  struct Case {
    std::uint8_t item;
    int first_window_column;
    std::string_view starting_text;
  };
  // The item window starts at screen column 2; the column's last window column is 27.
  for (const Case& c : {Case{2, 16, "Kestrova"}, Case{5, 22, "400"}}) {
    SCOPED_TRACE(c.item);
    Show(data_menu);
    data_menu.Current = c.item;
    const int row = data_menu.Y + c.item;
    std::int16_t code = -1;
    EXPECT_THROW(EditEntryValue(data_menu, code, string_var), virt::KeysExhausted);

    EXPECT_EQ(platform::CursorColumn(), c.first_window_column);
    EXPECT_EQ(platform::CursorRow(), c.item);
    EXPECT_TRUE(platform::GetScreenCursor().visible);
    const int first = c.first_window_column + 1;
    EXPECT_EQ(virt::RowBytes(row).substr(first - 1, c.starting_text.size()), c.starting_text);
    EXPECT_EQ(virt::AttrAt(first - 1, row), ValueColour(data_menu));
    for (int x = first; x <= 28; ++x) ASSERT_EQ(virt::AttrAt(x, row), InputColour()) << x;
    EXPECT_EQ(virt::AttrAt(29, row), ValueColour(data_menu));
    ClosePullDown(data_menu);
  }
}

// Typing over the old value replaces it in a column of any width: the field stands where the
// row's text stands, so no cell of the old text is left beside the new one.
TEST_F(DataEntryTest, TypingOverTheValueReplacesItWhateverTheColumnWidth) {
  struct Case {
    std::uint8_t menu_width;  // with items 14 wide: a value column of menu_width - 16
    std::uint8_t max_length;
    std::string_view old_text;
    std::string_view typed;
  };
  const Case cases[] = {
      {28, 3, "85", "151"},             // the demonstration's 12-column menus
      {30, 3, "85", "151"},             // 14, the widest a row's text
      {32, 3, "85", "151"},             // 16
      {32, 6, "400", "7"},              // 16, a wider field, shorter text typed
      {36, 14, "12345678901234", "9"},  // 20, the widest field edited in place
  };
  data_menu.Buffer = NewScreenBuffer(2 * (36 + 2) * (data_menu.Count + 2));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "width " << int{c.menu_width} << " max " << int{c.max_length});
    data_menu.Width = c.menu_width;
    data_menu.Current = 5;
    SetRow(data_values[4], c.old_text, vtInteger, c.max_length);
    if (c.max_length == 14) data_values[4].ValueType = vtString;
    Show(data_menu);
    const std::size_t column = static_cast<std::size_t>(ValueColumnWidth(data_menu));
    ASSERT_EQ(ShownValue(data_menu, 5),
              std::string(column - c.old_text.size(), ' ') + std::string(c.old_text));
    PushKeys({c.typed, "Enter"});
    String<50> text_var;
    std::int16_t code = -1;
    if (c.max_length == 14) {
      EditEntryValue(data_menu, code, text_var);
    } else {
      EditEntryValue(data_menu, code, int_var);
    }
    EXPECT_EQ(code, EntryStored);
    EXPECT_EQ(data_values[4].Text.view(), c.typed);
    // While the field still shows what was typed, before the column is redrawn.
    const std::string shown = ShownValue(data_menu, 5);
    EXPECT_EQ(shown.substr(0, column - c.max_length), std::string(column - c.max_length, ' '));
    EXPECT_EQ(shown.substr(column - c.max_length),
              std::string(c.typed) + std::string(c.max_length - c.typed.size(), ' '));
    DrawEntryValues(data_menu);
    EXPECT_EQ(ShownValue(data_menu, 5),
              std::string(column - c.typed.size(), ' ') + std::string(c.typed));
    ClosePullDown(data_menu);
  }
}

TEST_F(DataEntryTest, ValidTextIsStoredAndTheRowTakesItsCanonicalForm) {
  String<8> short_var = "AB";
  struct Case {
    std::uint8_t item;
    std::string_view typed;
    ValueTarget target;
    std::string_view row_text;
  };
  const Case cases[] = {
      {5, "123", int_var, "123"},
      {5, "+0012", int_var, "12"},
      {6, "$1F", long_var, "31"},
      {3, "1.005", real_var, "1.01"},
      {2, "abc", string_var, "ABC"},
      // A variable shorter than its field keeps what it can hold, and no more.
      {2, "ABCDEFGHIJKL", short_var, "ABCDEFGHIJKL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed));
    Show(data_menu);
    data_menu.Current = c.item;
    platform::CurrentColor = 0x2B;
    PushKeys({c.typed, "Enter"});
    std::int16_t code = -1;
    EditEntryValue(data_menu, code, c.target);
    EXPECT_EQ(code, EntryStored);
    EXPECT_EQ(data_values[c.item - 1].Text.view(), c.row_text);
    EXPECT_EQ(platform::CurrentColor, 0x2B);
    EXPECT_FALSE(platform::GetScreenCursor().visible);
    ClosePullDown(data_menu);
  }
  EXPECT_EQ(int_var, 12);
  EXPECT_EQ(long_var, 31);
  EXPECT_DOUBLE_EQ(real_var, 1.005);
  EXPECT_EQ(string_var.view(), "ABC");
  EXPECT_EQ(short_var.view(), "ABCDEFGH");
  EXPECT_TRUE(virt::Tones().empty());
  EXPECT_EQ(ErrorNumber, 0);
}

// The letter case given to EditEntryValue decides how typed letters reach the variable and the
// row, in the value column and in the input window alike; upper-casing when the call does not say.
TEST_F(DataEntryTest, StringRowKeepsTypedLettersWhenTheEditIsAsTyped) {
  struct Case {
    const char* name;
    bool in_input_window;  // file menu's File Path (50 wide) instead of String Var (12 wide)
    LetterCase letters;
    std::string_view typed;
    std::string_view stored;
    std::string_view row_text;
  };
  const Case cases[] = {
      {"in place, as typed", false, LetterCase::AsTyped, "Anna Berg", "Anna Berg", "Anna Berg"},
      {"in place, upper", false, LetterCase::Upper, "Anna Berg", "ANNA BERG", "ANNA BERG"},
      {"input window, as typed", true, LetterCase::AsTyped, "notes.txt", "notes.txt", "notes.txt"},
      {"input window, upper", true, LetterCase::Upper, "notes.txt", "NOTES.TXT", "NOTES.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PullDownMenu& menu = c.in_input_window ? file_menu : data_menu;
    EntryValue& row = c.in_input_window ? file_values[0] : data_values[1];
    String<50>& variable = c.in_input_window ? file_path : string_var;
    Show(menu);
    menu.Current = c.in_input_window ? 1 : 2;
    PushKeys({c.typed, "Enter"});
    std::int16_t code = -1;
    if (c.letters == LetterCase::Upper) {
      EditEntryValue(menu, code, variable);
    } else {
      EditEntryValue(menu, code, variable, c.letters);
    }
    EXPECT_EQ(code, EntryStored);
    EXPECT_EQ(variable.view(), c.stored);
    EXPECT_EQ(row.Text.view(), c.row_text);
    ClosePullDown(menu);
  }
}

TEST_F(DataEntryTest, InvalidIntegerShowsTheErrorBoxAndChangesNothing) {
  Show(data_menu);
  data_menu.Current = 5;
  platform::CurrentColor = 0x2B;
  PushKeys({"70000", "Enter", "Esc"});
  std::int16_t code = -1;
  std::vector<ScreenState> screens;
  {
    ScreenAtEachKey watcher;
    EditEntryValue(data_menu, code, int_var);
    screens = watcher.screens;
  }
  EXPECT_EQ(code, EntryInvalid);
  EXPECT_EQ(int_var, 400);
  EXPECT_EQ(data_values[4].Text.view(), "400");
  EXPECT_EQ(ErrorNumber, 0);
  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>{BadBeepTone});
  EXPECT_EQ(platform::CurrentColor, 0x2B);

  // While Esc was awaited the box stood over the menu; closing it gave back the screen as
  // it was when Enter was read, the field still showing the typed text.
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_EQ(screens[6].Text(11).substr(5, 9), "Error # 1");
  EXPECT_EQ(screens[6].Text(12).substr(5, 22), "Invalid Input, Ignored");
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, screens[5].cells));
  EXPECT_EQ(virt::RowBytes(7).substr(22, 6), "70000 ");

  DrawEntryValues(data_menu);
  EXPECT_EQ(ShownValue(data_menu, 5), "         400");
}

// With a range, a number outside it is refused in the error box by the item's name and the
// range; neither the variable nor the row's text changes. Without one, nothing else differs.
TEST_F(DataEntryTest, RangedEditRefusesNumbersOutsideTheRange) {
  struct Case {
    const char* name;
    std::uint8_t item;
    std::string_view keys;
    ValueRange range;
    std::int16_t code;
    std::string_view row_text;  // afterwards
    std::string_view error;     // the error box's first row, or none
  };
  const Case cases[] = {
      {"integer inside", 5, "150\r", {0, 150}, EntryStored, "150", ""},
      {"integer at the bottom", 5, "-5\r", {-5, 150}, EntryStored, "-5", ""},
      {"integer above", 5, "151\r{Esc}", {0, 150}, EntryInvalid, "400", "Int Var must be 0 to 150"},
      {"integer below", 5, "-1\r{Esc}", {0, 150}, EntryInvalid, "400", "Int Var must be 0 to 150"},
      {"integer beyond 16 bits",
       5,
       "70000\r{Esc}",
       {0, 150},
       EntryInvalid,
       "400",
       "Int Var must be 0 to 150"},
      {"integer no number", 5, "abc\r{Esc}", {0, 150}, EntryInvalid, "400", "Error # 1"},
      {"integer Esc", 5, "151{Esc}", {0, 150}, EntryCancelled, "400", ""},
      {"real inside", 3, "99.5\r", {-100, 100}, EntryStored, "99.50", ""},
      {"real above",
       3,
       "100.5\r{Esc}",
       {-100, 100},
       EntryInvalid,
       "-46.30",
       "Real Var #1 must be -100.00 to 100.00"},
      {"long integer above",
       6,
       "100001\r{Esc}",
       {0, 100000},
       EntryInvalid,
       "94236",
       "LongInt must be 0 to 100000"},
      {"string ignores the range", 2, "abc\r", {0, 1}, EntryStored, "ABC", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    string_var = "Kestrova";
    real_var = -46.3;
    int_var = 400;
    long_var = 94236;
    const ValueTarget targets[] = {nullptr, string_var, real_var, nullptr, int_var, long_var};
    data_menu.Items[4] = "&Int Var";  // the message names the item as drawn
    Show(data_menu);
    data_menu.Current = c.item;
    platform::CurrentColor = 0x2B;
    PushKeyScript(c.keys);
    std::int16_t code = -1;
    std::vector<ScreenState> screens;
    {
      ScreenAtEachKey watcher;
      EditEntryValue(data_menu, code, targets[c.item - 1], c.range);
      screens = watcher.screens;
    }
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_EQ(data_values[c.item - 1].Text.view(), c.row_text);
    std::vector<std::string> errors;
    for (const ScreenState& screen : screens) {
      if (screen.Text(10).find("Error!") == std::string::npos) continue;
      std::string text = screen.Text(11, 6, 75);
      text.erase(text.find_last_not_of(' ') + 1);
      errors.push_back(text);
    }
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{std::string(c.error)});
    EXPECT_EQ(platform::CurrentColor, 0x2B);
    const bool stored = c.code == EntryStored;
    EXPECT_EQ(string_var.view() != "Kestrova", stored && c.item == 2);
    EXPECT_EQ(real_var != -46.3, stored && c.item == 3);
    EXPECT_EQ(int_var != 400, stored && c.item == 5);
    EXPECT_EQ(long_var != 94236, stored && c.item == 6);
    ClosePullDown(data_menu);
  }
}

TEST_F(DataEntryTest, EscCancelsWithoutAMessage) {
  Show(data_menu);
  data_menu.Current = 5;
  PushKeys({"12", "Esc"});
  std::int16_t code = -1;
  EditEntryValue(data_menu, code, int_var);
  EXPECT_EQ(code, EntryCancelled);
  EXPECT_EQ(int_var, 400);
  EXPECT_EQ(data_values[4].Text.view(), "400");
  EXPECT_TRUE(virt::Tones().empty());
  EXPECT_FALSE(platform::GetScreenCursor().visible);
}

TEST_F(DataEntryTest, NumberWiderThanTheColumnIsRefusedSilently) {
  Show(data_menu);
  data_menu.Current = 3;
  data_values[2].MaxLength = 13;
  const ScreenState before = ScreenState::Take();
  platform::CurrentColor = 0x2B;
  PushKeys({"5", "Enter"});
  std::int16_t code = -1;
  EditEntryValue(data_menu, code, real_var);
  EXPECT_EQ(code, EntryCancelled);
  EXPECT_EQ(virt::KeysLeft(), 2u);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(platform::CurrentColor, 0x2B);
  EXPECT_FALSE(platform::GetScreenCursor().visible);
  EXPECT_DOUBLE_EQ(real_var, -46.3);
}

TEST_F(DataEntryTest, ValidTextWithoutAVariableStoresNothing) {
  Show(data_menu);
  data_menu.Current = 5;
  PushKeys({"77", "Enter"});
  std::int16_t code = -1;
  EditEntryValue(data_menu, code, nullptr);
  EXPECT_EQ(code, EntryNoTarget);
  EXPECT_EQ(data_values[4].Text.view(), "400");
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_F(DataEntryTest, MenuWithoutValueListHasNothingToEdit) {
  Show(data_menu);
  data_menu.ValueList = nullptr;
  const ScreenState before = ScreenState::Take();
  PushKeys({"5", "Enter"});
  std::int16_t code = -1;
  EditEntryValue(data_menu, code, int_var);
  EXPECT_EQ(code, EntryCancelled);
  EXPECT_EQ(virt::KeysLeft(), 2u);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

// ---------------------------------------------------------------------------------------------
// EditEntryValue in UserInputWindow

TEST_F(DataEntryTest, LongStringIsEditedInTheInputWindowFromTheWholeVariable) {
  // The row holds only the cut start of the path.
  Show(file_menu);
  EXPECT_EQ(file_values[0].Text.view(), "/HOME/VELK >");
  std::int16_t code = -1;
  EXPECT_THROW(EditEntryValue(file_menu, code, file_path), virt::KeysExhausted);

  // The window's interior is row 14, columns 6..75: the label as stored, " : ", then a
  // 50-column field from column 18 starting with the variable's whole text.
  const std::string row = virt::RowBytes(14);
  EXPECT_EQ(row.substr(5, 12), "File Path : ");
  EXPECT_EQ(row.substr(17, 50), std::string(file_path.view()) + std::string(23, ' '));
  const std::uint8_t label_colour = Attribute(ListForeColor, ListBackColor);
  for (int x = 6; x <= 17; ++x) ASSERT_EQ(virt::AttrAt(x, 14), label_colour) << x;
  for (int x = 18; x <= 67; ++x) ASSERT_EQ(virt::AttrAt(x, 14), InputColour()) << x;
  EXPECT_EQ(virt::AttrAt(68, 14), label_colour);
  const platform::ScreenCursor cursor = platform::GetScreenCursor();
  EXPECT_EQ(cursor.x, 18);
  EXPECT_EQ(cursor.y, 14);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(virt::RowBytes(13).substr(35, 10), "User Input");
}

TEST_F(DataEntryTest, InputWindowLabelIsTheItemAsDrawnWithoutItsMark) {
  struct Case {
    std::string_view item;
    std::string_view label;
  };
  for (const Case& c : {Case{"File Path", "File Path : "}, Case{"File &Path", "File Path : "},
                        Case{"A && B", "A & B : "}}) {
    SCOPED_TRACE(std::string(c.item));
    file_menu.Items[0] = c.item;
    Show(file_menu);
    std::int16_t code = -1;
    EXPECT_THROW(EditEntryValue(file_menu, code, file_path), virt::KeysExhausted);
    EXPECT_EQ(virt::RowBytes(14).substr(5, c.label.size()), c.label);
    CloseWindow(*UserInputWindow);
    ClosePullDown(file_menu);
  }
}

TEST_F(DataEntryTest, LongStringEditKeepsFourteenCharactersInTheRow) {
  file_values[0].Text = "OLD PATH";
  Show(file_menu);
  const ScreenState before = ScreenState::Take();
  PushKeys({"End", "/x", "Enter"});
  std::int16_t code = -1;
  EditEntryValue(file_menu, code, file_path);

  EXPECT_EQ(code, EntryStored);
  EXPECT_EQ(file_path.view(), "/HOME/VELKARN/PROJECTS/DEMO/X");
  EXPECT_EQ(file_values[0].Text.view(), "/HOME/VELKARN/");
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));

  DrawEntryValues(file_menu);
  EXPECT_EQ(file_values[0].Text.view(), "/HOME/VELK >");
  EXPECT_EQ(ShownValue(file_menu, 1), "/HOME/VELK >");
}

// ---------------------------------------------------------------------------------------------
// CycleOption

TEST(CycleOptionTest, StepsThroughTheOptionsAndWraps) {
  struct Case {
    std::uint8_t count;
    std::uint8_t start;
    std::vector<int> sequence;
  };
  const Case cases[] = {
      {2, 1, {2, 1, 2}},
      {3, 1, {2, 3, 1, 2}},
      // An option number outside 1..Count counts as the last one.
      {2, 0, {1}},
      {3, 7, {1}},
  };
  for (const Case& c : cases) {
    OptionList options;
    options.Count = c.count;
    std::uint8_t option = c.start;
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
      CycleOption(options, option);
      seen.push_back(option);
    }
    EXPECT_EQ(seen, c.sequence) << "count " << int(c.count) << ", from " << int(c.start);
  }
}

// ---------------------------------------------------------------------------------------------
// PickNumber

class PickNumberTest : public DataEntryTest {
 protected:
  void SetUp() override {
    DataEntryTest::SetUp();
    Show(data_menu);
    before = ScreenState::Take();
  }
  void ExpectChosenAfterARepeat(const std::vector<virt::Tone>& tones) {
    EXPECT_EQ(pick_num, 64);
    EXPECT_EQ(special, 1000);
    EXPECT_EQ(number_values[7].Text.view(), "1000");
    EXPECT_EQ(virt::Tones(), tones);
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  }
  ScreenState before;
};

TEST_F(PickNumberTest, ChoosingANumberReturnsIt) {
  PushKeys({"Down", "Down", "Enter"});
  PickNumber(pick_num, special, number_menu);
  EXPECT_EQ(pick_num, 256);
  EXPECT_EQ(special, 1000);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

TEST_F(PickNumberTest, SetSpecialStoresTheTypedNumberInBoth) {
  PushKeys({"S", "1500", "Enter"});
  PickNumber(pick_num, special, number_menu);
  EXPECT_EQ(pick_num, 1500);
  EXPECT_EQ(special, 1500);
  EXPECT_EQ(number_values[7].Text.view(), "1500");
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

TEST_F(PickNumberTest, InvalidSpecialRunsTheMenuAgain) {
  // After the error box the menu runs again, and "@" chooses 64.
  PushKeys({"S", "1.5", "Enter", "Esc", "@"});
  PickNumber(pick_num, special, number_menu);
  ExpectChosenAfterARepeat(std::vector<virt::Tone>{BadBeepTone});
}

TEST_F(PickNumberTest, CancelledSpecialRunsTheMenuAgain) {
  PushKeys({"S", "12", "Esc", "@"});
  PickNumber(pick_num, special, number_menu);
  ExpectChosenAfterARepeat({});
}

TEST_F(PickNumberTest, InvalidSpecialShowsTheErrorBoxOverTheMenus) {
  PushKeys({"S", "1.5", "Enter", "Esc", "Esc"});
  std::vector<ScreenState> screens;
  {
    ScreenAtEachKey watcher;
    PickNumber(pick_num, special, number_menu);
    screens = watcher.screens;
  }
  // Reads: S, 1, ., 5, Enter, then Esc in the box, then Esc in the menu.
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_EQ(screens[5].Text(12).substr(5, 22), "Invalid Input, Ignored");
  // When the menu runs again the box is gone: the data-entry menu's rows under it are back
  // and the numbers menu is redrawn with the value kept.
  for (int row = 10; row <= 12; ++row) {
    EXPECT_EQ(screens[6].Text(row).substr(0, 30), screens[0].Text(row).substr(0, 30));
  }
  EXPECT_EQ(screens[6].Text(21).substr(14, 6), "  1000");
  EXPECT_EQ(pick_num, 777);
}

TEST_F(PickNumberTest, LeavingTheMenuKeepsTheResult) {
  for (std::string_view key : {"Esc", "F10", "Right"}) {
    SCOPED_TRACE(std::string(key));
    BackToMain = false;
    if (key == "Right")
      PushKeys({"Right", "Esc"});
    else
      PushKeys({key});
    PickNumber(pick_num, special, number_menu);
    EXPECT_EQ(pick_num, 777);
    EXPECT_EQ(BackToMain, key == "F10");
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  }
}

// ---------------------------------------------------------------------------------------------
// A data-entry menu in use: an edit, then invalid input with the error box over the menu.

TEST_F(DataEntryTest, EditThenInvalidValueOverAnOpenMenu) {
  const ScreenState start = ScreenState::Take();
  PushKeys({"I", "555", "Enter", "I", "70000", "Enter", "Esc"});
  std::vector<ScreenState> screens;
  ScreenState before_invalid_edit = ScreenState::Take();
  {
    ScreenAtEachKey watcher;
    std::int16_t code = -1;
    Show(data_menu);
    ASSERT_EQ(RunPullDown(data_menu), 5);
    EditEntryValue(data_menu, code, int_var);
    EXPECT_EQ(code, EntryStored);

    DrawEntryValues(data_menu);
    EXPECT_EQ(ShownValue(data_menu, 5), "         555");
    ASSERT_EQ(RunPullDown(data_menu), 5);
    before_invalid_edit = ScreenState::Take();
    EditEntryValue(data_menu, code, int_var);
    EXPECT_EQ(code, EntryInvalid);
    screens = watcher.screens;
  }
  EXPECT_EQ(int_var, 555);

  // The box covers rows 10..16 from column 5 on; the menu's rows above it still show.
  const ScreenState& box = screens.back();
  EXPECT_EQ(box.Text(11).substr(5, 9), "Error # 1");
  EXPECT_EQ(box.Text(12).substr(5, 22), "Invalid Input, Ignored");
  EXPECT_EQ(box.Text(13).substr(5, 24), "Hit <Esc> to continue...");
  EXPECT_EQ(box.Text(9).substr(0, 30), before_invalid_edit.Text(9).substr(0, 30));
  EXPECT_EQ(box.Text(10).substr(0, 4), before_invalid_edit.Text(10).substr(0, 4));

  // The next redraw shows the menu exactly as before the invalid edit; closing it gives back
  // the screen it was opened over.
  DrawEntryValues(data_menu);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before_invalid_edit.cells));
  ClosePullDown(data_menu);
  const ScreenState end = ScreenState::Take();
  EXPECT_TRUE(SameCells(end.cells, start.cells));
  EXPECT_EQ(end.window.x1, start.window.x1);
  EXPECT_EQ(end.window.y2, start.window.y2);
}

// ---------------------------------------------------------------------------------------------
// A data-entry menu kept on the screen

// The value column follows a menu moved onto the screen, and is cut at the screen's edge in a
// menu too wide for it, on the bottom row too; the close restores exactly what was under it.
TEST_F(DataEntryTest, ValuesFollowAMenuKeptOnTheScreen) {
  struct Case {
    std::string_view name;
    std::uint8_t x, y, width;
    Corners frame;
  };
  for (const Case& c : {Case{"past the right edge", 60, 2, 28, {51, 2, 80, 12}},
                        Case{"past both edges", 60, 20, 28, {51, 15, 80, 25}},
                        Case{"too wide", 3, 2, 80, {3, 2, 84, 12}},
                        Case{"too wide, past the bottom", 3, 22, 80, {3, 15, 84, 25}}}) {
    SCOPED_TRACE(c.name);
    const ScreenState before = ScreenState::Take();
    data_menu.X = c.x;
    data_menu.Y = c.y;
    data_menu.Width = c.width;
    data_menu.Title = "";
    data_menu.Buffer = NewScreenBuffer(2 * (c.width + 2) * 11);
    Show(data_menu);

    ExpectFrameAt(c.frame, Attribute(FrameForeColor, FrameBackColor));
    ExpectUnchangedOutside(before, c.frame);
    // Screen columns of the blank before the value column, and of the value column's end.
    const int first = c.frame.x1 + data_menu.ItemWidth + 1;
    const int column_width = ValueColumnWidth(data_menu);
    for (int item = 1; item <= 9; ++item) {
      const EntryValue& row = data_values[item - 1];
      std::string line = " " + std::string(column_width - row.Text.size(), ' ');
      line += row.Text.view();
      line += ' ';
      line.resize(std::min<std::size_t>(line.size(), platform::ScreenColumns - first + 1));
      EXPECT_EQ(virt::RowBytes(c.frame.y1 + item).substr(first - 1, line.size()), line)
          << "item " << item;
      for (int x = first; x < first + static_cast<int>(line.size()); ++x) {
        ASSERT_EQ(virt::AttrAt(x, c.frame.y1 + item), ValueColour(data_menu)) << x;
      }
    }
    EXPECT_EQ(virt::RowBytes(c.frame.y1 + 5).substr(c.frame.x1, 14), "       Int Var");

    PushKeys({"Down", "W"});
    EXPECT_EQ(RunPullDown(data_menu), 9);
    DrawEntryValues(data_menu);
    EXPECT_EQ(virt::AttrAt(c.frame.x1 + 1, c.frame.y1 + 9),
              Attribute(HighForeColor, HighBackColor));
    ExpectUnchangedOutside(before, c.frame);
    ClosePullDown(data_menu);
    EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
