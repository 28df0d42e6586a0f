/*
 * Prepares launches of the probe and compares what a session's screen shows with the runs the
 * probe draws from. The screen checks add the caller's origin to the probe's 1-based coordinates,
 * so one pattern serves wherever its screen stands. Readiness builds on the text, row and pid
 * checks together.
 */
#include "probe_checks.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "probe_screen.h"

namespace velkarn::e2e {
namespace {

// Expects well-formed UTF-8, since the lead byte alone decides how many bytes are read. For ║, E2
// 95 91, the length is 3, the mask 0x0F leaves 2, and two six-bit steps give 0x2551.
std::vector<std::uint32_t> CodePoints(std::string_view utf8) {
  std::vector<std::uint32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    std::uint32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace

Launch ProbeLaunch(bool no_color) {
  Launch launch;
  launch.argv = {TERM_PROBE_PATH};
  launch.no_color = no_color;
  return launch;
}

Launch ProbeWithStderrInFile(const std::string& directory,
                             const std::vector<std::string>& arguments) {
  Launch launch;
  // The shell takes the word after the script as $0 and the appended arguments as "$@", so each
  // reaches the probe unsplit.
  launch.argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2> stderr", TERM_PROBE_PATH};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  launch.directory = directory;
  return launch;
}

bool ShowsProbeText(const PtySession& session, ScreenOrigin origin) {
  for (const probe_screen::Run& run : probe_screen::Runs) {
    std::vector<std::uint32_t> expected = CodePoints(run.utf8);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const int x = origin.left + run.x + static_cast<int>(i);
      // Compares characters only; a wrong colour still passes.
      if (session.Cell(x, origin.top + run.y).chars[0] != expected[i]) return false;
    }
  }
  return true;
}

bool ProbeReady(const PtySession& session, ScreenOrigin origin) {
  return ShowsProbeText(session, origin) &&
         ScreenRowText(session, probe_screen::KeyRow, origin).starts_with("keys ") &&
         ProbePid(session, origin) > 0;
}

std::string ScreenRowText(const PtySession& session, int y, ScreenOrigin origin) {
  const std::string row = session.RowText(origin.top + y);
  // A blank margin is one byte a cell; one that is not blank is kept, so the row never passes
  // for the screen's own.
  if (row.size() <= static_cast<std::size_t>(origin.left)) return "";
  if (row.find_first_not_of(' ') < static_cast<std::size_t>(origin.left)) return row;
  return row.substr(static_cast<std::size_t>(origin.left));
}

int ProbePid(const PtySession& session, ScreenOrigin origin) {
  std::string row = ScreenRowText(session, probe_screen::PidRow, origin);
  if (!row.starts_with("pid ")) return -1;
  // Without digits atoi gives 0, which ProbeReady rejects too.
  return std::atoi(row.c_str() + 4);
}

int AnsiColour(int pc_colour) {
  // PC colours have blue in bit 0 and red in bit 2, ANSI the reverse; bit 3, brightness, carries
  // over. Bright blue 9 becomes 4 + 8 = 12.
  static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return Ansi[pc_colour & 7] + (pc_colour & 8);
}

}  // namespace velkarn::e2e
