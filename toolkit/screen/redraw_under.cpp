/*
 * Takes the open pop-ups off the screen, lets the caller draw, and puts them back with fresh
 * copies of what lies under them. The pop-up list is swapped for an empty one during the drawing
 * and merged with whatever the drawing left open.
 */
#include "toolkit/screen/redraw_under.h"

#include <span>
#include <vector>

#include "platform/core/console.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/open_popups.h"
#include "toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {

namespace {

// The output window, the cursor and the colour as they are, put back when it ends.
class KeptConsole {
 public:
  KeptConsole()
      : window_(platform::GetOutputWindow()),
        column_(platform::CursorColumn()),
        row_(platform::CursorRow()),
        shape_(platform::GetCursorShape()),
        color_(platform::CurrentColor) {}
  ~KeptConsole() {
    // The window goes first, because the cursor position was read relative to it.
    platform::SetOutputWindow(window_.x1, window_.y1, window_.x2, window_.y2);
    platform::MoveCursor(column_, row_);
    platform::SetCursorShape(shape_.start_line, shape_.end_line);
    platform::CurrentColor = color_;
  }
  KeptConsole(const KeptConsole&) = delete;
  KeptConsole& operator=(const KeptConsole&) = delete;

 private:
  platform::OutputWindow window_;
  std::uint8_t column_, row_;
  platform::CursorShape shape_;
  std::uint8_t color_;
};

}  // namespace

RedrawResult RedrawUnderPopups(const std::function<void()>& draw) {
  if (open_popups_state.Untracked != 0) return RedrawResult::TooManyPopups;
  // Made after the early return and destroyed last, so it also undoes the console changes of the
  // steps below.
  const KeptConsole kept;
  const OpenPopupsState open = open_popups_state;
  const std::span<const OpenPopup> popups(open.Popups.data(), open.Count);

  // Each pop-up's own cells, one after the other in the order of the list.
  std::vector<ScreenBuffer> own(popups.size());
  std::size_t total = 0;
  for (const OpenPopup& popup : popups) total += CellBytes(popup.Shown);
  // All memory is taken before the first cell is moved. Areas of 160 and 240 bytes share one block
  // of 400, the second starting at 160.
  std::vector<std::uint8_t> own_bytes(total);
  for (std::size_t i = 0, at = 0; i < popups.size(); at += own[i].size, ++i) {
    own[i] = ScreenBuffer{own_bytes.data() + at, CellBytes(popups[i].Shown)};
  }

  // An upper pop-up may cover a lower one, so it must be off before the lower one's cells are
  // saved whole.
  for (std::size_t i = popups.size(); i-- > 0;) {
    SaveCells(popups[i].Shown, own[i]);
    RestoreCells(popups[i].Shown, popups[i].Buffer);
  }

  open_popups_state = OpenPopupsState{};
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  draw();
  const OpenPopupsState left_open = open_popups_state;
  open_popups_state = open;

  // Bottom first, so that an upper pop-up's buffer takes in the lower one already back in place.
  for (std::size_t i = 0; i < popups.size(); ++i) {
    SaveCells(popups[i].Shown, popups[i].Buffer);
    RestoreCells(popups[i].Shown, own[i]);
  }
  // What `draw` left open stays on the list, above the others.
  for (std::size_t i = 0; i < left_open.Count; ++i) PushOpenPopup(left_open.Popups[i]);
  // Added rather than assigned, since the pushes above may have counted some: with 15 open and 2
  // left open, one fills the last slot and the other is untracked.
  open_popups_state.Untracked += left_open.Untracked;
  return RedrawResult::Redrawn;
}

}  // namespace velkarn::toolkit
