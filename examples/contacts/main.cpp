// contacts: a small contacts editor on the toolkit. `contacts [FILE]` opens FILE, or starts a
// new book to be saved there when no such file exists yet.
#include <cstdio>
#include <filesystem>
#include <string>

#include "book.h"
#include "contacts_app.h"
#include <velkarn/toolkit/toolkit.h>

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: contacts [FILE]\n");
    return 2;
  }
  contacts::Book book;
  if (argc == 2) {
    std::string why;
    std::error_code no_such_file;
    if (!std::filesystem::exists(argv[1], no_such_file)) {
      book.Path = argv[1];
    } else if (!contacts::ReadBook(argv[1], book, why)) {
      std::fprintf(stderr, "contacts: %s\n", why.c_str());
      return 1;
    }
  }
  std::string why;
  if (!velkarn::platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "contacts: %s\n", why.c_str());
    return 1;
  }
  contacts::RunContacts(book);
  velkarn::platform::ClearWindow();
  velkarn::platform::Halt(0);
}
