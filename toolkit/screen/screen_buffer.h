/// \file
/// Copying rectangles of the screen's cells to and from memory.
/// \ingroup screen
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// A block of bytes that receives the cells of one rectangle: column by column from the left,
/// each column from the top, every cell as its character byte then its attribute byte. A
/// rectangle of w columns and h rows fills 2 * w * h bytes.
struct ScreenBuffer {
  std::uint8_t* bytes = nullptr;  ///< the block; nullptr for an empty buffer
  std::size_t size = 0;           ///< its bytes
  /// Equal when every field is equal.
  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;
};

/// A zero-filled buffer of `size` bytes from the memory pool; it is never given back.
ScreenBuffer NewScreenBuffer(std::size_t size);

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct ScreenBufferState {
  std::uint8_t* VideoBuffer = nullptr;  ///< what VideoBuffer refers to
  /// The buffers OpenWindow, OpenPullDown and OpenPickList took themselves for records opened
  /// without one, by their first byte: only these are replaced when a record outgrows them.
  std::vector<const std::uint8_t*> TakenBuffers;
  /// Equal when every field is equal.
  friend bool operator==(const ScreenBufferState&, const ScreenBufferState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern ScreenBufferState& screen_buffer_state;

/// The screen's cell memory (80 x 25 cells, rows of 160 bytes); set by ChooseColorScheme.
extern std::uint8_t*& VideoBuffer;

/// The rectangle from (x1, y1) to (x2, y2), corners included, into the buffer. A cell off the
/// screen is skipped but keeps its place in the layout; copying stops where the buffer ends.
void SaveScreenArea(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                    const ScreenBuffer& buffer);
/// The inverse: the buffer's cells back into the rectangle, under the same rules. Neither the
/// current colour nor the cursor changes.
void RestoreScreenArea(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                       const ScreenBuffer& buffer);

/// @}

}  // namespace velkarn::toolkit
