#include "todo_app.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <velkarn/toolkit/toolkit.h>

namespace todo {
namespace {

using namespace velkarn;
using namespace velkarn::toolkit;

constexpr int HeaderRow = 1;
constexpr int FirstTaskRow = 3;  // rows 3 .. 22 show tasks
constexpr int TaskRows = 20;
constexpr int MessageRow = 24;
constexpr int StatusRow = platform::ScreenRows;
constexpr std::uint64_t MessageMs = 2000;  // how long a message stays
constexpr std::uint8_t CtrlS = 19;
constexpr std::uint8_t Esc = 27;

// Packs the foreground into the low four bits and the background into the three above: 14 on 1
// gives 14 + 16 = 30. The masks keep a larger value from spilling into the other field and leave
// the top bit clear.
std::uint8_t SchemeAttribute(std::uint8_t fore, std::uint8_t back) {
  return static_cast<std::uint8_t>((fore & 0x0F) | (back & 7) << 4);
}

// A whole row of the screen from column 1, cut with a sign or filled with blanks.
std::string WholeRow(const std::string& text) {
  std::string row = FitToWidth(text, platform::ScreenColumns);
  row.resize(platform::ScreenColumns, ' ');
  return row;
}

// Each item holds the key that a click on it stands for, so these must match the keys RunTodo's
// switch handles.
StatusLine ListKeys() {
  StatusLine line;
  line.Row = StatusRow;
  line.Items = {{"Ins", "Add", platform::ExtendedKey(platform::scan::Ins)},
                {"Del", "Delete", platform::ExtendedKey(platform::scan::Del)},
                {"Space", "Done", platform::CharKey(' ')},
                {"^S", "Save", platform::CharKey(CtrlS)},
                {"Esc", "Quit", platform::CharKey(Esc)}};
  ApplyColorScheme(line);
  return line;
}

// The labels while a new task is typed; the toolkit takes a click on "<Esc>-Cancel" as Esc.
StatusLine EditingKeys() {
  StatusLine line;
  line.Row = StatusRow;
  line.Items = {{"<Enter>", "Add", platform::CharKey(13)},
                {"<Esc>", "Cancel", platform::CharKey(Esc)}};
  ApplyColorScheme(line);
  return line;
}

// The program's screen: the list with its highlight, the status line and the message field.
class TodoScreen {
 public:
  // ListKeys applies the colour scheme here, so the screen must be constructed after
  // ChooseColorScheme.
  explicit TodoScreen(TaskList& list) : list_(list), keys_(ListKeys()) {}

  void DrawAll() {
    platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
    DrawHeader();
    platform::WriteAt(1, 2, WholeRow(""), ScreenAttribute());
    DrawTasks();
    platform::WriteAt(1, 23, WholeRow(""), ScreenAttribute());
    DrawMessage();
    DrawStatusLine(keys_);
  }

  // Reads the next command: the status line's labels and the clicks on the tasks are keys, and
  // while a message shows, the read ends when its time is up (cmdTimeOut).
  KeyCommand Read(char& key) {
    // Gives the key a gesture stands for, or nullopt when it stands for none. Labels are tried
    // first, then the wheel, then the task rows.
    const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
      if (const GestureKey label = StatusLineKeyAt(keys_, gesture)) return label;
      namespace scan = platform::scan;
      if (gesture.kind == GestureKind::WheelUp) return platform::ExtendedKey(scan::Up);
      if (gesture.kind == GestureKind::WheelDown) return platform::ExtendedKey(scan::Down);
      const int row = gesture.y - FirstTaskRow;
      if (row < 0 || row >= TaskRows) return std::nullopt;
      // Screen rows count from the first task shown: with top_ at 10, a click on row 5 is row 2 of
      // the list area and picks task 12.
      const std::size_t index = top_ + static_cast<std::size_t>(row);
      if (index >= list_.Tasks.size()) return std::nullopt;
      // The highlight moves before the Space of a double click is returned, since Toggle works on
      // the highlighted task.
      MoveTo(index);
      if (gesture.clicks == 2) return platform::CharKey(' ');  // a double click marks it
      return std::nullopt;
    };
    if (!message_.empty()) {
      const std::uint64_t now = platform::ClockMs();
      // The comparison also guards the subtraction below: the times are unsigned, and a deadline
      // already past would wrap to a huge wait.
      if (now < message_until_) {
        return ReadCommandWithin(key, static_cast<unsigned>(message_until_ - now), on_gesture);
      }
      ClearMessage();
    }
    return ReadCommand(key, on_gesture);
  }

