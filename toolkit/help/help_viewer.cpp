#include "toolkit/help/help_viewer.h"

namespace toolkit {

std::int16_t HelpNumber = 0;

void ShowHelp() {}

}  // namespace toolkit
