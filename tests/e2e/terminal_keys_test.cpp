// Keys typed on a real terminal reach the program as the PC's BIOS gives them: one byte, or a
// 0 byte and the scan code. The probe shows each key it read with a running count, so a
// sequence taken apart into several keys shows up as a wrong count.
#include <gtest/gtest.h>

#include <string>

#include "probe_checks.h"
#include "probe_screen.h"

namespace e2e {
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
    {"Ctrl+Z, no signal key", "\x1a", "1A"},
    {"letter", "a", "61"},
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

TEST(KeysTest, KeysTypedAheadComeInOrder) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send("\x1b[A" "a" "\x1bOB" "\x1b[6~" "\xc3\xa9" "k");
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
}  // namespace e2e
