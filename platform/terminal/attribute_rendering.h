// What the terminal is told for an attribute byte (bits 0-3 foreground, 4-6 background, 7 blink):
// explicit PC colours on a colour terminal, or the monochrome adapter's reverse, bold, underline,
// blink and blank cells in the terminal's own colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/capabilities.h"

namespace velkarn::platform::terminal {

// The terminal's drawing state for text.
struct Rendition {
  std::int16_t foreground = -1;  // terminal colour number; -1 is the terminal's default colour
  std::int16_t background = -1;
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
  bool operator==(const Rendition&) const = default;
};

struct RenderedAttribute {
  Rendition rendition;
  bool blank = false;  // nothing to see (monochrome): a blank instead of the cell's character
};

// The colour numbers the terminal uses for PC colours 0..7 (blue and red, cyan and brown swapped).
inline constexpr std::array<std::int16_t, 8> AnsiColorOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

class AttributeRenderer {
 public:
  // A terminal that cannot show colour (CanShowColour) is rendered as monochrome whatever
  // `monochrome` says.
  AttributeRenderer(const TerminalCapabilities& caps, bool monochrome);

  const RenderedAttribute& Render(std::uint8_t attribute) const { return table_[attribute]; }

  // The bytes that take the terminal from `from` (nullptr: unknown) to `to`. Anything that has
  // to be switched off is switched off by exit_attribute_mode and the rest rebuilt; `reset` tells
  // whether that happened.
  std::string Change(const Rendition* from, const Rendition& to, bool& reset) const;

  bool Monochrome() const { return monochrome_; }

 private:
  RenderedAttribute RenderColour(std::uint8_t attribute) const;
  RenderedAttribute RenderMonochrome(std::uint8_t attribute) const;

  const TerminalCapabilities& caps_;
  bool monochrome_;
  std::array<RenderedAttribute, 256> table_{};
};

// Joins neighbouring "ESC [ params m" sequences into one ("\e[97m\e[41m" -> "\e[97;41m");
// everything else is kept as it stands, in order.
std::string MergeSgr(const std::string& sequence);

}  // namespace velkarn::platform::terminal
