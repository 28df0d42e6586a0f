// Windows, pull-downs and pick lists opened without a buffer take one of the size they need and
// keep it; a buffer the program gave is used as it is.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/core/memory_pool.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/screen_buffer.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::ScreenBuffer;

// Each record below: made without a buffer, opened and closed, grown and shrunk, and the bytes
// its frame's cells fill.
struct WindowRecord {
  toolkit::PopupWindow record{};
  WindowRecord() {
    record.X = 10;
    record.Y = 5;
    record.Width = 20;
    record.Height = 4;
    record.Title = "Note";
    toolkit::ApplyColorScheme(record);
  }
  void Open() { toolkit::OpenWindow(record); }
  void Close() { toolkit::CloseWindow(record); }
  void Grow() {
    record.Width = 40;
    record.Height = 9;
  }
  void Shrink() { record.Width = 8; }
  std::size_t Bytes() const { return 2u * (record.Width + 2) * (record.Height + 2); }
};

struct PullDownRecord {
  toolkit::PullDownMenu record;
  PullDownRecord() {
    record.Items[0] = "One";
    record.Items[1] = "Two";
    record.Items[2] = "Three";
    record.Count = 3;
    record.HotKeys = "OTH";
    record.Current = 1;
    record.X = 10;
    record.Y = 5;
    record.Width = 12;
    record.ItemWidth = 12;
    toolkit::ApplyColorScheme(record);
  }
  void Open() { toolkit::OpenPullDown(record); }
  void Close() { toolkit::ClosePullDown(record); }
  void Grow() {
    record.Count = 9;
    record.Width = 30;
  }
  void Shrink() { record.Count = 1; }
  std::size_t Bytes() const { return 2u * (record.Width + 2) * (record.Count + 2); }
};

struct PickListRecord {
  toolkit::PickList record{};
  PickListRecord() {
    for (int k = 0; k < 12; ++k) record.Items[k] = "Name " + std::to_string(k + 1);
    record.Count = 5;
    record.Columns = 2;
    record.Current = 1;
    record.X = 10;
    record.Y = 5;
    toolkit::ApplyColorScheme(record);
  }
  void Open() { toolkit::OpenPickList(record); }
  void Close() { toolkit::ClosePickList(record); }
  void Grow() {
    record.Count = 12;
    record.Columns = 3;
  }
  void Shrink() { record.Count = 2; }
  std::size_t Bytes() const {
    const int rows = (record.Count - 1) / record.Columns + 1;
    return 2u * (14 * record.Columns + 3) * (rows + 2);
  }
};

template <class Record>
class SelfSizingBufferTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    before_ = ScreenState::Take();
  }

  // Opens and closes the record; the screen must be as before.
  void OpenAndClose() {
    r_.Open();
    r_.Close();
    EXPECT_TRUE(SameCells(ScreenState::Take().cells, before_.cells));
  }

  ScreenBuffer& Buffer() { return r_.record.Buffer; }

  Record r_;
  ScreenState before_;
};

using Records = ::testing::Types<WindowRecord, PullDownRecord, PickListRecord>;
TYPED_TEST_SUITE(SelfSizingBufferTest, Records);

TYPED_TEST(SelfSizingBufferTest, EmptyBufferIsTakenFromThePoolAtOpen) {
  const std::size_t free = platform::PoolFreeBytes();
  this->r_.Open();
  ASSERT_NE(this->Buffer().bytes, nullptr);
  EXPECT_EQ(this->Buffer().size, this->r_.Bytes());
  EXPECT_EQ(platform::PoolFreeBytes(), free - this->r_.Bytes());
  this->r_.Close();
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, this->before_.cells));
}

TYPED_TEST(SelfSizingBufferTest, KeptBufferServesTheNextOpensAndASmallerRecord) {
  this->OpenAndClose();
  const ScreenBuffer kept = this->Buffer();
  const std::size_t free = platform::PoolFreeBytes();
  this->OpenAndClose();
  this->r_.Shrink();
  this->OpenAndClose();
  EXPECT_EQ(this->Buffer(), kept);
  EXPECT_EQ(platform::PoolFreeBytes(), free);
}

TYPED_TEST(SelfSizingBufferTest, RecordThatOutgrewItsBufferGetsALargerOne) {
  this->OpenAndClose();
  const ScreenBuffer first = this->Buffer();
  this->r_.Grow();
  ASSERT_GT(this->r_.Bytes(), first.size);
  this->OpenAndClose();
  EXPECT_NE(this->Buffer().bytes, first.bytes);
  EXPECT_EQ(this->Buffer().size, this->r_.Bytes());
}

TYPED_TEST(SelfSizingBufferTest, GivenBufferIsUsedAsItIsWhateverItsSize) {
  // Large enough: the screen comes back from it.
  const ScreenBuffer exact = toolkit::NewScreenBuffer(this->r_.Bytes());
  this->Buffer() = exact;
  std::size_t free = platform::PoolFreeBytes();
  this->OpenAndClose();
  EXPECT_EQ(this->Buffer(), exact);
  EXPECT_EQ(platform::PoolFreeBytes(), free);

  // Too small: it holds the first five cells of the frame's left column and no more, so the
  // top line's next cell stays drawn after the close, as it always has.
  const ScreenBuffer small = toolkit::NewScreenBuffer(10);
  this->Buffer() = small;
  free = platform::PoolFreeBytes();
  this->r_.Open();
  this->r_.Close();
  EXPECT_EQ(this->Buffer(), small);
  EXPECT_EQ(platform::PoolFreeBytes(), free);
  const int x = this->r_.record.X;
  const int y = this->r_.record.Y;
  EXPECT_EQ(virt::CharAt(x, y), this->before_.Char(x, y));
  EXPECT_EQ(virt::CharAt(x + 1, y), 0xC4);
}

TYPED_TEST(SelfSizingBufferTest, SuppressedWindowsTakeNoBuffer) {
  const std::size_t free = platform::PoolFreeBytes();
  toolkit::SuppressWindows = true;
  this->r_.Open();
  this->r_.Close();
  EXPECT_EQ(this->Buffer().bytes, nullptr);
  EXPECT_EQ(platform::PoolFreeBytes(), free);
}

}  // namespace
}  // namespace velkarn::toolkit_test
