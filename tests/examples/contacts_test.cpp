// The contacts example run whole on the virtual back end, as "Testing your program" in the
// README teaches: each scenario starts the program afresh, types its keys, and looks at the book
// and the screen where the program waits for one key more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "book.h"
#include "contacts_app.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace fs = std::filesystem;
namespace virt = platform::virt;
using contacts::Book;

// A key of a scenario: text typed as it stands ("\r" Enter, "\x1b" Esc), or an extended key.
struct Key {
  Key(const char* typed) : text(typed) {}           // NOLINT(google-explicit-constructor)
  Key(std::string_view typed) : text(typed) {}      // NOLINT(google-explicit-constructor)
  Key(platform::PcKey key) : extended(key.scan) {}  // NOLINT(google-explicit-constructor)
  std::string_view text;
  std::uint8_t extended = 0;
};
const Key Down = platform::ExtendedKey(platform::scan::Down);
const Key End = platform::ExtendedKey(platform::scan::End);
const Key F1 = platform::ExtendedKey(platform::scan::F1);
constexpr std::string_view Esc = "\x1b";

class ContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CONTACTS_HELP_PATH", CONTACTS_HELP_DIR, 1);
    original_ = fs::current_path();
    directory_ = fs::temp_directory_path() /
                 ("contacts-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    fs::current_path(directory_);  // where the file dialogs start
  }
  void TearDown() override {
    toolkit::StartOnVirtualBackend();  // closes the help file the last run opened
    fs::current_path(original_);
    fs::remove_all(directory_);
  }

  // Runs the program from its start, as a new process would, on the book with `keys`; true when
  // it ended by Quit, false when it waits for one key more.
  bool Run(std::initializer_list<Key> keys) {
    toolkit::StartOnVirtualBackend();
    for (const Key& key : keys) {
      if (key.extended != 0) {
        virt::PushExtended(key.extended);
      } else {
        virt::PushText(key.text);
      }
    }
    try {
      contacts::RunContacts(book_);
    } catch (const virt::KeysExhausted&) {
      return false;
    }
    return true;
  }

  static std::string Screen() { return virt::ScreenText(); }
  static bool OnScreen(std::string_view text) {
    return virt::ScreenText().find(text) != std::string::npos;
  }

  Book book_;
  fs::path directory_;
  fs::path original_;
};

std::string Read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(ContactsTest, AddKeepsTheNameAsTypedAndShowsIt) {
  // Edit, Add; the name, the age and the balance; Esc closes the form, Esc the menu.
  EXPECT_FALSE(Run({"EA\rAnna Berg\r", Down, "\r34\r", Down, "\r12.5\r", Esc, Esc}));
  ASSERT_EQ(book_.Contacts.size(), 1u) << Screen();
  EXPECT_EQ(book_.Contacts[0].Name, "Anna Berg");
  EXPECT_EQ(book_.Contacts[0].Age, 34);
  EXPECT_DOUBLE_EQ(book_.Contacts[0].Balance, 12.5);
  EXPECT_TRUE(book_.Changed);
  EXPECT_TRUE(virt::RowText(3).starts_with(" Anna Berg")) << Screen();
  EXPECT_NE(virt::RowText(3).find("34          12.50"), std::string::npos) << Screen();
  EXPECT_NE(virt::RowText(24).find("1 contacts"), std::string::npos) << Screen();
}

TEST_F(ContactsTest, AnAgeOutOfRangeIsRefusedAndTheOldOneStays) {
  book_.Contacts = {{"Anna Berg", 85, 0}};
  // Edit, Change, Anna Berg; 151 over the age.
  EXPECT_FALSE(Run({"EC\r", Down, "\r151\r"}));
  EXPECT_TRUE(OnScreen("Age must be 0 to 150")) << Screen();
  EXPECT_EQ(book_.Contacts[0].Age, 85);
  // The box closed, the form shows the age as it was.
  EXPECT_FALSE(Run({"EC\r", Down, "\r151\r", Esc}));
  EXPECT_FALSE(OnScreen("Age must be 0 to 150")) << Screen();
  EXPECT_FALSE(OnScreen("151")) << Screen();
  EXPECT_TRUE(OnScreen(" 85 ")) << Screen();
  // Out of the form, the list and the menu: the book is as it was.
  EXPECT_FALSE(Run({"EC\r", Down, "\r151\r", Esc, Esc, Esc, Esc}));
  EXPECT_EQ(book_.Contacts[0].Age, 85);
  EXPECT_FALSE(book_.Changed);
  EXPECT_NE(virt::RowText(3).find(" 85 "), std::string::npos) << Screen();
}

