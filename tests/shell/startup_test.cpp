/*
 * Checks what the user sees from the first report line to the opened Execute menu, by running the
 * program until its keys run out and reading the last snapshot. The keys queued decide where it
 * stops: none stops it at the report's closing prompt, and the two Enters of PassStartUp take it
 * on to the menus. Without a help file, one Esc is needed ahead of these to leave the directory
 * prompt.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/keyboard.h"
#include "scenario_driver.h"
#include "shell/app_variables.h"
#include "shell/menu_definitions.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/standard_windows.h"

namespace velkarn::shell_test {
namespace {

// Snapshot rows are compared at full screen width, so expected text needs its trailing blanks.
std::string Padded(std::string_view text) {
  std::string row(text);
  row.resize(platform::ScreenColumns, ' ');
  return row;
}

// The number after `label` at the start of a report row.
long FigureAfter(const std::string& row, std::string_view label) {
  EXPECT_EQ(row.substr(0, label.size()), label) << row;
  // stol skips blanks before the number, so padding goes unnoticed here; the report test looks for
  // it separately.
  return std::stol(row.substr(label.size()));
}

using StartUpTest = ScenarioTest;

TEST_F(StartUpTest, ReportLinesInOrderInTheColoursFoundAtEntry) {
  platform::CurrentColor = 0x1E;      // the console's colours at entry
  ASSERT_TRUE(Run().keys_exhausted);  // waits at "Hit <Enter> to begin..."
  const Snapshot& report = Waiting();

  for (int row = 1; row <= 3; ++row) EXPECT_EQ(report.Text(row), Padded("")) << row;
  EXPECT_EQ(report.Text(4), Padded(shell::MakerNotice));
  // Row 4 is compared with the same constant the program uses, so this check ties down part of the
  // wording itself.
  EXPECT_NE(shell::MakerNotice.find("Kestrova Computing"), std::string_view::npos);
  EXPECT_EQ(report.Text(5), Padded(""));
  const long initial = FigureAfter(report.Text(6), "Initial Memory Available = ");
  EXPECT_EQ(report.Text(7), Padded("Initializing Globals...Done"));
  EXPECT_EQ(report.Text(8), Padded("Initializing Menus...Done"));
  EXPECT_EQ(report.Text(9), Padded("Help File Found"));
  const long post = FigureAfter(report.Text(10), "Post Init Memory = ");
  EXPECT_EQ(report.Text(11), Padded("Hit <Enter> to begin..."));

  EXPECT_EQ(report.Text(6).find("=  "), std::string::npos) << "no leading blanks";
  // Only the drop between the two figures is tested, since neither amount is fixed here.
  EXPECT_GE(initial - post, 11380);
  for (int row = 1; row <= 10; ++row) EXPECT_TRUE(report.AllAttr(row, 1, 80, 0x1E)) << row;
  // Attr takes the column first and AllAttr the row. Row 11 alone is already in the screen
  // colours; the rows above keep those found at entry.
  EXPECT_EQ(report.Attr(1, 11), Attribute(toolkit::ScreenForeColor, toolkit::ScreenBackColor));
  EXPECT_FALSE(report.cursor.visible);
  EXPECT_EQ(shell::StartColor, 0x1E);
  EXPECT_EQ(shell::StartDirectory, start_directory_);
}

TEST_F(StartUpTest, HelpPromptLeavesItsColoursForTheLastTwoReportLines) {
  // Moves on from the directory SetUp prepared, which holds a help file.
  UseStartDirectory(base_ / "without-help", /*with_help_file=*/false);
  Keys("\x1b");  // gives up at the prompt for the help file's directory
  ASSERT_TRUE(Run().keys_exhausted);
  const Snapshot& report = Waiting();

  EXPECT_EQ(report.Text(9), Padded("Help File NOT Found"));
  const std::uint8_t prompt_colours =
      Attribute(toolkit::HelpWindow->TextFore, toolkit::HelpWindow->TextBack);
  EXPECT_EQ(report.Attr(1, 9), prompt_colours);
  EXPECT_EQ(report.Attr(1, 10), prompt_colours);
  // Row 8 was written before the prompt appeared, so it must still have the earlier colours.
  EXPECT_EQ(report.Text(8), Padded("Initializing Menus...Done"));
  EXPECT_EQ(report.Attr(1, 8), 0x07);
  EXPECT_FALSE(toolkit::HelpAvailable);
}

// Whether the help prompt was shown or not, PendingCommand carries the menu set-up's Enter to
// the bar, which opens Execute without a key.
class ExecuteOpensBySelfTest : public ScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExecuteOpensBySelfTest, AfterTheWelcomeWindow) {
  const bool help_file_present = GetParam();
  if (!help_file_present) {
    UseStartDirectory(base_ / "without-help", /*with_help_file=*/false);
    // Keys are read in the order queued, so the Esc for the help prompt must go in before the two
    // Enters.
    Keys("\x1b");
  }
  PassStartUp();
  ASSERT_TRUE(Run().keys_exhausted);
  const Snapshot& screen = Waiting();

  // Two Enters and the read that finds no key make 3, and the Esc at the help prompt makes 4. One
  // read more would mean that Execute had waited for a key before opening.
  EXPECT_EQ(recorder_->at_key.size(), help_file_present ? 3u : 4u);
  EXPECT_EQ(shell::MainMenuBar->Current, shell::ExecuteEntry);
  EXPECT_NE(screen.Text(3, 1, 16).find("User 1"), std::string::npos) << screen.Text(3);
  EXPECT_NE(screen.Text(6, 1, 16).find("Bad Beep"), std::string::npos) << screen.Text(6);
  EXPECT_EQ(screen.Text(25), Padded(shell::StatusLineText));
  EXPECT_TRUE(
      screen.AllAttr(25, 1, 80, Attribute(toolkit::StatusForeColor, toolkit::StatusBackColor)));
  EXPECT_TRUE(
      screen.AllAttr(12, 1, 80, Attribute(toolkit::ScreenForeColor, toolkit::ScreenBackColor)));
  EXPECT_EQ(screen.Text(12), Padded("")) << "the report is gone";
  EXPECT_FALSE(screen.cursor.visible);
}

// The names follow the parameter: true runs with the help file as Found, false without it as
// Prompted.
INSTANTIATE_TEST_SUITE_P(HelpFile, ExecuteOpensBySelfTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Found" : "Prompted"; });

}  // namespace
}  // namespace velkarn::shell_test
