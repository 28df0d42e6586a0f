/*
 * Builds and counts runs of Bad Beeps for tests to compare.
 */
#include "tests/support/tones.h"

#include <gtest/gtest.h>

namespace velkarn::test_support {

std::vector<platform::virt::Tone> BadBeeps(std::size_t count) {
  return std::vector<platform::virt::Tone>(count, BadBeepTone);
}

std::size_t CountBadBeeps() {
  // Another tone fails the test but is still counted.
  for (const platform::virt::Tone& tone : platform::virt::Tones()) EXPECT_EQ(tone, BadBeepTone);
  return platform::virt::Tones().size();
}

}  // namespace velkarn::test_support