TEST_F(ContactsTest, DeleteAsksFirstAndNoKeepsTheContact) {
  book_.Contacts = {{"Anna Berg", 34, 0}, {"Zoe Quist", 41, 0}};
  EXPECT_FALSE(Run({"ED\r"}));
  EXPECT_TRUE(OnScreen("Delete Anna Berg?")) << Screen();
  EXPECT_FALSE(Run({"ED\rN"}));
  EXPECT_EQ(book_.Contacts.size(), 2u);
  EXPECT_FALSE(book_.Changed);
  EXPECT_FALSE(Run({"ED\rY"}));
  ASSERT_EQ(book_.Contacts.size(), 1u);
  EXPECT_EQ(book_.Contacts[0].Name, "Zoe Quist");
  EXPECT_TRUE(book_.Changed);
  // The program's own screen changes at once where no pop-up covers it, and under the list and
  // the menu too: each shows the book as it is now when it closes.
  Book two;
  two.Contacts = {{"Anna Maria Katarina Berg-Lindqvist", 34, 0}, {"Zoe Quist", 41, 0}};
  book_ = two;
  EXPECT_FALSE(Run({"ED\rY"}));
  EXPECT_EQ(virt::TextAt(1, 3, 12), " Zoe Quist  ") << Screen();
  EXPECT_EQ(virt::TextAt(1, 4, 12), std::string(12, ' ')) << Screen();
  book_ = two;
  EXPECT_FALSE(Run({"ED\rY", Esc}));  // the list closed, the menu still open
  EXPECT_EQ(virt::RowText(3).find("Lindqvist"), std::string::npos) << Screen();
  book_ = two;
  EXPECT_FALSE(Run({"ED\rY", Esc, Esc}));
  EXPECT_TRUE(virt::RowText(3).starts_with(" Zoe Quist ")) << Screen();
  EXPECT_EQ(virt::RowText(4), std::string(80, ' ')) << Screen();
}

TEST_F(ContactsTest, SixtyContactsScrollInTheList) {
  for (int k = 1; k <= 60; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Contact %02d", k);
    book_.Contacts.push_back({name, static_cast<std::int16_t>(k), 0});
  }
  EXPECT_FALSE(Run({"EC"}));
  EXPECT_TRUE(OnScreen("Contact 01")) << Screen();
  EXPECT_FALSE(OnScreen("Contact 60")) << Screen();
  EXPECT_TRUE(OnScreen("\u25bc")) << Screen();  // more below
  EXPECT_FALSE(Run({"EC", End}));
  EXPECT_TRUE(OnScreen("Contact 60")) << Screen();
  EXPECT_TRUE(OnScreen("\u25b2")) << Screen();  // more above
  // The last one chosen opens its form.
  EXPECT_FALSE(Run({"EC", End, "\r"}));
  EXPECT_NE(Screen().find("Contact 60"), std::string::npos) << Screen();
  EXPECT_TRUE(OnScreen("Age")) << Screen();
}

TEST_F(ContactsTest, SaveWritesOneContactALineAndOpenReadsItBack) {
  book_.Contacts = {{"Anna Berg", 34, 1200}, {"Jos\x82 Ruiz", 150, -3.5}};
  book_.Path = (directory_ / "friends.txt").string();
  book_.Changed = true;
  EXPECT_FALSE(Run({"FS"}));
  EXPECT_EQ(Read(directory_ / "friends.txt"),
            "Anna Berg\t34\t1200.00\nJos\u00e9 Ruiz\t150\t-3.50\n");
  EXPECT_FALSE(book_.Changed);

  // Another book, then Open and the file: the first entry is "..", the file follows.
  book_ = Book{};
  EXPECT_FALSE(Run({"FO", Down, "\r"}));
  ASSERT_EQ(book_.Contacts.size(), 2u) << Screen();
  EXPECT_EQ(book_.Contacts[1].Name, "Jos\x82 Ruiz");
  EXPECT_EQ(book_.Path, (directory_ / "friends.txt").string());
}

TEST_F(ContactsTest, QuitAsksOnlyWhileThereAreUnsavedChanges) {
  book_.Contacts = {{"Anna Berg", 34, 0}};
  book_.Changed = true;
  EXPECT_FALSE(Run({"Q"}));
  EXPECT_TRUE(OnScreen("Quit and lose the changes?")) << Screen();
  EXPECT_FALSE(Run({"QN"}));
  EXPECT_FALSE(OnScreen("Quit and lose the changes?")) << Screen();
  EXPECT_TRUE(Run({"QNQY"}));

  book_.Changed = false;
  EXPECT_TRUE(Run({"Q"}));
}

TEST_F(ContactsTest, F1ShowsTheProgramsOwnHelp) {
  EXPECT_FALSE(Run({F1}));
  EXPECT_TRUE(OnScreen("Contacts keeps names")) << Screen();
  EXPECT_FALSE(Run({"EA", F1}));
  EXPECT_TRUE(OnScreen("Enter edits the highlighted field")) << Screen();
}

}  // namespace
