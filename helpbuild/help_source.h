// A help source: UTF-8 text, line by line, read into topics of pages.
//   # ...          a comment (anywhere)
//   = N NAME       starts the topic with help number N (1 to 32767) called NAME (letters,
//                  digits and '_', not starting with a digit); numbers and names once each
//   ---            ends the page being filled early; where no page is begun it does nothing
//   anything else  a line of the topic's text: at most 70 characters, each one code page 437
//                  shows (no control characters); every four lines make a page
// Empty lines before the first topic are skipped; any other text there is an error. A topic
// with no text is one empty page. A line may end in CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkarn::helpbuild {

inline constexpr int HighestHelpNumber = 32767;

struct HelpPage {
  int FirstLine = 0;               // the source line the page begins on, for messages
  std::vector<std::string> Lines;  // up to four lines, each in code page 437
};

struct HelpTopic {
  std::int16_t Number = 0;
  std::string Name;
  int Line = 0;  // of its "= N NAME" line
  std::vector<HelpPage> Pages;
};

struct HelpSourceError {
  int Line = 0;
  std::string What;
};

struct HelpSource {
  std::vector<HelpTopic> Topics;         // in the order they appear
  std::optional<HelpSourceError> Error;  // the first error; Topics are then incomplete
};

HelpSource ParseHelpSource(std::string_view text);

}  // namespace velkarn::helpbuild
