/*
 * Drives a form with scripted keys, clicks and wheel turns on a virtual screen, then checks what
 * came of it: the variables behind the fields, the cells, the error boxes, the beeps and the
 * highlighted field. Fields refer to variables rather than hold values, so a stored edit shows up
 * in the variable and a changed variable shows up at the next draw. Input has to be queued before
 * the call that reads it, and a watcher has to be alive during that call to see the screen between
 * keys. Several table-driven tests call SetUp again for each case, so that no case inherits
 * values, cells or a highlight from the one before.
 */
#include "toolkit/menus/form.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "click_outcome.h"
#include "frame_checks.h"
#include "platform/core/memory_pool.h"
#include "platform/virtual/watching_backend.h"
#include "toolkit/help/error_box.h"
#include "toolkit/menus/data_entry.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

// Strips trailing blanks only. Text that is empty or all blanks gives npos, and erasing from 0
// then leaves an empty string.
std::string Trimmed(std::string text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// Keeps the first row of the error box each time a key is read while the box is open.
class ErrorBoxWatcher : public platform::virt::WatchingBackend {
 public:
  // One entry for each key read while a box is up, so a box closed by its first key leaves exactly
  // one text here.
  std::vector<std::string> texts;

 private:
  // The box is recognised by "Error!" on row 10, and its text is taken from row 11, columns 6 to
  // 75 (string index 5 is column 6). A box drawn on other rows would go unnoticed, and tests
  // expecting an error would find an empty list.
  void BeforeKeyRead() override {
    if (virt::RowBytes(10).find("Error!") == std::string::npos) return;
    texts.push_back(Trimmed(virt::RowBytes(11).substr(5, 70)));
  }
};

// Every cell and the output window as `before`, the cursor at the window's top-left.
void ExpectScreenBack(const ScreenState& before) {
  const ScreenState now = ScreenState::Take();
  EXPECT_TRUE(SameCells(now.cells, before.cells));
  EXPECT_EQ(now.window.x1, before.window.x1);
  EXPECT_EQ(now.window.y1, before.window.y1);
  EXPECT_EQ(now.window.x2, before.window.x2);
  EXPECT_EQ(now.window.y2, before.window.y2);
  // The cursor is counted within the window and is not compared with `before`: closing a form
  // homes it, wherever it stood earlier.
  EXPECT_EQ(now.cursor_column, 1);
  EXPECT_EQ(now.cursor_row, 1);
}

// A contact-like form at the frame's place (1, 2): labels 7 columns wide ("Balance"), values
// 20 (the name's width), so the frame covers columns 1..31 and rows 2..9; field i stands on
// screen row 3 + i, its value in columns 10..29.
class FormTest : public ToolkitTest {
 protected:
  // Columns count from 1: the frame in 1, labels in 2..8, a blank in 9, so values begin in 10.
  static constexpr int ValueColumn = 10;
  static constexpr int ValueWidth = 20;

  // Tests also call this in the middle of a loop to start a case afresh. That is why it assigns
  // every variable again and rebuilds the form instead of relying on the members' initial values.
  void SetUp() override {
    ToolkitTest::SetUp();
    DefineStandardWindows();
    FillErrorMessages();
    PaintDistinctScreen();
    name = "Anna Berg";
    age = 85;
    balance = 12.5;
    count = 400;
    total = 7;
    code = "AB12";
    form = MakeForm("Contact",
                    {{"&Name", name, 20},
                     {"&Age", age, 3, ValueRange{0, 150}},
                     {"&Balance", balance, 10, ValueRange{0, 1000000}},
                     {"&Count", count, 6},
                     {"&Total", total, 11, ValueRange{-1000, 1000}},
                     {"C&ode", code, 8, std::nullopt, LetterCase::Upper}},
                    1, 2);
  }

  static int RowOf(std::size_t field) { return 3 + static_cast<int>(field); }
  // The value column of `field` as the screen shows it.
  static std::string ShownValue(std::size_t field) {
    // Row strings count from 0 and screen columns from 1, hence the minus one.
    return virt::RowBytes(RowOf(field)).substr(ValueColumn - 1, ValueWidth);
  }
  // `text` must not be longer than `width`: the subtraction is unsigned and would wrap to a huge
  // count of blanks.
  static std::string RightAligned(std::string_view text, std::size_t width = ValueWidth) {
    return std::string(width - text.size(), ' ') + std::string(text);
  }

  // Edits `field` of the open form on `keys`; the error box's texts go to `errors`.
  EditResult Edit(std::size_t field, std::string_view keys) {
    // The keys go in first because EditField reads until the edit is over. Keys it does not need
    // stay queued, which callers detect with KeysLeft.
    PushKeyScript(keys);
    ErrorBoxWatcher watcher;
    const EditResult result = EditField(form, field);
    errors = watcher.texts;
    return result;
  }

  std::string name = "Anna Berg";
  std::int16_t age = 85;
  double balance = 12.5;
  std::int16_t count = 400;
  std::int32_t total = 7;
  String<8> code = "AB12";
  // Its fields refer to the variables above. Being declared after them, it is destroyed before
  // them.
  Form form;
  // Replaced by each Edit, not added to, so it tells only of the latest one.
  std::vector<std::string> errors;
};

// ---------------------------------------------------------------------------------------------
// Editing a field: what is stored, what is shown, what the error box says

TEST_F(FormTest, EditStoresValidValuesAndRefusesTheRestLeavingVariableAndScreen) {
  struct Case {
    std::string_view name;
    std::size_t field;
    std::string_view keys;
    // Stored means the text was read and put in the variable; Refused means the text failed and an
    // error box was shown; Cancelled means nothing was tried, as after Esc.
    EditResult result;
    std::string_view shown;  // the value column afterwards, right-aligned
    std::string_view error;  // the error box's text, or none
  };
  // Typing replaces the old text, so "42" over 85 gives 42 and not 4285. In the refused cases the
  // Esc closes the error box, not the editor. Count has no range of its own and falls back on the
  // limits of its 16-bit type, so 40000 is refused with -32768 to 32767 in the message. The name
  // is emptied with nine Del, one for each character of "Anna Berg".
  const Case cases[] = {
      {"age valid", 1, "42\r", EditResult::Stored, "42", ""},
      {"age at the top", 1, "150\r", EditResult::Stored, "150", ""},
      {"age at the bottom", 1, "0\r", EditResult::Stored, "0", ""},
      {"age above", 1, "151\r{Esc}", EditResult::Refused, "85", "Age must be 0 to 150"},
      {"age below", 1, "-1\r{Esc}", EditResult::Refused, "85", "Age must be 0 to 150"},
      {"age no number", 1, "4x\r{Esc}", EditResult::Refused, "85", "Age: not a whole number"},
      {"age a real", 1, "1.5\r{Esc}", EditResult::Refused, "85", "Age: not a whole number"},
      {"age Esc", 1, "1{Esc}", EditResult::Cancelled, "85", ""},
      {"balance valid", 2, "99.999\r", EditResult::Stored, "100.00", ""},
      {"balance below", 2, "-0.01\r{Esc}", EditResult::Refused, "12.50",
       "Balance must be 0.00 to 1.000E+06"},
      {"balance above", 2, "2E6\r{Esc}", EditResult::Refused, "12.50",
       "Balance must be 0.00 to 1.000E+06"},
      {"balance no number", 2, "abc\r{Esc}", EditResult::Refused, "12.50", "Balance: not a number"},
      {"balance Esc", 2, "7{Esc}", EditResult::Cancelled, "12.50", ""},
      {"count beyond 16 bits", 3, "40000\r{Esc}", EditResult::Refused, "400",
       "Count must be -32768 to 32767"},
      {"count no range", 3, "-32768\r", EditResult::Stored, "-32768", ""},
      {"total in range", 4, "-1000\r", EditResult::Stored, "-1000", ""},
      {"total hexadecimal", 4, "$10\r", EditResult::Stored, "16", ""},
      {"total above", 4, "1001\r{Esc}", EditResult::Refused, "7", "Total must be -1000 to 1000"},
      {"total empty", 4, "{Del}\r{Esc}", EditResult::Refused, "7", "Total: not a whole number"},
      {"name", 0, "Bo Ek\r", EditResult::Stored, "Bo Ek", ""},
      {"name emptied", 0, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}\r",
       EditResult::Stored, "", ""},
      {"name Esc", 0, "Bo{Esc}", EditResult::Cancelled, "Anna Berg", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // Undoes what the previous case stored, so each case starts from 85, 12.50, 400 and so on.
    SetUp();
    const std::string name_before = name;
    const std::int16_t age_before = age;
    const double balance_before = balance;
    const std::int16_t count_before = count;
    const std::int32_t total_before = total;
    OpenForm(form);

    EXPECT_EQ(Edit(c.field, c.keys), c.result);
    // Proves that the error box came exactly when expected: without a box the Esc meant for it
    // would still be queued.
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_EQ(ShownValue(c.field), RightAligned(c.shown));
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{std::string(c.error)});
    // The edited field becomes the current one whatever the result, even when the value was
    // refused or the edit cancelled.
    EXPECT_EQ(form.Current, c.field);
    // Only a stored edit changes a variable, and only its own.
    const bool stored = c.result == EditResult::Stored;
    // Names and ages are also compared with their starting text, so a case could store the value
    // already there. The stored cases of the other fields all use a different number and need no
    // such check.
    EXPECT_EQ(name != name_before, stored && c.field == 0 && c.shown != name_before);
    EXPECT_EQ(age != age_before, stored && c.field == 1 && c.shown != "85");
    EXPECT_EQ(balance != balance_before, stored && c.field == 2);
    EXPECT_EQ(count != count_before, stored && c.field == 3);
    EXPECT_EQ(total != total_before, stored && c.field == 4);
    CloseForm(form);
  }
  // The stored values themselves, not only their texts.
  SetUp();
  OpenForm(form);
  Edit(2, "99.999\r");
  // The column rounds this to 100.00 at two decimals, while the variable keeps the digits as
  // typed.
  EXPECT_DOUBLE_EQ(balance, 99.999);
  Edit(4, "$10\r");
  EXPECT_EQ(total, 16);
  Edit(1, "42\r");
  EXPECT_EQ(age, 42);
}

