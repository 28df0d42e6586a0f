/*
 * Splits an item's raw text, in one pass, into the characters drawn and the index of the hot
 * letter among them.
 */
#include "toolkit/menus/hot_letter_mark.h"

namespace velkarn::toolkit {

MarkedText ReadHotLetterMark(std::string_view text) {
  MarkedText marked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const bool has_next = i + 1 < text.size();
    if (ch == '&' && has_next && text[i + 1] == '&') {
      marked.Shown.push_back('&');
      ++i;
    } else if (ch == '&' && has_next && text[i + 1] != ' ' &&
               marked.HotLetter == MarkedText::NoMark) {
      // Taken before the letter is added, so it indexes the drawn text: "Save &As" gives 5, the A
      // of "Save As".
      marked.HotLetter = marked.Shown.size();
      marked.Shown.push_back(text[i + 1]);
      ++i;
    } else {
      marked.Shown.push_back(ch);
    }
  }
  return marked;
}

std::size_t HotLetterOrFirstCharacter(const MarkedText& text) {
  // NoMark is the largest std::size_t, so this comparison also turns away an unmarked text.
  if (text.HotLetter < text.Shown.size()) return text.HotLetter;
  const std::size_t first = text.Shown.view().find_first_not_of(' ');
  return first == std::string_view::npos ? MarkedText::NoMark : first;
}

}  // namespace velkarn::toolkit
