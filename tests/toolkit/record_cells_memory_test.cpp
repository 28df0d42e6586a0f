// The records a program makes for one use (Menu, Form, ItemList, the file dialogs' list and name
// window, the Confirm box with a question) keep the cells under them in memory of their own,
// given back with the record: using them takes nothing from the memory pool, however often.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/memory_pool.h"
#include "platform/files/files.h"
#include "toolkit/input/file_dialog.h"
#include "toolkit/input/item_list.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/menus/form.h"
#include "toolkit/menus/menu.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/open_popups.h"
#include "toolkit/screen/redraw_under.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

namespace fs = std::filesystem;

// Everything a program needs for these records: the toolkit's windows and menus, a distinct
// screen, and a small directory of its own for the file dialogs.
class RecordCellsMemoryTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::DefineStandardWindows();
    toolkit::SetUpToolkitMenus();
    toolkit::PendingCommand = toolkit::cmdNone;
    PaintDistinctScreen();
    std::string name = (fs::temp_directory_path() / "record-cells-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    directory_ = name;
    fs::create_directory(directory_ / "Inner");
    std::ofstream{directory_ / "notes.txt"};
  }
  void TearDown() override {
    platform::ResetFileSide();
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  fs::path directory_;
};

struct Use {
  const char* what;
  const char* keys;  // each ends the use at once
  std::function<void(const std::string& directory)> run;
};

TEST_F(RecordCellsMemoryTest, ThousandsOfUsesLeaveThePoolAsItWas) {
  std::string name = "Anna";
  std::int32_t age = 30;
  const std::vector<Use> uses = {
      {"EditForm", "\x1b",
       [&](const std::string&) {
         toolkit::Form form = toolkit::MakeForm(
             "Contact", {{"&Name", name, 30}, {"&Age", age, 3, toolkit::ValueRange{0, 150}}});
         EXPECT_EQ(toolkit::EditForm(form), toolkit::FormResult::Closed);
       }},
      {"ChooseItem", "\x1b",
       [](const std::string&) {
         toolkit::ItemList list = toolkit::MakeItemList(2, 3, {"Anna Berg", "Bo Ek"}, "Contacts");
         EXPECT_EQ(toolkit::ChooseItem(list), toolkit::ListResult::Cancelled);
       }},
      {"ChooseFromMenu", "\x1b",
       [](const std::string&) {
         toolkit::Menu menu = toolkit::MakeMenu(2, 2, {{"&New"}, {"&Open..."}}, "File");
         EXPECT_EQ(toolkit::ChooseFromMenu(menu), toolkit::MenuResult::Cancelled);
       }},
      {"Confirm(question)", "\x1b",
       [](const std::string&) {
         EXPECT_FALSE(toolkit::Confirm("Delete Anna Berg?", true, false));
       }},
      {"ChooseFileToOpen", "\x1b",
       [](const std::string& directory) {
         toolkit::FileChoice choice;
         choice.Directory = directory;
         EXPECT_EQ(toolkit::ChooseFileToOpen(choice), toolkit::FileDialogResult::Cancelled);
       }},
      // The name window too: "<New name>" asks for a name, Esc goes back, Esc ends.
      {"ChooseFileToSave", "\r\x1b\x1b",
       [](const std::string& directory) {
         toolkit::FileChoice choice;
         choice.Directory = directory;
         EXPECT_EQ(toolkit::ChooseFileToSave(choice), toolkit::FileDialogResult::Cancelled);
       }},
  };
  constexpr int Runs = 5000;
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    const ScreenState before = ScreenState::Take();
    const std::size_t free = platform::PoolFreeBytes();
    int runs = 0;
    while (runs < Runs && platform::PoolFreeBytes() == free) {
      PushKeyScript(use.keys);
      use.run(directory_.string());
      ++runs;
    }
    EXPECT_EQ(platform::PoolFreeBytes(), free) << "after use " << runs;
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
  }
}

// Each record below: made in the scheme's colours at (10, 5), opened and closed.
struct MenuRecord {
  using Record = toolkit::Menu;
  static Record Make() { return toolkit::MakeMenu(10, 5, {{"&Alpha"}, {"&Bravo"}}, "Menu"); }
  static void Open(Record& record) { toolkit::OpenMenu(record); }
  static void Close(Record& record) { toolkit::CloseMenu(record); }
};

