// Runs the whole program, start-up and main loop, on the virtual back end with scripted keys,
// until it ends its process or waits for a key the script does not have. Each test works in a
// fresh temporary directory that holds the help file, with the file side's root set to another.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "helpbuild/help_file_writer.h"
#include "platform/core/console.h"
#include "platform/files/files.h"
#include "platform/virtual/virtual_backend.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "tests/support/fresh_start.h"
#include "toolkit/help/help_locator.h"

namespace velkarn::shell_test {

namespace fs = std::filesystem;

struct ScenarioOutcome {
  std::optional<virt::ProcessEnded> ended;  // set when the program ended its process
  bool keys_exhausted = false;              // the program waited for one key more
};

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProcess(3);
    recorder_.emplace();
    original_directory_ = fs::current_path();
    const std::string unique = "demoshell-" + std::to_string(::getpid()) + "-" +
                               std::to_string(reinterpret_cast<std::uintptr_t>(this));
    base_ = fs::temp_directory_path() / unique;
    fs::remove_all(base_);
    fs::create_directories(base_ / "root");
    platform::SetRootDirectory((base_ / "root").string());
    UseStartDirectory(base_ / "start");
  }

  void TearDown() override {
    recorder_.reset();
    if (toolkit::HelpFile.descriptor >= 0) platform::CloseRecordFile(toolkit::HelpFile);
    fs::current_path(original_directory_);
    platform::ResetFileSide();
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }

  // A fresh scenario within the same test.
  void Restart() {
    TearDown();
    SetUp();
  }

  // The directory the program starts in (created, made current, given the help file unless
  // told otherwise).
  void UseStartDirectory(const fs::path& directory, bool with_help_file = true) {
    fs::create_directories(directory);
    fs::current_path(directory);
    start_directory_ = platform::CurrentDirectory();
    if (with_help_file) {
      helpbuild::WriteHelpFile("velkarn.hlp");
    } else {
      fs::remove("velkarn.hlp");
    }
  }

  // A directory below the temporary one whose own name is 100 characters long, so its full
  // path is longer than every fixed-size text, and a cut at 50 characters names no directory.
  fs::path LongDirectory() const {
    EXPECT_LT(base_.string().size(), 48u);
    return base_ / ("long-" + std::string(95, 'd'));
  }

  // The two Enters that take the program past the report and the welcome window.
  static void PassStartUp() { virt::PushText("\r\r"); }
  static void Keys(std::string_view text) { virt::PushText(text); }
  static void Key(std::uint8_t scan_code) { virt::PushExtended(scan_code); }

  // Runs the program with the keys queued so far; `recorder` keeps the screen at every key
  // read, so at_key.back() is what it showed when the script ran out.
  ScenarioOutcome Run() {
    ScenarioOutcome outcome;
    try {
      shell::RunStartUp();
      shell::RunMainLoop();
    } catch (const virt::ProcessEnded& ended) {
      outcome.ended = ended;
    } catch (const virt::KeysExhausted&) {
      outcome.keys_exhausted = true;
    }
    return outcome;
  }

  // What the program showed while it waited for the key the script did not have.
  const Snapshot& Waiting() const { return recorder_->at_key.back(); }

  fs::path base_;
  std::string start_directory_;
  std::optional<KeyReadRecorder> recorder_;

 private:
  fs::path original_directory_;
};

}  // namespace velkarn::shell_test
