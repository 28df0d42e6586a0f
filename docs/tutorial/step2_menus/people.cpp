#include "people.h"

#include <cstdint>

#include <velkarn/toolkit/toolkit.h>

using namespace velkarn;
using namespace velkarn::toolkit;

namespace {

// The entries of the menu bar, from 1, and the items of File's menu, from 0.
enum BarEntry : std::uint8_t { FileEntry = 1, QuitEntry };
enum FileItem : std::size_t { AboutItem };

PopupWindow& NewAboutWindow() {
  PopupWindow& window = platform::NewRecord<PopupWindow>();
  window.X = 20;
  window.Y = 8;
  window.Width = 40;
  window.Height = 3;
  window.Title = "About";
  ApplyColorScheme(window);
  return window;
}

void ShowAbout(PopupWindow& window) {
  OpenWindow(window);
  platform::WriteText(" People 1.0.  Esc closes this window.");
  WaitForEsc();
  CloseWindow(window);
}

// File's menu stays open until Esc.
void RunFileMenu(Menu& menu, PopupWindow& about) {
  OpenMenu(menu);
  while (RunMenu(menu) == MenuResult::Chosen) {
    if (menu.Current == AboutItem) ShowAbout(about);
  }
  CloseMenu(menu);
}

}  // namespace

void RunPeople() {
  InitToolkit();
  ChooseColorScheme();
  DefineStandardWindows();
  SetUpToolkitMenus();
  ClearPendingCommand();  // the bar waits for the user's first key
  platform::ClearWindow();

  MenuBar bar{{"File", "Quit"}, 2, 1, "FQ"};
  Menu file_menu = MakeMenu(1, 2, {{"&About..."}});
  PopupWindow& about = NewAboutWindow();

  DrawMenuBar(1, bar);
  for (;;) {
    BackToMain = false;
    const auto entry = static_cast<BarEntry>(RunMenuBar(1, bar));
    if (entry == QuitEntry) break;
    if (entry == FileEntry) RunFileMenu(file_menu, about);
  }
}
