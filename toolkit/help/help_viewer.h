// Context help: the pages of the help file chosen by HelpNumber.
#pragma once

#include <cstdint>

namespace toolkit {

// The help record that F1 shows.
extern std::int16_t HelpNumber;

// Shows the help for HelpNumber; the screen, HelpNumber and CurrentColor come back as they were.
// No pages are shown yet: it returns at once.
void ShowHelp();

}  // namespace toolkit
