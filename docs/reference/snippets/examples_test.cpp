// The reference's examples run on the virtual back end: each does what its module page says.
#include "docs/reference/snippets/examples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <velkarn/platform/virtual/watching_backend.h>
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace virt = platform::virt;

// RowText gives a row at its full width, so a blank row equals 80 spaces and not an empty string.
const std::string BlankRow(platform::ScreenColumns, ' ');

using virt::ScreenText;

// A program's start-up before the examples that need the toolkit set up.
void StartToolkit() {
  // Restarting the back end gives each case of a loop a fresh screen and key queue, so one case
  // cannot affect the next.
  toolkit::StartOnVirtualBackend();
  toolkit::InitToolkit();
  toolkit::ChooseColorScheme();
  toolkit::DefineStandardWindows();
  toolkit::SetUpToolkitMenus();
}

void PushEsc() { virt::PushKey(platform::CharKey(27)); }

// The screen as it stood at each key read, while the program waited.
class ScreensAtKeyReads : public virt::WatchingBackend {
 public:
  std::vector<std::string> screens;

 protected:
  // Runs before the key is taken, so there is one entry for each read, showing what the user would
  // be looking at.
  void BeforeKeyRead() override { screens.push_back(ScreenText()); }
};

// The help topic F1 would show at each key read.
class HelpNumbersAtKeyReads : public virt::WatchingBackend {
 public:
  std::vector<std::int16_t> help_numbers;

 protected:
  void BeforeKeyRead() override { help_numbers.push_back(toolkit::HelpNumber); }
};

TEST(ReferenceExamples, TheNoteShowsUntilEscAndThenTheScreenIsAsBefore) {
  // Only the back end is started here, because ShowNote sets up the toolkit itself.
  toolkit::StartOnVirtualBackend();
  const std::string before = ScreenText();
  // Queued ahead of the call: with no key waiting, WaitForEsc would throw KeysExhausted instead of
  // returning.
  PushEsc();
  {
    ScreensAtKeyReads watch;
    reference_examples::ShowNote();
    // A single entry means the Esc was the first key read and ended the wait. It is an ASSERT
    // because the next lines index screens[0].
    ASSERT_EQ(watch.screens.size(), 1u);
    EXPECT_NE(watch.screens[0].find("Note"), std::string::npos);
    EXPECT_NE(watch.screens[0].find(" Saved.  Esc closes this window."), std::string::npos);
  }
  EXPECT_EQ(ScreenText(), before);

  // The virtual back end's own example runs the same note: its top row is blank again after.
  EXPECT_EQ(reference_examples::NoteRowAfterEsc(), BlankRow);
  // NoteRowAfterEsc queues an Esc of its own; none left over means that one was read too.
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST(ReferenceExamples, TheFileMenuGivesTheItemChosenAndSkipsTheMaskedOne) {
  struct Case {
    const char* name;
    std::vector<platform::PcKey> keys;
    std::optional<std::size_t> chosen;
  };
  const platform::PcKey down = platform::ExtendedKey(platform::scan::Down);
  const platform::PcKey enter = platform::CharKey(13);
  // In the third case the first Down goes from 0 to 1; the second would reach the masked item 2,
  // so it goes round to 0.
  const std::vector<Case> cases = {
      {"Enter on the first item", {enter}, 0},
      {"Down, Enter", {down, enter}, 1},
      {"Down past Save skips the masked item and goes round", {down, down, enter}, 0},
      {"the hot key of Save", {platform::CharKey('s')}, 1},
      {"Esc leaves with nothing", {platform::CharKey(27)}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartToolkit();
    for (platform::PcKey key : c.keys) virt::PushKey(key);
    EXPECT_EQ(reference_examples::ChooseFileItem(), c.chosen);
    // An empty queue shows that the menu ended on the last key of the case and not on an earlier
    // one.
    EXPECT_EQ(virt::KeysLeft(), 0u);
  }
}

TEST(ReferenceExamples, TheColourListGivesThePickedColourInTwoColumns) {
  struct Case {
    const char* name;
    std::vector<platform::PcKey> keys;
    std::string picked;
  };
  // With two columns the rows are Red, Green and Blue, Yellow, so Right goes from index 0 to 1 and
  // Down from 0 to 2.
  const std::vector<Case> cases = {
      {"Enter", {platform::CharKey(13)}, "Red"},
      {"Right, Enter",
       {platform::ExtendedKey(platform::scan::Right), platform::CharKey(13)},
       "Green"},
      {"Down, Enter", {platform::ExtendedKey(platform::scan::Down), platform::CharKey(13)}, "Blue"},
      {"Esc", {platform::CharKey(27)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartToolkit();
    for (platform::PcKey key : c.keys) virt::PushKey(key);
    EXPECT_EQ(reference_examples::PickColour(), c.picked);
  }
}

TEST(ReferenceExamples, TheErrorBoxShowsItsTextUnderTheTopicAndPutsBothBack) {
  StartToolkit();
  toolkit::HelpNumber = 1;
  // With no key queued the box is left by the exception while still on the screen, so its text can
  // be checked there.
  EXPECT_THROW(reference_examples::ReportNothingToPrint(), virt::KeysExhausted);
  EXPECT_NE(ScreenText().find("Nothing to print."), std::string::npos);
  EXPECT_EQ(toolkit::HelpNumber, 1) << "the topic goes with the scope the exception left";

  // Starts again to clear the box the first run left behind, so that `before` is a screen without
  // it.
  StartToolkit();
  toolkit::HelpNumber = 1;
  const std::string before = ScreenText();
  PushEsc();
  {
    // The topic is 5 only while ReportNothingToPrint runs, so it has to be caught during the key
    // read; afterwards it is 1 again.
    HelpNumbersAtKeyReads watch;
    reference_examples::ReportNothingToPrint();
    EXPECT_EQ(watch.help_numbers, std::vector<std::int16_t>{5}) << "F1 in the box shows topic 5";
  }
  EXPECT_EQ(ScreenText(), before);
  EXPECT_EQ(toolkit::HelpNumber, 1);
  EXPECT_FALSE(virt::Tones().empty()) << "the error box beeps";
}

TEST(ReferenceExamples, TheTextFilesAreListedInNameOrderWhateverTheirCase) {
  const std::filesystem::path directory =
      std::filesystem::path(testing::TempDir()) / "reference_examples_files";
  // Clears what an earlier run may have left if it stopped before its own removal at the end.
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory / "folder.txt");  // a directory: not listed
  // C.TXT checks that the pattern ignores case, and notes.dat that other extensions are left out.
  for (const char* name : {"b.txt", "a.txt", "C.TXT", "notes.dat"}) {
    std::ofstream(directory / name) << "x";
  }
  toolkit::StartOnVirtualBackend();
  reference_examples::ListTextFiles(directory.string());
  // The sixth character, a space, shows that the name ends there. C is 43h and a is 61h, which
  // puts C.TXT first.
  EXPECT_EQ(virt::RowText(3).substr(0, 6), "C.TXT ");  // byte order: capitals first
  EXPECT_EQ(virt::RowText(4).substr(0, 6), "a.txt ");
  EXPECT_EQ(virt::RowText(5).substr(0, 6), "b.txt ");
  // A blank fourth row shows that neither folder.txt nor notes.dat was listed.
  EXPECT_EQ(virt::RowText(6), BlankRow);
  std::filesystem::remove_all(directory);
}

}  // namespace
