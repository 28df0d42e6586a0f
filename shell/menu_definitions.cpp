/*
 * Builds the menu bar, menus, lists and window in records from the memory pool and keeps a global
 * pointer to each, null until DefineMenus has run. What differs between two menus or two lists
 * stands in a layout; NewPullDown and NewPickList add what they share. A menu takes its buffer,
 * its value rows and its colours at the moment it is built, so these have to be ready first. The
 * rows' texts can follow later, since the menu points at the rows.
 */
#include "shell/menu_definitions.h"

#include <initializer_list>
#include <string_view>

#include "platform/core/memory_pool.h"
#include "shell/app_variables.h"
#include "shell/value_lists.h"
#include "toolkit/screen/color_scheme.h"

namespace velkarn::shell {

std::array<toolkit::String<11>, MaskTableEntries> MaskTable;

toolkit::MenuBar* MainMenuBar = nullptr;
toolkit::PullDownMenu* ExecuteMenu = nullptr;
toolkit::PullDownMenu* DataEntryMenu = nullptr;
toolkit::PullDownMenu* FileMenu = nullptr;
toolkit::PullDownMenu* NumberMenu = nullptr;
toolkit::PickList* ColorList = nullptr;
toolkit::PickList* MaskList = nullptr;
toolkit::PopupWindow* ProcedureWindow = nullptr;

toolkit::ScreenBuffer MenuBuffer;
toolkit::ScreenBuffer NumberBuffer;
toolkit::ScreenBuffer FileMenuBuffer;
toolkit::ScreenBuffer ColorBuffer;
toolkit::ScreenBuffer ListBuffer;

namespace {

using toolkit::PickList;
using toolkit::PullDownMenu;

// Must run before any menu or list is built, because each one is assigned its buffer's value as it
// stands then.
void DefineBuffers() {
  MenuBuffer = toolkit::NewScreenBuffer(MenuBufferSize);
  NumberBuffer = toolkit::NewScreenBuffer(NumberBufferSize);
  FileMenuBuffer = toolkit::NewScreenBuffer(FileMenuBufferSize);
  ColorBuffer = toolkit::NewScreenBuffer(ColorBufferSize);
  ListBuffer = toolkit::NewScreenBuffer(ListBufferSize);
}

// One choice number serves both this table and MaskList, so the two orders must agree: choice 3 is
// "Only Even" in the list and MaskTable[2] here.
void DefineMaskTable() {
  MaskTable[0] = "* * * * * *";  // Only Odd
  MaskTable[1] = "***********";  // Full Mask
  MaskTable[2] = " * * * * * ";  // Only Even
  MaskTable[3] = "*****      ";  // First Half
  MaskTable[4] = "     ******";  // Last Half
}

void DefineMainMenuBar() {
  toolkit::MenuBar& bar = platform::NewRecord<toolkit::MenuBar>();
  // The order is that of ExecuteEntry to QuitEntry, 1 to 4, which RunMainLoopPass switches on.
  // HotKeys has one letter per item in the same order.
  bar.Items[0] = "Execute";
  bar.Items[1] = "File Select";
  bar.Items[2] = "Data Entry";
  bar.Items[3] = "Quit";
  bar.Count = 4;
  bar.Current = 1;
  bar.HotKeys = "EFDQ";
  MainMenuBar = &bar;
}

// The part of a pull-down that is its own. hot_keys holds one character per item, in item order,
// and the items must fit the menu's Items array.
struct PullDownLayout {
  std::initializer_list<std::string_view> items;
  std::string_view hot_keys;
  bool left_right_allowed;
  std::uint8_t x, y, width, item_width;
  std::string_view title;
};

// Every mask position "*", Current 1 and the colours all pull-downs share.
PullDownMenu* NewPullDown(const PullDownLayout& layout, const toolkit::ScreenBuffer& buffer,
                          toolkit::EntryValueList* values) {
  PullDownMenu& menu = platform::NewRecord<PullDownMenu>();
  std::size_t i = 0;
  for (std::string_view item : layout.items) menu.Items[i++] = item;
  menu.Count = static_cast<std::uint8_t>(layout.items.size());
  menu.HotKeys = layout.hot_keys;
  menu.Mask = "***********";
  menu.LeftRightAllowed = layout.left_right_allowed;
  menu.Current = 1;
  menu.X = layout.x;
  menu.Y = layout.y;
  menu.Width = layout.width;
  menu.ItemWidth = layout.item_width;
  menu.Title = layout.title;
  menu.Buffer = buffer;
  // Points at the list's first row and does not copy the rows, so texts written later by
  // DefineValueLists or RowText are the ones the menu finds. A menu without values, such as
  // ExecuteMenu, gets null.
  menu.ValueList = values == nullptr ? nullptr : values->data();
  toolkit::ApplyColorScheme(menu);
  return &menu;
}

void DefinePullDowns() {
  ExecuteMenu = NewPullDown(
      {{"User 1 ", "User 2 ", "Good Beep ", "Bad Beep "}, "USGB", true, 1, 2, 14, 14, ""},
      MenuBuffer, nullptr);
  // Set Mask takes the S, so String Var has T and Switch Var has W; likewise Real Var #1 has R and
  // Real Var #2 has V.
  DataEntryMenu = NewPullDown({{"Set Mask", "String Var", "Real Var #1", "Real Var #2", "Int Var",
                                "LongInt", "Auto Mode", "Pick Num", "Switch Var"},
                               "STRVILAPW",
                               true,
                               1,
                               2,
                               28,
                               14,
                               "Bullet-Proof Entry"},
                              MenuBuffer, DataEntryValues);
  // Replaces the mask of all "*" from NewPullDown, so that the menu agrees with its Set Mask row,
  // which also starts from MaskChoice.
  DataEntryMenu->Mask = MaskTableEntry(MaskChoice);
  FileMenu = NewPullDown({{"File Path", "Search Mask", "Get File", "Fg Color", "Bg Color"},
                          "PSGFB",
                          true,
                          1,
                          2,
                          28,
                          14,
                          "File Pick-List Example"},
                         FileMenuBuffer, FileValues);
  // Only Set Special has a letter of its own; "@" fills the seven places before it, so that S
  // stays in place 8.
  NumberMenu = NewPullDown({{"64", "128", "256", "512", "1024", "2048", "4096", "Set Special"},
                            "@@@@@@@S",
                            false,
                            1,
                            13,
                            20,
                            12,
                            ""},
                           NumberBuffer, NumberValues);
}

// Here y comes before x, the reverse of PullDownLayout: 13, 1 in ColorList's layout means Y 13 and
// X 1.
struct PickListLayout {
  std::initializer_list<std::string_view> items;
  std::uint8_t y, x;
  std::string_view title;
};

PickList* NewPickList(const PickListLayout& layout, const toolkit::ScreenBuffer& buffer) {
  PickList& list = platform::NewRecord<PickList>();
  std::size_t i = 0;
  for (std::string_view item : layout.items) list.Items[i++] = item;
  // The starting value only: ActOnFileItem lowers ColorList's count for the time of a background
  // pick.
  list.Count = static_cast<std::int16_t>(layout.items.size());
  list.Columns = 4;
  list.Current = 1;
  list.Y = layout.y;
  list.X = layout.x;
  list.Title = layout.title;
  list.Buffer = buffer;
  toolkit::ApplyColorScheme(list);
  return &list;
}

void DefinePickLists() {
  // The order is the colour numbering, item k for colour k - 1. PickValueColor and FillFileValues
  // both count on it.
  ColorList = NewPickList(
      {{"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray", "DarkGray",
        "LightBlue", "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White"},
       13,
       1,
       "Choose Color"},
      ColorBuffer);
  MaskList = NewPickList(
      {{"Only Odd", "Full Mask", "Only Even", "First Half", "Last Half"}, 13, 13, "Set Menu Mask"},
      ListBuffer);
}

void DefineProcedureWindow() {
  toolkit::PopupWindow& window = platform::NewRecord<toolkit::PopupWindow>();
  window.X = 5;
  window.Y = 6;
  window.Width = 70;
  window.Height = 13;
  window.Title = "User Input";
  // Copied from the colour slots as they stand now; a scheme chosen later would not reach this
  // window.
  window.FrameBack = toolkit::FrameBackColor;
  window.FrameFore = toolkit::FrameForeColor;
  window.TextFore = toolkit::ItemForeColor;
  window.TextBack = toolkit::HighBackColor;
  window.ExtraFore = toolkit::ValueForeColor;
  window.ExtraBack = toolkit::ValueBackColor;
  window.Buffer = ListBuffer;
  ProcedureWindow = &window;
}

}  // namespace

void DefineMenus() {
  DefineBuffers();
  DefineMaskTable();
  // Has to come before DefinePullDowns: with the list pointers still null, NewPullDown would build
  // the menus without value rows.
  CreateValueAndOptionLists();
  DefineMainMenuBar();
  DefinePullDowns();
  DefinePickLists();
  DefineProcedureWindow();
}

}  // namespace velkarn::shell
