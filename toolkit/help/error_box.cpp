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

namespace {

// Beeps, opens ErrorWindow, has `write_lines` fill it, adds the footer, waits for Esc and closes
// the box, CurrentColor back as it was.
template <typename WriteLines>
void ShowErrorBox(WriteLines write_lines) {
  const std::uint8_t saved_color = CurrentColor;
  BadBeep();
  OpenWindow(*ErrorWindow);
  write_lines();
  platform::WriteLine("Hit <Esc> to continue...");
  WaitForEsc();
  CloseWindow(*ErrorWindow);
  CurrentColor = saved_color;
}

}  // namespace

void ShowError() {
  ShowErrorBox([] {
    platform::WriteText("Error # ");
    platform::WriteLine(std::to_string(ErrorNumber));
    platform::WriteLine(ErrorMessages.Text(ErrorNumber));
  });
  ErrorNumber = 0;
}

void ShowError(std::string_view text) {
  ShowErrorBox([text] {
    const std::size_t width = static_cast<std::size_t>(ErrorWindow->Width);
    const std::string_view shown = text.substr(0, width);
    // A full row already moves the cursor to the next one.
    platform::WriteText(shown);
    if (shown.size() < width) platform::WriteLine();
  });
}

}  // namespace velkarn::toolkit
