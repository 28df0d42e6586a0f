// Every test runs in a fresh temporary directory that becomes the current one, on the virtual
// back end (so a run-time error arrives as platform::virt::ProcessEnded) and a reset file side;
// the current directory is restored and the temporary directory removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/virtual/virtual_backend.h"

namespace velkarn::helpbuild_test {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Names of the entries in a directory, hidden ones included.
inline std::set<std::string> EntryNames(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

class ScratchDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::virt::Reset();
    platform::ResetFileSide();
    saved_directory_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "helpbuild-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    fs::current_path(scratch_);
  }
  void TearDown() override {
    fs::current_path(saved_directory_);
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
    platform::ResetFileSide();
  }

  const fs::path& Scratch() const { return scratch_; }

 private:
  fs::path saved_directory_;
  fs::path scratch_;
};

// A temporary stream holding text, read from the start.
inline std::FILE* InputHolding(const std::string& text) {
  std::FILE* in = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), in);
  std::rewind(in);
  return in;
}

inline std::string RemainingText(std::FILE* stream) {
  std::string text;
  for (int ch; (ch = std::fgetc(stream)) != EOF;) text += static_cast<char>(ch);
  return text;
}

inline std::string AllText(std::FILE* stream) {
  std::rewind(stream);
  return RemainingText(stream);
}

}  // namespace velkarn::helpbuild_test
