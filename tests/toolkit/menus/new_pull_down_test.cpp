/*
 * Builds pull-down records from item lists and compares count, stored texts, width, hot keys and
 * colours with a table of expected results. The first test only builds; the second takes one
 * record through opening, two choices and closing on a painted screen. NewPullDown hands back a
 * reference to a record taken from the memory pool, so the tests bind references and do not copy.
 * The saved screen from before the opening is what the close is measured against.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/memory_pool.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::NewPullDown;
using toolkit::PullDownMenu;

// One list of items with the record it should give. Marks stay in the stored text but do not count
// towards the width.
struct NewPullDownCase {
  std::string_view name;
  std::initializer_list<std::string_view> items;
  std::string_view title;
  std::vector<std::string_view> stored;  // Items[0 .. Count - 1]
  std::uint8_t width;                    // Width and ItemWidth
  std::string_view hot_keys;
};
std::ostream& operator<<(std::ostream& out, const NewPullDownCase& c) { return out << c.name; }

using namespace std::string_view_literals;

// The width is the longest shown text plus 1, or the title plus 2 if that is more: "Save As..."
// shows 10 characters and gives 11, while the title of 19 gives 21. "Fish && Chips" shows one
// ampersand, so 12 characters give 13. An item without a hot key holds its place with a zero
// character, which is why that text needs the sv suffix.
const NewPullDownCase Cases[] = {
    {"MarkedItems",
     {"&New", "&Open...", "&Save", "Save &As..."},
     "",
     {"&New", "&Open...", "&Save", "Save &As..."},
     11,
     "NOSA"},
    {"ItemsWithoutMarksTakeTheirFirstCharacter",
     {"Copies", "  indented", "1st", "Fish && Chips"},
     "",
     {"Copies", "  indented", "1st", "Fish && Chips"},
     13,
     "CI1F"},
    {"ItemOfBlanksHasNoHotKey", {"", "   ", "Two"}, "", {"", "   ", "Two"}, 4, "\0\0T"sv},
    {"TitleWidensTheMenu", {"&Yes", "&No"}, "Delete the contact?", {"&Yes", "&No"}, 21, "YN"},
    {"LongItemIsCutToFifteenCharacters",
     {"A very long item text", "&Short"},
     "",
     {"A very long ite", "&Short"},
     16,
     "AS"},
    {"TwelveItemsKeepEleven",
     {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
     "",
     {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
     2,
     "ABCDEFGHIJK"},
};

class NewPullDownTest : public ToolkitTest,
                        public ::testing::WithParamInterface<NewPullDownCase> {};

TEST_P(NewPullDownTest, BuildsTheRecordFromItsItems) {
  const NewPullDownCase& c = GetParam();
  const std::size_t free = platform::PoolFreeBytes();
  // Taken after the free bytes were read, so the drop must cover at least one whole record.
  const PullDownMenu& menu = NewPullDown(7, 3, c.items, c.title);
  EXPECT_LE(platform::PoolFreeBytes() + sizeof(PullDownMenu), free) << "the record is the pool's";

  ASSERT_EQ(menu.Count, c.stored.size());
  for (std::size_t i = 0; i < c.stored.size(); ++i) EXPECT_EQ(menu.Items[i], c.stored[i]) << i;
  EXPECT_EQ(menu.Width, c.width);
  EXPECT_EQ(menu.ItemWidth, c.width);
  EXPECT_EQ(std::string_view(menu.HotKeys), c.hot_keys);
  EXPECT_EQ(menu.Title, c.title);
  EXPECT_EQ(menu.X, 7);
  EXPECT_EQ(menu.Y, 3);
  EXPECT_EQ(menu.Current, 1);
  EXPECT_EQ(menu.Mask, toolkit::SelectionMask{});
  EXPECT_FALSE(menu.LeftRightAllowed);
  EXPECT_EQ(menu.Buffer.bytes, nullptr);
  EXPECT_EQ(menu.ValueList, nullptr);

  // The expected colours come from the scheme itself, so a change of scheme does not break this
  // test.
  PullDownMenu scheme;
  toolkit::ApplyColorScheme(scheme);
  EXPECT_EQ(menu.FrameFore, scheme.FrameFore);
  EXPECT_EQ(menu.FrameBack, scheme.FrameBack);
  EXPECT_EQ(menu.ItemFore, scheme.ItemFore);
  EXPECT_EQ(menu.ItemBack, scheme.ItemBack);
  EXPECT_EQ(menu.MaskedFore, scheme.MaskedFore);
  EXPECT_EQ(menu.HighFore, scheme.HighFore);
  EXPECT_EQ(menu.HighBack, scheme.HighBack);
  EXPECT_EQ(menu.WindowBack, scheme.WindowBack);
  EXPECT_EQ(menu.ValueFore, scheme.ValueFore);
}

INSTANTIATE_TEST_SUITE_P(Items, NewPullDownTest, ::testing::ValuesIn(Cases),
                         CaseName<NewPullDownCase>);

class NewPullDownRunTest : public ToolkitTest {};

TEST_F(NewPullDownRunTest, OpensRunsByItsMarksAndClosesWithoutATrace) {
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  PullDownMenu& menu = NewPullDown(2, 2, {"&New", "&Open...", "&Save", "Save &As..."});
  EXPECT_NE(&menu, &NewPullDown(2, 2, {"&New"})) << "every call its own record";
  toolkit::OpenPullDown(menu);
  // Frame columns 2..14, rows 2..7; items right-aligned in columns 3..13.
  EXPECT_EQ(virt::RowBytes(6).substr(1, 13), "\xB3 Save As...\xB3");
  EXPECT_EQ(virt::RowBytes(3).substr(1, 13), "\xB3        New\xB3");
  // "Save As..." fills columns 4..13, so its marked "A" stands in column 9 and the unmarked "S" in
  // column 4.
  EXPECT_EQ(virt::AttrAt(9, 6), Attribute(toolkit::HotKeyColor, menu.ItemBack));
  EXPECT_EQ(virt::AttrAt(4, 6), Attribute(menu.ItemFore, menu.ItemBack));
  PushKeys({"a"});
  EXPECT_EQ(toolkit::RunPullDown(menu), 4);
  // Both save items start with "S", but the hot keys are "NOSA": "s" finds item 3 and "a" item 4.
  PushKeys({"s"});
  EXPECT_EQ(toolkit::RunPullDown(menu), 3);
  toolkit::ClosePullDown(menu);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
  // The record was built without a buffer. Now it has one for the whole frame at two bytes a cell:
  // 2 * 13 * 6 = 156.
  EXPECT_EQ(menu.Buffer.size, 2u * (11 + 2) * (4 + 2));
  EXPECT_TRUE(virt::Tones().empty());
}

}  // namespace
}  // namespace velkarn::toolkit_test
