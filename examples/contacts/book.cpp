/*
 * Loads and stores a book of contacts as tab-separated text. Reading builds a fresh book line by
 * line and moves it over the caller's at the end; writing formats the contacts in memory, puts
 * them in a file beside the target and renames that over it.
 */
#include "book.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <velkarn/platform/text/screen_text.h>

namespace contacts {
namespace {

// The fields of one line, split at its tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // Empty fields are kept, so the caller's count is exact: "Anna\t\t5" gives three fields, the
    // middle one empty.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The number must take up the whole text: "34x" stops early and fails, as do an empty text and an
// age too large for its type, such as 40000.
template <class Number>
bool ReadNumber(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

bool ReadLine(std::string_view line, Contact& contact, std::string& why) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() != 3) {
    why = "a contact has three fields separated by tabs";
    return false;
  }
  contact.Name = velkarn::platform::ScreenTextOfUtf8(fields[0]);
  if (!ReadNumber(fields[1], contact.Age)) {
    why = "the age is not a number";
    return false;
  }
  if (!ReadNumber(fields[2], contact.Balance)) {
    why = "the balance is not a number";
    return false;
  }
  return true;
}

std::string SystemError(const std::string& doing, int error) {
  return doing + ": " + std::strerror(error);
}

}  // namespace

void SortByName(Book& book) {
  // Contacts with equal names keep their order; names compare by character code, so "Zoe" comes
  // before "anna".
  std::stable_sort(book.Contacts.begin(), book.Contacts.end(),
                   [](const Contact& a, const Contact& b) { return a.Name < b.Name; });
}

bool ReadBook(const std::string& path, Book& book, std::string& why) {
  std::ifstream file(path);
  if (!file) {
    why = SystemError("cannot open " + path, errno);
    return false;
  }
  Book read;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    // getline leaves the '\r' of a CRLF line ending, and ReadNumber would refuse a balance that
    // ends in it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Contact contact;
    if (!ReadLine(line, contact, why)) {
      why = path + " line " + std::to_string(number) + ": " + why;
      return false;
    }
    read.Contacts.push_back(contact);
  }
  // The loop ends at a read error as it does at the end of the file; bad() tells the two apart.
  if (file.bad()) {
    why = SystemError("cannot read " + path, errno);
    return false;
  }
  read.Path = path;
  SortByName(read);
  // Changed is false in a fresh Book, so the move clears the caller's flag too.
  book = std::move(read);
  return true;
}

bool WriteBook(const std::string& path, Book& book, std::string& why) {
  std::ostringstream lines;
  for (const Contact& contact : book.Contacts) {
    char balance[32];
    std::snprintf(balance, sizeof balance, "%.2f", contact.Balance);
    lines << velkarn::platform::Utf8OfScreenText(contact.Name) << '\t' << contact.Age << '\t'
          << balance << '\n';
  }
  const std::string temporary = path + ".new";
  {
    // The stream lives in this block, so the file is closed before the rename.
    std::ofstream file(temporary, std::ios::trunc);
    if (!file || !(file << lines.str()) || !file.flush()) {
      why = SystemError("cannot write " + temporary, errno);
      file.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    why = SystemError("cannot replace " + path, errno);
    std::remove(temporary.c_str());
    return false;
  }
  book.Path = path;
  book.Changed = false;
  return true;
}

}  // namespace contacts
