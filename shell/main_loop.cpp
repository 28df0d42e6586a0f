/*
 * Turns menu choices into work on the shared variables. RunMainLoopPass asks the menu bar for an
 * entry and starts RunPullDownLoop with that entry's menu, a prologue and an action function. The
 * prologue sets the help number and, for the two menus with values, draws their rows; the action
 * then edits a variable or runs a procedure. Actions that write a row's text themselves leave the
 * drawing to the next prologue.
 */
#include "shell/main_loop.h"

#include <array>
#include <string>

#include "platform/files/file_name_text.h"
#include "platform/files/files.h"
#include "shell/app_variables.h"
#include "shell/demo_procedures.h"
#include "shell/menu_definitions.h"
#include "shell/quit.h"
#include "shell/start_directory.h"
#include "shell/value_lists.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/input/file_picker.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/menus/data_entry.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/command_state.h"

namespace velkarn::shell {

namespace {

using Action = void (*)();

// A pull-down stays open while its items are chosen; Esc, F10, Left and Right end the loop.
void RunPullDownLoop(toolkit::PullDownMenu& menu, void (*prologue)(),
                     void (*act)(std::uint8_t item)) {
  toolkit::OpenPullDown(menu);
  std::uint8_t item = 0;
  do {
    // Runs before every choice, not just the first, because the last action may have changed
    // HelpNumber, a row's text or ErrorNumber.
    prologue();
    item = toolkit::RunPullDown(menu);
    // Item 0, which ends the loop, is passed on as well, so an action function has to ignore it.
    act(item);
  } while (item != 0 && !toolkit::BackToMain);
  toolkit::ClosePullDown(menu);
}

// Items count from 1 and rows from 0: item 3 is rows[2]. The item must be at least 1, and the
// lists must have been created.
toolkit::String<14>& RowText(toolkit::EntryValueList* rows, std::uint8_t item) {
  return (*rows)[item - 1].Text;
}

// ---------------------------------------------------------------------------------------------
// Execute

struct ExecuteItem {
  std::int16_t help_number;
  Action action;
};

// Found by item - 1, so the order must stay that of ExecuteMenu's items.
constexpr std::array<ExecuteItem, 4> ExecuteItems{{
    {10, UserProcedure1},
    {11, UserProcedure2},
    {12, toolkit::GoodBeep},
    {13, toolkit::BadBeep},
}};

void ExecutePrologue() { toolkit::HelpNumber = help::Execute; }

void ActOnExecuteItem(std::uint8_t item) {
  if (item < 1 || item > ExecuteItems.size()) return;
  const ExecuteItem& chosen = ExecuteItems[item - 1];
  // Set before the question, so the item's own number is current while Confirm runs;
  // ExecutePrologue puts the menu's number back.
  toolkit::HelpNumber = chosen.help_number;
  if (toolkit::Confirm(/*default_yes=*/true, /*skip=*/AutoMode)) chosen.action();
}

// ---------------------------------------------------------------------------------------------
// File Select

enum FileItem : std::uint8_t {
  // These are positions in FileMenu's item list and, less 1, in FileValues. A new item has to go
  // into all three at the same place.
  FilePathItem = 1,
  SearchMaskItem,
  GetFileItem,
  FgColorItem,
  BgColorItem
};

void FileSelectPrologue() {
  // Reports an error the last action left behind, such as the rejected path of EditFilePath,
  // before the menu runs again.
  if (toolkit::ErrorNumber != 0) toolkit::ShowError();
  toolkit::HelpNumber = help::FileSelect;
  toolkit::DrawEntryValues(*FileMenu);
}

// The editor starts from the first 80 characters of FilePath as screen text, so FilePath
// changes only when a new text is stored: Enter on the text as it started (whatever was typed
// on the way), a cancelled and a rejected edit all leave it whole, a longer one and one that
// shows "?" for what the screen cannot show alike. A new text reaches the file system in its
// own spelling.
void EditFilePath() {
  // Both are saved before the edit, because FilePath and its row may already hold the new path
  // when the test below rejects it.
  PathBackup = FilePath;
  PathTextBackup = RowText(FileValues, FilePathItem);
  const toolkit::String<80> starting_text = platform::ScreenTextOfName(FilePath);
  toolkit::String<80> edited = starting_text;
  toolkit::EditEntryValue(*FileMenu, EditStatus, edited);
  if (EditStatus == toolkit::EntryStored && edited != starting_text) {
    FilePath = platform::NameOfScreenText(edited.view());
  }

  // The path is tested by really entering it, after a cancelled edit too. On failure the variable
  // and its row go back together, so they keep naming the same directory.
  if (platform::ChangeDirectory(FilePath) != platform::ErrorCode::None) {
    toolkit::ErrorNumber = toolkit::PathNotFoundError;
    FilePath = PathBackup;
    RowText(FileValues, FilePathItem) = PathTextBackup;
  }
  // Needed after success and failure alike: otherwise a relative FilePath would next be looked up
  // from the directory just entered.
  ReturnToStartDirectory();
}

void GetFile() {
  toolkit::PickFile(SelectedFile, SearchMask, FilePath, PickStatus, SelectedFileName);
  // Written without a look at PickStatus, so the row follows whatever SelectedFile holds after the
  // call.
  RowText(FileValues, GetFileItem) = SelectedFile;
}

// Chooses a colour for the File Select menu's value column: its foreground or its background.
void PickValueColor(FileItem item, std::uint8_t& color) {
  toolkit::OpenPickList(*ColorList);
  const std::uint8_t choice = toolkit::RunPickList(*ColorList);
  if (choice != 0) {
    // Items count from 1 and colours from 0: item 5, "Red", gives colour 4. Choice 0 changes
    // neither the colour nor the row.
    color = static_cast<std::uint8_t>(choice - 1);
    RowText(FileValues, item) = ListItem(*ColorList, choice);
  }
  toolkit::ClosePickList(*ColorList);
}

// A background takes only the first eight colours.
constexpr std::int16_t AllColors = 16;
constexpr std::int16_t BackgroundColors = 8;

void ActOnFileItem(std::uint8_t item) {
  switch (item) {
    case FilePathItem:
      EditFilePath();
      break;
    case SearchMaskItem:
      toolkit::EditEntryValue(*FileMenu, EditStatus, SearchMask);
      break;
    case GetFileItem:
      GetFile();
      break;
    case FgColorItem:
      // Changes the menu record's own field through the reference; ForeChoice keeps its value.
      PickValueColor(FgColorItem, FileMenu->ValueFore);
      break;
    case BgColorItem:
      // Limits this one pick to items 1 to 8, colours 0 to 7. Fg Color uses the same list, so the
      // full count is put back right after.
      ColorList->Count = BackgroundColors;
      PickValueColor(BgColorItem, FileMenu->WindowBack);
      ColorList->Count = AllColors;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Data Entry

enum DataItem : std::uint8_t {
  // The same order is kept by DataEntryMenu's items, the rows of DataEntryValues and
  // DataEntryHelpNumbers.
  SetMaskItem = 1,
  StringVarItem,
  RealVar1Item,
  RealVar2Item,
  IntVarItem,
  LongIntItem,
  AutoModeItem,
  PickNumItem,
  SwitchVarItem
};

constexpr std::array<std::int16_t, 9> DataEntryHelpNumbers{
    help::SetMask,   help::DataEntry, help::DataEntry,  help::DataEntry, help::DataEntry,
    help::DataEntry, help::DataEntry, help::PickNumber, help::DataEntry};

void DataEntryPrologue() {
  toolkit::HelpNumber = help::DataEntry;
  toolkit::DrawEntryValues(*DataEntryMenu);
}

void SetMask() {
  toolkit::OpenPickList(*MaskList);
  const std::uint8_t choice = toolkit::RunPickList(*MaskList);
  if (choice != 0) {
    // The row's text and the menu's mask come from the same choice number, so the row names the
    // mask in force. Choice 1 gives "Only Odd" and "* * * * * *".
    RowText(DataEntryValues, SetMaskItem) = ListItem(*MaskList, choice);
    DataEntryMenu->Mask = MaskTableEntry(choice);
  }
  toolkit::ClosePickList(*MaskList);
}

void EditDataValue(toolkit::ValueTarget target) {
  // Does not write a row itself, unlike the list, option and number items, which set their
  // RowText.
  toolkit::EditEntryValue(*DataEntryMenu, EditStatus, target);
}

void ActOnDataItem(std::uint8_t item) {
  // Keeps item 0 and numbers above 9 from indexing the help table.
  if (item < 1 || item > DataEntryHelpNumbers.size()) return;
  toolkit::HelpNumber = DataEntryHelpNumbers[item - 1];
  switch (item) {
    case SetMaskItem:
      SetMask();
      break;
    case StringVarItem:
      EditDataValue(StringVar);
      break;
    case RealVar1Item:
      EditDataValue(RealVar1);
      break;
    case RealVar2Item:
      EditDataValue(RealVar2);
      break;
    case IntVarItem:
      EditDataValue(IntVar);
      break;
    case LongIntItem:
      EditDataValue(LongVar);
      break;
    case AutoModeItem:
      toolkit::CycleOption(*AutoModeOptions, AutoModeChoice);
      RowText(DataEntryValues, AutoModeItem) = OptionName(*AutoModeOptions, AutoModeChoice);
      // Option 1 is "On", so AutoMode is true just for that choice. ActOnExecuteItem passes it to
      // Confirm as skip.
      AutoMode = AutoModeChoice == 1;
      break;
    case PickNumItem:
      toolkit::PickNumber(PickNum, SpecialNum, *NumberMenu);
      RowText(DataEntryValues, PickNumItem) = std::to_string(PickNum);
      break;
    case SwitchVarItem:
      toolkit::CycleOption(*SwitchOptions, SwitchChoice);
      RowText(DataEntryValues, SwitchVarItem) = OptionName(*SwitchOptions, SwitchChoice);
      break;
    default:
      break;
  }
}

}  // namespace

void RunExecuteLoop() { RunPullDownLoop(*ExecuteMenu, ExecutePrologue, ActOnExecuteItem); }
void RunFileSelectLoop() { RunPullDownLoop(*FileMenu, FileSelectPrologue, ActOnFileItem); }
void RunDataEntryLoop() { RunPullDownLoop(*DataEntryMenu, DataEntryPrologue, ActOnDataItem); }

void RunMainLoopPass() {
  // A true value left from the last pull-down would end the next one after a single choice.
  toolkit::BackToMain = false;
  toolkit::HelpNumber = help::MenuBar;
  switch (toolkit::RunMenuBar(1, *MainMenuBar)) {
    case ExecuteEntry:
      RunExecuteLoop();
      break;
    case FileSelectEntry:
      RunFileSelectLoop();
      break;
    case DataEntryEntry:
      RunDataEntryLoop();
      break;
    case QuitEntry:
      RunQuit();
      break;
    default:
      break;
  }
}

void RunMainLoop() {
  for (;;) RunMainLoopPass();
}

}  // namespace velkarn::shell
