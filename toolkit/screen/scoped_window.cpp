/*
 * Opens a pop-up window on construction and closes it at most once. The coordinate form first
 * builds a record in the scheme's colours, then delegates to the record form.
 */
#include "toolkit/screen/scoped_window.h"

#include "toolkit/screen/area_buffer.h"
#include "toolkit/screen/framed_area.h"

namespace velkarn::toolkit {

namespace {

PopupWindow SchemeWindow(std::uint8_t x, std::uint8_t y, std::uint8_t width, std::uint8_t height,
                         std::string_view title) {
  PopupWindow window{};
  window.X = x;
  window.Y = y;
  window.Width = width;
  window.Height = height;
  window.Title = title;
  ApplyColorScheme(window);
  return window;
}

}  // namespace

ScopedWindow::ScopedWindow(const PopupWindow& window) : window_(window) {
  const FramedArea area = PlaceFramedArea(window_.X, window_.Y, window_.Width, window_.Height);
  // OpenWindow must find the buffer already in the record, sized for the placed frame.
  window_.Buffer = cells_.Take(AreaBufferBytes(area));
  OpenWindow(window_);
  open_ = true;
}

ScopedWindow::ScopedWindow(std::uint8_t x, std::uint8_t y, std::uint8_t width, std::uint8_t height,
                           std::string_view title)
    : ScopedWindow(SchemeWindow(x, y, width, height, title)) {}

void ScopedWindow::Close() noexcept {
  if (!open_) return;
  // Cleared before CloseWindow, so a second Close, the destructor's included, returns at the test
  // above.
  open_ = false;
  CloseWindow(window_);
}

}  // namespace velkarn::toolkit
