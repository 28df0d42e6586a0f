// people on the terminal: main starts the terminal, RunPeople does everything else.
#include <cstdio>
#include <string>

#include "people.h"
#include <velkarn/toolkit/toolkit.h>

int main() {
  std::string why;
  if (!velkarn::platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "people: %s\n", why.c_str());
    return 1;
  }
  RunPeople();
  velkarn::platform::Halt(0);
}
