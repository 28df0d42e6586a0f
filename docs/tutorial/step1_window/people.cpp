#include "people.h"

#include <velkarn/toolkit/toolkit.h>

using namespace velkarn;
using namespace velkarn::toolkit;

void RunPeople() {
  InitToolkit();
  ChooseColorScheme();
  DefineStandardWindows();
  platform::ClearWindow();

  PopupWindow& window = platform::NewRecord<PopupWindow>();  // a record made once, kept
  window.X = 20;
  window.Y = 8;
  window.Width = 40;
  window.Height = 3;
  window.Title = "People";
  ApplyColorScheme(window);
  OpenWindow(window);  // saves what lies under it, draws the frame and the title
  platform::WriteText(" Hello.  Esc closes this window.");
  WaitForEsc();         // every other key beeps
  CloseWindow(window);  // the screen under it is back
}