  void ShowMessage(const std::string& text) {
    message_ = text;
    message_until_ = platform::ClockMs() + MessageMs;
    DrawMessage();
  }
  void ClearMessage() {
    message_.clear();
    DrawMessage();
  }

  // An index past the end lands on the last task, which End and Remove rely on. An empty list
  // returns without drawing, so a caller that has just emptied it must redraw the rows itself.
  void MoveTo(std::size_t index) {
    if (list_.Tasks.empty()) return;
    current_ = index < list_.Tasks.size() ? index : list_.Tasks.size() - 1;
    DrawTasks();
  }
  // Works in signed numbers so that a move above the top can be seen: from task 5, PgUp gives 5 -
  // 20 = -15, which becomes 0.
  void MoveBy(long long rows) {
    const auto current = static_cast<long long>(current_);
    MoveTo(current + rows < 0 ? 0 : static_cast<std::size_t>(current + rows));
  }

  void Add() {
    DrawStatusLine(EditingKeys());
    const std::string prompt = " New task: ";
    platform::WriteAt(1, MessageRow, WholeRow(prompt), ScreenAttribute());
    platform::MoveCursor(static_cast<int>(prompt.size()) + 1, MessageRow);
    SetForeground(InputForeColor);
    SetBackground(InputBackColor);
    String<80> title;
    std::uint8_t code = 0;
    // The prompt takes 11 columns, so typing starts in column 12; on an 80-column screen the field
    // is 80 - 11 - 1 = 68 wide and ends in column 79.
    EditLine("", static_cast<std::uint8_t>(platform::ScreenColumns - prompt.size() - 1), title,
             code, LetterCase::AsTyped);
    // Both rows are restored before the result is looked at, so a cancelled or empty entry leaves
    // the screen as it was too.
    DrawStatusLine(keys_);
    DrawMessage();
    if (code != EditAccepted || title.view().empty()) return;
    list_.Tasks.push_back({std::string(title.view()), false});
    list_.Changed = true;
    DrawHeader();
    MoveTo(list_.Tasks.size() - 1);
  }

  void Remove() {
    if (list_.Tasks.empty()) return BadBeep();
    list_.Tasks.erase(list_.Tasks.begin() + static_cast<std::ptrdiff_t>(current_));
    list_.Changed = true;
    DrawHeader();
    // The same index now names the task after the removed one; if the last was removed, MoveTo
    // steps back to the new last.
    MoveTo(current_);
    if (list_.Tasks.empty()) DrawTasks();
  }

  void Toggle() {
    if (list_.Tasks.empty()) return BadBeep();
    list_.Tasks[current_].Done = !list_.Tasks[current_].Done;
    list_.Changed = true;
    DrawHeader();
    DrawTasks();
  }

  void Save() {
    std::string why;
    if (!SaveTasks(list_, why)) {
      ShowError(platform::ScreenTextOfName(why));
      return;
    }
    // SaveTasks has cleared Changed, so the header is redrawn to drop ", changed". After a failure
    // the flag stays set and quitting still asks.
    DrawHeader();
    const std::size_t count = list_.Tasks.size();
    ShowMessage("Saved " + std::to_string(count) + (count == 1 ? " task" : " tasks"));
  }

 private:
  static std::uint8_t ScreenAttribute() {
    return SchemeAttribute(ScreenForeColor, ScreenBackColor);
  }

