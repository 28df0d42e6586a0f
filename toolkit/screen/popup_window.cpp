#include "toolkit/screen/popup_window.h"

#include "platform/console.h"
#include "toolkit/screen/frame.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/title_offset.h"

namespace toolkit {

bool SuppressWindows = false;

namespace {

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

void WriteTitle(const PopupWindow& window) {
  if (window.Title.empty()) return;
  platform::MoveCursor(Byte(window.X + TitleOffset(window.Width, window.Title.size())), window.Y);
  platform::WriteText(window.Title);
}

}  // namespace

void OpenWindow(PopupWindow& window) {
  if (SuppressWindows) return;
  const std::uint8_t x1 = window.X;
  const std::uint8_t y1 = window.Y;
  const std::uint8_t x2 = Byte(window.X + window.Width + 1);
  const std::uint8_t y2 = Byte(window.Y + window.Height + 1);

  window.SavedX = platform::CursorColumn();
  window.SavedY = platform::CursorRow();
  const platform::OutputWindow saved = platform::GetOutputWindow();
  window.SavedWindow = {Byte(saved.x1 - 1), Byte(saved.y1 - 1), Byte(saved.x2 - 1),
                        Byte(saved.y2 - 1)};

  SaveScreenArea(x1, y1, x2, y2, window.Buffer);
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  DrawFrame(x1, y1, x2, y2, window.FrameFore, window.FrameBack);
  WriteTitle(window);
  platform::SetOutputWindow(Byte(x1 + 1), Byte(y1 + 1), Byte(x2 - 1), Byte(y2 - 1));
  SetBackground(window.TextBack);
  SetForeground(window.TextFore);
  platform::ClearWindow();
}

void CloseWindow(PopupWindow& window) {
  if (SuppressWindows) return;
  RestoreScreenArea(window.X, window.Y, Byte(window.X + window.Width + 1),
                    Byte(window.Y + window.Height + 1), window.Buffer);
  const std::array<std::uint8_t, 4>& saved = window.SavedWindow;
  platform::SetOutputWindow(Byte(saved[0] + 1), Byte(saved[1] + 1), Byte(saved[2] + 1),
                            Byte(saved[3] + 1));
  platform::MoveCursor(window.SavedX, window.SavedY);
}

}  // namespace toolkit
