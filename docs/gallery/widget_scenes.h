// The gallery's scenes: each widget as a program shows it, drawn through the toolkit's public
// operations on the virtual back end with the keys a user would press.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velkarn::gallery {

// Where a scene finds what it shows besides the toolkit: the help file helpbuild wrote, and a
// directory of its own for the file picker to list.
struct SceneFiles {
  std::string help_directory;  // holds gallery.hlp
  std::string list_directory;  // an empty directory the file picker's scene fills
};

struct WidgetScene {
  std::string_view name;   // the picture's file name, without ".svg"
  std::string_view title;  // what the picture shows
  // Runs on a started toolkit (InitToolkit, the colour scheme, the standard windows, the error
  // messages and the toolkit's menus) over a cleared screen with the cursor hidden, until the
  // widget waits for a key its script does not have.
  void (*show)(const SceneFiles& files);
};

std::span<const WidgetScene> WidgetScenes();

}  // namespace velkarn::gallery
