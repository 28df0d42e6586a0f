/// \file
/// Context help: the pages of the help file chosen by HelpNumber.
/// \ingroup help
#pragma once

#include <cstddef>
#include <cstdint>

#include "velkarn/toolkit/help/help_record.h"
#include "velkarn/toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {
/// \addtogroup help
/// @{

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct HelpViewerState {
  std::int16_t HelpNumber = 0;    ///< what HelpNumber refers to
  HelpRecord HelpPage{};          ///< what HelpPage refers to
  bool HelpWindowInUse = false;   ///< what HelpWindowInUse refers to
  ScreenBuffer NestedHelpBuffer;  ///< what NestedHelpBuffer refers to
  /// Equal when every field is equal.
  friend bool operator==(const HelpViewerState&, const HelpViewerState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern HelpViewerState& help_viewer_state;

/// The help record that F1 shows.
extern std::int16_t& HelpNumber;
/// The page read last. Its texts are always whole: a length byte above 70 in the file is read
/// as 70.
extern HelpRecord& HelpPage;

/// Pages that B can walk back through. Once the history is full, N drops its second-oldest page,
/// so B still leads back to the page the help started on.
inline constexpr std::size_t HelpHistoryDepth = 4;

/// True while HelpWindow is open (the help-file prompt sets it too). A help window opened then
/// is a copy of HelpWindow saving into NestedHelpBuffer, so that the window already open keeps
/// its own saved screen, output window and cursor.
extern bool& HelpWindowInUse;
/// Taken from the memory pool the first time it is needed; never given back.
extern ScreenBuffer& NestedHelpBuffer;

/// Shows the pages of HelpNumber's topic in HelpWindow, N and B paging along the links, until
/// Esc. Without a help file it shows a notice; with a help number outside the file it sets
/// ErrorNumber to 4 and shows nothing. The screen, HelpNumber and CurrentColor come back as they
/// were. A record that cannot be read whole ends the program with run-time error 100.
void ShowHelp();

/// @}

}  // namespace velkarn::toolkit
