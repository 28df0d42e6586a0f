// Keys typed on a real terminal reach the program as the PC's BIOS gives them: one byte, or a
// 0 byte and the scan code. The probe shows each key it read with a running count, so a
// sequence taken apart into several keys shows up as a wrong count.
#include <gtest/gtest.h>

#include <string>

#include "probe_checks.h"
#include "probe_screen.h"

namespace velkarn::e2e {
namespace {

struct TypedKey {
  const char* name;
  std::string bytes;
  const char* shown;  // the probe's hexadecimal of what ReadKey gave
};

const TypedKey TypedKeys[] = {
    {"Up (CSI)", "\x1b[A", "00 48"},
    {"Up (SS3)", "\x1bOA", "00 48"},
    {"Down (CSI)", "\x1b[B", "00 50"},
    {"Right (SS3)", "\x1bOC", "00 4D"},
    {"Left (CSI)", "\x1b[D", "00 4B"},
    {"F1", "\x1bOP", "00 3B"},
    {"F5", "\x1b[15~", "00 3F"},
    {"F10", "\x1b[21~", "00 44"},
    {"Ctrl+Left", "\x1b[1;5D", "00 73"},
    {"Home", "\x1b[H", "00 47"},
    {"End", "\x1b[F", "00 4F"},
    {"PgUp", "\x1b[5~", "00 49"},
    {"PgDn", "\x1b[6~", "00 51"},
    {"Ins", "\x1b[2~", "00 52"},
    {"Del", "\x1b[3~", "00 53"},
    {"e acute in UTF-8", "\xc3\xa9", "82"},
    {"Enter", "\r", "0D"},
    {"Backspace", "\x7f", "08"},
    {"Ctrl+\\, no signal key", "\x1c", "1C"},
    {"Ctrl+S, no flow control", "\x13", "13"},
    {"Ctrl+Q, no flow control", "\x11", "11"},
    {"Ctrl+V, no quoting of the next key", "\x16", "16"},
    {"letter after Ctrl+V", "v", "76"},
    {"letter", "a", "61"},
    {"F11", "\x1b[23~", "00 85"},
    {"F12", "\x1b[24~", "00 86"},
    {"Shift+F12", "\x1b[24;2~", "00 88"},
    {"Ctrl+F5", "\x1b[15;5~", "00 62"},
    {"Alt+F1", "\x1b[1;3P", "00 68"},
    {"Shift+Tab", "\x1b[Z", "00 0F"},
    {"Alt+x, Esc and the letter at once", "\x1bx", "00 2D"},
    {"Alt+Q", "\x1bQ", "00 10"},
    {"lone Esc, then nothing", "\x1b", "1B"},
    {"letter after the lone Esc", "z", "7A"},
};

TEST(KeysTest, TypedKeysDecodeToTheirBiosBytes) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();

  int count = 0;
  for (const TypedKey& key : TypedKeys) {
    SCOPED_TRACE(key.name);
    session.Send(key.bytes);
    ++count;
    const std::string expected = "keys " + std::to_string(count) + " last " + key.shown;
    ASSERT_TRUE(session.WaitFor([&] { return session.RowText(probe_screen::KeyRow) == expected; }))
        << "expected \"" << expected << "\"\n"
        << session.Dump();
  }
}

// A read with a time limit on the terminal: it ends with nothing once the time passes with no
// key, and gives a key typed in time: a lone Esc once its delay has passed.
TEST(KeysTest, ReadWithinTimesOutWithNoKeyAndGivesOneTypedInTime) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  const struct {
    const char* name;
    std::string bytes;  // sent after the 't'
    const char* shown;
  } cases[] = {
      {"nothing typed", "", "timed out"},
      {"a letter", "k", "in time 6B"},
      {"an extended key", "\x1b[24~", "in time 00"},
      {"Alt+x", "\x1bx", "in time 00"},
      {"a lone Esc", "\x1b", "in time 1B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.Send("t" + c.bytes);
    ASSERT_TRUE(session.WaitFor([&] { return session.RowText(probe_screen::DelayRow) == c.shown; }))
        << session.Dump();
    // What comes after is read as ever: the scan code the extended key owes, or the next key.
    session.Send("z");
    ASSERT_TRUE(session.WaitFor([&] {
      return session.RowText(probe_screen::KeyRow).ends_with(" last 7A");
    })) << session.Dump();
  }
}

// The line discipline's modes while the program runs: nothing of what is typed is taken by the
// terminal itself, and what the program writes goes out as it was.
TEST(KeysTest, RawModeLeavesEveryKeyToTheProgram) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  const termios modes = session.Modes();
  const struct {
    const char* name;
    tcflag_t termios::*field;
    tcflag_t flag;
  } switched_off[] = {
      {"ECHO", &termios::c_lflag, ECHO},   {"ICANON", &termios::c_lflag, ICANON},
      {"ISIG", &termios::c_lflag, ISIG},   {"IEXTEN", &termios::c_lflag, IEXTEN},
      {"IXON", &termios::c_iflag, IXON},   {"IXOFF", &termios::c_iflag, IXOFF},
      {"ICRNL", &termios::c_iflag, ICRNL}, {"INLCR", &termios::c_iflag, INLCR},
      {"IGNCR", &termios::c_iflag, IGNCR}, {"ISTRIP", &termios::c_iflag, ISTRIP},
  };
  for (const auto& mode : switched_off) {
    EXPECT_EQ(modes.*mode.field & mode.flag, 0u) << mode.name << " is still on";
  }
  EXPECT_EQ(modes.c_cc[VMIN], 1);
  EXPECT_EQ(modes.c_cc[VTIME], 0);
  EXPECT_EQ(modes.c_oflag, session.InitialModes().c_oflag);
}

TEST(KeysTest, KeysTypedAheadComeInOrder) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send("\x1b[A"
               "a"
               "\x1bOB"
               "\x1b[6~"
               "\xc3\xa9"
               "k");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(probe_screen::KeyRow) == "keys 6 last 6B" &&
           session.RowText(probe_screen::RecentRow) == "recent 00 48 61 00 50 00 51 82 6B";
  })) << session.Dump();
}

TEST(ToneTest, AToneRingsTheBell) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send("b");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.Bells() == 1 && session.RowText(probe_screen::KeyRow) == "keys 1 last 62";
  })) << session.Dump();
}

}  // namespace
}  // namespace velkarn::e2e
