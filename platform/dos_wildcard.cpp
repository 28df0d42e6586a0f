#include <string_view>
#include <utility>

#include "platform/file_system_access.h"
#include "platform/files.h"

namespace platform {
namespace {

using files_detail::LowerAscii;

// Name and extension: the text before and after the last ".".
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool OnlyWildcards(std::string_view pattern) {
  return pattern.find_first_not_of("*?") == std::string_view::npos;
}

// "*" matches any run, "?" one character; once the text is used up, the wildcards left over
// match nothing, so trailing "?" also match fewer characters.
bool MatchesPart(std::string_view text, std::string_view pattern) {
  std::size_t t = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  return OnlyWildcards(pattern.substr(p));
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (name == "." || name == "..") {
    return mask == "*" || mask == "*.*" || mask == name;
  }
  auto [base, extension] = SplitExtension(name);
  auto [mask_base, mask_extension] = SplitExtension(mask);
  return MatchesPart(base, mask_base) && MatchesPart(extension, mask_extension);
}

}  // namespace platform
