/*
 * Loads a terminfo entry by making it cur_term, terminfo's global current terminal, and puts the
 * previous one back on destruction. The lookups read that global, not entry_, so objects whose
 * lifetimes overlap must be destroyed in reverse order of creation.
 */
#include "platform/terminal/terminfo_entry.h"

#include <curses.h>
#include <term.h>

#include <cctype>

namespace velkarn::platform::terminal {
namespace {

// Removes "$<5>", "$<2*/>" and the like: delays for slow serial lines.
std::string WithoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while (std::isdigit(static_cast<unsigned char>(*q)) || *q == '.' || *q == '*' || *q == '/') {
        ++q;
      }
      // Only a closed, non-empty delay is dropped: in "a$<5>b" p moves to the '>' and the loop's
      // ++p goes on to 'b', giving "ab", while "$<>" is copied as it stands.
      if (*q == '>' && q > p + 2) {
        p = q;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

}  // namespace

TerminfoEntry::TerminfoEntry(const char* term) {
  TERMINAL* previous = cur_term;
  previous_ = previous;
  int status = 0;
  // No descriptor: the entry is read without looking at, or changing, any terminal.
  if (setupterm(term, -1, &status) == OK && cur_term != previous) {
    entry_ = cur_term;
  } else if (cur_term != previous) {
    // A failed set-up may still have left an entry behind.
    del_curterm(set_curterm(previous));
  }
}

TerminfoEntry::~TerminfoEntry() {
  if (entry_ == nullptr) return;
  // Switched back before the delete, so cur_term is never left pointing at a freed entry.
  set_curterm(static_cast<TERMINAL*>(previous_));
  del_curterm(static_cast<TERMINAL*>(entry_));
}

std::string TerminfoEntry::String(const char* capname) const {
  if (entry_ == nullptr) return {};
  const char* value = tigetstr(capname);
  // tigetstr returns null for an absent string but -1, cast to a pointer, for a name that is no
  // string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

bool TerminfoEntry::Flag(const char* capname) const {
  return entry_ != nullptr && tigetflag(capname) > 0;
}

int TerminfoEntry::Number(const char* capname) const {
  if (entry_ == nullptr) return -1;
  const int value = tigetnum(capname);
  return value < 0 ? -1 : value;
}

std::string ExpandTerminfo(const std::string& capability, int p1, int p2) {
  if (capability.empty()) return {};
  const char* expanded = tiparm(capability.c_str(), p1, p2);
  return expanded == nullptr ? std::string() : std::string(expanded);
}

}  // namespace velkarn::platform::terminal
