// One terminfo entry, made terminfo's current terminal for as long as it is read; the previous
// current terminal comes back afterwards. Keeps the curses headers (and their macros) out of
// every other file.
#pragma once

#include <string>

namespace velkarn::platform::terminal {

class TerminfoEntry {
 public:
  explicit TerminfoEntry(const char* term);
  ~TerminfoEntry();
  TerminfoEntry(const TerminfoEntry&) = delete;
  TerminfoEntry& operator=(const TerminfoEntry&) = delete;

  bool Loaded() const { return entry_ != nullptr; }
  // Empty when the entry lacks the string; padding delays removed.
  std::string String(const char* capname) const;
  bool Flag(const char* capname) const;
  int Number(const char* capname) const;  // -1 when absent

 private:
  void* previous_ = nullptr;  // TERMINAL*
  void* entry_ = nullptr;     // TERMINAL*
};

// A parameterised terminfo string with its parameters filled in.
std::string ExpandTerminfo(const std::string& capability, int p1, int p2);

}  // namespace velkarn::platform::terminal
