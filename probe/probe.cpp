// Shows the toolkit at work on the real terminal: a menu bar over a filled screen, a window
// that shows every key read through the decoder as its command and key character, a pull-down
// menu with a masked item and the confirmation box, and a pick list. Every window puts back
// what it covered when it closes.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/memory_pool.h"
#include "platform/runtime_error.h"
#include "platform/terminal/terminal.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/input/file_picker.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/input/real_format.h"
#include "toolkit/menus/data_entry.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/toolkit_init.h"

namespace {

using namespace toolkit;

// A command with no case here leaves the switch and becomes "?", so Describe gets a printable
// string for whatever ReadCommand returns.
const char* CommandName(KeyCommand command) {
  switch (command) {
    case cmdNone: return "cmdNone";
    case cmdEnter: return "cmdEnter";
    case cmdLeft: return "cmdLeft";
    case cmdRight: return "cmdRight";
    case cmdUp: return "cmdUp";
    case cmdDown: return "cmdDown";
    case cmdHome: return "cmdHome";
    case cmdEnd: return "cmdEnd";
    case cmdPgUp: return "cmdPgUp";
    case cmdPgDn: return "cmdPgDn";
    case cmdEsc: return "cmdEsc";
    case cmdBackspace: return "cmdBackspace";
    case cmdF1: return "cmdF1";
    case cmdF2: return "cmdF2";
    case cmdF3: return "cmdF3";
    case cmdF4: return "cmdF4";
    case cmdF5: return "cmdF5";
    case cmdF6: return "cmdF6";
    case cmdF7: return "cmdF7";
    case cmdF8: return "cmdF8";
    case cmdF9: return "cmdF9";
    case cmdF10: return "cmdF10";
    case cmdDigit4: return "cmdDigit4";
    case cmdDigit6: return "cmdDigit6";
    case cmdCtrlRight: return "cmdCtrlRight";
    case cmdCtrlLeft: return "cmdCtrlLeft";
    case cmdPlus: return "cmdPlus";
    case cmdMinus: return "cmdMinus";
    case cmdIns: return "cmdIns";
    case cmdDel: return "cmdDel";
    case cmdChar: return "cmdChar";
  }
  return "?";
}

// Row y from column 1 in the given colours; row 25 stops short of the last cell, whose write
// would scroll the screen, and is blanked to its end instead. The output window, cursor and
// colours of whatever is open stay as they were.
void WriteRow(int y, const std::string& text, std::uint8_t fore, std::uint8_t back) {
  // These four values are what the row's drawing disturbs; they are read before the first change
  // and put back at the end, so a status line can be written while a menu is open.
  const platform::OutputWindow window = platform::GetOutputWindow();
  const std::uint8_t column = platform::CursorColumn();
  const std::uint8_t row = platform::CursorRow();
  const std::uint8_t color = CurrentColor;
  // The whole screen becomes the output window first, so that column 1 and row y mean screen
  // positions and not places inside an open window.
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  SetForeground(fore);
  SetBackground(back);
  platform::MoveCursor(1, y);
  // With 80 columns, row 25 has room for 79 characters and other rows for 80; longer text is cut
  // to that by substr.
  const std::size_t room = y == platform::ScreenRows ? platform::ScreenColumns - 1
                                                     : platform::ScreenColumns;
  platform::WriteText(text.substr(0, room));
  if (text.size() < room) platform::ClearToEndOfLine();
  // The window goes back before the cursor, because the saved column and row were read while that
  // window was in force.
  platform::SetOutputWindow(window.x1, window.y1, window.x2, window.y2);
  platform::MoveCursor(column, row);
  CurrentColor = color;
}

// Fills rows 2 to 24 only: row 1 belongs to the menu bar and row 25 to the status line.
void DrawScreen() {
    for (int y = 2; y < platform::ScreenRows; ++y) {
    WriteRow(y, std::string(platform::ScreenColumns, '\xB0'), ScreenForeColor, ScreenBackColor);
  }
}

void ShowStatus(const std::string& text) {
  WriteRow(platform::ScreenRows, " " + text, StatusForeColor, StatusBackColor);
}

PopupWindow& DefineProbeWindow() {
  PopupWindow& window = platform::NewRecord<PopupWindow>();
  window.X = 10;
  window.Y = 5;
  window.Width = 58;
  window.Height = 13;
  window.Title = "Key Probe";
  // Two bytes a cell, character and colour, for the interior and a frame cell on each side: 60 x
  // 15 x 2 = 1800 bytes. Width and Height must be set before this line.
  window.Buffer = NewScreenBuffer((window.Width + 2) * (window.Height + 2) * 2);
  window.FrameBack = FrameBackColor;
  window.FrameFore = FrameForeColor;
  window.TextFore = ListForeColor;
  window.TextBack = ListBackColor;
  return window;
}

// ExtendedKey is not a parameter but is read as it stands, so call this right after the
// ReadCommand that gave the key.
std::string Describe(KeyCommand command, char key) {
  char line[64];
  // Through unsigned char, a key character of 80h or above stays two hex digits; a negative char
  // would print as FFFFFF80h and the like.
  const unsigned code = static_cast<unsigned char>(key);
  // The longest line is 48 characters with the extended key note, which fits the 64 bytes; a
  // longer command name would be cut by snprintf, not overrun.
  std::snprintf(line, sizeof line, " %-13s key character %02Xh%s", CommandName(command), code,
                ExtendedKey ? "  (extended key)" : "");
  return line;
}

// Runs the window until Esc; every other key is shown on a line of its own.
void RunProbeWindow(PopupWindow& window) {
  OpenWindow(window);
  platform::WriteLine(" Press keys: each shows as its command and key character.");
  platform::WriteLine(" Esc closes this window.");
  platform::WriteLine();
  for (;;) {
    char key = 0;
    const KeyCommand command = ReadCommand(key);
    if (command == cmdEsc) break;
    std::string line = Describe(command, key);
    // Only a typed character is also shown as itself, so 'A' ends in 41h  'A'; the key character
    // of another command may be a control code and appears in hex alone.
    if (command == cmdChar) line += std::string("  '") + key + "'";
    platform::WriteLine(line);
  }
  CloseWindow(window);
}

MenuBar& DefineBar() {
  MenuBar& bar = platform::NewRecord<MenuBar>();
  // The order fixes the entry numbers that the switch in main tests, so a new or moved item needs
  // its case changed there too.
  bar.Items = {"Keys", "Pull-down", "Pick List", "Data Entry", "Quit", ""};
  bar.Count = 5;
  bar.Current = 1;
  // One letter for each item, in item order; Pick List takes L because P already belongs to
  // Pull-down.
  bar.HotKeys = "KPLDQ";
  return bar;
}

PullDownMenu& DefinePullDown() {
  PullDownMenu& menu = platform::NewRecord<PullDownMenu>();
  const char* items[] = {"First", "Second", "Masked", "Fourth", "Get File", "Confirm"};
  for (std::size_t i = 0; i < 6; ++i) menu.Items[i] = items[i];
  menu.Count = 6;
  // One mark for each item, in item order: the '-' in third place falls on "Masked". Keep its
  // length equal to Count.
  menu.Mask = "**-***";
  // Fourth answers to O, since F is already First's letter.
  menu.HotKeys = "FSMOGC";
  menu.LeftRightAllowed = true;
  menu.Current = 1;
  menu.X = 14;
  menu.Y = 2;
  menu.Width = 14;
  menu.ItemWidth = 14;
  menu.Title = "Menu";
  menu.FrameBack = FrameBackColor;
  menu.FrameFore = FrameForeColor;
  menu.ItemFore = ItemForeColor;
  menu.MaskedFore = MaskedForeColor;
  menu.HighBack = HighBackColor;
  menu.HighFore = HighForeColor;
  menu.ItemBack = ListBackColor;
  menu.WindowBack = ValueBackColor;
  menu.ValueFore = ValueForeColor;
  // Sized from the fields above, so it comes after them: 2 x (14 + 2) x (6 + 2) = 256 bytes.
  menu.Buffer = NewScreenBuffer(2 * (menu.Width + 2) * (menu.Count + 2));
  return menu;
}

PickList& DefinePickList() {
  PickList& list = platform::NewRecord<PickList>();
  const char* names[] = {"ALPHA.TXT", "BRAVO.DOC", "CHARLIE", "DELTA.C", "ECHO.H",
                         "FOXTROT.PAS", "GOLF", "HOTEL.EXE", "INDIA.HLP", "JULIETT",
                         "KILO.BAT", "LIMA.SYS"};
  for (std::size_t k = 0; k < 12; ++k) list.Items[k] = names[k];
  list.Count = 12;
  list.Columns = 4;
  list.Current = 1;
  list.X = 20;
  list.Y = 4;
  list.Title = "Pick a name";
  // Written out for this list: four columns of 14 cells plus 3 make 59 across, and 12 names in 4
  // columns make 3 rows plus 2 for the frame, 590 bytes in all. A change to Count or Columns needs
  // these numbers changed as well.
  list.Buffer = NewScreenBuffer(2 * (14 * 4 + 3) * (3 + 2));
  list.FrameBack = FrameBackColor;
  list.FrameFore = FrameForeColor;
  list.HighFore = HighForeColor;
  list.HighBack = HighBackColor;
  list.ItemBack = ListBackColor;
  list.ItemFore = ListForeColor;
  return list;
}

// The variables the data-entry menu shows and edits.
struct ProbeValues {
  String<40> name = "Kestrova";
  double real = -46.3;
  std::int16_t integer = 400;
  std::int32_t long_int = 94236;
  // Counts from 1, so 1 is "Off", the first of options.Names.
  std::uint8_t option = 1;
  OptionList options;
  // The menu's ValueList points into this array, so the record must outlive the menu.
  EntryValueList rows;
};

// Builds the menu and fills the text of each row from the start values; the edits in RunDataEntry
// work on the typed fields of the same record, which is why both take it by reference.
PullDownMenu& DefineDataEntryMenu(ProbeValues& values) {
  PullDownMenu& menu = platform::NewRecord<PullDownMenu>();
  const char* items[] = {"Name", "Real", "Integer", "Long Integer", "Switch"};
  for (std::size_t i = 0; i < 5; ++i) menu.Items[i] = items[i];
  menu.Count = 5;
  menu.HotKeys = "NRILS";
  menu.LeftRightAllowed = true;
  menu.Current = 1;
  menu.X = 40;
  menu.Y = 2;
  menu.Width = 28;
  menu.ItemWidth = 14;
  menu.Title = "Values";
  menu.FrameBack = FrameBackColor;
  menu.FrameFore = FrameForeColor;
  menu.ItemFore = ItemForeColor;
  menu.MaskedFore = MaskedForeColor;
  menu.HighBack = HighBackColor;
  menu.HighFore = HighForeColor;
  menu.ItemBack = ListBackColor;
  menu.WindowBack = ValueBackColor;
  menu.ValueFore = ValueForeColor;
  menu.Buffer = NewScreenBuffer(2 * (menu.Width + 2) * (menu.Count + 2));
  values.options.Names = {"Off", "On", "Auto"};
  values.options.Count = 3;
  auto row = [&values](std::size_t i, std::string_view text, ValueType type, std::uint8_t max) {
    values.rows[i].Text = text;
    values.rows[i].ValueType = type;
    values.rows[i].MaxLength = max;
  };
  row(0, values.name, vtString, 40);
  row(1, RealToText(values.real, 12, 2), vtReal, 12);
  // This text and the next two repeat the start values in ProbeValues by hand; change both places
  // together, or the menu opens with a value the variable does not hold.
  row(2, "400", vtInteger, 6);
  row(3, "94236", vtLongInt, 12);
  row(4, "Off", vtString, 12);
  menu.ValueList = values.rows.data();
  return menu;
}

void RunDataEntry(PullDownMenu& menu, ProbeValues& values) {
  OpenPullDown(menu);
  for (;;) {
    // Drawn again on each turn, so that the option text set below shows before the next choice.
    DrawEntryValues(menu);
    const std::uint8_t item = RunPullDown(menu);
    if (item == 0) break;
    std::int16_t code = 0;
    switch (item) {
      // The type of the variable passed selects the kind of edit; the case numbers follow the item
      // order of DefineDataEntryMenu.
      case 1: EditEntryValue(menu, code, values.name); break;
      case 2: EditEntryValue(menu, code, values.real); break;
      case 3: EditEntryValue(menu, code, values.integer); break;
      case 4: EditEntryValue(menu, code, values.long_int); break;
      default:
        CycleOption(values.options, values.option);
        // The option number counts from 1 and Names from 0: option 2 shows Names[1], "On".
        values.rows[4].Text = values.options.Names[values.option - 1];
        break;
    }
  }
  ClosePullDown(menu);
}

// The menu stays open after a choice and reports each one on the status line; it closes when
// RunPullDown returns 0 or the file picker leaves BackToMain set.
void RunPullDownEntry(PullDownMenu& menu) {
  OpenPullDown(menu);
  for (;;) {
    const std::uint8_t item = RunPullDown(menu);
    if (item == 0) break;
    if (item == 6) {
      ShowStatus(Confirm(true, false) ? "Confirmed." : "Not confirmed.");
    } else if (item == 5) {
      String<12> name;
      std::uint8_t code = 0;
      PickFile(name, "*.*", "", code);
      ShowStatus(code == FileChosen ? "Chose the file \"" + std::string(name.view()) + "\"."
                                    : "No file chosen.");
      // A request for the main bar made inside the picker must end this menu as well, otherwise
      // the loop would run it again.
      if (BackToMain) break;
    } else {
      ShowStatus("Chose \"" + std::string(menu.Items[item - 1].view()) + "\".");
    }
  }
  ClosePullDown(menu);
}

void RunPickListEntry(PickList& list) {
  OpenPickList(list);
  const std::uint8_t item = RunPickList(list);
  // Closed before the result is reported; the item number is enough to find the name, which stays
  // in the list record.
  ClosePickList(list);
  // Zero is tested first because the name is at item - 1, which would fall before the array.
  ShowStatus(item == 0 ? "Nothing picked."
                       : "Picked " + std::string(list.Items[item - 1].view()) + ".");
}

}  // namespace

