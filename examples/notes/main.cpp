// notes on the terminal: everything but the terminal's start is RunNotes, which the tests run
// on the virtual back end.
#include <cstdio>
#include <string>

#include "notes.h"
#include <velkarn/toolkit/toolkit.h>

int main() {
  std::string why;
  if (!velkarn::platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "notes: %s\n", why.c_str());
    return 1;
  }
  RunNotes();
  velkarn::platform::Halt(0);
}