// While it is edited, a value stands left-aligned in a field of its own width at the end of the
// column: Age is 3 wide and the column ends at 29, so the editor has columns 27..29. The rest of
// the column, 10..26, keeps the value colours.
TEST_F(FormTest, EditingShowsTheFieldInTheInputColoursEndingAtTheColumnsEnd) {
  OpenForm(form);
  // Looked at while the editor waits for its first key: the age field is the last three
  // columns of the value column, its text as shown, the cursor at its start.
  std::vector<ScreenState> screens;
  std::vector<bool> cursor_shown;
  class AtEachKey : public platform::virt::WatchingBackend {
   public:
    // A local class cannot use the test's local variables, so the lambda brings them in. It has to
    // be set before the first key is read, since calling an empty std::function throws.
    std::function<void()> at_read;

   private:
    void BeforeKeyRead() override { at_read(); }
  } watcher;
  watcher.at_read = [&] {
    screens.push_back(ScreenState::Take());
    cursor_shown.push_back(platform::GetScreenCursor().visible);
  };
  // A single key means a single look at the screen, which the size check below relies on before
  // screens[0] is used.
  PushKeyScript("{Esc}");
  const std::uint8_t colour_before = platform::CurrentColor;
  EditField(form, 1);

  ASSERT_EQ(screens.size(), 1u);
  const ScreenState& editing = screens[0];
  const int row = RowOf(1);
  const std::uint8_t input = Attribute(InputForeColor, InputBackColor);
  // The third column is blank because "85" fills only two of the three; when not being edited the
  // same value reads " 85".
  EXPECT_EQ(editing.Text(row, 27, 29), "85 ");
  EXPECT_TRUE(editing.AllAttr(row, 27, 29, input));
  EXPECT_TRUE(editing.AllAttr(row, ValueColumn, 26, Attribute(ValueForeColor, ValueBackColor)));
  EXPECT_EQ(editing.cursor.x, 27);
  EXPECT_EQ(editing.cursor.y, row);
  EXPECT_TRUE(cursor_shown[0]);
  // Afterwards the cursor is hidden, the colour as before, the value drawn again.
  EXPECT_FALSE(platform::GetScreenCursor().visible);
  EXPECT_EQ(platform::CurrentColor, colour_before);
  EXPECT_EQ(ShownValue(1), RightAligned("85"));
  EXPECT_TRUE(ScreenState::Take().AllAttr(row, ValueColumn, ValueColumn + ValueWidth - 1,
                                          Attribute(ValueForeColor, ValueBackColor)));
}

