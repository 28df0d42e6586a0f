/*
 * Runs three text screens in the shared ProcedureWindow, each with the same course: set the title,
 * open, write, wait for a key, close. Because they share that record, one must close before
 * another opens. The first procedure only reads the shell's variables, while the second also
 * changes ProcInt through the line editor and the value parser.
 */
#include "shell/demo_procedures.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/console.h"
#include "shell/app_variables.h"
#include "shell/menu_definitions.h"
#include "shell/scientific_real.h"
#include "toolkit/help/error_box.h"
#include "toolkit/input/line_editor.h"
#include "toolkit/input/real_format.h"
#include "toolkit/input/value_parsing.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/key_waits.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/text_color.h"

namespace velkarn::shell {
namespace {

using platform::WriteLine;
using platform::WriteText;
using toolkit::CurrentColor;

// The value of blink is added to the foreground number: 0 leaves it steady, 128 sets the blink bit
// of a text colour.
void UseInputColors(std::uint8_t blink = 0) {
  toolkit::SetForeground(static_cast<std::uint8_t>(toolkit::InputForeColor + blink));
  toolkit::SetBackground(toolkit::InputBackColor);
}

// Text in the input colours, then the line end, and back to `color`.
void WriteInputLine(std::string_view text, std::uint8_t color) {
  UseInputColors();
  WriteLine(text);
  CurrentColor = color;
}

}  // namespace

void ShowWelcome() {
  // Taken before the window opens, so this is the caller's colour and not the window's.
  const std::uint8_t color = CurrentColor;
  const toolkit::String<60> title = ProcedureWindow->Title;
  ProcedureWindow->Title = "Welcome!";
  toolkit::OpenWindow(*ProcedureWindow);
  WriteLine();
  WriteLine("                            Kestrova Computing      ");
  WriteLine();
  WriteLine("                                 presents  ");
  WriteLine();
  WriteLine("                        The Corvalin");
  WriteLine("                                Version 1.00");
  WriteLine();
  WriteLine("  See readme.doc for general information");
  WriteLine("  See dresolt.doc for programming information");
  WriteLine();
  WriteLine("  Hit <enter> to use demo Shell");
  toolkit::WaitForEnter();
  toolkit::CloseWindow(*ProcedureWindow);
  ProcedureWindow->Title = title;
  CurrentColor = color;
}

void UserProcedure1() {
  ProcedureWindow->Title = "User Procedure #1...";
  toolkit::OpenWindow(*ProcedureWindow);
  // Taken after the window opens, so this is the interior colour that each WriteInputLine returns
  // to.
  const std::uint8_t c = CurrentColor;
  WriteLine("By the way, there is an \"Auto Mode\" variable in the data");
  WriteLine("entry menu which determines if \"confirm\" pops up");
  WriteLine("To Toggle: Go to Data-Entry Menu, select Auto and hit <Enter>");
  WriteLine();
  WriteLine("Your programs can use the global variables set in other menus...");
  WriteLine();
  WriteText("    The current file selected = ");
  WriteInputLine(
      SelectedFile.empty() ? std::string_view("No File Currently Selected") : SelectedFile.view(),
      c);
  WriteText("                   RealVar #1 = ");
  WriteInputLine(ScientificRealText(RealVar1, 17), c);
  // The same number a second time, now in a field of 10 with two decimals, to set beside the
  // scientific form above.
  WriteText("and when formatted for output = ");
  WriteInputLine(toolkit::RealToText(RealVar1, 10, 2), c);
  WriteLine();
  WriteLine("Change Values in Data Entry, and come Back, Please!");
  UseInputColors(128);
  WriteLine();
  WriteText("Hit <Esc> to Continue");
  CurrentColor = c;
  toolkit::WaitForEsc();
  toolkit::CloseWindow(*ProcedureWindow);
}

void UserProcedure2() {
  ProcedureWindow->Title = "User Procedure #2...";
  toolkit::OpenWindow(*ProcedureWindow);
  WriteLine("Your Programs can also enter vars from here");
  WriteLine();
  WriteText("My procedure integer WAS = ");
  WriteLine(std::to_string(ProcInt));
  WriteText("My procedure needs an integer: ");
  const std::uint8_t c = CurrentColor;
  // The editor starts from the present value, so Enter alone keeps it.
  const toolkit::String<5> initial_text = std::to_string(ProcInt);
  toolkit::String<5> typed;
  std::uint8_t code = 0;
  toolkit::ShowCursor();
  UseInputColors();
  toolkit::EditLine(initial_text, 5, typed, code);
  // An edit that was not accepted skips the parser, so ProcInt keeps its old value.
  if (code != toolkit::EditAccepted) {
    WriteLine("What?  No input?");
  } else {
    toolkit::String<80> text = typed;
    // The parser reuses code, which from here on holds its result and no longer the editor's.
    toolkit::ParseValue(text, 5, toolkit::vtInteger, code, ProcInt);
    if (code != toolkit::ParseAccepted) {
      toolkit::ErrorNumber = toolkit::InvalidInputError;
      toolkit::ShowError();
    }
  }
  // Every outcome of the edit passes here, so the cursor is hidden and the interior colour is back
  // before the closing lines.
  toolkit::HideCursor();
  CurrentColor = c;
  WriteLine();
  WriteText("My procedure integer NOW = ");
  WriteLine(std::to_string(ProcInt));
  WriteLine();
  WriteLine("Hit <Esc> to Continue");
  toolkit::WaitForEsc();
  toolkit::CloseWindow(*ProcedureWindow);
}

}  // namespace velkarn::shell
