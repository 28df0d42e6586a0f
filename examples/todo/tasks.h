// The tasks and their file: one task a line in UTF-8, "[x] " before a done one's title and
// "[ ] " before one still to do. The titles are kept as the screen shows them (code page 437).
#pragma once

#include <string>
#include <vector>

namespace todo {

struct Task {
  std::string Title;
  bool Done = false;
};

struct TaskList {
  std::vector<Task> Tasks;
  std::string Path;      // the file the tasks are saved to
  bool Changed = false;  // changed since they were read or saved
};

// The file used when none is named: .todo in the home directory. False, with `why` saying so,
// when HOME is unset or not an absolute path; the path is taken as it stands, nothing in it
// expanded.
bool DefaultTasksPath(std::string& path, std::string& why);

// Reads the tasks of `path` into `list` (Path set, Changed cleared); no such file is a list
// without tasks, saved there later. A line without "[x] " or "[ ] " before it is a task to do
// with the whole line as its title; empty lines are skipped. On failure `list` is left as it
// was and `why` says what went wrong.
bool OpenTasks(const std::string& path, TaskList& list, std::string& why);

// Writes the tasks to list.Path whole, or not at all: the lines go to a new file beside it,
// which then takes the old one's place. On success Changed is cleared; on failure the old file
// is as it was and `why` says what went wrong.
bool SaveTasks(TaskList& list, std::string& why);

}  // namespace todo
