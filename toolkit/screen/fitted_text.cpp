/*
 * Shortens a text to its column.
 */
#include "toolkit/screen/fitted_text.h"

namespace velkarn::toolkit {

std::string FitToWidth(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  // Without this return, width - 1 would wrap round and keep the whole text.
  if (width == 0) return {};
  std::string fitted(text.substr(0, width - 1));
  fitted += static_cast<char>(CutSign);
  return fitted;
}

}  // namespace velkarn::toolkit
