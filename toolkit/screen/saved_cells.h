/// \file
/// Memory of a record's own for the cells under it while it is open: the records a program makes
/// by value for one use (Menu, Form, ItemList, the file dialogs' name window) keep it, and give it
/// back when they go.
/// \ingroup screen
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "velkarn/toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Takes every open area whose cells are kept at `bytes` off the toolkit's list of open pop-ups,
/// as if it had closed, without touching the screen. SavedCells calls it when its memory goes.
void ForgetOpenPopupsIn(const std::uint8_t* bytes) noexcept;

/// Grows to what the largest open needed and keeps it for the next one. The view Take gives
/// stays valid as long as the holder lives and takes no more: moving the holder (a record moved
/// into a vector, returned from a function) keeps the memory and the view. A copy starts empty,
/// and copying over a holder keeps its own memory, so no record ever holds or points into
/// another's cells. An open area's view stays in the toolkit's list of open pop-ups until it
/// closes; a holder whose memory goes while its area is open (the record destroyed on the way
/// out of an exception, or assigned over) takes that area off the list first, so nothing is ever
/// read from memory given back. The area's frame then stays on the screen as it was.
class SavedCells {
 public:
  SavedCells() = default;  ///< no memory yet
  /// Starts empty: a copy holds none of the other's cells.
  SavedCells(const SavedCells& /*other*/) noexcept {}
  /// Keeps its own memory: nothing of the other's cells is copied.
  SavedCells& operator=(const SavedCells& /*other*/) noexcept { return *this; }
  /// Takes the other's memory, and views into it stay valid.
  SavedCells(SavedCells&&) noexcept = default;
  /// Takes the other's memory, first taking an area still open in its own off the list of open
  /// pop-ups.
  SavedCells& operator=(SavedCells&& other) noexcept {
    if (this != &other) {
      Forget();
      bytes_ = std::move(other.bytes_);
    }
    return *this;
  }
  ~SavedCells() { Forget(); }

  /// A view of at least `bytes` bytes, taken anew only when the memory held is smaller.
  ScreenBuffer Take(std::size_t bytes) {
    if (bytes_.size() < bytes) bytes_.resize(bytes);
    return View();
  }
  /// What Take gave last: all the memory held (empty before the first Take).
  ScreenBuffer View() { return {bytes_.empty() ? nullptr : bytes_.data(), bytes_.size()}; }

 private:
  void Forget() noexcept {
    if (!bytes_.empty()) ForgetOpenPopupsIn(bytes_.data());
  }

  std::vector<std::uint8_t> bytes_;
};

/// @}

}  // namespace velkarn::toolkit
