#include "toolkit/screen/popup_window.h"

#include "platform/console.h"
#include "toolkit/screen/frame.h"
#include "toolkit/screen/frame_placement.h"
#include "toolkit/screen/text_color.h"

namespace toolkit {

PopupWindowState popup_window_state;

namespace {

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

FramePlace PlaceOf(const PopupWindow& window) {
  return PlaceFrame(window.X, window.Y, window.Width + 2, window.Height + 2);
}

}  // namespace

void OpenWindow(PopupWindow& window) {
  if (SuppressWindows) return;
  const FramePlace place = PlaceOf(window);

  window.SavedX = platform::CursorColumn();
  window.SavedY = platform::CursorRow();
  const platform::OutputWindow saved = platform::GetOutputWindow();
  window.SavedWindow = {Byte(saved.x1 - 1), Byte(saved.y1 - 1), Byte(saved.x2 - 1),
                        Byte(saved.y2 - 1)};

  SaveFrameArea(place, window.Buffer);
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  DrawFrame(place.x1, place.y1, place.x2, place.y2, window.FrameFore, window.FrameBack);
  if (!window.Title.empty()) DrawFrameTitle(place.x1, place.y1, window.Width, window.Title);
  platform::SetOutputWindow(place.x1 + 1, place.y1 + 1, InsideRight(place), InsideBottom(place));
  SetBackground(window.TextBack);
  SetForeground(window.TextFore);
  platform::ClearWindow();
}

void CloseWindow(PopupWindow& window) {
  if (SuppressWindows) return;
  const FramePlace place = PlaceOf(window);
  RestoreFrameArea(place, window.Buffer);
  const std::array<std::uint8_t, 4>& saved = window.SavedWindow;
  platform::SetOutputWindow(Byte(saved[0] + 1), Byte(saved[1] + 1), Byte(saved[2] + 1),
                            Byte(saved[3] + 1));
  platform::MoveCursor(window.SavedX, window.SavedY);
}

}  // namespace toolkit
