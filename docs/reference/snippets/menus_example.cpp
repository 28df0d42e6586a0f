#include "docs/reference/snippets/examples.h"
#include <velkarn/toolkit/toolkit.h>

namespace reference_examples {

using namespace velkarn;
using namespace velkarn::toolkit;

std::optional<std::size_t> ChooseFileItem() {
  // [menus]
  Menu file = MakeMenu(1, 2, {{"&Open"}, {"&Save"}, {"Save &As...", false}}, "File");
  if (ChooseFromMenu(file) != MenuResult::Chosen) return std::nullopt;  // Esc, F10, Left, Right
  return file.Current;  // 0 for Open, 1 for Save; "Save As..." is masked
  // [menus]
}

}  // namespace reference_examples
