// The contacts and their file: one contact a line, name, age and balance separated by tabs, in
// UTF-8. The names are kept as the screen shows them (code page 437).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contacts {

struct Contact {
  std::string Name;
  std::int16_t Age = 0;
  double Balance = 0;
};

struct Book {
  std::vector<Contact> Contacts;
  std::string Path;      // the file it was read from or saved to; empty for a new book
  bool Changed = false;  // changed since it was read or saved
};

// Sorts by name, as the list shows them.
void SortByName(Book& book);

// Reads `path` into `book` (sorted, Path set, Changed cleared). On failure `book` is left as it
// was and `why` says what went wrong ("line 3: the age is not a number", a system error).
bool ReadBook(const std::string& path, Book& book, std::string& why);

// Writes the book to `path` whole, or not at all: the lines go to a new file beside it, which
// then takes the old one's place. On success Path is `path` and Changed is cleared; on failure
// the old file is as it was and `why` says what went wrong.
bool WriteBook(const std::string& path, Book& book, std::string& why);

}  // namespace contacts
