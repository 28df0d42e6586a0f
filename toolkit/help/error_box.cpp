#include "toolkit/help/error_box.h"

#include <string>

#include "platform/core/console.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/key_waits.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"

namespace velkarn::toolkit {

void FillErrorMessages() {
  ErrorMessages.Clear();
  ErrorMessages[InvalidInputError] = "Invalid Input, Ignored";
  ErrorMessages[PathNotFoundError] = "Path not Found, Ignored";
  ErrorMessages[FileNotFoundError] = "File not found";
}

void ShowError() {
  const std::uint8_t saved_color = CurrentColor;
  BadBeep();
  OpenWindow(*ErrorWindow);
  platform::WriteText("Error # ");
  platform::WriteLine(std::to_string(ErrorNumber));
  platform::WriteLine(ErrorMessages.Text(ErrorNumber));
  platform::WriteLine("Hit <Esc> to continue...");
  WaitForEsc();
  CloseWindow(*ErrorWindow);
  ErrorNumber = 0;
  CurrentColor = saved_color;
}

}  // namespace velkarn::toolkit
