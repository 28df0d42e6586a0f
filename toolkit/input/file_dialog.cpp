#include "toolkit/input/file_dialog.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/console.h"
#include "platform/files/file_name_text.h"
#include "toolkit/help/error_box.h"
#include "toolkit/input/directory_listing.h"
#include "toolkit/input/item_list.h"
#include "toolkit/input/line_editor.h"
#include "toolkit/input/typed_file_name.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/saved_cells.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"

namespace velkarn::toolkit {

namespace {

enum class Form { Open, Save };

// The list: from row 2, 16 rows of entries, at least 40 columns wide inside and at most the
// screen less its frame; the name window: one row, the screen's width, on rows 21 to 23.
constexpr std::uint8_t ListTop = 2;
constexpr std::uint8_t ListRows = 16;
constexpr std::size_t NarrowestCell = 40;
constexpr std::size_t WidestCell = platform::ScreenColumns - 2;
constexpr std::uint8_t NameWindowTop = 21;
constexpr std::uint8_t NameWindowWidth = platform::ScreenColumns - 2;
constexpr std::uint8_t NameFieldWidth = NameWindowWidth - 2;
// What lies under the name window.
constexpr std::size_t NameWindowBytes = 2 * platform::ScreenColumns * 3;

constexpr std::string_view NewNameEntry = "<New name>";
constexpr std::string_view Ellipsis = "...";

// `text` cut to `width` characters by giving up its beginning, after `prefix`, to "...".
std::string CutFromTheFront(std::string_view prefix, std::string_view text, std::size_t width) {
  std::string cut(prefix);
  if (prefix.size() + text.size() <= width) return cut.append(text);
  const std::size_t room =
      width > prefix.size() + Ellipsis.size() ? width - prefix.size() - Ellipsis.size() : 0;
  cut.append(Ellipsis);
  return cut.append(text.substr(text.size() - std::min(room, text.size())));
}

std::string ShownName(const ListedEntry& entry) {
  std::string shown = platform::ScreenTextOfName(entry.Name);
  if (entry.IsDirectory) shown.push_back('/');
  return shown;
}

// Where the dialog stands: the directory and what is listed of it.
struct Place {
  std::string Directory;
  DirectoryListing Listing;
};

class FileDialog {
 public:
  FileDialog(FileChoice& choice, Form form)
      : choice_(choice),
        form_(form),
        mask_(choice.Mask.empty() ? std::string("*.*") : platform::NameOfScreenText(choice.Mask)),
        first_entry_(form == Form::Save ? 1 : 0) {
    ApplyColorScheme(list_);
    list_.Y = ListTop;
    list_.Rows = ListRows;
  }

  FileDialogResult Run() {
    const std::string start = StartingDirectory(choice_.Directory);
    place_ = Place{start, ListDirectory(start, mask_, choice_.ShowHidden)};
    if (place_.Listing.Status != platform::ErrorCode::None) {
      ShowCannotRead(start, place_.Listing.Status);
      return FileDialogResult::Cancelled;
    }
    ShowPlace(0);
    for (;;) {
      const ListResult listed = RunItemList(list_);
      if (listed != ListResult::Chosen) {
        return Finish(listed == ListResult::BackToMain ? FileDialogResult::BackToMain
                                                       : FileDialogResult::Cancelled);
      }
      if (form_ == Form::Save && list_.Current == 0) {
        if (const std::optional<FileDialogResult> end = AskForName(); end.has_value()) {
          return Finish(*end);
        }
        continue;
      }
      const ListedEntry entry = place_.Listing.Entries[list_.Current - first_entry_];
      if (entry.IsDirectory) {
        if (entry.Name == "..") {
          Enter(ParentDirectory(place_.Directory), LastComponent(place_.Directory));
        } else {
          Enter(PathInDirectory(place_.Directory, entry.Name), {});
        }
      } else if (std::optional<FileDialogResult> end = ChooseName(entry.Name, true);
                 end.has_value()) {
        return Finish(*end);
      }
    }
  }

 private:
  // Lists the place in a list opened anew (its width follows the names), `highlighted` the
  // entry highlighted.
  void ShowPlace(std::size_t highlighted) {
    CloseItemList(list_);
    list_.Items.clear();
    if (form_ == Form::Save) list_.Items.emplace_back(NewNameEntry);
    std::size_t longest = 0;
    for (const ListedEntry& entry : place_.Listing.Entries) {
      list_.Items.push_back(ShownName(entry));
      longest = std::max(longest, list_.Items.back().size());
    }
    std::size_t cell = std::clamp(longest + 2, NarrowestCell, WidestCell);
    const bool own_title = !choice_.Title.empty();
    const std::string prefix = form_ == Form::Save ? "Save As " : "Open ";
    const std::string directory = platform::ScreenTextOfName(place_.Directory);
    const std::size_t title_size =
        own_title ? choice_.Title.size() : prefix.size() + directory.size();
    cell = std::clamp(title_size + 2, cell, WidestCell);
    list_.Title = own_title ? choice_.Title : CutFromTheFront(prefix, directory, cell - 2);
    list_.CellWidth = static_cast<std::uint8_t>(cell);
    list_.X = static_cast<std::uint8_t>(1 + (platform::ScreenColumns - cell - 2) / 2);
    list_.Current = highlighted;
    list_.TopRow = 0;
    OpenItemList(list_);
  }

