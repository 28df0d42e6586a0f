/*
 * Builds the directory pick list and the confirmation box in the memory pool and stores their
 * addresses in the toolkit's global pointers.
 */
#include "toolkit/menus/toolkit_menus.h"

#include "platform/core/memory_pool.h"
#include "toolkit/screen/command_state.h"

namespace velkarn::toolkit {

namespace {

void DefineDirectoryList() {
  DirectoryBuffer = NewScreenBuffer(DirectoryBufferSize);
  PickList& list = platform::NewRecord<PickList>();
  list.Columns = 5;
  list.Current = 1;
  list.Y = 13;
  list.X = 1;
  list.Title = "Directory";
  list.Buffer = DirectoryBuffer;
  ApplyColorScheme(list);
  DirectoryList = &list;
}

void DefineConfirmMenu() {
  ConfirmBuffer = NewScreenBuffer(ConfirmBufferSize);
  PullDownMenu& menu = platform::NewRecord<PullDownMenu>();
  menu.Items[0] = "Yes ";
  menu.Items[1] = "No ";
  menu.Items[2] = "";
  menu.HotKeys = "YN";
  menu.Count = 3;
  // Position 3 is masked, so the empty third row cannot be chosen; the text has eight characters,
  // and positions 9 to 11 keep their "*".
  menu.Mask = "** *****";
  menu.Current = 1;
  menu.X = 57;
  menu.Y = 5;
  menu.Width = 14;
  menu.ItemWidth = 14;
  ApplyColorScheme(menu);
  // Has to follow ApplyColorScheme, which would overwrite it; a frame colour of 14 becomes 142.
  menu.FrameFore = BlinkingFrame(menu.FrameFore);
  menu.Title = DefaultConfirmTitle;
  menu.Buffer = ConfirmBuffer;
  menu.LeftRightAllowed = false;
  menu.ValueList = nullptr;
  ConfirmMenu = &menu;
}

}  // namespace

void SetUpToolkitMenus() {
  PendingCommand = cmdEnter;
  DefineDirectoryList();
  DefineConfirmMenu();
}

}  // namespace velkarn::toolkit
