#include <string>

#include "docs/reference/snippets/examples.h"
#include <velkarn/platform/virtual/virtual_backend.h>
#include <velkarn/toolkit/virtual_start.h>

namespace reference_examples {

using namespace velkarn;

std::string NoteRowAfterEsc() {
  // [virtual]
  toolkit::StartOnVirtualBackend();                // a fresh start, no terminal
  platform::virt::PushKey(platform::CharKey(27));  // the Esc that WaitForEsc reads
  ShowNote();
  return platform::virt::RowText(8);  // the note's top line: blank again once it closed
  // [virtual]
}

}  // namespace reference_examples
