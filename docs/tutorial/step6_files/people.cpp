#include "people.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "people_file.h"
#include "person.h"
#include <velkarn/toolkit/toolkit.h>

// Written by helpbuild from people_help.txt: help::People, help::List, help::Person, ...
#include "people_help.h"

using namespace velkarn;
using namespace velkarn::toolkit;

namespace {

// The entries of the menu bar, from 1, and the items of each menu, from 0.
enum BarEntry : std::uint8_t { FileEntry = 1, EditEntry, HelpEntry, QuitEntry };
enum FileItem : std::size_t { OpenItem, SaveAsItem, AboutItem };
enum EditItem : std::size_t { AddItem, ChangeItem };

constexpr int FirstPersonRow = 3;  // rows 3 .. 23 of the screen show people
constexpr int PersonRows = 21;

// The program's own screen below the bar: a person a row, sorted by name.
void DrawPeople(const std::vector<Person>& people) {
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  SetForeground(ScreenForeColor);
  SetBackground(ScreenBackColor);
  for (int row = 0; row < PersonRows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    char line[platform::ScreenColumns + 1] = "";
    if (index < people.size()) {
      const Person& person = people[index];
      std::snprintf(line, sizeof line, " %-48.48s %5d %14.2f", person.Name.c_str(), person.Age,
                    person.Balance);
    }
    platform::MoveCursor(1, FirstPersonRow + row);
    platform::WriteText(line);
    platform::ClearToEndOfLine();
  }
}

// The person's form: a name as typed, an age from 0 to 150 and a balance.
void EditPerson(Person& person) {
  HelpTopic topic(help::Person);  // F1 shows this page until the function returns
  Form form = MakeForm("Person", {{"&Name", person.Name, 40},
                                  {"&Age", person.Age, 3, ValueRange{0, 150}},
                                  {"&Balance", person.Balance, 12}});
  EditForm(form);
}

// True when someone was added.
bool AddPerson(std::vector<Person>& people) {
  Person person;
  EditPerson(person);
  if (person.Name.empty()) return false;  // left without a name: nothing to add
  people.push_back(person);
  std::ranges::sort(people, {}, &Person::Name);
  RedrawUnderPopups([&] { DrawPeople(people); });  // under the open menu too
  return true;
}

std::vector<std::string> NamesOf(const std::vector<Person>& people) {
  std::vector<std::string> names;
  for (const Person& person : people) names.push_back(person.Name);
  return names;
}

// Everyone in a list that scrolls, to change one after the other until Esc. True when someone
// was changed.
bool ChangePeople(std::vector<Person>& people) {
  HelpTopic topic(help::List);
  bool changed = false;
  ItemList list = MakeItemList(28, 3, NamesOf(people), "Change");
  OpenItemList(list);
  while (!people.empty() && RunItemList(list) == ListResult::Chosen) {
    Person edited = people[list.Current];
    EditPerson(edited);
    if (edited.Name.empty()) continue;  // a name taken away: the person stays as they were
    people[list.Current] = edited;
    changed = true;
    std::ranges::sort(people, {}, &Person::Name);
    list.Items = NamesOf(people);
    DrawItemList(list);
    RedrawUnderPopups([&] { DrawPeople(people); });
    if (BackToMain) break;
  }
  CloseItemList(list);
  return changed;
}

// Open and Save As, in the file dialogs, which list the *.txt files; true when the file was
// read or written. A file that cannot be is shown in the error box.
bool OpenFile(std::vector<Person>& people) {
  FileChoice choice;
  choice.Mask = "*.txt";
  if (ChooseFileToOpen(choice) != FileDialogResult::Chosen) return false;
  std::string why;
  if (ReadPeople(choice.Path, people, why)) return true;
  ShowError(platform::ScreenTextOfName(why));
  return false;
}

bool SaveFileAs(const std::vector<Person>& people) {
  FileChoice choice;
  choice.Mask = "*.txt";
  choice.Name = "people.txt";  // what <New name> starts with
  if (ChooseFileToSave(choice) != FileDialogResult::Chosen) return false;
  std::string why;
  if (WritePeople(choice.Path, people, why)) return true;
  ShowError(platform::ScreenTextOfName(why));
  return false;
}

PopupWindow& NewAboutWindow() {
  PopupWindow& window = platform::NewRecord<PopupWindow>();
  window.X = 20;
  window.Y = 8;
  window.Width = 40;
  window.Height = 3;
  window.Title = "About";
  ApplyColorScheme(window);
  return window;
}

void ShowAbout(PopupWindow& window) {
  OpenWindow(window);
  platform::WriteText(" People 1.0.  Esc closes this window.");
  WaitForEsc();
  CloseWindow(window);
}

// Each menu stays open until Esc, F10, or Left or Right towards its neighbour on the bar.
// `changed`: the people changed since they were last read or written.
void RunFileMenu(Menu& menu, PopupWindow& about, std::vector<Person>& people, bool& changed) {
  HelpTopic topic(help::Files);
  OpenMenu(menu);
  while (RunMenu(menu) == MenuResult::Chosen) {
    if (menu.Current == OpenItem &&
        (!changed || Confirm("Open another and lose the changes?", false, false)) &&
        OpenFile(people)) {
      changed = false;
      RedrawUnderPopups([&] { DrawPeople(people); });
    }
    if (menu.Current == SaveAsItem && SaveFileAs(people)) changed = false;
    if (menu.Current == AboutItem) ShowAbout(about);
    if (BackToMain) break;  // F10 in a dialog
  }
  CloseMenu(menu);
}

void RunEditMenu(Menu& menu, std::vector<Person>& people, bool& changed) {
  OpenMenu(menu);
  while (RunMenu(menu) == MenuResult::Chosen) {
    if (menu.Current == AddItem && AddPerson(people)) changed = true;
    if (menu.Current == ChangeItem && ChangePeople(people)) changed = true;
    if (BackToMain) break;  // F10 in the form or the list
  }
  CloseMenu(menu);
}

}  // namespace

void RunPeople() {
  InitToolkit();
  ChooseColorScheme();
  DefineStandardWindows();
  FillErrorMessages();
  SetUpToolkitMenus();
  ClearPendingCommand();  // the bar waits for the user's first key
  OpenHelpFileIn("people.hlp", DefaultHelpPlaces("people", "PEOPLE_HELP_PATH"));
  HelpNumber = help::People;  // F1's page from now on
  platform::ClearWindow();

  MenuBar bar{{"File", "Edit", "Help", "Quit"}, 4, 1, "FEHQ"};
  Menu file_menu = MakeMenu(1, 2, {{"&Open..."}, {"&Save As..."}, {"&About..."}});
  Menu edit_menu = MakeMenu(14, 2, {{"&Add..."}, {"&Change..."}});
  file_menu.LeftRightAllowed = edit_menu.LeftRightAllowed = true;
  PopupWindow& about = NewAboutWindow();
  std::vector<Person> people;
  bool changed = false;

  DrawMenuBar(1, bar);
  for (;;) {
    BackToMain = false;
    const auto entry = static_cast<BarEntry>(RunMenuBar(1, bar));
    if (entry == QuitEntry) {
      if (!changed || Confirm("Quit and lose the changes?", false, false)) break;
    } else if (entry == FileEntry) {
      RunFileMenu(file_menu, about, people, changed);
    } else if (entry == EditEntry) {
      RunEditMenu(edit_menu, people, changed);
    } else if (entry == HelpEntry) {
      ShowHelp();
    }
  }
}
