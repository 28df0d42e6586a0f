// Every screen object of the demonstration program: the menu bar, the four pull-down menus,
// the two pick lists, the window the demonstration procedures run in, and the screen buffers
// under them. All are created once by DefineMenus and never freed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/input/pick_list.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/screen_buffer.h"
#include "toolkit/short_string.h"

namespace velkarn::shell {

// The selection masks the Data Entry menu can take; entry k (from 1) is MaskTable[k - 1], and
// its position i stands for item i. MaskList's item k names entry k.
inline constexpr std::size_t MaskTableEntries = 5;
extern std::array<toolkit::String<11>, MaskTableEntries> MaskTable;

extern toolkit::MenuBar* MainMenuBar;

extern toolkit::PullDownMenu* ExecuteMenu;
extern toolkit::PullDownMenu* DataEntryMenu;
extern toolkit::PullDownMenu* FileMenu;
extern toolkit::PullDownMenu* NumberMenu;  // opened by Pick Num below the Data Entry menu

extern toolkit::PickList* ColorList;  // item k names colour k - 1
extern toolkit::PickList* MaskList;

// Where the welcome window and the demonstration procedures run; each sets its own title.
extern toolkit::PopupWindow* ProcedureWindow;

// A buffer is shared only by objects that are never open at the same time.
extern toolkit::ScreenBuffer MenuBuffer;      // ExecuteMenu, DataEntryMenu
extern toolkit::ScreenBuffer NumberBuffer;    // NumberMenu
extern toolkit::ScreenBuffer FileMenuBuffer;  // FileMenu
extern toolkit::ScreenBuffer ColorBuffer;     // ColorList
extern toolkit::ScreenBuffer ListBuffer;      // MaskList, ProcedureWindow

inline constexpr std::size_t MenuBufferSize = 660;
inline constexpr std::size_t NumberBufferSize = 500;
inline constexpr std::size_t FileMenuBufferSize = 1000;
inline constexpr std::size_t ColorBufferSize = 1000;
inline constexpr std::size_t ListBufferSize = 2240;

// Creates and fills every object above, the value lists (empty until DefineValueLists) and the
// option lists. Takes colours from the colour scheme and the Data Entry menu's mask from
// MaskChoice, so it runs after ChooseColorScheme and SetGlobalDefaults.
void DefineMenus();

}  // namespace velkarn::shell
