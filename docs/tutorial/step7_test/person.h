// One person of the list, as the form edits it.
#pragma once

#include <cstdint>
#include <string>

struct Person {
  std::string Name;  // as the screen shows it (code page 437)
  std::int16_t Age = 0;
  double Balance = 0;
};
