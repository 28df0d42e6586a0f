/*
 * Copies the scheme's six current colours into the record, so a later scheme change needs another
 * call.
 */
#include "toolkit/input/pick_list.h"
#include "toolkit/screen/color_scheme.h"

namespace velkarn::toolkit {

void ApplyColorScheme(PickList& list) {
  list.FrameBack = FrameBackColor;
  list.FrameFore = FrameForeColor;
  list.HighFore = HighForeColor;
  list.HighBack = HighBackColor;
  list.ItemBack = ListBackColor;
  list.ItemFore = ListForeColor;
}

}  // namespace velkarn::toolkit
