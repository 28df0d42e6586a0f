#include "platform/web/page_input.h"

#include "platform/core/key_decoder.h"

namespace velkarn::platform::web {

void PageInput::TakeKeyBytes(std::string_view bytes) {
  // A decoder of its own for each item, on a clock of its own: a lone Esc is the Esc key at
  // once, since no sequence can follow it; Esc and a letter together are Alt with the letter.
  KeyDecoder decoder(DefaultEscDelayMs, bytes.size() + 1);
  decoder.Feed(bytes, 0);
  decoder.Tick(DefaultEscDelayMs);
  refused_ += decoder.TakeRefusedCharacters();
  while (decoder.HasInput()) {
    const DecodedInput input = decoder.PopInput();
    if (input.is_mouse) continue;  // the page's mouse comes through TakeMouse
    items_.push_back(InputItem{input.key, false, {}});
  }
}

void PageInput::TakeMouse(const MouseEvent& event) {
  items_.push_back(InputItem{{0, 0}, true, event});
}

bool PageInput::HasRoom() const { return items_.size() < KeyQueueCapacity; }

InputItem PageInput::Pop() {
  const InputItem item = items_.front();
  items_.pop_front();
  return item;
}

std::size_t PageInput::TakeRefusedCharacters() {
  const std::size_t refused = refused_;
  refused_ = 0;
  return refused;
}

}  // namespace velkarn::platform::web
