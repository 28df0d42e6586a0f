/*
 * Builds the toolkit's three pop-up windows as pool records. The buffers are made first because
 * NewWindow copies a buffer's address and size into the record; the help and error windows thus
 * save their cells in the same bytes.
 */
#include "toolkit/screen/standard_windows.h"

#include "platform/core/memory_pool.h"

namespace velkarn::toolkit {

namespace {

PopupWindow* NewWindow(std::uint8_t y, std::uint8_t height, std::string_view title,
                       const ScreenBuffer& buffer) {
  PopupWindow& window = platform::NewRecord<PopupWindow>();
  // Width and height count the interior: 70 columns from X 5 plus a frame column on each side
  // cover 5 to 76.
  window.X = 5;
  window.Y = y;
  window.Width = 70;
  window.Height = height;
  window.Title = title;
  window.Buffer = buffer;
  return &window;
}

}  // namespace

void DefineStandardWindows() {
  MessageBuffer = NewScreenBuffer(MessageBufferSize);
  InputBuffer = NewScreenBuffer(InputBufferSize);

  UserInputWindow = NewWindow(13, 1, "User Input", InputBuffer);
  ApplyColorScheme(*UserInputWindow);

  // The help and error windows look the same on every display.
  HelpWindow = NewWindow(5, 6, "Help on Current Choices", MessageBuffer);
  HelpWindow->FrameBack = 5;
  HelpWindow->FrameFore = 14;
  HelpWindow->TextFore = 15;
  HelpWindow->TextBack = 4;

  ErrorWindow = NewWindow(10, 5, "Error!  <esc> to resume", MessageBuffer);
  ErrorWindow->FrameBack = 0;
  ErrorWindow->FrameFore = 14;
  ErrorWindow->TextFore = 15;
  ErrorWindow->TextBack = 4;
}

}  // namespace velkarn::toolkit
