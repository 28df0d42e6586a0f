#include "toolkit/menus/hot_letter_mark.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keyboard.h"
#include "platform/core/memory_pool.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

constexpr std::size_t None = MarkedText::NoMark;

TEST(HotLetterMarkTest, MarkIsTakenOutAndNamesTheLetterAfterIt) {
  struct Case {
    std::string_view text;
    std::string_view shown;
    std::size_t hot_letter;
  };
  const Case cases[] = {
      {"Save &As...", "Save As...", 5},
      {"&File", "File", 0},
      {"Save As...", "Save As...", None},  // no mark: drawn as it stands
      {"", "", None},
      {"Fish && Chips", "Fish & Chips", None},  // "&&" is one "&"
      {"A&&B &Cut", "A&B Cut", 4},
      {"Load & Save", "Load & Save", None},  // "&" before a blank is no mark
      {"End&", "End&", None},                // nor is one at the end
      {"&One &Two", "One &Two", 0},          // only the first mark counts
      {"&&&x", "&x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const MarkedText marked = ReadHotLetterMark(c.text);
    EXPECT_EQ(marked.Shown.view(), c.shown);
    EXPECT_EQ(marked.HotLetter, c.hot_letter);
  }
}

// A pull-down at columns 10..27 with items right-aligned in 12 columns, and the menu bar of
// the same items on row 1.
class HotLetterMarkDrawTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
  }

  struct Item {
    std::string_view text;
    char hot_key;             // its character in HotKeys
    std::string_view field;   // the item's 12 columns as drawn
    int hot_column;           // the hot letter's column in the field
    std::string_view key;     // the key that chooses it
    std::string_view no_key;  // a key that does not
  };
  static constexpr Item Items[] = {
      {"Save", 'S', "        Save", 9, "s", ""},
      // The mark, not the first "A", is the hot letter: "Save As...", not "SAve As...".
      {"Save &As...", 'A', "  Save As...", 8, "a", ""},
      // A marked letter is the item's hot key; its HotKeys character is not.
      {"E&xit", 'E', "        Exit", 10, "x", "e"},
      // A marked letter that is not the first is drawn as written: "Done", never "DOne".
      {"D&one", 'O', "        Done", 10, "o", ""},
      {"Fish && Chips", 'C', "Fish & Chips", 8, "c", ""},
  };

  PullDownMenu MakeMenu() {
    PullDownMenu menu;
    for (std::size_t i = 0; i < std::size(Items); ++i) {
      menu.Items[i] = Items[i].text;
      menu.HotKeys.push_back(Items[i].hot_key);
    }
    menu.Count = static_cast<std::uint8_t>(std::size(Items));
    menu.Current = 1;
    menu.X = 10;
    menu.Y = 4;
    menu.Width = 16;
    menu.ItemWidth = 12;
    menu.ItemFore = 7;
    menu.ItemBack = 3;
    menu.HighFore = 15;
    menu.HighBack = 2;
    menu.Buffer = NewScreenBuffer(2 * (menu.Width + 2) * (menu.Count + 2));
    return menu;
  }

  static std::string Field(const PullDownMenu& menu, int item) {
    return virt::RowBytes(menu.Y + item).substr(menu.X, menu.ItemWidth);
  }
};

TEST_F(HotLetterMarkDrawTest, PullDownDrawsTheMarkedLetterAndTakesItsKey) {
  for (std::size_t i = 0; i < std::size(Items); ++i) {
    const Item& c = Items[i];
    const std::uint8_t item = static_cast<std::uint8_t>(i + 1);
    SCOPED_TRACE(std::string(c.text));
    PullDownMenu menu = MakeMenu();
    menu.Current = item == 1 ? 2 : 1;
    OpenPullDown(menu);
    EXPECT_EQ(Field(menu, item), c.field);
    for (int column = 1; column <= menu.ItemWidth; ++column) {
      EXPECT_EQ(virt::AttrAt(menu.X + column, menu.Y + item),
                column == c.hot_column ? Attribute(HotKeyColor, menu.ItemBack)
                                       : Attribute(menu.ItemFore, menu.ItemBack))
          << column;
    }
    DrawMenuItemHighlighted(menu, item);
    EXPECT_EQ(Field(menu, item), c.field);
    DrawMenuItem(menu, item);

    if (!c.no_key.empty()) {
      const std::size_t tones = virt::Tones().size();
      PushKeys({c.no_key, "Esc"});
      EXPECT_EQ(RunPullDown(menu), 0);
      ASSERT_EQ(virt::Tones().size(), tones + 1);
      EXPECT_EQ(virt::Tones().back(), BadBeepTone);
    }
    PushKeys({c.key});
    EXPECT_EQ(RunPullDown(menu), item);
    EXPECT_EQ(Field(menu, item), c.field);
    ClosePullDown(menu);
  }
}

TEST_F(HotLetterMarkDrawTest, MenuBarDrawsTheMarkedLetterTakesItsKeyAndIsClickedByItsWidth) {
  struct Entry {
    std::string_view text;
    char hot_key;
    std::string_view shown;
    int hot_offset;  // from the entry's first column
    std::string_view key;
  };
  const Entry entries[] = {
      {"File", 'F', "File", 0, "f"},
      {"Save &As", 'S', "Save As", 5, "a"},
      {"E&xit", 'E', "Exit", 1, "x"},
  };
  MenuBar& bar = platform::NewRecord<MenuBar>();
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    bar.Items[i] = entries[i].text;
    bar.HotKeys.push_back(entries[i].hot_key);
  }
  bar.Count = static_cast<std::int16_t>(std::size(entries));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    const std::uint8_t entry = static_cast<std::uint8_t>(i + 1);
    const int column = 13 * static_cast<int>(i) + 1;
    SCOPED_TRACE(std::string(e.text));
    bar.Current = entry == 1 ? 2 : 1;
    DrawMenuBar(1, bar);
    EXPECT_EQ(virt::RowBytes(1).substr(column - 1, e.shown.size() + 1), std::string(e.shown) + " ");
    for (int k = 0; k < static_cast<int>(e.shown.size()); ++k) {
      EXPECT_EQ(virt::AttrAt(column + k, 1), k == e.hot_offset
                                                 ? Attribute(HotKeyColor, ListBackColor)
                                                 : Attribute(ListForeColor, ListBackColor))
          << k;
    }
    // A click chooses the entry on each cell of its drawn text and on none after it.
    const int last = column + static_cast<int>(e.shown.size()) - 1;
    EXPECT_EQ(BarEntryAt(last, 1), entry);
    EXPECT_EQ(BarEntryAt(last + 1, 1), 0);

    PushKeys({e.key});
    EXPECT_EQ(RunMenuBar(1, bar), entry);
    EXPECT_EQ(virt::RowBytes(1).substr(column - 1, e.shown.size()), e.shown);
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
