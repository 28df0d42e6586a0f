/*
 * Puts ten widgets on the screen through the toolkit and leaves each waiting for input, so that it
 * can be pictured. A scene sets up its widget, queues any keys that bring it to the state to show,
 * and runs it. The first read past the queued keys throws KeysExhausted, which make_gallery.cpp
 * catches as the moment to take the picture. Keys must therefore be queued before the call that
 * reads them and must not finish the widget, since a scene that returns counts as a failure.
 */
#include "docs/gallery/widget_scenes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "velkarn/platform/base/pc_key.h"
#include "velkarn/platform/core/console.h"
#include "velkarn/platform/core/memory_pool.h"
#include "velkarn/platform/virtual/virtual_backend.h"
#include "velkarn/toolkit/toolkit.h"

namespace velkarn::gallery {

namespace {

namespace virt = platform::virt;
using namespace toolkit;

// Returned by value, so a scene can change its own copy, as ShowDataEntry does with Current.
MenuBar ShellBar() { return MenuBar{{"File", "Edit", "Contacts", "Help", "Quit"}, 5, 1, "FECHQ"}; }

void ShowWindow(const SceneFiles&) {
  PopupWindow& note = platform::NewRecord<PopupWindow>();
  note.X = 4;
  note.Y = 3;
  note.Width = 40;
  note.Height = 4;
  note.Title = "Note";
  ApplyColorScheme(note);
  OpenWindow(note);
  platform::WriteLine(" A window saves the cells under it");
  platform::WriteLine(" and puts them back when it closes.");
  platform::WriteLine();
  platform::WriteText(" Press <Esc> to close it.");
  // No key is queued, so the first read ends the scene with the window still open.
  WaitForEsc();
}

void ShowMenuBar(const SceneFiles&) {
  MenuBar bar = ShellBar();
  ClearPendingCommand();
  DrawMenuBar(1, bar);
  virt::PushExtended(platform::scan::Right);
  virt::PushExtended(platform::scan::Right);
  RunMenuBar(1, bar);
}

void ShowPullDown(const SceneFiles&) {
  MenuBar bar = ShellBar();
  DrawMenuBar(1, bar);
  PullDownMenu& file =
      NewPullDown(1, 2, {"&New", "&Open...", "&Save", "Save &As...", "&Print", "E&xit"});
  // One character for each item in order: the dashes in places 3 and 5 mask Save and Print, the
  // stars leave the other four open.
  file.Mask = "**-*-*";  // nothing to save or print yet
  OpenPullDown(file);
  virt::PushExtended(platform::scan::Down);
  RunPullDown(file);
}

void ShowDataEntry(const SceneFiles&) {
  MenuBar bar = ShellBar();
  // Contacts is the third name counted from 1, the one this menu belongs to.
  bar.Current = 3;
  DrawMenuBar(1, bar);
  // Static because the menu record keeps a bare pointer to these values and comes from the pool,
  // so its life is not tied to this call.
  static EntryValueList values;
  values[0] = {"Anna Berg", vtString, 14};
  values[1] = {"42", vtInteger, 3};
  values[2] = {"1250.50", vtReal, 10};
  values[3] = {"Uppsala", vtString, 14};
  PullDownMenu& contact = NewPullDown(27, 2, {"&Name", "&Age", "&Balance", "&City"}, "Contact");
  contact.Width = 26;
  contact.ItemWidth = 9;
  contact.ValueList = values.data();
  OpenPullDown(contact);
  // Comes after OpenPullDown, so that the values land on a menu already drawn.
  DrawEntryValues(contact);
  virt::PushExtended(platform::scan::Down);
  RunPullDown(contact);
}

void ShowPickList(const SceneFiles&) {
  PickList& list = platform::NewRecord<PickList>();
  const std::array<std::string_view, 8> colours = {"Red",     "Green",  "Blue",  "Cyan",
                                                   "Magenta", "Yellow", "White", "Black"};
  for (std::size_t i = 0; i < colours.size(); ++i) list.Items[i] = colours[i];
  list.Count = colours.size();
  list.Columns = 2;
  list.Current = 1;
  list.X = 4;
  list.Y = 3;
  list.Title = "Colour";
  ApplyColorScheme(list);
  OpenPickList(list);
  // One key for each direction, so that the picture shows the highlight moved both down and
  // across.
  virt::PushExtended(platform::scan::Down);
  virt::PushExtended(platform::scan::Right);
  RunPickList(list);
}

// The current directory for a scope, the one before put back however the scope is left.
class InDirectory {
 public:
  // before_ is read ahead of the body, while the old directory is still current. If the change
  // throws, the destructor does not run and there is nothing to put back.
  explicit InDirectory(const std::filesystem::path& directory)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~InDirectory() { std::filesystem::current_path(before_); }
  // A copy would put the directory back a second time, possibly after someone else had changed it.
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path before_;
};

// Listed by a path relative to the current directory, so that the title shows it and not the
// scene's directory, whose name differs from run to run.
void ShowFilePicker(const SceneFiles& files) {
  namespace fs = std::filesystem;
  const fs::path listed = fs::path(files.list_directory) / "work";
  // Creates "work" along with "letters", so the files below have a directory to go into.
  fs::create_directories(listed / "letters");
  for (const char* name : {"budget.xls", "contacts.txt", "notes.txt", "report.doc", "todo.txt"}) {
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // picker lists it.
    std::ofstream(listed / name) << name << '\n';
  }
  // Needs its name: an unnamed object would be destroyed at once, and "work" would then be looked
  // up in the old directory.
  const InDirectory in_scene_directory(files.list_directory);
  // Twelve characters hold a name of eight, a dot and three more; contacts.txt fills it exactly.
  String<12> chosen;
  std::uint8_t result = 0;
  for (int i = 0; i < 3; ++i) virt::PushExtended(platform::scan::Right);
  PickFile(chosen, "*.*", "work", result);
}

void ShowLineEditor(const SceneFiles&) {
  PopupWindow& input = platform::NewRecord<PopupWindow>();
  input.X = 4;
  input.Y = 3;
  input.Width = 40;
  input.Height = 1;
  input.Title = "New contact";
  ApplyColorScheme(input);
  OpenWindow(input);
  platform::WriteText(" Name: ");
  // Set after the label is written, so that the label keeps the window's own colours and the field
  // gets the extra ones.
  platform::SetTextForeground(input.ExtraFore);
  platform::SetTextBackground(input.ExtraBack);
  // The name is typed into an empty field, then Home takes the cursor back to its start.
  virt::PushText("Anna Berg");
  virt::PushExtended(platform::scan::Home);
  String<30> name;
  std::uint8_t result = 0;
  ShowCursor();
  EditLine("", 30, name, result, LetterCase::AsTyped);
}

void ShowConfirm(const SceneFiles&) { Confirm("Save changes?", true, false); }

void ShowErrorBox(const SceneFiles&) { ShowError("Age must be 0 to 150"); }

void ShowHelpViewer(const SceneFiles& files) {
  const std::vector<std::string> places = {files.help_directory};
  OpenHelpFileIn("gallery.hlp", places);
  // Chooses the topic ShowHelp opens with, so it has to be set before that call.
  HelpNumber = 1;
  ShowHelp();
}

// The size must match the entries: an extra one does not compile, but a missing one leaves a null
// `show` for the caller to run.
constexpr std::array<WidgetScene, 10> Scenes = {{
    {"window", "A pop-up window", ShowWindow},
    {"menu_bar", "The menu bar", ShowMenuBar},
    {"pull_down", "A pull-down menu, two items masked", ShowPullDown},
    {"data_entry", "A data-entry menu", ShowDataEntry},
    {"pick_list", "A pick list", ShowPickList},
    {"file_picker", "The file picker", ShowFilePicker},
    {"line_editor", "The line editor", ShowLineEditor},
    {"confirm", "The confirmation box", ShowConfirm},
    {"error_box", "The error box", ShowErrorBox},
    {"help_viewer", "The help viewer", ShowHelpViewer},
}};

}  // namespace

// The span points at a constant with static lifetime, so it stays valid for the whole run.
std::span<const WidgetScene> WidgetScenes() { return Scenes; }

}  // namespace velkarn::gallery
