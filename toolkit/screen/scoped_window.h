/// \file
/// A pop-up window made by value for one use: open while it lives, closed when its scope is left,
/// however it is left, with the cells under it in memory of its own.
/// \ingroup screen
#pragma once

#include <cstdint>
#include <string_view>

#include "velkarn/toolkit/screen/popup_window.h"
#include "velkarn/toolkit/screen/saved_cells.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Opens at once and closes in its destructor (or at Close), so a handler may make one on every
/// call: it takes nothing from the memory pool, and its cells are given back with it. It can be
/// neither copied nor moved, as the open area's cells must stay where they are. Windows opened
/// after it are to be closed before it goes, as CloseWindow asks.
class ScopedWindow {
 public:
  /// The window of the record's place, title and colours; the record's Buffer is not used.
  explicit ScopedWindow(const PopupWindow& window);
  /// A window at the place with the colour scheme's colours (ApplyColorScheme).
  ScopedWindow(std::uint8_t x, std::uint8_t y, std::uint8_t width, std::uint8_t height,
               std::string_view title = {});
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;
  ~ScopedWindow() { Close(); }

  /// Puts the screen under it back now; the destructor then does nothing.
  void Close() noexcept;
  bool IsOpen() const { return open_; }  ///< whether it is still open (not yet closed)
  /// The record as opened (SavedWindow, SavedX, SavedY filled in by OpenWindow).
  const PopupWindow& Window() const { return window_; }

 private:
  SavedCells cells_;
  PopupWindow window_;
  bool open_ = false;
};

/// @}

}  // namespace velkarn::toolkit
