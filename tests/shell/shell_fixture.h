// The demonstration program's start-up up to its menus, on the virtual back end, in either kind
// of display; and what the screen showed while the program waited for a key.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/backend.h"
#include "platform/core/console.h"
#include "platform/virtual/virtual_backend.h"
#include "platform/virtual/watching_backend.h"
#include "shell/global_defaults.h"
#include "shell/menu_definitions.h"
#include "shell/value_lists.h"
#include "tests/shell/program_start.h"
#include "tests/support/attributes.h"
#include "tests/support/keys.h"
#include "tests/support/screen_painters.h"
#include "tests/support/snapshot.h"
#include "tests/support/tones.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/reset_toolkit_globals.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/toolkit_init.h"

namespace velkarn::shell_test {

namespace virt = platform::virt;

inline constexpr std::uint8_t ColourDisplay = 3;
inline constexpr std::uint8_t MonochromeDisplay = 7;

// The shared helpers as the program's tests name them.
using test_support::Attribute;
using test_support::BadBeeps;
using test_support::BadBeepTone;
using test_support::GoodBeepTone;
using test_support::PaintDistinctScreen;
using test_support::PushKeyScript;
using test_support::SameScreen;
using test_support::Snapshot;

// Passes everything on to the installed back end and takes a snapshot at every key read, so a
// test sees what the program showed while it waited.
class KeyReadRecorder : public platform::virt::WatchingBackend {
 public:
  std::vector<Snapshot> at_key;

 private:
  void BeforeKeyRead() override { at_key.push_back(Snapshot::Take()); }
};

// Runs every test of a suite once on a colour and once on a monochrome display.
class ShellTest : public ::testing::TestWithParam<std::uint8_t> {
 protected:
  void SetUp() override { StartProgram(GetParam()); }
};

inline std::string DisplayName(const ::testing::TestParamInfo<std::uint8_t>& info) {
  return info.param == MonochromeDisplay ? "Monochrome" : "Colour";
}

#define SHELL_TEST_ON_BOTH_DISPLAYS(Suite)                                         \
  INSTANTIATE_TEST_SUITE_P(                                                        \
      Displays, Suite,                                                             \
      ::testing::Values(shell_test::ColourDisplay, shell_test::MonochromeDisplay), \
      shell_test::DisplayName)

}  // namespace velkarn::shell_test
