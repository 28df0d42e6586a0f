/*
 * Sorts a typed name into one of four kinds and turns accepted screen text back into a file name.
 * Tests on the text alone come first, so a blank name or one with a separator is refused before
 * the file system is asked.
 */
#include "toolkit/input/typed_file_name.h"

#include <string>

#include "platform/files/file_name_text.h"
#include "platform/files/files.h"
#include "toolkit/input/directory_listing.h"

namespace velkarn::toolkit {

namespace {

TypedFileName Refused(std::string reason) {
  return TypedFileName{TypedNameKind::Refused, {}, std::move(reason)};
}

}  // namespace

TypedFileName ExamineTypedName(const std::string& directory, std::string_view name) {
  if (name.find_first_not_of(' ') == std::string_view::npos) {
    return Refused("Type a name for the file");
  }
  if (name.find_first_of("/\\") != std::string_view::npos) {
    return Refused("A file name may not hold \"/\" or \"\\\"");
  }
  if (name == ".") return TypedFileName{TypedNameKind::Directory, directory, {}};
  if (name == "..") return TypedFileName{TypedNameKind::Directory, ParentDirectory(directory), {}};

  const std::string found = platform::ResolvePath(PathInDirectory(directory, name));
  if (platform::IsDirectoryPath(found)) return TypedFileName{TypedNameKind::Directory, found, {}};
  if (platform::IsRegularFile(found)) {
    // Taken from the resolved path, not the typed text, which may differ from it in case.
    return TypedFileName{TypedNameKind::ExistingFile, std::string(LastComponent(found)), {}};
  }
  return TypedFileName{TypedNameKind::NewFile, std::string(name), {}};
}

std::string NameOfAcceptedText(std::string_view text, const std::string& suggested) {
  // An empty suggestion never matches, so the text is then always converted.
  if (!suggested.empty() && text == platform::ScreenTextOfName(suggested)) return suggested;
  return platform::NameOfScreenText(text);
}

}  // namespace velkarn::toolkit
