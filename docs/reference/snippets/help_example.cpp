#include <cstdint>

#include "docs/reference/snippets/examples.h"
#include <velkarn/toolkit/toolkit.h>

namespace reference_examples {

using namespace velkarn;
using namespace velkarn::toolkit;

namespace help {
inline constexpr std::int16_t Printing = 5;  // as helpbuild --header writes it
}

void ReportNothingToPrint() {
  // [help]
  HelpTopic topic(help::Printing);  // F1 shows topic 5 until `topic` goes
  ShowError("Nothing to print.");   // beeps, shows the box until Esc, puts the screen back
  // [help]
}

}  // namespace reference_examples
