/*
 * Opens and closes a framed window, keeping in the window's own record what closing needs. Both
 * ends work out the area afresh from X, Y, Width and Height, so these must not change while the
 * window is open.
 */
#include "toolkit/screen/popup_window.h"

#include "platform/core/console.h"
#include "toolkit/screen/area_buffer.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/text_color.h"

namespace velkarn::toolkit {

namespace {

FramedArea AreaOf(const PopupWindow& window) {
  return PlaceFramedArea(window.X, window.Y, window.Width, window.Height);
}

}  // namespace

void OpenWindow(PopupWindow& window) {
  if (SuppressWindows) return;
  window.SavedX = platform::CursorColumn();
  window.SavedY = platform::CursorRow();
  const FramedArea area = AreaOf(window);
  TakeBufferUnlessGiven(area, window.Buffer);
  OpenFramedArea(area, {window.FrameFore, window.FrameBack, window.Title}, window.Buffer,
                 window.SavedWindow);
  SetBackground(window.TextBack);
  SetForeground(window.TextFore);
  platform::ClearWindow();
}

void CloseWindow(PopupWindow& window) {
  if (SuppressWindows) return;
  CloseFramedArea(AreaOf(window), window.Buffer, window.SavedWindow);
  // Comes after the output window is back, since the saved position is relative to it.
  platform::MoveCursor(window.SavedX, window.SavedY);
}

}  // namespace velkarn::toolkit
