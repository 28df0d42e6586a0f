/// \file
/// What the page's keyboard and mouse gave, as the programs read it. The page's script turns each
/// keydown (and each character typed on a soft keyboard or pasted) into the bytes a terminal sends
/// for it, so the same decoder (key_decoder.h) and so the same key table make them PC keys; mouse
/// events keep their place among the keys.
///
/// As the terminal's key reader does, the back end takes the page's items only while the queue
/// has room (HasRoom) and leaves the rest with the page for the next read: keys given faster than
/// the program reads them are all used, in order, and none is dropped.
/// \ingroup web
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "platform/base/mouse.h"
#include "platform/base/pc_key.h"

namespace velkarn::platform::web {
/// \addtogroup web
/// @{

/// The page's input waiting to be read: keys and mouse events in the order they came.
class PageInput {
 public:
  /// The bytes of one keydown or typed character: a whole key, never the start of one, so nothing
  /// waits for more. A character code page 437 cannot show gives no key and is counted.
  void TakeKeyBytes(std::string_view bytes);
  /// One mouse event of the page, after the keys that came before it.
  void TakeMouse(const MouseEvent& event);

  /// Whether another of the page's items may be taken: fewer than the keyboard buffer holds wait.
  bool HasRoom() const;
  /// Whether a key or mouse event waits.
  bool HasItem() const { return !items_.empty(); }
  /// The oldest item; only when HasItem().
  InputItem Pop();
  /// Typed characters that gave no key, since the last call.
  std::size_t TakeRefusedCharacters();

 private:
  std::deque<InputItem> items_;
  std::size_t refused_ = 0;
};

/// @}

}  // namespace velkarn::platform::web
