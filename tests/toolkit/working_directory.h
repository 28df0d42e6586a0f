// A fresh temporary directory that is the current directory while a test runs, for the tests of
// the file dialogs and the listings they show.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace velkarn::toolkit_test {

// Made, its name beginning with `prefix`, and entered when constructed; when dropped, the
// previous current directory is entered again and this one removed with everything in it, each
// entry made writable first so that a test's locked directories go too.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& prefix) {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + name);
    root_ = std::filesystem::canonical(name);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(root_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  // The directory's canonical path.
  const std::filesystem::path& Root() const { return root_; }
  // The path of `relative` below the directory.
  std::string At(const std::string& relative) const { return root_.string() + "/" + relative; }
  // An empty file, or a directory when the name ends in "/", below the directory.
  void Create(const std::string& name) const {
    const std::filesystem::path path = root_ / name;
    if (!name.empty() && name.back() == '/') {
      std::filesystem::create_directories(path);
    } else {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream{path};
    }
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

}  // namespace velkarn::toolkit_test
