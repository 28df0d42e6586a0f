// gallery_pictures HELP-DIRECTORY OUTPUT-DIRECTORY: draws every widget of the gallery on the
// virtual back end and writes each as OUTPUT-DIRECTORY/<widget>.svg, cut to the part of the
// screen the widget drew and a cell around it. HELP-DIRECTORY holds gallery.hlp, which
// helpbuild writes from gallery_help.txt. The same cells give the same bytes on every run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "docs/gallery/cell_picture.h"
#include "docs/gallery/screen_cells.h"
#include "docs/gallery/widget_scenes.h"
#include "velkarn/platform/core/console.h"
#include "velkarn/platform/virtual/virtual_backend.h"
#include "velkarn/toolkit/toolkit.h"

using namespace velkarn;

namespace {

namespace fs = std::filesystem;

constexpr int Margin = 1;

void StartToolkit() {
  toolkit::StartOnVirtualBackend();
  toolkit::InitToolkit();
  toolkit::ChooseColorScheme();
  toolkit::DefineStandardWindows();
  toolkit::FillErrorMessages();
  toolkit::SetUpToolkitMenus();
  toolkit::HideCursor();  // as a program's menus run; the line editor's scene shows it
  platform::ClearWindow();
}

// The scene's widget as it waits for the next key; false when it never waited.
bool Draw(const gallery::WidgetScene& scene, const gallery::SceneFiles& files,
          gallery::CellPicture& picture) {
  StartToolkit();
  const gallery::CellPicture before = gallery::ScreenCells();
  try {
    scene.show(files);
  } catch (const platform::virt::KeysExhausted&) {
    picture = gallery::ChangedRegion(before, gallery::ScreenCells(), Margin);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gallery_pictures HELP-DIRECTORY OUTPUT-DIRECTORY\n");
    return 2;
  }
  const fs::path output = fs::absolute(argv[2]);
  const fs::path lists =
      fs::temp_directory_path() / ("velkarn-gallery-" + std::to_string(::getpid()));
  fs::create_directories(output);
  int status = 0;
  for (const gallery::WidgetScene& scene : gallery::WidgetScenes()) {
    fs::remove_all(lists);
    fs::create_directories(lists);
    const gallery::SceneFiles files{fs::absolute(argv[1]).string(), lists.string()};
    gallery::CellPicture picture;
    if (!Draw(scene, files, picture) || picture.cells.empty()) {
      std::fprintf(stderr, "gallery_pictures: %.*s drew nothing to wait on\n",
                   static_cast<int>(scene.name.size()), scene.name.data());
      status = 1;
      continue;
    }
    const fs::path file = output / (std::string(scene.name) + ".svg");
    std::ofstream out(file, std::ios::binary);
    out << gallery::PictureSvg(picture, scene.title);
    if (!out.flush()) {
      std::fprintf(stderr, "gallery_pictures: cannot write %s\n", file.c_str());
      status = 1;
    }
  }
  fs::remove_all(lists);
  return status;
}
