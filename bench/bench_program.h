// The demonstration program's objects on the virtual back end, for benchmarks that measure one
// toolkit operation on them, and a scratch directory to run whole sessions in.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/virtual/virtual_backend.h"
#include "tests/shell/program_start.h"

namespace velkarn::bench {

// Start-up as far as the program's menus on a colour display.
inline void DefineProgram() { shell_test::StartProgram(3); }

// A fresh directory below the system's temporary one, made current while the object lives, with
// the file side's root set to a directory inside it; removed again at the end.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : original_(std::filesystem::current_path()),
        base_(std::filesystem::temp_directory_path() /
              ("demoshell-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_ / "root");
    std::filesystem::create_directories(base_ / "start");
    platform::SetRootDirectory((base_ / "root").string());
    std::filesystem::current_path(base_ / "start");
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(original_);
    platform::ResetFileSide();
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  std::filesystem::path original_;
  std::filesystem::path base_;
};

}  // namespace velkarn::bench
