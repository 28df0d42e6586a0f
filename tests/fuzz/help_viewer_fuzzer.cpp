// Fuzzes the help viewer with arbitrary help files and key sequences on the virtual back end,
// checking what must hold for every input:
// - nothing reads or writes outside its bounds (the sanitizers watch);
// - when the viewer returns, every cell, the output window and the cursor are as before, and so
//   are CurrentColor and HelpNumber; ErrorNumber is 4 exactly for a help number outside the file;
//   no text of the page read last is longer than a help line;
// - opened over an open HelpWindow (F1 at the help-file prompt), it gives back the screen with
//   that window open, and closing that window gives back the screen from before it;
// - the program ends only with run-time error 100, and only when the file shrank under it.
// Running out of keys ends a run where it stands.
//
// Input: byte 0 the help number (signed), byte 1 flags, byte 2 a key count k, then k key bytes,
// then the help file's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/runtime_error.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/files/files.h"
#include "platform/virtual/virtual_backend.h"
#include "tests/support/fresh_start.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"

using namespace velkarn;

namespace {

namespace fs = std::filesystem;
namespace virt = platform::virt;

constexpr std::uint8_t HelpAvailableFlag = 0x01;
constexpr std::uint8_t MonochromeFlag = 0x02;
constexpr std::uint8_t NestedFlag = 0x04;
constexpr std::uint8_t ShrinkFlag = 0x08;
constexpr std::uint8_t FinalEscFlag = 0x10;

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "violation: %s\n", what);
  std::abort();
}

#define CHECK(condition)                     \
  do {                                       \
    if (!(condition)) Violation(#condition); \
  } while (0)

struct Screen {
  std::vector<std::uint8_t> cells;
  platform::OutputWindow window;
  std::uint8_t column;
  std::uint8_t row;

  static Screen Take() {
    const std::uint8_t* memory = platform::CellMemory();
    return Screen{std::vector<std::uint8_t>(memory, memory + platform::CellMemorySize),
                  platform::GetOutputWindow(), platform::CursorColumn(), platform::CursorRow()};
  }
  bool operator==(const Screen& other) const {
    return cells == other.cells && window.x1 == other.window.x1 && window.y1 == other.window.y1 &&
           window.x2 == other.window.x2 && window.y2 == other.window.y2 && column == other.column &&
           row == other.row;
  }
};

void RemoveWorkDirectory();

// A directory of this process for the help file, the current directory from the first run on;
// removed when the process exits. The path is never destroyed, so the exit handler can use it.
const fs::path& WorkDirectory() {
  static const fs::path* const directory = [] {
    auto* made = new fs::path(fs::temp_directory_path() /
                              ("velkarn_help_fuzz_" + std::to_string(::getpid())));
    fs::create_directories(*made / "root");
    fs::current_path(*made);
    std::atexit(RemoveWorkDirectory);
    return made;
  }();
  return *directory;
}

void RemoveWorkDirectory() {
  std::error_code ignored;
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(WorkDirectory(), ignored);
}

void PaintScreen(std::uint8_t seed) {
  std::uint8_t* memory = platform::CellMemory();
  for (std::size_t i = 0; i < platform::CellMemorySize; ++i) {
    memory[i] = static_cast<std::uint8_t>(i * 7 + seed);
  }
}

// Key bytes, weighted towards the keys the viewer answers.
void PushKeys(const std::uint8_t* keys, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t k = keys[i];
    switch (k & 7) {
      // clang-format off
      case 0: virt::PushText("N"); break;
      case 1: virt::PushText("B"); break;
      case 2: virt::PushText("\x1b"); break;
      case 3: virt::PushText("n"); break;
      case 4: virt::PushText("b"); break;
      case 5: virt::PushExtended(platform::scan::F1); break;
      case 6: virt::PushExtended(static_cast<std::uint8_t>(k >> 3)); break;
      default: virt::PushKey(platform::CharKey(k)); break;
        // clang-format on
    }
  }
}

void StartUp(bool monochrome, const fs::path& directory) {
  test_support::FreshStart(monochrome ? 7 : 3);
  toolkit::DefineStandardWindows();
  platform::SetRootDirectory((directory / "root").string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& directory = WorkDirectory();
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  const auto number = static_cast<std::int16_t>(static_cast<std::int8_t>(next()));
  const std::uint8_t flags = next();
  const std::size_t key_count = next();
  const std::size_t keys_at = at;
  const std::size_t keys = key_count < size - at ? key_count : size - at;
  at += keys;
  const std::size_t file_bytes = size - at;

  StartUp((flags & MonochromeFlag) != 0, directory);
  {
    std::ofstream out(directory / "velkarn.hlp", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(file_bytes));
  }
  if ((flags & HelpAvailableFlag) != 0) {
    toolkit::HelpAvailable = toolkit::LocateHelpFile(toolkit::HelpPath, toolkit::HelpFileName);
    CHECK(toolkit::HelpAvailable);
    CHECK(toolkit::HelpRecordCount ==
          static_cast<std::int32_t>(file_bytes / toolkit::HelpRecordSize));
  }
  const bool shrunk = (flags & ShrinkFlag) != 0;
  if (shrunk) fs::resize_file(directory / "velkarn.hlp", file_bytes / 2);

  PushKeys(data + keys_at, keys);
  if ((flags & FinalEscFlag) != 0) virt::PushText("\x1b");

  PaintScreen(flags);
  platform::SetOutputWindow(2 + (flags >> 6), 3, 70, 22);
  platform::MoveCursor(5, 4);
  platform::CurrentColor = static_cast<std::uint8_t>(flags ^ 0x5A);
  toolkit::HelpNumber = number;
  const Screen outside = Screen::Take();
  const bool nested = (flags & NestedFlag) != 0;
  if (nested) {
    toolkit::OpenWindow(*toolkit::HelpWindow);
    toolkit::HelpWindowInUse = true;
  }
  const Screen before = Screen::Take();
  const std::uint8_t color = platform::CurrentColor;

  try {
    toolkit::ShowHelp();
  } catch (const virt::KeysExhausted&) {
    return 0;
  } catch (const virt::ProcessEnded& ended) {
    CHECK(shrunk);
    CHECK(ended.runtime_error);
    CHECK(ended.status == platform::ExitStatusOf(platform::ErrorCode::DiskReadError));
    return 0;
  }

  CHECK(Screen::Take() == before);
  CHECK(platform::CurrentColor == color);
  CHECK(toolkit::HelpNumber == number);
  const bool out_of_range = number < 0 || number >= toolkit::HelpRecordCount;
  CHECK(toolkit::ErrorNumber ==
        (toolkit::HelpAvailable && out_of_range ? toolkit::HelpRecordError : 0));
  for (const toolkit::HelpLine& line : toolkit::HelpPage.Lines) {
    CHECK(line.size() <= toolkit::HelpLineCapacity);
  }
  CHECK(toolkit::HelpWindowInUse == nested);
  if (nested) {
    toolkit::HelpWindowInUse = false;
    toolkit::CloseWindow(*toolkit::HelpWindow);
    CHECK(Screen::Take() == outside);
  }
  return 0;
}
