/*
 * Draws a menu bar and runs it in a loop, opening a pull-down for its first entry and leaving on
 * any other result. The menu, the window and their buffers are made once, before the loop, and
 * reused on each pass; the note count lives just as long as the call.
 */
#include "notes.h"

#include <cstdint>
#include <string>

#include <velkarn/toolkit/toolkit.h>

using namespace velkarn;
using namespace velkarn::toolkit;

void RunNotes() {
  InitToolkit();
  ChooseColorScheme();
  DefineStandardWindows();
  SetUpToolkitMenus();
  ClearPendingCommand();  // the bar waits for a key before it opens a pull-down
  platform::ClearWindow();

  MenuBar bar{{"File", "Quit"}, 2, 1, "FQ"};
  PullDownMenu& file = platform::NewRecord<PullDownMenu>();
  file.Items[0] = "&New";
  file.Items[1] = "&About";
  file.Count = 2;
  file.Current = 1;
  file.X = 1;
  file.Y = 2;
  file.Width = 10;
  file.ItemWidth = 8;
  // Sized from Width and Count, so both must be set first: 2 * (10 + 2) * (2 + 2) = 96 here.
  // Another item or a wider menu changes it.
  file.Buffer = NewScreenBuffer(2 * (file.Width + 2) * (file.Count + 2));
  ApplyColorScheme(file);
  PopupWindow& about = platform::NewRecord<PopupWindow>();
  about.X = 20;
  about.Y = 8;
  about.Width = 40;
  about.Height = 3;
  about.Title = "About";
  about.Buffer = NewScreenBuffer(2 * (about.Width + 2) * (about.Height + 2));
  ApplyColorScheme(about);

  int notes = 0;
  DrawMenuBar(1, bar);
  while (RunMenuBar(1, bar) == 1) {
    OpenPullDown(file);
    const std::uint8_t item = RunPullDown(file);
    ClosePullDown(file);
    if (item == 1) {
      ++notes;
      platform::MoveCursor(1, platform::ScreenRows);
      platform::WriteText("Notes: " + std::to_string(notes));
    } else if (item == 2) {
      OpenWindow(about);
      platform::WriteText(" Notes 1.0.  Esc closes this window.");
      WaitForEsc();
      CloseWindow(about);
    }
  }
}
