// What a name typed in the save form of the file dialog stands for in the directory it is
// typed in.
#pragma once

#include <string>
#include <string_view>

namespace velkarn::toolkit {

enum class TypedNameKind {
  Refused,       // no name for a file here: Refusal says why
  Directory,     // a directory to enter: Name is its whole path
  ExistingFile,  // a regular file there: Name is its own spelling (replacing it asks first)
  NewFile,       // nothing of that name there: Name as typed
};

struct TypedFileName {
  TypedNameKind Kind = TypedNameKind::Refused;
  std::string Name;     // see TypedNameKind; spelt as the file system spells names
  std::string Refusal;  // the error box's text, for Refused
};

// `name` (file system spelling) typed in `directory` (a whole path, as StartingDirectory gives
// it). A name that is empty or blanks only, or holds a "/" or a "\", is refused: a typed name
// only ever names an entry of the directory itself. "." is the directory, ".." the one above.
// Any other name is found as the file system finds it (without regard to case where no entry
// is spelt so), and a link counts as what it leads to; anything there that is neither a
// directory nor a regular file (a device, a FIFO, a link that leads nowhere) counts as a new
// file, for the program's save to refuse or not.
TypedFileName ExamineTypedName(const std::string& directory, std::string_view name);

// The file system's spelling of the text the user accepted in the name field (screen text):
// `suggested` itself when the text is still the one it was shown as, even where its screen
// form shows "?" for a character the screen lacks, else the text's own spelling
// (platform::NameOfScreenText).
std::string NameOfAcceptedText(std::string_view text, const std::string& suggested);

}  // namespace velkarn::toolkit
