#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system_access.h"
#include "platform/files.h"

namespace platform {
namespace {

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

// Appends one component, looked up in the path built so far; a component that is not there
// is kept as written.
void AppendComponent(std::string& resolved, std::string_view component) {
  if (component.empty()) return;
  std::optional<std::string> entry = LookUpEntry(resolved, component);
  resolved = JoinPath(resolved, entry ? std::string_view(*entry) : component);
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  std::string resolved;
  if (!path.empty() && path.front() == '/') resolved = "/";
  std::vector<std::string_view> components = SplitOn(path, '/');
  for (std::size_t i = 0; i < components.size(); ++i) {
    std::string_view component = components[i];
    if (component.empty()) continue;
    if (component.find('\\') == std::string_view::npos || LookUpEntry(resolved, component)) {
      AppendComponent(resolved, component);
      continue;
    }
    // Not there as written: its "\" are separators, a leading one naming the root.
    if (component.front() == '\\' && resolved.empty() && i == 0) resolved = "/";
    for (std::string_view part : SplitOn(component, '\\')) AppendComponent(resolved, part);
  }
  return resolved;
}

}  // namespace platform
