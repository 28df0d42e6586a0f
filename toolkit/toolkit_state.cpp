/*
 * Holds the single instance of the toolkit's kept state and the references through which it is
 * reached. A module's record has one name, and some of its fields have names of their own, so a
 * write through either shows in the other. Since a reference cannot be bound anew, assigning a
 * whole record changes what its field names read without touching the names.
 */
#include "toolkit/toolkit_state.h"

namespace velkarn::toolkit {

// Binding a name needs only this object's address, not its values, and that address is fixed for
// the whole run.
ToolkitState toolkit_state;

// Every module's names, bound here, next to the instance, so that each is constant-initialised:
// no name waits for a dynamic initialiser, whatever order the program's files start in. The
// modules' headers declare them.

constinit ScreenBufferState& screen_buffer_state = toolkit_state.screen_buffer;
// Refers to the pointer itself, so assigning VideoBuffer makes SaveScreenArea and
// RestoreScreenArea work on the new cells from then on. With constinit, a binding that needed code
// at start-up would fail to compile.
constinit std::uint8_t*& VideoBuffer = toolkit_state.screen_buffer.VideoBuffer;

constinit PopupWindowState& popup_window_state = toolkit_state.popup_window;
constinit bool& SuppressWindows = toolkit_state.popup_window.SuppressWindows;

// This record has no field names here; its fields are reached through the record, as with the
// mouse gesture, key reading and menu bar records.
constinit OpenPopupsState& open_popups_state = toolkit_state.open_popups;

constinit ColorSchemeState& color_scheme_state = toolkit_state.color_scheme;
constinit std::uint8_t& VideoMode = toolkit_state.color_scheme.VideoMode;
constinit std::uint8_t& FrameBackColor = toolkit_state.color_scheme.FrameBackColor;
constinit std::uint8_t& FrameForeColor = toolkit_state.color_scheme.FrameForeColor;
constinit std::uint8_t& HighForeColor = toolkit_state.color_scheme.HighForeColor;
constinit std::uint8_t& HotKeyColor = toolkit_state.color_scheme.HotKeyColor;
constinit std::uint8_t& ItemForeColor = toolkit_state.color_scheme.ItemForeColor;
constinit std::uint8_t& MaskedForeColor = toolkit_state.color_scheme.MaskedForeColor;
constinit std::uint8_t& HighBackColor = toolkit_state.color_scheme.HighBackColor;
constinit std::uint8_t& ListBackColor = toolkit_state.color_scheme.ListBackColor;
constinit std::uint8_t& ListForeColor = toolkit_state.color_scheme.ListForeColor;
constinit std::uint8_t& ValueBackColor = toolkit_state.color_scheme.ValueBackColor;
constinit std::uint8_t& ValueForeColor = toolkit_state.color_scheme.ValueForeColor;
constinit std::uint8_t& InputForeColor = toolkit_state.color_scheme.InputForeColor;
constinit std::uint8_t& InputBackColor = toolkit_state.color_scheme.InputBackColor;
constinit std::uint8_t& ScreenForeColor = toolkit_state.color_scheme.ScreenForeColor;
constinit std::uint8_t& ScreenBackColor = toolkit_state.color_scheme.ScreenBackColor;
// ApplyColorScheme reads this pair when it is called, so a later change does not reach the
// Attribute already stored in a StatusLine.
constinit std::uint8_t& StatusForeColor = toolkit_state.color_scheme.StatusForeColor;
constinit std::uint8_t& StatusBackColor = toolkit_state.color_scheme.StatusBackColor;
constinit std::uint8_t& CursorStartLine = toolkit_state.color_scheme.CursorStartLine;
constinit std::uint8_t& CursorEndLine = toolkit_state.color_scheme.CursorEndLine;

constinit StandardWindowsState& standard_windows_state = toolkit_state.standard_windows;
// The three window names start as null pointers and may be followed only after
// DefineStandardWindows has set them.
constinit PopupWindow*& HelpWindow = toolkit_state.standard_windows.HelpWindow;
constinit PopupWindow*& ErrorWindow = toolkit_state.standard_windows.ErrorWindow;
constinit PopupWindow*& UserInputWindow = toolkit_state.standard_windows.UserInputWindow;
// Window records hold their own copy of the address and size, so assigning a new buffer here does
// not reach windows already made.
constinit ScreenBuffer& MessageBuffer = toolkit_state.standard_windows.MessageBuffer;
constinit ScreenBuffer& InputBuffer = toolkit_state.standard_windows.InputBuffer;

constinit CommandState& command_state = toolkit_state.command;
constinit bool& ExtendedKey = toolkit_state.command.ExtendedKey;
constinit KeyCommand& LastCommand = toolkit_state.command.LastCommand;
constinit KeyCommand& PendingCommand = toolkit_state.command.PendingCommand;
constinit std::uint8_t& PendingBarEntry = toolkit_state.command.PendingBarEntry;
constinit bool& BackToMain = toolkit_state.command.BackToMain;

constinit MouseGestureState& mouse_gesture_state = toolkit_state.mouse_gesture;

constinit ReadCommandState& read_command_state = toolkit_state.read_command;
constinit KeyReadState& key_read_state = toolkit_state.key_read;
// The type is taken from the field, so this definition follows a change to the field's type by
// itself.
constinit decltype(ReadCommandState::HelpKeyAction)& HelpKeyAction =
    toolkit_state.read_command.HelpKeyAction;

constinit PickListState& pick_list_state = toolkit_state.pick_list;
// A reference like this binds only to a field of its own type, so widening the field means
// changing the type here and in the header's declaration too.
constinit std::uint8_t& PickItem = toolkit_state.pick_list.PickItem;
constinit std::uint8_t& PickCellColumn = toolkit_state.pick_list.PickCellColumn;
constinit std::uint8_t& PickCellRow = toolkit_state.pick_list.PickCellRow;

constinit FilePickerState& file_picker_state = toolkit_state.file_picker;
constinit PickList*& DirectoryList = toolkit_state.file_picker.DirectoryList;

constinit HelpViewerState& help_viewer_state = toolkit_state.help_viewer;
constinit std::int16_t& HelpNumber = toolkit_state.help_viewer.HelpNumber;
constinit HelpRecord& HelpPage = toolkit_state.help_viewer.HelpPage;
constinit bool& HelpWindowInUse = toolkit_state.help_viewer.HelpWindowInUse;
constinit ScreenBuffer& NestedHelpBuffer = toolkit_state.help_viewer.NestedHelpBuffer;

constinit HelpLocatorState& help_locator_state = toolkit_state.help_locator;
// The capacity is part of the type: a longer text assigned here is cut without notice, so a path
// of 60 characters keeps its first 50 in HelpPath.
constinit String<12>& HelpFileName = toolkit_state.help_locator.HelpFileName;
constinit String<50>& HelpPath = toolkit_state.help_locator.HelpPath;
constinit bool& HelpAvailable = toolkit_state.help_locator.HelpAvailable;
constinit platform::RecordFile& HelpFile = toolkit_state.help_locator.HelpFile;
constinit std::int32_t& HelpRecordCount = toolkit_state.help_locator.HelpRecordCount;

constinit ErrorBoxState& error_box_state = toolkit_state.error_box;
constinit std::int16_t& ErrorNumber = toolkit_state.error_box.ErrorNumber;
constinit ErrorMessageTable& ErrorMessages = toolkit_state.error_box.ErrorMessages;

constinit ToolkitMenusState& toolkit_menus_state = toolkit_state.toolkit_menus;
constinit PullDownMenu*& ConfirmMenu = toolkit_state.toolkit_menus.ConfirmMenu;
constinit ScreenBuffer& ConfirmBuffer = toolkit_state.toolkit_menus.ConfirmBuffer;
constinit ScreenBuffer& DirectoryBuffer = toolkit_state.toolkit_menus.DirectoryBuffer;

constinit MenuBarState& menu_bar_state = toolkit_state.menu_bar;

constinit ToolkitInitState& toolkit_init_state = toolkit_state.toolkit_init;
// InitToolkit leaves 17 keys here, 7 listed and 10 digits. The name is no copy, so a key inserted
// through it is there for every later user of the set.
constinit KeySet& NumberKeys = toolkit_state.toolkit_init.NumberKeys;

}  // namespace velkarn::toolkit
