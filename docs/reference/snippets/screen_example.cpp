#include "docs/reference/snippets/examples.h"
#include <velkarn/toolkit/toolkit.h>

namespace reference_examples {

using namespace velkarn;
using namespace velkarn::toolkit;

void ShowNote() {
  // [screen]
  InitToolkit();                            // once, first: F1 shows help wherever a key is read
  ChooseColorScheme();                      // colour or monochrome slots for the display
  DefineStandardWindows();                  // the error box, the help window, ...
  ScopedWindow note(20, 8, 40, 3, "Note");  // saves what lies under it, draws frame and title
  platform::WriteText(" Saved.  Esc closes this window.");
  WaitForEsc();
  // [screen]
}  // `note` closes here: the screen under it is back, cell for cell

}  // namespace reference_examples
