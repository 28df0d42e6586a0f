#include <fcntl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_system_access.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

using files_detail::Descriptor;
using files_detail::JoinPath;
using files_detail::LookUpEntry;

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The path resolved so far, and the directory it names held open, so each component is looked
// up relative to the one before it however long the path grows. Once a component names no
// directory, nothing is held, and the components after it are kept as written.
class Resolution {
 public:
  explicit Resolution(bool absolute) { StartAt(absolute ? "/" : ""); }

  void StartAt(std::string start) {
    resolved_ = std::move(start);
    directory_ = files_detail::OpenDirectoryPath(resolved_.empty() ? "." : resolved_);
  }

  bool Exists(std::string_view component) const {
    return LookUpEntry(directory_.Get(), component).has_value();
  }

  // Appends one component, looked up in the directory reached so far; a component that is not
  // there is kept as written.
  void Append(std::string_view component) {
    if (component.empty()) return;
    const std::optional<std::string> entry = LookUpEntry(directory_.Get(), component);
    const std::string name(entry ? std::string_view(*entry) : component);
    resolved_ = JoinPath(resolved_, name);
    if (directory_.Valid()) {
      directory_ =
          Descriptor(::openat(directory_.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
  }

  const std::string& Resolved() const { return resolved_; }
  bool Empty() const { return resolved_.empty(); }

 private:
  std::string resolved_;
  Descriptor directory_;
};

}  // namespace

std::string ResolvePath(std::string_view path) {
  Resolution resolution(!path.empty() && path.front() == '/');
  std::vector<std::string_view> components = SplitOn(path, '/');
  for (std::size_t i = 0; i < components.size(); ++i) {
    std::string_view component = components[i];
    if (component.empty()) continue;
    if (component.find('\\') == std::string_view::npos || resolution.Exists(component)) {
      resolution.Append(component);
      continue;
    }
    // Not there as written: its "\" are separators, a leading one naming the root.
    if (component.front() == '\\' && resolution.Empty() && i == 0) resolution.StartAt("/");
    for (std::string_view part : SplitOn(component, '\\')) resolution.Append(part);
  }
  return resolution.Resolved();
}

}  // namespace velkarn::platform