  // Lists `directory` in place of the one shown, the entry named `came_from` highlighted (the
  // first entry when there is none); a directory that cannot be read leaves the list as it was.
  void Enter(const std::string& directory, std::string_view came_from_name) {
    // A copy first: the name may lie in the place shown now, which the new one replaces.
    const std::string came_from(came_from_name);
    DirectoryListing listing = ListDirectory(directory, mask_, choice_.ShowHidden);
    if (listing.Status != platform::ErrorCode::None) {
      ShowCannotRead(directory, listing.Status);
      return;
    }
    place_ = Place{directory, std::move(listing)};
    std::size_t highlighted = 0;
    for (std::size_t k = 0; k < place_.Listing.Entries.size(); ++k) {
      const ListedEntry& entry = place_.Listing.Entries[k];
      if (entry.IsDirectory && !came_from.empty() && entry.Name == came_from) {
        highlighted = first_entry_ + k;
        break;
      }
    }
    ShowPlace(highlighted);
  }

  static void ShowCannotRead(const std::string& directory, platform::ErrorCode status) {
    const std::string reason = ": " + std::string(ListingFailure(status));
    const std::size_t room =
        ErrorWindow->Width > reason.size() ? ErrorWindow->Width - reason.size() : 0;
    ShowError(CutFromTheFront("Cannot read ", platform::ScreenTextOfName(directory), room) +
              reason);
  }

  // A name chosen in the list (an existing file) or typed: the end of the dialog, once replacing
  // an existing file is confirmed in the save form. Nothing when it is not (the list runs on).
  std::optional<FileDialogResult> ChooseName(const std::string& name, bool exists) {
    if (form_ == Form::Save && exists) {
      const Answer answer = AskToReplace(name);
      if (answer == Answer::BackToMain) return FileDialogResult::BackToMain;
      if (answer == Answer::No) return std::nullopt;
    }
    choice_.Name = name;
    choice_.Path = PathInDirectory(place_.Directory, name);
    return FileDialogResult::Chosen;
  }

  enum class Answer { Yes, No, BackToMain };

  // Asks before an existing file is replaced. Esc is No; F10 leaves BackToMain set.
  static Answer AskToReplace(const std::string& name) {
    const bool back_to_main_before = BackToMain;
    BackToMain = false;
    const bool yes = Confirm("Replace " + platform::ScreenTextOfName(name) + "?", false, false);
    if (BackToMain) return Answer::BackToMain;
    BackToMain = back_to_main_before;
    return yes ? Answer::Yes : Answer::No;
  }

  // The "<New name>" entry: asks for a name until one is taken, a directory is typed, or Esc
  // goes back to the list. Nothing (the list runs on), or how the dialog ends.
  std::optional<FileDialogResult> AskForName() {
    PopupWindow window{};
    window.X = 1;
    window.Y = NameWindowTop;
    window.Width = NameWindowWidth;
    window.Height = 1;
    window.Title = "File name";
    ApplyColorScheme(window);
    window.Buffer = name_cells_.Take(NameWindowBytes);
    const std::uint8_t saved_color = CurrentColor;
    OpenWindow(window);

    std::optional<FileDialogResult> end;
    std::string entered;  // a directory typed
    String<80> text = platform::ScreenTextOfName(choice_.Name);
    for (bool asking = true; asking;) {
      platform::MoveCursor(2, 1);
      SetForeground(InputForeColor);
      SetBackground(InputBackColor);
      String<80> typed;
      std::uint8_t code = EditAccepted;
      EditLineWithin(text, NameFieldWidth, NameFieldWidth, typed, code, LetterCase::AsTyped);
      if (code != EditAccepted) break;
      text = typed;
      const TypedFileName examined =
          ExamineTypedName(place_.Directory, NameOfAcceptedText(typed.view(), choice_.Name));
      asking = false;
      switch (examined.Kind) {
        case TypedNameKind::Refused:
          ShowError(examined.Refusal);
          asking = true;
          break;
        case TypedNameKind::Directory:
          entered = examined.Name;
          break;
        case TypedNameKind::ExistingFile:
        case TypedNameKind::NewFile:
          end = ChooseName(examined.Name, examined.Kind == TypedNameKind::ExistingFile);
          break;
      }
    }
    CloseWindow(window);
    CurrentColor = saved_color;
    if (!entered.empty()) Enter(entered, {});
    return end;
  }

  FileDialogResult Finish(FileDialogResult result) {
    CloseItemList(list_);
    choice_.Directory = place_.Directory;
    return result;
  }

  FileChoice& choice_;
  Form form_;
  std::string mask_;
  std::size_t first_entry_;
  Place place_;
  // The list and the name window keep the cells under them for the dialog's duration.
  ItemList list_;
  SavedCells name_cells_;
};

FileDialogResult RunFileDialog(FileChoice& choice, Form form) {
  if (SuppressWindows) return FileDialogResult::Cancelled;
  return FileDialog(choice, form).Run();
}

}  // namespace

FileDialogResult ChooseFileToOpen(FileChoice& choice) { return RunFileDialog(choice, Form::Open); }

FileDialogResult ChooseFileToSave(FileChoice& choice) { return RunFileDialog(choice, Form::Save); }

}  // namespace velkarn::toolkit
