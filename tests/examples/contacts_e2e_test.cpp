// The contacts example as a user meets it in a terminal: its screen, its help, a contact deleted
// after the question, the book saved and the program left, the terminal given back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "tests/support/e2e/pty_session.h"
#include "tests/support/e2e/shell_session.h"

namespace velkarn::e2e {
namespace {

TEST(ContactsEndToEndTest, DeleteSaveAndQuitByKeys) {
  TempDirectory directory;
  const std::string book = directory.Path() + "/friends.txt";
  std::ofstream(book)
      << "Zoe Quist\t41\t-3.50\nAnna Berg\t34\t1200.00\nJos\u00e9 Ruiz\t150\t0.00\n";

  Launch launch;
  launch.argv = {CONTACTS_PATH, book};
  launch.directory = directory.Path();
  PtySession session(launch);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("Zoe Quist"); }))
      << session.Dump();
  Settle(session);
  // Sorted by name, as typed, with the ages and the balances in their columns.
  EXPECT_TRUE(ShowsAt(session, 2, 3, "Anna Berg")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 2, 4, "Jos\u00e9 Ruiz")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 2, 5, "Zoe Quist")) << session.Dump();
  EXPECT_NE(session.RowText(3).find("34        1200.00"), std::string::npos) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 1, 1, "File")) << session.Dump();

  // F1 on the bar: the program's own help page.
  session.Send("\x1bOP");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("Contacts keeps names"); }))
      << session.Dump();
  SendEsc(session);
  ASSERT_TRUE(session.WaitFor([&] { return !session.ScreenContains("Contacts keeps names"); }))
      << session.Dump();

  // Edit, Delete, the first contact, and Yes to the question.
  session.Send("E");
  Settle(session);
  session.Send("D");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("Delete"); })) << session.Dump();
  Settle(session);
  session.Send("\r");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("Delete Anna Berg?"); }))
      << session.Dump();
  session.Send("Y");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("changed"); })) << session.Dump();
  SendEsc(session);
  Settle(session);
  SendEsc(session);
  Settle(session);
  EXPECT_TRUE(ShowsAt(session, 2, 3, "Jos\u00e9 Ruiz")) << session.Dump();

  // File, Save: the book is written back; Quit then asks nothing.
  session.Send("F");
  Settle(session);
  session.Send("S");
  ASSERT_TRUE(session.WaitFor([&] { return !session.ScreenContains("changed"); }))
      << session.Dump();
  SendEsc(session);
  Settle(session);
  session.Send("Q");
  const auto status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*status), 0) << DescribeWaitStatus(*status);
  EXPECT_FALSE(session.AltScreen());
  EXPECT_EQ(directory.Read("friends.txt"), "Jos\u00e9 Ruiz\t150\t0.00\nZoe Quist\t41\t-3.50\n");
}

}  // namespace
}  // namespace velkarn::e2e
