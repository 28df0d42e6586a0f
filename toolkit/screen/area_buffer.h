// The buffer that receives the cells under a framed area, taken from the memory pool when the
// record opening the area has none.
#pragma once

#include <cstddef>

#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {

// The bytes the cells under the area's frame fill: 2 for each of its cells the screen shows.
std::size_t AreaBufferBytes(const FramedArea& area);

// For the records whose buffer the program may give (PopupWindow, PullDownMenu, PickList): an
// empty buffer, or one this operation took earlier that the area has outgrown, is replaced by
// a new one of AreaBufferBytes from the pool; a buffer the program gave stays as it is,
// whatever its size.
void TakeBufferUnlessGiven(const FramedArea& area, ScreenBuffer& buffer);

}  // namespace velkarn::toolkit
