// web_screen_dump DISPLAY KEYS SAMPLES: runs demoshell on the virtual back end, as the web page
// runs it (a start directory holding the help file and a copy of SAMPLES as "samples"), on the
// colour ("colour") or monochrome ("mono") display, with the keys of a key script
// (tests/support/keys.h), and prints as JSON what the program showed at each key read and when
// it ended, and the tones it played: what the page must show for the same keys.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpbuild/help_file_writer.h"
#include "platform/core/console.h"
#include "platform/files/files.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "platform/virtual/virtual_backend.h"
#include "platform/virtual/watching_backend.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tests/support/fresh_start.h"
#include "tests/support/keys.h"

using namespace velkarn;

namespace {

namespace fs = std::filesystem;
namespace virt = platform::virt;

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

// The cells as the page shows them: each row's glyphs, and its attributes as hexadecimal pairs.
std::string ScreenJson() {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string rows, attributes;
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    std::string text, attrs;
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      platform::AppendUtf8(text, platform::Cp437ToUnicode(virt::CharAt(x, y)));
      const std::uint8_t attribute = virt::AttrAt(x, y);
      attrs += Hex[attribute >> 4];
      attrs += Hex[attribute & 0x0F];
    }
    rows += (y > 1 ? "," : "") + JsonString(text);
    attributes += (y > 1 ? "," : "") + JsonString(attrs);
  }
  return "{\"rows\":[" + rows + "],\"attributes\":[" + attributes + "]}";
}

class ScreenRecorder : public virt::WatchingBackend {
 public:
  std::vector<std::string> screens;

 private:
  void BeforeKeyRead() override { screens.push_back(ScreenJson()); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string_view(argv[1]) != "colour" && std::string_view(argv[1]) != "mono")) {
    std::fprintf(stderr, "usage: web_screen_dump colour|mono KEY-SCRIPT SAMPLES-DIRECTORY\n");
    return 2;
  }
  const fs::path base =
      fs::temp_directory_path() / ("web-screen-dump-" + std::to_string(::getpid()));
  const fs::path start = base / "demo";
  fs::remove_all(base);
  fs::create_directories(start);
  fs::copy(argv[3], start / "samples", fs::copy_options::recursive);
  fs::current_path(start);
  helpbuild::WriteHelpFile("velkarn.hlp");

  test_support::FreshProcess(std::string_view(argv[1]) == "mono" ? 7 : 3);
  std::optional<virt::ProcessEnded> ended;
  std::vector<std::string> screens;
  std::string final_screen;
  {
    ScreenRecorder recorder;
    test_support::PushKeyScript(argv[2]);
    try {
      shell::RunStartUp();
      shell::RunMainLoop();
    } catch (const virt::ProcessEnded& end) {
      ended = end;
    } catch (const virt::KeysExhausted&) {
    }
    screens = recorder.screens;
    final_screen = ScreenJson();
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(base);

  std::cout << "{\"screens\":[";
  for (std::size_t i = 0; i < screens.size(); ++i) std::cout << (i ? "," : "") << screens[i];
  std::cout << "],\"final\":" << final_screen << ",\"ended\":";
  if (ended) {
    std::cout << "{\"status\":" << ended->status
              << ",\"runtimeError\":" << (ended->runtime_error ? "true" : "false")
              << ",\"message\":" << JsonString(ended->message) << "}";
  } else {
    std::cout << "null";
  }
  std::cout << ",\"tones\":[";
  const auto& tones = virt::Tones();
  for (std::size_t i = 0; i < tones.size(); ++i) {
    std::cout << (i ? "," : "") << "{\"hz\":" << tones[i].frequency_hz
              << ",\"ms\":" << tones[i].duration_ms << "}";
  }
  std::cout << "]}\n";
  return 0;
}
