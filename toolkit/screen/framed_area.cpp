/*
 * Opens and closes framed areas. PlaceFramedArea fixes the frame and its interior, OpenFramedArea
 * saves what lies beneath and draws, and CloseFramedArea undoes that. Closing needs the same area,
 * buffer and saved window that opening used.
 */
#include "toolkit/screen/framed_area.h"

#include "platform/core/console.h"
#include "toolkit/screen/frame.h"
#include "toolkit/screen/open_popups.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

bool Contains(const ScreenRect& rect, int x, int y) {
  return x >= rect.x1 && x <= rect.x2 && y >= rect.y1 && y <= rect.y2;
}

}  // namespace

std::size_t CellBytes(const ScreenRect& rect) {
  // Without this test an empty rectangle could give a negative width or height, which the cast
  // would turn into a huge size.
  if (rect.x2 < rect.x1 || rect.y2 < rect.y1) return 0;
  return 2 * static_cast<std::size_t>(rect.x2 - rect.x1 + 1) *
         static_cast<std::size_t>(rect.y2 - rect.y1 + 1);
}

void SaveCells(const ScreenRect& rect, const ScreenBuffer& buffer) {
  SaveScreenArea(ToByte(rect.x1), ToByte(rect.y1), ToByte(rect.x2), ToByte(rect.y2), buffer);
}

void RestoreCells(const ScreenRect& rect, const ScreenBuffer& buffer) {
  RestoreScreenArea(ToByte(rect.x1), ToByte(rect.y1), ToByte(rect.x2), ToByte(rect.y2), buffer);
}

// Only right and bottom are limited, since PlaceFrame keeps the top-left corner on the screen.
ScreenRect ShownPart(const FramePlace& frame) {
  return ScreenRect{frame.x1, frame.y1, ShownRight(frame), ShownBottom(frame)};
}

AreaPart PartAt(const FramedArea& area, int x, int y) {
  if (Contains(area.interior, x, y)) return AreaPart::Interior;
  if (Contains(ShownPart(area.frame), x, y)) return AreaPart::Frame;
  return AreaPart::Outside;
}

FramedArea PlaceFramedArea(int x, int y, int columns, int rows) {
  // The two extra columns and rows are the frame's lines: a 10 x 4 interior asks for a 12 x 6
  // frame.
  const FramePlace frame = PlaceFrame(x, y, columns + 2, rows + 2);
  return FramedArea{
      frame, ScreenRect{frame.x1 + 1, frame.y1 + 1, InsideRight(frame), InsideBottom(frame)}};
}

void OpenFramedArea(const FramedArea& area, const FrameLook& look, const ScreenBuffer& buffer,
                    SavedOutputWindow& saved) {
  // Read before the window is changed below, or the caller's window would be lost.
  const platform::OutputWindow window = platform::GetOutputWindow();
  saved = {ToByte(window.x1 - 1), ToByte(window.y1 - 1), ToByte(window.x2 - 1),
           ToByte(window.y2 - 1)};

  const ScreenRect shown = ShownPart(area.frame);
  // Saved before drawing, otherwise the buffer would hold the frame instead of the cells under it.
  SaveCells(shown, buffer);
  PushOpenPopup({shown, buffer});

  const FramePlace& frame = area.frame;
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  DrawFrame(frame.x1, frame.y1, frame.x2, frame.y2, look.fore, look.back);
  if (!look.title.empty()) DrawFrameTitle(frame.x1, frame.y1, frame.x2 - frame.x1 - 1, look.title);

  const ScreenRect& inside = area.interior;
  platform::SetOutputWindow(inside.x1, inside.y1, inside.x2, inside.y2);
}

void CloseFramedArea(const FramedArea& area, const ScreenBuffer& buffer,
                     const SavedOutputWindow& saved) {
  const ScreenRect shown = ShownPart(area.frame);
  RestoreCells(shown, buffer);
  // The rectangle and buffer are the same pair that OpenFramedArea pushed.
  RemoveOpenPopup({shown, buffer});
  platform::SetOutputWindow(saved[0] + 1, saved[1] + 1, saved[2] + 1, saved[3] + 1);
}

}  // namespace velkarn::toolkit