  void DrawHeader() const {
    std::size_t done = 0;
    for (const Task& task : list_.Tasks) done += task.Done ? 1 : 0;
    std::string counts = std::to_string(done) + " of " + std::to_string(list_.Tasks.size()) +
                         " done" + (list_.Changed ? ", changed " : " ");
    std::string text = " To-do  " + platform::ScreenTextOfName(list_.Path);
    // The counts keep their full width and the path is cut to fit. "1 of 3 done, changed " is 21
    // characters, so on 80 columns the text gets 58, is padded to 59, and the row comes to exactly
    // 80.
    const std::size_t room = platform::ScreenColumns - counts.size() - 1;
    text = FitToWidth(text, room);
    text.resize(room + 1, ' ');
    platform::WriteAt(1, HeaderRow, text + counts, keys_.Attribute);
  }

  void DrawTasks() {
    // Scrolls just far enough to show the highlight: with top_ at 0, moving to task 20 sets top_
    // to 1, and the rows show tasks 1 to 20.
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + TaskRows) top_ = current_ - TaskRows + 1;
    for (int row = 0; row < TaskRows; ++row) {
      const std::size_t index = top_ + static_cast<std::size_t>(row);
      std::string text;
      std::uint8_t attribute = ScreenAttribute();
      if (index < list_.Tasks.size()) {
        const Task& task = list_.Tasks[index];
        text = std::string("  ") + (task.Done ? "[x] " : "[ ] ") + task.Title;
        if (index == current_) attribute = SchemeAttribute(HighForeColor, HighBackColor);
      } else if (index == 0) {
        text = "  No tasks yet: Ins adds one.";
      }
      platform::WriteAt(1, FirstTaskRow + row, WholeRow(text), attribute);
    }
  }

  void DrawMessage() const {
    platform::WriteAt(1, MessageRow, WholeRow(message_.empty() ? "" : " " + message_),
                      ScreenAttribute());
  }

  TaskList& list_;
  StatusLine keys_;
  // Below the list's size while there are tasks, and 0 when there are none; Remove and Toggle
  // index with it after checking only for an empty list.
  std::size_t current_ = 0;
  std::size_t top_ = 0;
  std::string message_;
  std::uint64_t message_until_ = 0;  // on the back end's clock
};

// Unsaved changes go only when the user says so.
bool MayQuit(const TaskList& list) {
  return !list.Changed || Confirm("Quit and lose the changes?", false, false);
}

}  // namespace

void RunTodo(TaskList& list) {
  InitToolkit();
  ChooseColorScheme();
  DefineStandardWindows();
  FillErrorMessages();
  SetUpToolkitMenus();
  ClearPendingCommand();
  HideCursor();

  TodoScreen screen(list);
  screen.DrawAll();
  for (;;) {
    char key = 0;
    switch (screen.Read(key)) {
      case cmdTimeOut:
        screen.ClearMessage();
        break;
      case cmdUp:
        screen.MoveBy(-1);
        break;
      case cmdDown:
        screen.MoveBy(1);
        break;
      case cmdPgUp:
        screen.MoveBy(-TaskRows);
        break;
      case cmdPgDn:
        screen.MoveBy(TaskRows);
        break;
      case cmdHome:
        screen.MoveTo(0);
        break;
      case cmdEnd:
        // One past the last task on purpose: MoveTo brings it back to the last.
        screen.MoveTo(list.Tasks.size());
        break;
      case cmdIns:
        ShowCursor();
        screen.Add();
        HideCursor();
        break;
      case cmdDel:
        screen.Remove();
        break;
      case cmdEsc:
        if (MayQuit(list)) return;
        break;
      case cmdChar:
        if (key == ' ') {
          screen.Toggle();
        } else if (key == static_cast<char>(CtrlS)) {
          screen.Save();
        } else {
          BadBeep();
        }
        break;
      default:
        BadBeep();
        break;
    }
  }
}

void SaveBeforeEnd(TaskList& list, int sig) {
  if (!list.Changed) return;
  // The question is put for SIGINT alone; for other signals the condition is false at once and the
  // save goes ahead.
  if (sig == SIGINT && !Confirm("Save the changes?", true, false)) return;
  std::string why;
  if (!SaveTasks(list, why))
    std::fprintf(stderr, "todo: the tasks were not saved: %s\n", why.c_str());
}

}  // namespace todo