struct FormRecord {
  using Record = toolkit::Form;
  static inline std::string name = "Anna";
  static Record Make() { return toolkit::MakeForm("Form", {{"&Name", name, 20}}, 10, 5); }
  static void Open(Record& record) { toolkit::OpenForm(record); }
  static void Close(Record& record) { toolkit::CloseForm(record); }
};

struct ItemListRecord {
  using Record = toolkit::ItemList;
  static Record Make() { return toolkit::MakeItemList(10, 5, {"One", "Two", "Three"}, "List"); }
  static void Open(Record& record) { toolkit::OpenItemList(record); }
  static void Close(Record& record) { toolkit::CloseItemList(record); }
};

template <class Kind>
class RecordCellsTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
  }
};

using Kinds = ::testing::Types<MenuRecord, FormRecord, ItemListRecord>;
TYPED_TEST_SUITE(RecordCellsTest, Kinds);

// A record copied while it is open has cells of its own: opening and closing the copy over it
// leaves the original's saved cells as they were.
TYPED_TEST(RecordCellsTest, ACopyOpenedOverTheOriginalKeepsItsCellsApart) {
  const ScreenState before = ScreenState::Take();
  typename TypeParam::Record original = TypeParam::Make();
  TypeParam::Open(original);
  const ScreenState shown = ScreenState::Take();
  typename TypeParam::Record copy = original;
  TypeParam::Open(copy);
  TypeParam::Close(copy);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, shown.cells));
  TypeParam::Close(original);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

// The program's screen redrawn in one colour, blank.
constexpr std::uint8_t RedrawnAttr = 0x4E;
void DrawBlankScreen() {
  platform::CurrentColor = RedrawnAttr;
  platform::ClearWindow();
}

bool ScreenIsBlankRedrawn() {
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    if (virt::RowBytes(y) != std::string(platform::ScreenColumns, ' ')) return false;
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      if (virt::AttrAt(x, y) != RedrawnAttr) return false;
    }
  }
  return true;
}

// A record moved while it is open (here by the vector holding it growing) keeps the cells under
// it: the screen can still be redrawn under it, and closing it shows that screen.
TYPED_TEST(RecordCellsTest, MovedWhileOpenItKeepsTheCellsUnderIt) {
  std::vector<typename TypeParam::Record> records;
  records.push_back(TypeParam::Make());
  TypeParam::Open(records.front());
  const auto* first_place = &records.front();
  while (&records.front() == first_place) records.push_back(TypeParam::Make());

  EXPECT_EQ(toolkit::RedrawUnderPopups(DrawBlankScreen), toolkit::RedrawResult::Redrawn);
  TypeParam::Close(records.front());
  EXPECT_TRUE(ScreenIsBlankRedrawn());
}

// A record whose memory goes while it is open — destroyed on the way out of an exception, or
// assigned over — takes its area off the open pop-ups first: a redraw afterwards reads nothing
// of the memory given back (the address sanitizer would see it), and the other pop-ups stay.
TYPED_TEST(RecordCellsTest, GoneWhileOpenItLeavesTheOpenPopups) {
  typename TypeParam::Record under = TypeParam::Make();
  TypeParam::Open(under);
  try {
    typename TypeParam::Record over = TypeParam::Make();
    TypeParam::Open(over);
    throw virt::KeysExhausted();
  } catch (const virt::KeysExhausted&) {
  }
  EXPECT_EQ(toolkit::open_popups_state.Count, 1u);
  EXPECT_EQ(toolkit::RedrawUnderPopups(DrawBlankScreen), toolkit::RedrawResult::Redrawn);

  typename TypeParam::Record replaced = TypeParam::Make();
  TypeParam::Open(replaced);
  replaced = TypeParam::Make();
  EXPECT_EQ(toolkit::open_popups_state.Count, 1u);
  EXPECT_EQ(toolkit::RedrawUnderPopups(DrawBlankScreen), toolkit::RedrawResult::Redrawn);

  TypeParam::Close(under);
  EXPECT_EQ(toolkit::open_popups_state.Count, 0u);
}

}  // namespace
}  // namespace velkarn::toolkit_test
