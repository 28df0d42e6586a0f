/*
 * Runs the contacts program: a loop on the menu bar opens pull-down menus whose items edit, load
 * or save one Book. The Book goes by reference from RunContacts down to these actions, and its
 * Changed flag decides whether replacing it or quitting needs a question. While pop-ups are open
 * the screen is redrawn through ShowChanges; back on the bar DrawContacts does it directly. The
 * toolkit's BackToMain flag makes an open menu return to the bar, and is cleared before the bar
 * runs again.
 */
#include "contacts_app.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <velkarn/toolkit/toolkit.h>

// Written by helpbuild from contacts_help.txt: help::Contacts, help::List, help::Contact, ...
#include "contacts_help.h"

namespace contacts {
namespace {

using namespace velkarn;
using namespace velkarn::toolkit;

// The entries of the menu bar on row 1.
enum BarEntry : std::uint8_t { FileEntry = 1, EditEntry, HelpEntry, QuitEntry };
// The items of the File and Edit menus.
enum FileItem : std::size_t { NewItem, OpenItem, SaveItem, SaveAsItem };
// menu.Current is compared with these values, so their order, from 0, must match the items given
// to MakeMenu in RunContacts. The same holds for FileItem.
enum EditItem : std::size_t { AddItem, ChangeItem, DeleteItem };

constexpr int FirstContactRow = 3;  // rows 3 .. 23 of the screen show contacts
constexpr int ContactRows = 21;
constexpr int StatusRow = platform::ScreenRows;

std::string LineOf(const Contact& contact) {
  char line[platform::ScreenColumns + 1];
  // A name is padded or cut to 48 characters, which puts the age in columns 51 to 55 and the
  // balance in 57 to 70. A wider balance pushes the line out, and snprintf cuts it at the screen's
  // width.
  std::snprintf(line, sizeof line, " %-48.48s %5d %14.2f", contact.Name.c_str(), contact.Age,
                contact.Balance);
  return line;
}

// Clearing after the text removes what a longer line left there; an empty text blanks the row.
void WriteRow(int row, const std::string& text) {
  platform::MoveCursor(1, row);
  platform::WriteText(text);
  platform::ClearToEndOfLine();
}

// The program's own screen below the bar: a heading, the first contacts and a summary.
void DrawContacts(const Book& book) {
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  SetForeground(ScreenForeColor);
  SetBackground(ScreenBackColor);
  WriteRow(2, " Name                                               Age        Balance");
  for (int row = 0; row < ContactRows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    WriteRow(FirstContactRow + row,
             index < book.Contacts.size() ? LineOf(book.Contacts[index]) : std::string());
  }
  std::string summary = " " + std::to_string(book.Contacts.size()) + " contacts";
  // 21 contacts fit; with 22 the last has no row and the hint appears.
  if (book.Contacts.size() > ContactRows) summary += " (Edit shows them all)";
  summary +=
      "   " + (book.Path.empty() ? std::string("new book") : platform::ScreenTextOfName(book.Path));
  if (book.Changed) summary += "   changed";
  // Row 24, just below the last contact row.
  WriteRow(FirstContactRow + ContactRows, summary);
  SetForeground(StatusForeColor);
  SetBackground(StatusBackColor);
  WriteRow(StatusRow, " F10-Main Menu  F1-Help  <Esc>-Cancel");
}

// After a change made while pop-ups are open: the screen under them shows it now, and shows
// it still when they close.
void ShowChanges(const Book& book) {
  RedrawUnderPopups([&] { DrawContacts(book); });
}

std::vector<std::string> NamesOf(const Book& book) {
  std::vector<std::string> names;
  for (const Contact& contact : book.Contacts) names.push_back(contact.Name);
  return names;
}

// The contact's form: a name as typed, an age from 0 to 150 and a balance.
void EditContact(Contact& contact) {
  HelpTopic topic(help::Contact);
  // The fields write into `contact` itself, so a caller that may have to keep the old values
  // passes a copy, as ChooseContacts does.
  Form form = MakeForm("Contact", {{"&Name", contact.Name, 40},
                                   {"&Age", contact.Age, 3, ValueRange{0, 150}},
                                   {"&Balance", contact.Balance, 12}});
  EditForm(form);
}

bool Same(const Contact& a, const Contact& b) {
  return a.Name == b.Name && a.Age == b.Age && a.Balance == b.Balance;
}

// The search stops at the last contact even without a match, so the result is a valid index for
// any book that is not empty. Of several equal contacts it gives the first.
std::size_t IndexOf(const Book& book, const Contact& contact) {
  std::size_t index = 0;
  while (index + 1 < book.Contacts.size() && !Same(book.Contacts[index], contact)) ++index;
  return index;
}

void AddContact(Book& book) {
  Contact contact;
  EditContact(contact);
  if (contact.Name.empty()) return;  // left without a name: nothing to add
  book.Contacts.push_back(contact);
  SortByName(book);
  // Set before ShowChanges, because the summary row shows the flag.
  book.Changed = true;
  ShowChanges(book);
}

// The list of every contact, scrolling, to change or delete one after the other.
void ChooseContacts(Book& book, std::string title, bool deleting) {
  HelpTopic topic(help::List);
  ItemList list = MakeItemList(28, 3, NamesOf(book), std::move(title));
  OpenItemList(list);
  // Deleting the last contact empties the list and ends the loop, so Current is not used to index
  // an empty book.
  while (!list.Items.empty() && RunItemList(list) == ListResult::Chosen) {
    // The erase or the sort below can leave another contact, or none, behind this reference, so it
    // must not be used after them; IndexOf gets `edited` instead.
    Contact& contact = book.Contacts[list.Current];
    if (deleting) {
      if (!Confirm("Delete " + contact.Name + "?", false, false)) continue;
      book.Contacts.erase(book.Contacts.begin() + static_cast<std::ptrdiff_t>(list.Current));
    } else {
      Contact edited = contact;
      EditContact(edited);
      // A form left as it was, or a name taken away, changes nothing and does not mark the book as
      // changed.
      if (Same(edited, contact) || edited.Name.empty()) continue;
      contact = edited;
      SortByName(book);
      // The sort may have moved the contact: with Anna and Bert, renaming Anna to Zoe takes the
      // index from 0 to 1, and the list's bar follows.
      list.Current = IndexOf(book, edited);
    }
    book.Changed = true;
    list.Items = NamesOf(book);
    DrawItemList(list);
    ShowChanges(book);
  }
  CloseItemList(list);
}

// Unsaved changes go only when the user says so.
bool MayDiscardChanges(const Book& book, const std::string& question) {
  return !book.Changed || Confirm(question, false, false);
}

void SaveAs(Book& book) {
  FileChoice choice;
  choice.Mask = "*.txt";
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "a.txt" is offered whole and
  // "/tmp/a.txt" as "a.txt".
  choice.Name = book.Path.empty() ? "contacts.txt" : book.Path.substr(book.Path.rfind('/') + 1);
  if (ChooseFileToSave(choice) != FileDialogResult::Chosen) return;
  std::string why;
  if (!WriteBook(choice.Path, book, why)) ShowError(platform::ScreenTextOfName(why));
}

void Save(Book& book) {
  // A new book has no file yet. Once SaveAs succeeds, WriteBook has set Path, and the next Save
  // writes there without asking.
  if (book.Path.empty()) return SaveAs(book);
  std::string why;
  if (!WriteBook(book.Path, book, why)) ShowError(platform::ScreenTextOfName(why));
}

void Open(Book& book) {
  if (!MayDiscardChanges(book, "Open another and lose the changes?")) return;
  FileChoice choice;
  choice.Mask = "*.txt";
  if (ChooseFileToOpen(choice) != FileDialogResult::Chosen) return;
  std::string why;
  // A failed read leaves the book, its path and its Changed flag alone, so the user goes on with
  // the old one.
  if (!ReadBook(choice.Path, book, why)) ShowError(platform::ScreenTextOfName(why));
}

void RunFileMenu(Book& book, Menu& menu) {
  while (RunMenu(menu) == MenuResult::Chosen) {
    switch (menu.Current) {
      case NewItem:
        // A fresh Book has no path and is unchanged, so its first Save asks for a name.
        if (MayDiscardChanges(book, "Start a new book and lose the changes?")) book = Book{};
        break;
      case OpenItem:
        Open(book);
        break;
      case SaveItem:
        Save(book);
        break;
      case SaveAsItem:
        SaveAs(book);
        break;
    }
    // Redraws after every choice, since opening or saving can change the path and the "changed"
    // mark in the summary as well as the contacts.
    ShowChanges(book);
    if (BackToMain) return;
  }
}

void RunEditMenu(Book& book, Menu& menu) {
  while (RunMenu(menu) == MenuResult::Chosen) {
    switch (menu.Current) {
      case AddItem:
        AddContact(book);
        break;
      case ChangeItem:
        ChooseContacts(book, "Change", false);
        break;
      case DeleteItem:
        ChooseContacts(book, "Delete", true);
        break;
    }
    // Returns to RunPullDown, which closes the menu.
    if (BackToMain) return;
  }
}

// RunContacts handles Quit and Help itself, so what arrives here is File or Edit.
void RunPullDown(Book& book, Menu& menu, BarEntry entry) {
  HelpTopic topic(entry == FileEntry ? help::Files : help::Editing);
  OpenMenu(menu);
  if (entry == FileEntry) RunFileMenu(book, menu);
  if (entry == EditEntry) RunEditMenu(book, menu);
  CloseMenu(menu);
}

}  // namespace

void RunContacts(Book& book) {
  InitToolkit();
  ChooseColorScheme();
  DefineStandardWindows();
  FillErrorMessages();
  SetUpToolkitMenus();
  ClearPendingCommand();  // the bar waits for the user's first key
  OpenHelpFileIn("contacts.hlp", DefaultHelpPlaces("contacts", "CONTACTS_HELP_PATH"));
  HelpNumber = help::Contacts;

  MenuBar bar{{"File", "Edit", "Help", "Quit"}, 4, 1, "FEHQ"};
  Menu file_menu = MakeMenu(1, 2, {{"&New"}, {"&Open..."}, {"&Save"}, {"Save &As..."}});
  Menu edit_menu = MakeMenu(14, 2, {{"&Add..."}, {"&Change..."}, {"&Delete..."}});
  // Left and Right may leave an open menu for its neighbour on the bar.
  file_menu.LeftRightAllowed = edit_menu.LeftRightAllowed = true;

  DrawContacts(book);
  DrawMenuBar(1, bar);
  for (;;) {
    // Left set, the flag would make the next menu return after its first chosen item.
    BackToMain = false;
    const auto entry = static_cast<BarEntry>(RunMenuBar(1, bar));
    if (entry == QuitEntry) {
      if (MayDiscardChanges(book, "Quit and lose the changes?")) break;
    } else if (entry == HelpEntry) {
      ShowHelp();
    } else {
      RunPullDown(book, entry == FileEntry ? file_menu : edit_menu, entry);
    }
    DrawContacts(book);
    DrawMenuBar(1, bar);
  }
  // Gives the caller the whole screen as output window again.
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
}

}  // namespace contacts
