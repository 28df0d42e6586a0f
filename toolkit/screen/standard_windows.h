// The three pop-up windows the toolkit opens itself, and their screen buffers.
#pragma once

#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/screen_buffer.h"

namespace toolkit {

// Everything this module keeps between calls; the names below refer into it, and
// ResetToolkitGlobals resets it whole.
struct StandardWindowsState {
  PopupWindow* HelpWindow = nullptr;
  PopupWindow* ErrorWindow = nullptr;
  PopupWindow* UserInputWindow = nullptr;
  ScreenBuffer MessageBuffer;
  ScreenBuffer InputBuffer;
  friend bool operator==(const StandardWindowsState&, const StandardWindowsState&) = default;
};
extern StandardWindowsState standard_windows_state;

// Help pages and the help-file prompt; columns 5-76, rows 5-12.
inline PopupWindow*& HelpWindow = standard_windows_state.HelpWindow;
// The error box; columns 5-76, rows 10-16.
inline PopupWindow*& ErrorWindow = standard_windows_state.ErrorWindow;
// Editing long values; columns 5-76, rows 13-15.
inline PopupWindow*& UserInputWindow = standard_windows_state.UserInputWindow;

// Shared by HelpWindow and ErrorWindow, which are never open at the same time.
inline ScreenBuffer& MessageBuffer = standard_windows_state.MessageBuffer;
inline ScreenBuffer& InputBuffer = standard_windows_state.InputBuffer;

inline constexpr std::size_t MessageBufferSize = 2240;
inline constexpr std::size_t InputBufferSize = 1000;

// Creates the buffers and the three windows in the memory pool. Takes colours from the colour
// scheme, so it runs after ChooseColorScheme.
void DefineStandardWindows();

}  // namespace toolkit
