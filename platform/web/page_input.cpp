#include "platform/web/page_input.h"

#include "platform/core/key_decoder.h"

namespace velkarn::platform::web {

void PageInput::TakeKeyBytes(std::string_view bytes) {
  // A decoder of its own for each keydown, on a clock of its own: a lone Esc is the Esc key at
  // once, since no sequence can follow it.
  KeyDecoder decoder;
  decoder.Feed(bytes, 0);
  decoder.Tick(DefaultEscDelayMs);
  while (decoder.HasInput()) {
    const DecodedInput input = decoder.PopInput();
    if (input.is_mouse) continue;  // the page's mouse comes through TakeMouse
    const PcKey key = input.key;
    if (keys_waiting_ >= KeyQueueCapacity) {
      ++dropped_;
      continue;
    }
    items_.push_back(InputItem{key, false, {}});
    ++keys_waiting_;
  }
}

void PageInput::TakeMouse(const MouseEvent& event) {
  items_.push_back(InputItem{{0, 0}, true, event});
}

InputItem PageInput::Pop() {
  const InputItem item = items_.front();
  items_.pop_front();
  if (!item.is_mouse) --keys_waiting_;
  return item;
}

std::size_t PageInput::TakeDroppedKeys() {
  const std::size_t dropped = dropped_;
  dropped_ = 0;
  return dropped;
}

}  // namespace velkarn::platform::web
