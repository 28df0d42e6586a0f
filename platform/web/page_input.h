/// \file
/// What the page's keyboard and mouse gave, as the programs read it. The page's script turns each
/// keydown into the bytes a terminal sends for that key, so the same decoder (key_decoder.h) and
/// so the same key table make them PC keys; mouse events keep their place among the keys.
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
  /// The bytes of one keydown: a whole key, never the start of one, so nothing waits for more.
  void TakeKeyBytes(std::string_view bytes);
  /// One mouse event of the page, after the keys that came before it.
  void TakeMouse(const MouseEvent& event);

  /// Whether a key or mouse event waits.
  bool HasItem() const { return !items_.empty(); }
  /// The oldest item; only when HasItem().
  InputItem Pop();
  /// Keys dropped because as many as the keyboard buffer holds were waiting, since the last call.
  std::size_t TakeDroppedKeys();

 private:
  std::deque<InputItem> items_;
  std::size_t keys_waiting_ = 0;
  std::size_t dropped_ = 0;
};

/// @}

}  // namespace velkarn::platform::web
