// Starts the terminal through the one include a program on the terminal needs, and opens a
// window; without a terminal it stops with a one-line reason.
#include <cstdio>
#include <string>

#include <velkarn/toolkit/toolkit.h>

int main() {
  using namespace velkarn;
  std::string why;
  if (!platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "no_standard_consumer: %s\n", why.c_str());
    return 1;
  }
  toolkit::InitToolkit();
  toolkit::DefineStandardWindows();
  toolkit::OpenWindow(*toolkit::ErrorWindow);
  platform::WriteText("text");
  toolkit::CloseWindow(*toolkit::ErrorWindow);
  platform::Halt(0);
}
