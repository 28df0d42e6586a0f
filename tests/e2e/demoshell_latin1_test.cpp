// demoshell in a Latin-1 locale on a terminal that reads its bytes as Latin-1: a typed é goes
// into a field and out to the screen as E9h, a file name spelt in Latin-1 is listed as it is,
// and the frames come through the terminal's line-drawing set. The locale is made for the test
// with localedef.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "tests/support/e2e/shell_session.h"
#include "tests/support/made_locales.h"

namespace velkarn::e2e {
namespace {

class DemoshellLatin1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    const std::string locales = test_support::MadeLocaleDirectory(why);
    ASSERT_FALSE(locales.empty()) << why;
    ASSERT_EQ(ShellStatus(RunHelpbuild(directory_.Path())), 0);
    std::ofstream(directory_.Path() + "/caf\xe9.txt") << "Latin-1 name";
    std::ofstream(directory_.Path() + "/plain.txt") << "ASCII name";
    Launch launch = DemoshellLaunch(directory_.Path());
    launch.locale = test_support::Latin1Locale;
    launch.locale_path = locales;
    launch.latin1_terminal = true;
    session_ = std::make_unique<PtySession>(launch);
  }

  bool WaitForRow(int y, std::string_view text) {
    if (!session_->WaitFor([&] { return session_->RowText(y) == text; })) return false;
    Settle(*session_);
    return true;
  }

  TempDirectory directory_;
  std::unique_ptr<PtySession> session_;
};

TEST_F(DemoshellLatin1Test, ATypedMaskAndAFileNameAreLatin1OnTheTerminal) {
  PtySession& session = *session_;
  ASSERT_TRUE(WaitForRow(11, "Hit <Enter> to begin...")) << session.Dump();
  session.Send("\r");
  ASSERT_TRUE(session.WaitFor([&] { return ShowsAt(session, 37, 6, "Welcome!"); }))
      << session.Dump();
  session.Send("\r");
  ASSERT_TRUE(WaitForRow(7, "└──────────────┘")) << session.Dump();
  SendEsc(session);
  ASSERT_TRUE(WaitForRow(2, "")) << session.Dump();

  session.Send("F");
  ASSERT_TRUE(WaitForRow(8, "└────────────────────────────┘")) << session.Dump();
  // The Search Mask: a text typed at the first position replaces the old one.
  session.Send("S");
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible(); })) << session.Dump();
  const std::size_t typed_from = session.Output().size();
  session.Send("*\xe9*.*");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("*é*.*"); })) << session.Dump();
  EXPECT_NE(session.Output().find("*\xe9*.*", typed_from), std::string::npos);
  session.Send("\r");
  ASSERT_TRUE(session.WaitFor([&] { return !session.CursorVisible(); })) << session.Dump();
  Settle(session);
  EXPECT_EQ(session.RowText(4), "│   Search Mask        *é*.* │") << session.Dump();

  // The mask, in the file system's Latin-1, finds the one name with é.
  session.Send("G");
  const std::string title = "Directory of " + directory_.Path() + "/*é*.*";
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(title); })) << session.Dump();
  Settle(session);
  EXPECT_TRUE(session.ScreenContains("café.txt")) << session.Dump();
  EXPECT_FALSE(session.ScreenContains("plain.txt")) << session.Dump();
  EXPECT_NE(session.Output().find("caf\xe9.txt"), std::string::npos);
  session.Send("\x1b[C\x1b[C\x1b[C");
  Settle(session);
  session.Send("\r");
  ASSERT_TRUE(WaitForRow(5, "│      Get File     café.txt │")) << session.Dump();

  // Not one byte went out that a Latin-1 terminal takes for a C1 control, and no UTF-8.
  const std::string& output = session.Output();
  for (std::size_t i = 0; i < output.size(); ++i) {
    const auto byte = static_cast<unsigned char>(output[i]);
    ASSERT_FALSE(byte >= 0x80 && byte < 0xA0)
        << "byte " << std::hex << int{byte} << " at " << std::dec << i;
  }
  EXPECT_EQ(output.find("\xc3\xa9"), std::string::npos);
}

}  // namespace
}  // namespace velkarn::e2e
