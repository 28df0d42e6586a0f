/*
 * Turns a task file into a TaskList and back, one line per task, converting titles between the
 * file's UTF-8 and the screen's text. Reading fills a local list and writing fills a temporary
 * file; each replaces the real one as the last step, so an early return leaves the old state.
 * Failures come back as false with a message in `why`.
 */
#include "tasks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <velkarn/platform/text/screen_text.h>

namespace todo {
namespace {

constexpr std::string_view DoneMark = "[x] ";
constexpr std::string_view ToDoMark = "[ ] ";

std::string SystemError(const std::string& doing, int error) {
  return doing + ": " + std::strerror(error);
}

Task TaskOfLine(std::string_view line) {
  Task task;
  // "[X] " is accepted as well and is as long as DoneMark, so the same four characters are cut;
  // saving writes it back as "[x] ".
  if (line.starts_with(DoneMark) || line.starts_with("[X] ")) {
    task.Done = true;
    line.remove_prefix(DoneMark.size());
  } else if (line.starts_with(ToDoMark)) {
    line.remove_prefix(ToDoMark.size());
  }
  task.Title = velkarn::platform::ScreenTextOfUtf8(line);
  return task;
}

}  // namespace

bool DefaultTasksPath(std::string& path, std::string& why) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    why = "HOME is not set to an absolute path: name the file, todo FILE";
    return false;
  }
  std::string directory = home;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  path = (directory == "/" ? "" : directory) + "/.todo";
  return true;
}

bool OpenTasks(const std::string& path, TaskList& list, std::string& why) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Tested before `error`, which may also be set for a missing file; the other order would report
  // a new list as a failure.
  if (status.type() == std::filesystem::file_type::not_found) {
    list = TaskList{{}, path, false};
    return true;
  }
  if (error) {
    why = "cannot open " + path + ": " + error.message();
    return false;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    why = path + " is not a file";
    return false;
  }
  std::ifstream file(path);
  if (!file) {
    why = SystemError("cannot open " + path, errno);
    return false;
  }
  TaskList read{{}, path, false};
  std::string line;
  while (std::getline(file, line)) {
    // A file with CR LF line ends would otherwise keep the CR in each title, and its blank lines
    // would count as tasks.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) read.Tasks.push_back(TaskOfLine(line));
  }
  if (file.bad()) {
    why = SystemError("cannot read " + path, errno);
    return false;
  }
  list = std::move(read);
  return true;
}

bool SaveTasks(TaskList& list, std::string& why) {
  std::ostringstream lines;
  for (const Task& task : list.Tasks) {
    lines << (task.Done ? DoneMark : ToDoMark) << velkarn::platform::Utf8OfScreenText(task.Title)
          << '\n';
  }
  const std::string temporary = list.Path + ".new";
  {
    std::ofstream file(temporary, std::ios::trunc);
    if (!file || !(file << lines.str()) || !file.flush()) {
      // The message is built first, because close and remove may change errno.
      why = SystemError("cannot write " + temporary, errno);
      file.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), list.Path.c_str()) != 0) {
    why = SystemError("cannot replace " + list.Path, errno);
    std::remove(temporary.c_str());
    return false;
  }
  list.Changed = false;
  return true;
}

}  // namespace todo