int main() {
  std::string why;
  // Nothing may draw before this succeeds; on failure there is no screen, so the reason goes to
  // standard error.
  if (!platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "probe: %s\n", why.c_str());
    return 1;
  }
  InitToolkit();
  ClearPendingCommand();
  // Comes before the Define calls below, which copy the scheme's colours into their records; a
  // scheme chosen later would not reach them.
  ChooseColorScheme();
  DefineStandardWindows();
  HideCursor();
  DrawScreen();
  PopupWindow& window = DefineProbeWindow();
  MenuBar& bar = DefineBar();
  PullDownMenu& menu = DefinePullDown();
  PickList& list = DefinePickList();
  ProbeValues& values = platform::NewRecord<ProbeValues>();
  PullDownMenu& data_menu = DefineDataEntryMenu(values);
  FillErrorMessages();
  HelpAvailable = LocateHelpFile(HelpPath, HelpFileName);
  SetUpToolkitMenus();
  // DrawScreen has left row 1 alone, so the bar can be drawn after it.
  DrawMenuBar(1, bar);
  ShowStatus("Arrows, Enter or a hot key choose.  Esc backs out, F10 to the bar, F1 help.");
  for (;;) {
    // Cleared on every round, or a request left by the last menu would close the next one after
    // its first file pick.
    BackToMain = false;
    HelpNumber = 1;
    const std::uint8_t entry = RunMenuBar(1, bar);
    // Set before the entry runs, so it holds for the whole of it: Data Entry gets 2, Pull-down 4
    // and the others 1.
    HelpNumber = entry == 4 ? 2 : entry == 2 ? 4 : 1;
    switch (entry) {
      case 1:
        RunProbeWindow(window);
        break;
      case 2:
        RunPullDownEntry(menu);
        break;
      case 3:
        RunPickListEntry(list);
        break;
      case 4:
        RunDataEntry(data_menu, values);
        break;
      default:
        // Confirm in the pull-down menu uses the same box, so the title is changed only for this
        // question and put back when the answer is no.
        ConfirmMenu->Title = "Quit?";
        if (Confirm(false, false)) {
          // Light grey on black, set before the clear, and the window widened to the full screen,
          // so that the whole screen is left plain.
          CurrentColor = 0x07;
          platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
          platform::ClearWindow();
          ShowCursor();
          platform::Halt(0);
        }
        ConfirmMenu->Title = "Confirm?";
        break;
    }
  }
}
