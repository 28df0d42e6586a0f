// The C++ header naming the help number of each topic of a help source, so that a program
// writes `HelpNumber = help::Contacts` rather than the number itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helpbuild/help_source.h"

namespace velkarn::helpbuild {

// One `inline constexpr std::int16_t NAME = N;` per topic, in the order they appear, inside
// `namespace help`; `source_name` goes into the opening comment.
std::string HelpHeaderText(const std::vector<HelpTopic>& topics, std::string_view source_name);

}  // namespace velkarn::helpbuild
