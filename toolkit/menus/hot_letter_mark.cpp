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
      marked.HotLetter = marked.Shown.size();
      marked.Shown.push_back(text[i + 1]);
      ++i;
    } else {
      marked.Shown.push_back(ch);
    }
  }
  return marked;
}

}  // namespace velkarn::toolkit
