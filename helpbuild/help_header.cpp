/*
 * Builds the header text in memory, one constant per topic, relying on the parser having checked
 * that names are usable as identifiers and numbers fit 16 bits.
 */
#include "helpbuild/help_header.h"

namespace velkarn::helpbuild {

std::string HelpHeaderText(const std::vector<HelpTopic>& topics, std::string_view source_name) {
  std::string text = "// The help numbers of the topics of ";
  // A line break in the name would end the comment and spill the rest into the code. The unsigned
  // cast keeps UTF-8 bytes from 0x80 up from counting as negative and being replaced.
  for (char ch : source_name) text += static_cast<unsigned char>(ch) < 0x20 ? '?' : ch;
  text += ", written by helpbuild.\n#pragma once\n\n#include <cstdint>\n\nnamespace help {\n";
  for (const HelpTopic& topic : topics) {
    text += "inline constexpr std::int16_t " + topic.Name + " = " + std::to_string(topic.Number) +
            ";\n";
  }
  text += "}  // namespace help\n";
  return text;
}

}  // namespace velkarn::helpbuild
