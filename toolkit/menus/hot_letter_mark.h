// The hot-letter mark in the text of a menu item: "Save &As..." is drawn "Save As..." with its
// A as the hot letter.
#pragma once

#include <cstddef>
#include <string_view>

#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {

// An item's text as drawn, and the position (0-based) of its marked hot letter in it.
struct MarkedText {
  static constexpr std::size_t NoMark = static_cast<std::size_t>(-1);
  String<80> Shown;
  std::size_t HotLetter = NoMark;
};

// The first "&" before a character other than a blank or "&" marks that character and is not
// drawn; "&&" is drawn as one "&"; any other "&" (before a blank, at the end, or after the
// text's mark) stays as it is. A text without "&" is drawn as it stands.
MarkedText ReadHotLetterMark(std::string_view text);

// The hot letter of an item that need not be marked: its marked letter, or without a mark its
// first character other than a blank; NoMark for an item of blanks.
std::size_t HotLetterOrFirstCharacter(const MarkedText& text);

}  // namespace velkarn::toolkit
