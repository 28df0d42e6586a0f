#include "toolkit/help/help_viewer.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/console.h"
#include "platform/core/memory_pool.h"
#include "platform/files/files.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/key_set.h"
#include "toolkit/screen/key_waits.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"

namespace velkarn::toolkit {

namespace {

constexpr std::uint8_t Esc = 27;
constexpr int FooterRow = 6;

// The record as it lies in the file. Its length bytes are not trusted: HelpPage takes at most
// HelpLineCapacity characters of each line.
using RawHelpRecord = std::array<std::byte, HelpRecordSize>;

void ReadHelpPage(std::int16_t number) {
  RawHelpRecord raw;
  platform::MustSeekRecord(HelpFile, number);
  platform::MustReadRecord(HelpFile, raw);

  HelpPage = HelpRecord{};
  HelpPage.Link = {static_cast<std::uint8_t>(raw[0]), static_cast<std::uint8_t>(raw[1])};
  for (std::size_t line = 0; line < HelpLinesPerRecord; ++line) {
    const std::size_t offset = HelpLineOffset(line);
    std::size_t length = static_cast<std::size_t>(raw[offset]);
    if (length > HelpLineCapacity) length = HelpLineCapacity;
    HelpPage.Lines[line] =
        std::string_view(reinterpret_cast<const char*>(raw.data() + offset + 1), length);
  }
}

// The next page of the topic, or 0 where the chain ends: a link naming no record of the file
// ends it too.
std::int16_t NextPage(const HelpRecord& page) {
  const std::int16_t link = HelpLink(page);
  return link > 0 && link < HelpRecordCount ? link : 0;
}

// Each text on its own row, so a line of the full 70 characters does not push the rest down.
void DrawPage(const HelpRecord& page, std::string_view footer) {
  platform::ClearWindow();
  for (std::size_t line = 0; line < HelpLinesPerRecord; ++line) {
    platform::MoveCursor(1, static_cast<int>(line) + 1);
    platform::WriteText(page.Lines[line].view());
  }
  platform::MoveCursor(1, FooterRow);
  platform::WriteText(footer);
}

// Earlier pages of one showing, newest on top.
class PageHistory {
 public:
  bool Empty() const { return depth_ == 0; }
  void Push(std::int16_t page) {
    if (depth_ == pages_.size()) {
      // Full: the oldest page, where the showing began, stays; the one after it goes.
      for (std::size_t i = 1; i + 1 < pages_.size(); ++i) pages_[i] = pages_[i + 1];
      --depth_;
    }
    pages_[depth_++] = page;
  }
  std::int16_t Pop() { return pages_[--depth_]; }

 private:
  std::array<std::int16_t, HelpHistoryDepth> pages_{};
  std::size_t depth_ = 0;
};

void ShowNotAvailable() {
  platform::WriteLine("Help file was not found upon initialization..");
  std::string number_line = "Help number = ";
  number_line += std::to_string(HelpNumber);
  platform::WriteLine(number_line);
  platform::WriteLine();
  platform::WriteText("Hit <Esc> to continue");
  WaitForEsc();
}

void RunPageLoop() {
  const std::int16_t entry_number = HelpNumber;
  PageHistory history;
  bool first_pass = true;
  bool done = false;
  while (!done) {
    ReadHelpPage(HelpNumber);
    const std::int16_t next_page = NextPage(HelpPage);
    if (next_page == 0 && first_pass) {
      DrawPage(HelpPage, "<Esc> - Return");
      done = true;
      WaitForEsc();
      continue;
    }
    first_pass = false;
    DrawPage(HelpPage, "<N> - next, <B> - back, <Esc> - Return");
    char key = 0;
    WaitForKeyInSet(KeySet{Esc, 'B', 'N'}, key);
    switch (key) {
      case 'B':
        if (history.Empty()) {
          BadBeep();
        } else {
          HelpNumber = history.Pop();
        }
        break;
      case 'N':
        if (next_page == 0) {
          BadBeep();
        } else {
          history.Push(HelpNumber);
          HelpNumber = next_page;
        }
        break;
      default:
        done = true;
        break;
    }
  }
  HelpNumber = entry_number;
}

// The window of this showing: HelpWindow itself, or a copy of it over a HelpWindow already
// open (F1 at the help-file prompt).
PopupWindow HelpWindowOverOpenOne() {
  if (NestedHelpBuffer.bytes == nullptr) {
    const std::size_t cells = static_cast<std::size_t>(HelpWindow->Width + 2) *
                              static_cast<std::size_t>(HelpWindow->Height + 2);
    NestedHelpBuffer = NewScreenBuffer(2 * cells);
  }
  PopupWindow nested = *HelpWindow;
  nested.Buffer = NestedHelpBuffer;
  return nested;
}

void ShowHelpIn(PopupWindow& window) {
  OpenWindow(window);
  if (!HelpAvailable) {
    ShowNotAvailable();
  } else if (HelpNumber < 0 || HelpNumber >= HelpRecordCount) {
    ErrorNumber = HelpRecordError;
  } else {
    RunPageLoop();
  }
  CloseWindow(window);
}

}  // namespace

void ShowHelp() {
  const std::uint8_t saved_color = CurrentColor;
  if (HelpWindowInUse) {
    PopupWindow nested = HelpWindowOverOpenOne();
    ShowHelpIn(nested);
  } else {
    HelpWindowInUse = true;
    ShowHelpIn(*HelpWindow);
    HelpWindowInUse = false;
  }
  CurrentColor = saved_color;
}

}  // namespace velkarn::toolkit
