/*
 * Runs a four-colour list and turns its result into text, using Current as an index into Items
 * only after a choice was made.
 */
#include "docs/reference/snippets/examples.h"
#include <velkarn/toolkit/toolkit.h>

namespace reference_examples {

using namespace velkarn;
using namespace velkarn::toolkit;

std::string PickColour() {
  // [input]
  ItemList colours = MakeItemList(30, 5, {"Red", "Green", "Blue", "Yellow"}, "Colour");
  colours.Columns = 2;  // two cells a row
  if (ChooseItem(colours) != ListResult::Chosen) return {};
  return colours.Items[colours.Current];
  // [input]
}

}  // namespace reference_examples
