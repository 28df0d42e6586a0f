/*
 * Decides whether a file name fits a wildcard mask. MatchesMask settles "." and ".." by itself;
 * for other names it splits name and mask at their last dot and matches the two parts separately,
 * without regard to case. The templates run on bytes when both strings are ASCII and on decoded
 * characters otherwise.
 */
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "platform/text/letter_case.h"

namespace velkarn::platform {
namespace {

template <class Char>
using Text = std::basic_string_view<Char>;

char Small(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }
char32_t Small(char32_t ch) { return SmallLetterOf(ch); }

// Name and extension: the text before and after the last ".".
template <class Char>
std::pair<Text<Char>, Text<Char>> SplitExtension(Text<Char> name) {
  std::size_t dot = name.rfind(Char('.'));
  if (dot == Text<Char>::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

template <class Char>
bool OnlyWildcards(Text<Char> pattern) {
  for (Char ch : pattern) {
    if (ch != Char('*') && ch != Char('?')) return false;
  }
  return true;
}

// "*" matches any run, "?" one character; once the text is used up, the wildcards left over
// match nothing, so trailing "?" also match fewer characters.
template <class Char>
bool MatchesPart(Text<Char> text, Text<Char> pattern) {
  std::size_t t = 0, p = 0;
  std::size_t star = Text<Char>::npos, resume = 0;
  // On a mismatch the latest "*" takes one more character and matching resumes behind it. With
  // "abab" and "*ab", the pattern is used up at t = 2, so t goes back to 1, fails there, and
  // succeeds from 2. Earlier stars need no second try.
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == Char('*')) {
      star = p++;
      resume = t;
    } else if (p < pattern.size() &&
               (pattern[p] == Char('?') || Small(pattern[p]) == Small(text[t]))) {
      ++p;
      ++t;
    } else if (star != Text<Char>::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  return OnlyWildcards(pattern.substr(p));
}

template <class Char>
bool MatchesNameAndExtension(Text<Char> name, Text<Char> mask) {
  // A name without a dot has an empty extension, so "*.*" matches "README", while "*" has an empty
  // extension itself and rejects "a.txt".
  auto [base, extension] = SplitExtension(name);
  auto [mask_base, mask_extension] = SplitExtension(mask);
  return MatchesPart(base, mask_base) && MatchesPart(extension, mask_extension);
}

bool IsAscii(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (name == "." || name == "..") {
    return mask == "*" || mask == "*.*" || mask == name;
  }
  // ASCII bytes are the same characters in either encoding, so decoding can be skipped.
  if (IsAscii(name) && IsAscii(mask)) return MatchesNameAndExtension(name, mask);
  // Beyond ASCII, "?" stands for one character, however many bytes spell it.
  const FileNameEncoding encoding = FileNameEncodingInUse();
  const std::u32string name_characters = NameCharacters(name, encoding);
  const std::u32string mask_characters = NameCharacters(mask, encoding);
  return MatchesNameAndExtension(Text<char32_t>(name_characters), Text<char32_t>(mask_characters));
}

}  // namespace velkarn::platform
