/*
 * Plays the Quit question with scripted keys and checks what each answer leaves behind. Y must end
 * the process with screen, output window, directory and help file put in order, while Esc and F10
 * must leave the program waiting for another key. Run plays the script from start-up on, so
 * directory, colours and keys are all set before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/files/files.h"
#include "scenario_driver.h"
#include "shell/app_variables.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/menus/toolkit_menus.h"

namespace velkarn::shell_test {
namespace {

using QuitTest = ScenarioTest;

TEST_F(QuitTest, YesClearsTheScreenInTheStartColoursAndEndsInTheStartDirectory) {
  UseStartDirectory(LongDirectory());
  // The path is relative, so UseStartDirectory must have made the start directory current first.
  std::filesystem::create_directory("sub");
  platform::CurrentColor = 0x2A;  // the console's colours at entry
  PassStartUp();
  // A File Path that enters a subdirectory first, then Quit.
  Keys("\x1b"
       "FPSUB\r"
       "\x1b"
       "QY");
  const ScenarioOutcome outcome = Run();

  // Stops the test here if the script ran out, because the checks below dereference `ended`.
  ASSERT_TRUE(outcome.ended.has_value()) << "keys exhausted: " << outcome.keys_exhausted;
  EXPECT_EQ(outcome.ended->status, 0);
  EXPECT_FALSE(outcome.ended->runtime_error);
  EXPECT_EQ(shell::FilePath, "SUB");
  EXPECT_EQ(platform::CurrentDirectory(), start_directory_);
  EXPECT_EQ(std::filesystem::current_path().string(), start_directory_);
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      ASSERT_EQ(virt::CharAt(x, y), ' ') << x << "," << y;
      ASSERT_EQ(virt::AttrAt(x, y), 0x2A) << x << "," << y;
    }
  }
  const platform::OutputWindow window = platform::GetOutputWindow();
  EXPECT_EQ(window.x1, 1);
  EXPECT_EQ(window.y1, 1);
  EXPECT_EQ(window.x2, 80);
  EXPECT_EQ(window.y2, 25);
  EXPECT_EQ(toolkit::HelpFile.descriptor, -1) << "the help file is closed";
}

TEST_F(QuitTest, EscAndF10InTheQuestionGoOnLikeNo) {
  for (const bool f10 : {false, true}) {
    SCOPED_TRACE(f10 ? "F10" : "Esc");
    // Sets everything up anew, so the F10 pass does not inherit the state the Esc pass stopped in.
    Restart();
    PassStartUp();
    Keys("\x1b"
         "Q");
    if (f10) {
      // F10 has no character, so it is queued by its scan code.
      Key(platform::scan::F10);
    } else {
      Keys("\x1b");
    }
    const ScenarioOutcome outcome = Run();
    EXPECT_TRUE(outcome.keys_exhausted);
    EXPECT_FALSE(outcome.ended.has_value());
    EXPECT_EQ(toolkit::ConfirmMenu->Title.view(), "Confirm?");
    EXPECT_NE(toolkit::HelpFile.descriptor, -1) << "the help file stays open";
  }
}

}  // namespace
}  // namespace velkarn::shell_test
