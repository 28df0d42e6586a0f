// What term_probe puts on the screen, shared by the probe and the tests that read it back: runs
// of code page 437 text in one attribute each, with the Unicode the terminal should show.
#pragma once

#include <cstdint>

namespace velkarn::probe_screen {

struct Run {
  int x, y;  // screen coordinates of the first character, 1-based
  std::uint8_t attribute;
  const char* cp437;
  const char* utf8;  // the same text as the terminal shows it
};

inline constexpr Run Runs[] = {
    // A frame with an accented letter inside.
    {2, 2, 0x1F, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", "╔═════════╗"},
    {2, 3, 0x1F, "\xBA Caf\x82 \xB3\xC4 \xBA", "║ Café │─ ║"},
    {2, 4, 0x1F, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC", "╚═════════╝"},
    // Foregrounds and backgrounds, bright foregrounds, blink, the grey background.
    {2, 6, 0x07, "07", "07"},
    {5, 6, 0x1E, "1E", "1E"},
    {8, 6, 0x2A, "2A", "2A"},
    {11, 6, 0x34, "34", "34"},
    {14, 6, 0x43, "43", "43"},
    {17, 6, 0x5F, "5F", "5F"},
    {20, 6, 0x61, "61", "61"},
    {23, 6, 0x70, "70", "70"},
    {26, 6, 0x0C, "0C", "0C"},
    {29, 6, 0x09, "09", "09"},
    {32, 6, 0x8E, "8E", "8E"},
    {35, 6, 0x7F, "7F", "7F"},
    {38, 6, 0xC2, "C2", "C2"},
};

// The row where the probe shows the keys it read: "keys N last XX" or "keys N last 00 XX", or
// for a mouse event its action (P press, R release, D drag, U wheel up, W wheel down), button
// (L, M, R, - for none), screen cell and modifiers: "keys N last PL@10,5", "... DR@3,4+S+C".
inline constexpr int KeyRow = 24;
// The row that says "delaying" while the probe waits in a long delay, and how the read after
// 't' ended: "timed out", or "in time XX" with the key's first byte (or the mouse event).
inline constexpr int DelayRow = 22;
// How long the read after 't' waits.
inline constexpr unsigned TimedReadMs = 300;
// The row with the bytes of the last eight keys, oldest first: "recent 00 48 61 ...".
inline constexpr int RecentRow = 23;
// The row with the probe's process id: "pid N".
inline constexpr int PidRow = 25;
// Where the cursor is left while the probe waits for a key.
inline constexpr int CursorX = 40, CursorY = 20;

}  // namespace velkarn::probe_screen
