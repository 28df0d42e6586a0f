// The notes program's tests: each queues keys and clicks, runs the program on the virtual back
// end and reads the screen back.
#include "notes.h"

#include <gtest/gtest.h>

#include <string>

#include <velkarn/toolkit/toolkit.h>

using namespace velkarn;
namespace virt = platform::virt;

// Every test starts as a new process: the program's second run sees nothing of its first.
class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override { toolkit::StartOnVirtualBackend(); }
};

TEST_F(NotesTest, AboutOpensAWindowAndEscClosesIt) {
  // F opens File's pull-down by its hot key, A chooses About. The keys run out in the window:
  // the screen is the one the program shows while it waits for the next key.
  virt::PushText("FA");
  EXPECT_THROW(RunNotes(), virt::KeysExhausted);
  EXPECT_NE(virt::RowText(8).find("About"), std::string::npos);
  EXPECT_EQ(virt::TextAt(21, 9, 11), " Notes 1.0.");
  EXPECT_EQ(virt::AttrAt(21, 9), toolkit::ListBackColor * 16 + toolkit::ListForeColor);

  // A second run from the start: Esc closes the window, a click on Quit (column 14 of the
  // bar) ends the program, and the window's rows are blank again.
  toolkit::StartOnVirtualBackend();
  virt::PushText("FA\x1b");
  virt::PushClick(14, 1);
  RunNotes();
  EXPECT_EQ(virt::RowText(9), std::string(80, ' '));
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(NotesTest, NewCountsANoteEachTime) {
  virt::PushText("FNFNQ");
  RunNotes();
  EXPECT_EQ(virt::TextAt(1, 25, 9), "Notes: 2 ");
}
