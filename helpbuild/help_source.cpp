/*
 * Parses a help source in one pass over its lines. Run cuts the text into lines, Line sorts each
 * into comment, topic line, page break or text, and Topic checks and opens a new topic. Text lines
 * are converted to code page 437 and collected into pages under the current topic. The first error
 * stops the pass and is returned with the topics gathered so far.
 */
#include "helpbuild/help_source.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "toolkit/help/help_record.h"

namespace velkarn::helpbuild {
namespace {

bool IsNameCharacter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

// Topic names become C++ constants in the generated header, hence the identifier rule.
bool IsName(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char ch : name)
    if (!IsNameCharacter(ch)) return false;
  return true;
}

// The words of a line split at spaces and tabs.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // Blanks at the end of the line leave an empty word here, which is dropped.
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// The line in code page 437, or the reason it cannot be one.
std::optional<std::string> ToCp437(std::string_view line, std::string& why) {
  std::string out;
  // Counts characters, not bytes, so the column in a message stays right after multi-byte
  // characters.
  std::size_t column = 1;
  while (!line.empty()) {
    const platform::Utf8Decoded decoded = platform::DecodeUtf8(line);
    if (decoded.status != platform::Utf8Status::Character) {
      why = "column " + std::to_string(column) + ": not UTF-8 text";
      return std::nullopt;
    }
    const char32_t ch = decoded.character;
    // Control characters and DEL are refused without asking for a mapping.
    const auto code = ch < 0x20 || ch == 0x7F ? std::nullopt : platform::UnicodeToCp437(ch);
    if (!code) {
      std::string shown;
      // The character itself is quoted only when it is no control character; those appear by code
      // alone, such as U+0009 for a tab.
      if (ch >= 0x20 && ch != 0x7F)
        shown = " '" + std::string(line.substr(0, decoded.length)) + "'";
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(ch));
      why = "column " + std::to_string(column) + ": character " + hex + shown +
            " is not in code page 437";
      return std::nullopt;
    }
    out += static_cast<char>(*code);
    line.remove_prefix(decoded.length);
    ++column;
  }
  return out;
}

class Parser {
 public:
  // A line break at the very end starts no further line: "a\n" is one line. The last topic has no
  // following topic line to close it, so it is closed here. The result is moved out, so a Parser
  // serves for one run.
  HelpSource Run(std::string_view text) {
    int number = 0;
    while (!text.empty() && !source_.Error) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Line(++number, line);
    }
    if (!source_.Error) CloseTopic();
    return std::move(source_);
  }

 private:
  void Fail(int line, std::string what) { source_.Error = HelpSourceError{line, std::move(what)}; }

  void Line(int number, std::string_view line) {
    // Tested first, so a comment inside a page neither ends it nor counts as one of its lines.
    if (line.starts_with('#')) return;
    // A bare "=" is sent on to be reported as a malformed topic line, while "=x" is ordinary text.
    if (line.starts_with("= ") || line == "=") return Topic(number, line.substr(1));
    if (topic_ == nullptr) {
      if (!line.empty()) Fail(number, "text before the first topic (\"= NUMBER NAME\")");
      return;
    }
    if (line == "---") {
      // The next page is opened only by a text line, so repeated breaks make no empty pages.
      if (page_open_) page_open_ = false;
      return;
    }
    std::string why;
    auto cp437 = ToCp437(line, why);
    if (!cp437) return Fail(number, why);
    // Measured after conversion, where each character is one byte; 70 accented letters fit
    // although their UTF-8 form is longer.
    if (cp437->size() > toolkit::HelpLineCapacity) {
      return Fail(number, "line of " + std::to_string(cp437->size()) + " characters, longer than " +
                              std::to_string(toolkit::HelpLineCapacity));
    }
    // Opening a page only when a line needs it gives the page that line's number and leaves no
    // empty page after a full one.
    if (!page_open_) {
      topic_->Pages.push_back(HelpPage{number, {}});
      page_open_ = true;
    }
    topic_->Pages.back().Lines.push_back(std::move(*cp437));
    // A fifth line of text finds the page closed and starts the next one.
    if (topic_->Pages.back().Lines.size() == toolkit::HelpLinesPerRecord) page_open_ = false;
  }

  void Topic(int number, std::string_view rest) {
    const auto words = Words(rest);
    if (words.size() != 2) return Fail(number, "a topic line is \"= NUMBER NAME\"");
    int help_number = 0;
    const auto [end, error] =
        std::from_chars(words[0].data(), words[0].data() + words[0].size(), help_number);
    // Parsing must use up the whole word, so "12a" is refused, as is a number too large for int.
    // The upper bound also keeps the later cast to 16 bits exact.
    if (error != std::errc() || end != words[0].data() + words[0].size() || help_number < 1 ||
        help_number > HighestHelpNumber) {
      return Fail(number, "help number \"" + std::string(words[0]) + "\" is not one of 1 to " +
                              std::to_string(HighestHelpNumber));
    }
    if (!IsName(words[1])) {
      return Fail(number, "topic name \"" + std::string(words[1]) +
                              "\" is not letters, digits and '_' starting with no digit");
    }
    if (const auto it = numbers_.find(help_number); it != numbers_.end()) {
      return Fail(number, "help number " + std::to_string(help_number) +
                              " is used twice (first on line " + std::to_string(it->second) + ")");
    }
    const std::string name(words[1]);
    if (const auto it = names_.find(name); it != names_.end()) {
      return Fail(number, "topic name " + name + " is used twice (first on line " +
                              std::to_string(it->second) + ")");
    }
    // Must come before the push_back below, which may move the topics and leave topic_ dangling.
    CloseTopic();
    numbers_[help_number] = number;
    names_[name] = number;
    source_.Topics.push_back(HelpTopic{static_cast<std::int16_t>(help_number), name, number, {}});
    topic_ = &source_.Topics.back();
    page_open_ = false;
  }

  // Gives a topic without text one empty page, placed at its topic line, so that each finished
  // topic has a first page.
  void CloseTopic() {
    if (topic_ != nullptr && topic_->Pages.empty())
      topic_->Pages.push_back(HelpPage{topic_->Line, {}});
  }

  HelpSource source_;
  HelpTopic* topic_ = nullptr;  // into source_.Topics, renewed on each push_back
  // Whether the next text line joins the topic's last page or starts a new one.
  bool page_open_ = false;
  std::map<int, int> numbers_;        // help number -> line
  std::map<std::string, int> names_;  // name -> line
};

}  // namespace

HelpSource ParseHelpSource(std::string_view text) { return Parser().Run(text); }

}  // namespace velkarn::helpbuild
