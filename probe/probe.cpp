// Shows the screen layer at work: a framed window over a filled screen, and every key read
// through the toolkit's decoder shown as its command and key character. Esc closes the window
// (the screen under it comes back); a second Esc ends the program.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/memory_pool.h"
#include "platform/runtime_error.h"
#include "platform/terminal/terminal.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/toolkit_init.h"

namespace {

using namespace toolkit;

const char* CommandName(KeyCommand command) {
  switch (command) {
    case cmdNone: return "cmdNone";
    case cmdEnter: return "cmdEnter";
    case cmdLeft: return "cmdLeft";
    case cmdRight: return "cmdRight";
    case cmdUp: return "cmdUp";
    case cmdDown: return "cmdDown";
    case cmdHome: return "cmdHome";
    case cmdEnd: return "cmdEnd";
    case cmdPgUp: return "cmdPgUp";
    case cmdPgDn: return "cmdPgDn";
    case cmdEsc: return "cmdEsc";
    case cmdBackspace: return "cmdBackspace";
    case cmdF1: return "cmdF1";
    case cmdF2: return "cmdF2";
    case cmdF3: return "cmdF3";
    case cmdF4: return "cmdF4";
    case cmdF5: return "cmdF5";
    case cmdF6: return "cmdF6";
    case cmdF7: return "cmdF7";
    case cmdF8: return "cmdF8";
    case cmdF9: return "cmdF9";
    case cmdF10: return "cmdF10";
    case cmdDigit4: return "cmdDigit4";
    case cmdDigit6: return "cmdDigit6";
    case cmdCtrlRight: return "cmdCtrlRight";
    case cmdCtrlLeft: return "cmdCtrlLeft";
    case cmdPlus: return "cmdPlus";
    case cmdMinus: return "cmdMinus";
    case cmdIns: return "cmdIns";
    case cmdDel: return "cmdDel";
    case cmdChar: return "cmdChar";
  }
  return "?";
}

// Row y from column 1 in the given colours; row 25 stops short of the last cell, whose write
// would scroll the screen, and is blanked to its end instead.
void WriteRow(int y, const std::string& text, std::uint8_t fore, std::uint8_t back) {
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  SetForeground(fore);
  SetBackground(back);
  platform::MoveCursor(1, y);
  const std::size_t room = y == platform::ScreenRows ? platform::ScreenColumns - 1
                                                     : platform::ScreenColumns;
  platform::WriteText(text.substr(0, room));
  if (text.size() < room) platform::ClearToEndOfLine();
}

void DrawScreen() {
  WriteRow(1, " Probe of the screen layer", ListForeColor, ListBackColor);
  for (int y = 2; y < platform::ScreenRows; ++y) {
    WriteRow(y, std::string(platform::ScreenColumns, '\xB0'), ScreenForeColor, ScreenBackColor);
  }
}

void ShowStatus(const std::string& text) {
  WriteRow(platform::ScreenRows, " " + text, StatusForeColor, StatusBackColor);
}

PopupWindow& DefineProbeWindow() {
  PopupWindow& window = platform::NewRecord<PopupWindow>();
  window.X = 10;
  window.Y = 5;
  window.Width = 58;
  window.Height = 13;
  window.Title = "Key Probe";
  window.Buffer = NewScreenBuffer((window.Width + 2) * (window.Height + 2) * 2);
  window.FrameBack = FrameBackColor;
  window.FrameFore = FrameForeColor;
  window.TextFore = ListForeColor;
  window.TextBack = ListBackColor;
  return window;
}

std::string Describe(KeyCommand command, char key) {
  char line[64];
  const unsigned code = static_cast<unsigned char>(key);
  std::snprintf(line, sizeof line, " %-13s key character %02Xh%s", CommandName(command), code,
                ExtendedKey ? "  (extended key)" : "");
  return line;
}

// Runs the window until Esc; every other key is shown on a line of its own.
void RunProbeWindow(PopupWindow& window) {
  OpenWindow(window);
  platform::WriteLine(" Press keys: each shows as its command and key character.");
  platform::WriteLine(" Esc closes this window.");
  platform::WriteLine();
  for (;;) {
    char key = 0;
    const KeyCommand command = ReadCommand(key);
    if (command == cmdEsc) break;
    std::string line = Describe(command, key);
    if (command == cmdChar) line += std::string("  '") + key + "'";
    platform::WriteLine(line);
  }
  CloseWindow(window);
}

}  // namespace

int main() {
  std::string why;
  if (!platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "probe: %s\n", why.c_str());
    return 1;
  }
  InitToolkit();
  ClearPendingCommand();
  ChooseColorScheme();
  DefineStandardWindows();
  HideCursor();
  DrawScreen();
  PopupWindow& window = DefineProbeWindow();
  for (;;) {
    ShowStatus("Esc closes the window.  Ctrl+C ends at once.");
    RunProbeWindow(window);
    ShowStatus("Window closed, screen put back.  Esc ends the probe; any other key reopens it.");
    char key = 0;
    if (ReadCommand(key) == cmdEsc) break;
  }
  CurrentColor = 0x07;
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::ClearWindow();
  ShowCursor();
  platform::Halt(0);
}
