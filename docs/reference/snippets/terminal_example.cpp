#include <cstdio>
#include <string>

#include "docs/reference/snippets/examples.h"
#include <velkarn/toolkit/toolkit.h>

namespace reference_examples {

using namespace velkarn;

int TerminalMain() {
  // [terminal]
  std::string why;
  if (!platform::terminal::StartTerminal(why)) {  // not a terminal, or smaller than 80 x 25, ...
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  ShowNote();
  platform::Halt(0);  // gives the terminal back and ends with status 0
  // [terminal]
}

}  // namespace reference_examples
