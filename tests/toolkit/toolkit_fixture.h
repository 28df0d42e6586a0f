// A fresh start for every test: the virtual back end, the toolkit's globals, InitToolkit and the
// colour scheme of the chosen display; and the helpers the tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/console.h"
#include "platform/virtual/virtual_backend.h"
#include "tests/support/attributes.h"
#include "tests/support/case_names.h"
#include "tests/support/fresh_start.h"
#include "tests/support/keys.h"
#include "tests/support/screen_painters.h"
#include "tests/support/snapshot.h"
#include "tests/support/tones.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/toolkit_init.h"

namespace velkarn::toolkit_test {

namespace virt = platform::virt;

// The shared helpers as the toolkit's tests name them.
using ScreenState = test_support::Snapshot;
using test_support::Attribute;
using test_support::BadBeeps;
using test_support::BadBeepTone;
using test_support::CaseName;
using test_support::CountBadBeeps;
using test_support::GoodBeepTone;
using test_support::NameOfKey;
using test_support::PaintDistinctScreen;
using test_support::PushKeys;
using test_support::PushKeyScript;
using test_support::SameCells;
using test_support::SameScreen;

class ToolkitTest : public ::testing::Test {
 protected:
  void StartUp(std::uint8_t video_mode) { test_support::FreshStart(video_mode); }
  void SetUp() override { StartUp(3); }
};

}  // namespace velkarn::toolkit_test