TEST_F(FormTest, EnterOnTheTextAsItStartedStoresNothing) {
  // A real the column shows rounded keeps every digit; a value outside the range the program
  // put there stays without an error.
  balance = 123456.789;
  // Outside Age's range of 0 to 150, so reading the unchanged text again would raise an error.
  age = 200;
  OpenForm(form);
  EXPECT_EQ(ShownValue(2), RightAligned("1.235E+05"));
  EXPECT_EQ(Edit(2, "\r"), EditResult::Cancelled);
  // Compared exactly on purpose: had the shown text 1.235E+05 been read back, the balance would
  // now be 123500.
  EXPECT_EQ(balance, 123456.789);
  EXPECT_EQ(Edit(1, "\r"), EditResult::Cancelled);
  EXPECT_EQ(age, 200);
  EXPECT_TRUE(errors.empty());
  // A text typed anew is read, even when it reads as the same number.
  EXPECT_EQ(Edit(2, "123456.789\r"), EditResult::Stored);
  // The ten characters typed just fill the field's width of 10, so the whole number fits.
  EXPECT_EQ(balance, 123456.789);
}

// After a refusal the form goes on running with the same field highlighted, instead of leaving or
// moving on.
TEST_F(FormTest, RefusedValueKeepsTheFormOnThatField) {
  // Down goes to Age, Enter opens the editor, 151 and Enter are refused, the first Esc closes the
  // error box and the second leaves the form.
  PushKeyScript("{Down}\r151\r{Esc}{Esc}");
  ErrorBoxWatcher watcher;
  EXPECT_EQ(EditForm(form), FormResult::Closed);
  EXPECT_EQ(watcher.texts, std::vector<std::string>{"Age must be 0 to 150"});
  EXPECT_EQ(age, 85);
  EXPECT_EQ(form.Current, 1u);
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(FormTest, RangeIsNotAppliedToTexts) {
  std::string text = "12";
  // Read as numbers, both "12" and "999" would lie outside 0 to 1, so a range that counted for
  // texts would refuse the edit.
  Form ranged = MakeForm("", {{"&Text", text, 5, ValueRange{0, 1}}}, 1, 2);
  OpenForm(ranged);
  PushKeyScript("999\r");
  EXPECT_EQ(EditField(ranged, 0), EditResult::Stored);
  EXPECT_EQ(text, "999");
}

TEST_F(FormTest, FieldsThatCannotBeEditedAreLeftAlone) {
  form.Fields[3].Enabled = false;
  // Becomes field 6: it is enabled but has no variable behind it.
  form.Fields.push_back({"&None", nullptr, 4});
  OpenForm(form);
  const ScreenState before = ScreenState::Take();
  // In turn a disabled field, one without a variable, the first index past the end and one far
  // past it. No keys are queued, as the call is expected to return before the editor starts, with
  // highlight and screen untouched.
  for (std::size_t field : {std::size_t{3}, std::size_t{6}, std::size_t{7}, std::size_t{99}}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(EditField(form, field), EditResult::Cancelled);
    EXPECT_EQ(form.Current, 0u);
  }
  EXPECT_EQ(count, 400);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

// ---------------------------------------------------------------------------------------------
// Letters and text capacities

TEST_F(FormTest, LettersArriveAsTypedUnlessUpperIsAsked) {
  struct Case {
    std::string_view name;
    LetterCase letters;
    bool std_string;
    std::string_view stored;
  };
  const Case cases[] = {
      {"String as typed", LetterCase::AsTyped, false, "Anna Berg"},
      {"String upper", LetterCase::Upper, false, "ANNA BERG"},
      {"std::string as typed", LetterCase::AsTyped, true, "Anna Berg"},
      {"std::string upper", LetterCase::Upper, true, "ANNA BERG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    String<30> short_text;
    std::string long_text;
    FormField field{"&Name", short_text, 20};
    // Assigning to Target makes the field refer to the other variable; width and label stay as
    // they were.
    if (c.std_string) field.Target = long_text;
    field.Letters = c.letters;
    Form one = MakeForm("", {field}, 1, 2);
    OpenForm(one);
    PushKeyScript("Anna Berg\r");
    EXPECT_EQ(EditField(one, 0), EditResult::Stored);
    EXPECT_EQ(c.std_string ? long_text : std::string(short_text.view()), c.stored);
    CloseForm(one);
  }
  // A field left at its default takes letters as typed.
  EXPECT_EQ(FormField{}.Letters, LetterCase::AsTyped);
}

// The limit is the smaller of what the variable can hold and the field's width. Each character
// beyond it is dropped with one beep: eight letters into String<5> beep three times, ten into a
// width of 8 twice.
TEST_F(FormTest, TextsTakeAsManyCharactersAsTheVariableOrTheWidthAllows) {
  struct Case {
    std::string_view name;
    int kind;  // 0: String<5>, 1: std::string
    // 0 leaves the limit to the type: five characters for String<5>, while a std::string takes all
    // 36 typed here.
    std::uint8_t width;
    std::string_view typed;
    std::string_view stored;
    std::size_t beeps;
  };
  const Case cases[] = {
      {"String<5> in a wider field", 0, 10, "abcdefgh", "abcde", 3},
      {"String<5> by its type", 0, 0, "abcdefgh", "abcde", 3},
      {"std::string of width 8", 1, 8, "abcdefghij", "abcdefgh", 2},
      {"std::string by its type", 1, 0, std::string_view("abcdefghijklmnopqrstuvwxyz0123456789"),
       "abcdefghijklmnopqrstuvwxyz0123456789", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    SetUp();
    String<5> five;
    std::string any;
    FormField field{"&Text", five, c.width};
    if (c.kind == 1) field.Target = any;
    Form one = MakeForm("", {field}, 1, 2);
    OpenForm(one);
    PushKeyScript(std::string(c.typed) + "\r");
    EXPECT_EQ(EditField(one, 0), EditResult::Stored);
    EXPECT_EQ(c.kind == 0 ? std::string(five.view()) : any, c.stored);
    EXPECT_EQ(CountBadBeeps(), c.beeps);
    CloseForm(one);
  }
}

TEST_F(FormTest, AStdStringLongerThanTheFieldKeepsItsTextUnlessRetyped) {
  std::string note(100, 'n');
  // The label "Note" is 4 wide, so the value column is 7..26 and starts at index 6 of the row
  // string.
  Form one = MakeForm("", {{"&Note", note, 20}}, 1, 2);
  OpenForm(one);
  // Drawn cut with a sign, and kept whole when Enter takes the text as it started.
  EXPECT_EQ(virt::RowBytes(3).substr(6, 20), std::string(18, 'n') + " >");
  PushKeyScript("\r");
  EXPECT_EQ(EditField(one, 0), EditResult::Cancelled);
  EXPECT_EQ(note, std::string(100, 'n'));
  PushKeyScript("{End}x\r");
  EXPECT_EQ(EditField(one, 0), EditResult::Stored);
  // The editor works on the first 20 characters only. The x typed at the end takes the twentieth
  // place, and storing puts those 20 in the variable, so the other 80 are gone.
  EXPECT_EQ(note, std::string(19, 'n') + "x");
}

// ---------------------------------------------------------------------------------------------
// Drawing and placing

TEST_F(FormTest, LooksLikeTheSameDataEntryMenu) {
  // The form's cells are those of a data-entry menu with the same items and values: labels
  // right-aligned with their hot letters, values in the value colours, the highlight, a masked
  // item for a disabled field, the title.
  form.Fields[3].Enabled = false;
  // Fields count from 0 while menu items count from 1, so this is the same row as the menu's
  // Current of 3 below.
  form.Current = 2;
  OpenForm(form);
  const ScreenState drawn = ScreenState::Take();
  // The form has to go before the menu opens at the same place, so that both are compared over the
  // same background.
  CloseForm(form);

  PullDownMenu menu;
  EntryValueList rows;
  const std::string_view items[] = {"&Name", "&Age", "&Balance", "&Count", "&Total", "C&ode"};
  const std::string_view texts[] = {"Anna Berg", "85", "12.50", "400", "7", "AB12"};
  for (std::size_t i = 0; i < 6; ++i) {
    menu.Items[i] = items[i];
    rows[i].Text = texts[i];
  }
  menu.Count = 6;
  // One character for each item; the blank in fourth place turns off Count, matching the disabled
  // field.
  menu.Mask = "*** **";
  menu.Current = 3;
  menu.X = 1;
  menu.Y = 2;
  menu.ItemWidth = 7;
  // The interior: labels 7, a blank, values 20 and a blank make 29, and with both sides of the
  // frame 31.
  menu.Width = 7 + ValueWidth + 2;
  menu.Title = "Contact";
  // Two bytes for each cell, character and colour, under a frame of 31 columns and 8 rows: 496
  // bytes.
  menu.Buffer = NewScreenBuffer(2 * 31 * 8);
  menu.ValueList = rows.data();
  // Has to come before the menu is opened, as the drawing uses the colours it fills in.
  ApplyColorScheme(menu);
  OpenPullDown(menu);
  DrawEntryValues(menu);
  EXPECT_TRUE(SameCells(drawn.cells, ScreenState::Take().cells));
  ClosePullDown(menu);
}

TEST_F(FormTest, OpenDrawsTheFrameAndCloseGivesTheScreenBack) {
  // The window does not contain the form's corner (1, 2), which shows that forms are placed on the
  // whole screen and not within the window, and that closing brings this very window back.
  platform::SetOutputWindow(3, 4, 60, 20);
  platform::MoveCursor(5, 6);
  const ScreenState before = ScreenState::Take();
  OpenForm(form);
  ExpectFrameAt({1, 2, 31, 9}, Attribute(FrameForeColor, FrameBackColor), false);
  // The title is centred in the frame: (31 - 7) / 2 leaves 12 columns before it.
  EXPECT_EQ(virt::RowBytes(2).substr(12, 7), "Contact");
  ExpectUnchangedOutside(before, {1, 2, 31, 9});
  // The cells under the frame went to memory of the form's own, kept for the next open.
  const ScreenBuffer taken = form.Buffer.View();
  ASSERT_NE(taken.bytes, nullptr);
  EXPECT_GE(taken.size, 2u * 31 * 8);
  CloseForm(form);
  ExpectScreenBack(before);

  // EditForm opens and closes the form by itself, so this is a second open, and it must use the
  // memory of the first.
  PushKeyScript("{Down}\r42\r{Esc}");
  EXPECT_EQ(EditForm(form), FormResult::Closed);
  EXPECT_EQ(form.Buffer.View(), taken);
  ExpectScreenBack(before);
}

// The frame needs 2 * 31 * 8 = 496 bytes. 0 and 100 are too few and must grow, 496 is the exact
// limit and 1000 more than enough; the last two must be kept as they are.
TEST_F(FormTest, CellsTooFewAreGrownOneLargeEnoughKeptAndNoneFromThePool) {
  for (std::size_t held :
       {std::size_t{0}, std::size_t{100}, std::size_t{2 * 31 * 8}, std::size_t{1000}}) {
    SCOPED_TRACE(held);
    SetUp();
    const ScreenState before = ScreenState::Take();
    const ScreenBuffer held_view = form.Buffer.Take(held);
    // Measured after the buffer was taken, so that only opening and closing can change the figure.
    const std::size_t free = platform::PoolFreeBytes();
    OpenForm(form);
    CloseForm(form);
    ExpectScreenBack(before);
    EXPECT_EQ(platform::PoolFreeBytes(), free);
    if (held >= 2 * 31 * 8) {
      EXPECT_EQ(form.Buffer.View(), held_view);
    } else {
      EXPECT_GE(form.Buffer.View().size, 2u * 31 * 8);
    }
  }
}

TEST_F(FormTest, ValuesStandAsTheirTypesShowThem) {
  balance = -3.14159;
  // Decimals decides the rounding for display: -3.14159 shows as -3.1416 instead of -3.14.
  form.Fields[2].Decimals = 4;
  count = -32768;
  // Far outside the field's range of -1000 to 1000 but still shown: ranges apply to what is typed,
  // not to what is drawn.
  total = 2147483647;
  code = "ABCDEFGH";
  // 29 characters: the column keeps the first 18 and adds " >". The eighteenth is itself a blank,
  // hence two blanks before the sign.
  name = "A name far longer than twenty";
  OpenForm(form);
  EXPECT_EQ(ShownValue(0), "A name far longer  >");
  EXPECT_EQ(ShownValue(1), RightAligned("85"));
  EXPECT_EQ(ShownValue(2), RightAligned("-3.1416"));
  EXPECT_EQ(ShownValue(3), RightAligned("-32768"));
  EXPECT_EQ(ShownValue(4), RightAligned("2147483647"));
  EXPECT_EQ(ShownValue(5), RightAligned("ABCDEFGH"));
  // A blank either side of the column.
  EXPECT_EQ(virt::CharAt(ValueColumn - 1, RowOf(0)), ' ');
  EXPECT_EQ(virt::CharAt(ValueColumn + ValueWidth, RowOf(0)), ' ');

  // The program changes its variables; DrawForm shows them.
  age = 7;
  name = "Bo";
  // Values are read from the variables at each draw, so changing a variable shows nothing until
  // this call.
  DrawForm(form);
  EXPECT_EQ(ShownValue(0), RightAligned("Bo"));
  EXPECT_EQ(ShownValue(1), RightAligned("7"));
}

TEST_F(FormTest, LongLabelsAndValuesAreCappedToTheScreen) {
  struct Case {
    std::string_view name;
    std::size_t label_length;
    std::uint8_t width;
    int label_width;  // the label column the frame keeps
    int value_width;
  };
  // Two frame sides and two blanks leave 80 - 4 = 76 columns for label and value. A short label
  // keeps its width and the value gets the rest, 76 - 4 = 72; beside a value of 30 a long label
  // gets 46; when both are too long each gets half, 38.
  const Case cases[] = {
      {"fits", 10, 60, 10, 60},
      {"wide value, short label", 4, 80, 4, 72},
      {"long label, value kept", 70, 30, 46, 30},
      {"both long", 70, 80, 38, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    SetUp();
    // The "&" marks the hot letter and takes no column, so label_length counts only the letters
    // after it.
    std::string label = "&" + std::string(c.label_length, 'L');
    std::string text(100, 'v');
    Form wide = MakeForm("", {{label, text, c.width}}, 1, 2);
    const ScreenState before = ScreenState::Take();
    OpenForm(wide);
    // The left side in column 1, the label, a blank, the value, a blank, then the right side: for
    // the first case 1 + 10 + 60 + 3 = 74.
    const int right = 1 + c.label_width + c.value_width + 3;
    ASSERT_LE(right, platform::ScreenColumns);
    ExpectFrameAt({1, 2, right, 4}, Attribute(FrameForeColor, FrameBackColor));
    const std::string row = virt::RowBytes(3);
    // A cut label ends in " >" like a cut value: at 46 columns, 44 letters and the sign.
    const std::string shown_label =
        static_cast<std::size_t>(c.label_width) < c.label_length
            ? std::string(static_cast<std::size_t>(c.label_width) - 2, 'L') + " >"
            : std::string(c.label_length, 'L');
    EXPECT_EQ(row.substr(1, static_cast<std::size_t>(c.label_width)), shown_label);
    EXPECT_EQ(row.substr(static_cast<std::size_t>(c.label_width) + 2,
                         static_cast<std::size_t>(c.value_width)),
              std::string(static_cast<std::size_t>(c.value_width) - 2, 'v') + " >");
    // The editor's field is no wider than the column: the typed text stays on its row.
    PushKeyScript(std::string(90, 'w') + "\r");
    EXPECT_EQ(EditField(wide, 0), EditResult::Stored);
    // Of the 90 letters typed only as many are stored as the narrower of field and column allows:
    // 60, 72, 30 and 38.
    EXPECT_EQ(text, std::string(std::min<std::size_t>(c.width, c.value_width), 'w'));
    ExpectUnchangedOutside(before, {1, 2, right, 4});
    CloseForm(wide);
  }
}

TEST_F(FormTest, FrameIsCentredWhereNoPlaceIsGivenAndWidensForItsTitle) {
  struct Case {
    std::string_view name;
    std::string title;
    // 0 centres the frame on that axis; any other number is the frame's left column or top row,
    // moved back if the frame would leave the screen. At 78, 24 a frame of 10 by 3 goes to 71, 23
    // and so ends at 80, 25.
    std::uint8_t x, y;
    Corners corners;
  };
  // One field: "Age" and a 3-column value make an interior of 8 columns.
  const Case cases[] = {
      {"centred", "", 0, 0, {36, 12, 45, 14}},
      {"centred across only", "", 0, 5, {36, 5, 45, 7}},
      {"placed", "", 7, 3, {7, 3, 16, 5}},
      {"kept on the screen", "", 78, 24, {71, 23, 80, 25}},
      {"a title", "Contact details", 0, 0, {31, 12, 49, 14}},
      {"a title wider than the screen", std::string(90, 'T'), 1, 2, {1, 2, 80, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    SetUp();
    Form one = MakeForm(c.title, {{"&Age", age, 3}}, c.x, c.y);
    OpenForm(one);
    ExpectFrameAt(c.corners, Attribute(FrameForeColor, FrameBackColor), c.title.empty());
    // The value ends two columns before the right side, with a blank between, so its three columns
    // start at index x2 - 5. This holds for frames widened by a title too: the value column stays
    // at the right.
    EXPECT_EQ(
        virt::RowBytes(c.corners.y1 + 1).substr(static_cast<std::size_t>(c.corners.x2 - 5), 3),
        " 85");
    CloseForm(one);
  }
}

TEST_F(FormTest, FieldsBelowTheScreenAreNeitherDrawnNorReached) {
  // 30 fields from row 2: the interior shows rows 3..25, fields 0..22.
  std::vector<std::int32_t> numbers(30, 0);
  std::vector<FormField> fields;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    numbers[i] = static_cast<std::int32_t>(i);
    // The field refers to the element itself. `numbers` got its full size beforehand because
    // growing it here could move the elements and leave earlier fields referring to freed memory.
    fields.push_back({"Field", numbers[i], 4});
  }
  Form tall = MakeForm("", fields, 1, 2);
  PushKeyScript("{End}{Esc}");
  EXPECT_EQ(EditForm(tall), FormResult::Closed);
  // End stops at the last field on the screen, 22, and not at the last in the list, 29.
  EXPECT_EQ(tall.Current, 22u);
  // The form remembers its highlight between runs, so Down starts at 22 and wraps to 0 without
  // passing through the hidden fields.
  PushKeyScript("{Down}{Esc}");
  EXPECT_EQ(EditForm(tall), FormResult::Closed);
  EXPECT_EQ(tall.Current, 0u);
  EXPECT_EQ(EditField(tall, 23), EditResult::Cancelled);

  OpenForm(tall);
  // The last screen row still holds a field with the frame's side after it; the bottom line of the
  // frame falls below the screen.
  EXPECT_EQ(virt::RowBytes(25).substr(1, 12), "Field   22 \xB3");
  virt::PushClick(3, 25);
  PushKeyScript("99\r{Esc}");
  // RunForm works on a form already open and leaves it open, while EditForm opens and closes it
  // too. The click on row 25 starts the edit of field 22, so the digits need no Enter before them.
  EXPECT_EQ(RunForm(tall), FormResult::Closed);
  EXPECT_EQ(numbers[22], 99);
  CloseForm(tall);
}

TEST_F(FormTest, SuppressedWindowsLeaveTheScreenAlone) {
  const ScreenState before = ScreenState::Take();
  SuppressWindows = true;
  OpenForm(form);
  DrawForm(form);
  CloseForm(form);
  // The flag is global, so it is set back before anything else draws.
  SuppressWindows = false;
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  // With nothing drawn there were no cells to save, so no memory was taken.
  EXPECT_EQ(form.Buffer.View().bytes, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Moving through the form

int help_shown = 0;
// Stands in for the help screen as HelpKeyAction. The counter is shared, so each case sets it to 0
// first.
void CountHelp() { ++help_shown; }

TEST_F(FormTest, KeysMoveTheHighlightAndLeaveTheForm) {
  struct Case {
    std::string_view name;
    std::string_view keys;
    std::size_t current;
    FormResult result;
    // A key the form has no use for beeps once and leaves the highlight alone; so does the hot
    // letter of a disabled field, as "c" for Count.
    std::size_t beeps = 0;
    int help = 0;
  };
  // Field 3 (Count) is disabled.
  const Case cases[] = {
      {"Esc", "{Esc}", 0, FormResult::Closed},
      {"F10", "{F10}", 0, FormResult::BackToMain},
      {"Down", "{Down}{Down}{Esc}", 2, FormResult::Closed},
      {"Down skips the disabled", "{Down}{Down}{Down}{Esc}", 4, FormResult::Closed},
      {"Up wraps", "{Up}{Esc}", 5, FormResult::Closed},
      {"Down wraps", "{End}{Down}{Esc}", 0, FormResult::Closed},
      {"End and Home", "{End}{Home}{Down}{Esc}", 1, FormResult::Closed},
      {"hot letter", "b{Esc}", 2, FormResult::Closed},
      {"hot letter upper-case", "T{Esc}", 4, FormResult::Closed},
      {"marked inside", "o{Esc}", 5, FormResult::Closed},
      {"disabled hot letter", "c{Esc}", 0, FormResult::Closed, 1},
      {"no hot letter", "z{Esc}", 0, FormResult::Closed, 1},
      {"other keys", "{Left}{PgDn}{Ins}{Esc}", 0, FormResult::Closed, 3},
      {"F1 shows help", "{F1}{Down}{Esc}", 1, FormResult::Closed, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    SetUp();
    form.Fields[3].Enabled = false;
    help_shown = 0;
    HelpKeyAction = CountHelp;
    // The F10 case sets this global, and without the reset the next case would find it still true.
    BackToMain = false;
    PushKeyScript(c.keys);
    OpenForm(form);
    // The form is still open after this, which lets the highlight be read from the screen before
    // CloseForm removes it.
    EXPECT_EQ(RunForm(form), c.result);
    EXPECT_EQ(form.Current, c.current);
    EXPECT_EQ(BackToMain, c.result == FormResult::BackToMain);
    EXPECT_EQ(CountBadBeeps(), c.beeps);
    EXPECT_EQ(help_shown, c.help);
    EXPECT_EQ(virt::KeysLeft(), 0u);
    // Only the highlighted label is in the highlight colours.
    for (std::size_t field = 0; field < form.Fields.size(); ++field) {
      // Column 2 is the first of the label column. Labels stand to the right, so for short ones it
      // is a blank and for Balance the hot letter, yet the highlight covers it in each row.
      EXPECT_EQ(virt::AttrAt(2, RowOf(field)) == Attribute(HighForeColor, HighBackColor),
                field == c.current)
          << field;
    }
    CloseForm(form);
    EXPECT_EQ(age, 85);
  }
}

// An extended key reads as "*", which is no hot letter even where a label marks one.
TEST_F(FormTest, ExtendedKeysAreNoHotLetters) {
  Form marked = MakeForm("", {{"&* rated", age, 3}, {"&Other", total, 4}}, 1, 2);
  PushKeyScript("{Down}{Left}{Right}{Esc}");
  EXPECT_EQ(EditForm(marked), FormResult::Closed);
  // Had Left or Right been taken for the star, the highlight would have jumped back to field 0;
  // each of them beeps instead.
  EXPECT_EQ(marked.Current, 1u);
  EXPECT_EQ(CountBadBeeps(), 2u);
  // A star really typed is an ordinary character and does pick the label that marks it, moving
  // from 1 to 0.
  PushKeyScript("*{Esc}");
  EXPECT_EQ(EditForm(marked), FormResult::Closed);
  EXPECT_EQ(marked.Current, 0u);
}

TEST_F(FormTest, EnterAndTheHighlightedFieldStartTheEdit) {
  // "a" moves to Age without editing it: "7" is no key of the form.
  PushKeyScript("a7{Esc}");
  EXPECT_EQ(EditForm(form), FormResult::Closed);
  EXPECT_EQ(age, 85);
  EXPECT_EQ(form.Current, 1u);
  EXPECT_EQ(CountBadBeeps(), 1u);

  // With Enter after the "a" the same "7" now goes to the editor and becomes the age.
  PushKeyScript("a\r7\r{Esc}");
  EXPECT_EQ(EditForm(form), FormResult::Closed);
  EXPECT_EQ(age, 7);
  EXPECT_EQ(form.Current, 1u);
}

TEST_F(FormTest, ClicksEditTheirFieldAndLeaveOutside) {
  struct Case {
    std::string_view name;
    int x, y;
    // Keys read after the click. Clicks on a field start its edit at once, so the text follows
    // directly; a click outside closes the form and needs no Esc.
    std::string_view then;
    std::size_t current;
    std::int16_t age;
    std::size_t beeps = 0;
  };
  // Age stands on row 4: its label in columns 2..8, its value in 10..29.
  const Case cases[] = {
      {"on the label", 4, 4, "9\r{Esc}", 1, 9},
      {"on the value", 28, 4, "9\r{Esc}", 1, 9},
      {"on the blank after the value", 30, 4, "9\r{Esc}", 1, 9},
      {"on the frame", 31, 4, "{Esc}", 0, 85},
      {"on the title line", 10, 2, "{Esc}", 0, 85},
      {"outside", 50, 4, "", 0, 85},
      {"on a disabled field", 4, 6, "{Esc}", 0, 85, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    SetUp();
    // Count, on row 6, can then be clicked but not edited: the click beeps and the highlight stays
    // on field 0.
    form.Fields[3].Enabled = false;
    virt::PushClick(c.x, c.y);
    PushKeyScript(c.then);
    EXPECT_EQ(EditForm(form), FormResult::Closed);
    EXPECT_EQ(form.Current, c.current);
    EXPECT_EQ(age, c.age);
    EXPECT_EQ(CountBadBeeps(), c.beeps);
    EXPECT_EQ(virt::KeysLeft(), 0u);
  }
}

TEST_F(FormTest, WheelMovesAsTheArrows) {
  // The last argument is true for a turn upwards: two down and one up go from 0 to 2 and back to
  // 1.
  virt::PushWheel(10, 4, false);
  virt::PushWheel(10, 4, false);
  virt::PushWheel(10, 4, true);
  PushKeyScript("{Esc}");
  EXPECT_EQ(EditForm(form), FormResult::Closed);
  EXPECT_EQ(form.Current, 1u);
}

TEST_F(FormTest, ContactExampleBuildsInOneExpression) {
  struct Contact {
    std::string name = "Anna Berg";
    std::int32_t age = 41;
    double balance = 1500.25;
  } contact;
  // No place is given, so the form is centred. The fields refer to the members of `contact`, which
  // has to outlive the form.
  Form one = MakeForm("Contact", {{"&Name", contact.name, 30},
                                  {"&Age", contact.age, 3, ValueRange{0, 150}},
                                  {"&Balance", contact.balance, 10}});
  // MakeForm fills in the colours in force when it is called, so a form can be opened without
  // setting any.
  EXPECT_EQ(one.FrameFore, FrameForeColor);
  EXPECT_EQ(one.ValueBack, ValueBackColor);
  // After 151 is refused the first Esc only closes the error box. The form is still on Age, so one
  // Down reaches Balance, where 99 is stored, and the last Esc leaves.
  PushKeyScript("{Down}\r151\r{Esc}{Down}\r99\r{Esc}");
  ErrorBoxWatcher watcher;
  EXPECT_EQ(EditForm(one), FormResult::Closed);
  EXPECT_EQ(watcher.texts, std::vector<std::string>{"Age must be 0 to 150"});
  EXPECT_EQ(contact.age, 41);
  EXPECT_EQ(contact.balance, 99.0);
  EXPECT_EQ(contact.name, "Anna Berg");
}

}  // namespace
}  // namespace velkarn::toolkit_test
