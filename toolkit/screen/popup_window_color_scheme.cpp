/*
 * Copies the colours as they are at the call, so a window takes on a later scheme only through
 * another call.
 */
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/popup_window.h"

namespace velkarn::toolkit {

void ApplyColorScheme(PopupWindow& window) {
  window.FrameBack = FrameBackColor;
  window.FrameFore = FrameForeColor;
  window.TextFore = ListForeColor;
  window.TextBack = ListBackColor;
  window.ExtraFore = InputForeColor;
  window.ExtraBack = InputBackColor;
}

}  // namespace velkarn::toolkit
