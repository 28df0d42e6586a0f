/// \file
/// The file dialogs: choosing a file to open, or a name to save under, from a scrolling list of a
/// directory's entries in which the user moves from directory to directory.
/// \ingroup input
#pragma once

#include <string>

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/// How a dialog ended: a file chosen (Chosen); Esc, or a click outside the list (Cancelled); F10,
/// which also sets BackToMain (BackToMain).
enum class FileDialogResult { Chosen, Cancelled, BackToMain };

/// What a dialog starts from and, afterwards, what the user chose. Names and paths are spelt as
/// the file system spells them (platform/files/file_name_text.h turns them into screen text).
struct FileChoice {
  /// Where the dialog starts: absolute, or relative to the current directory; empty for the
  /// current directory itself. Afterwards, whatever the result: the directory the user ended in,
  /// as a whole path without "." or ".." (a start that failed leaves it as it was).
  std::string Directory;
  /// The wildcard the files listed must match (screen text as typed, the directory search's
  /// rules: "*.TXT", "DATA?.*"; "*" only names without an extension, "*.*" or empty every name).
  /// Directories are listed whatever it says.
  std::string Mask = "*.*";
  /// The list's title (screen text); empty: "Open " or "Save As " and the directory, whose
  /// beginning gives way to "..." where the frame's top line is too short for it.
  std::string Title;
  /// Save: the name the name field starts with. Afterwards (Chosen): the name chosen.
  std::string Name;
  /// Afterwards (Chosen): the chosen file's whole path, Directory + "/" + Name.
  std::string Path;
  /// Set: names starting with "." are listed too.
  bool ShowHidden = false;
};

/// \name The file dialogs
/// The list, framed and centred from row 2, 16 rows of entries scrolling through any number of
/// them: ".." first (not in "/"), then the subdirectories, each shown with a "/" after its name,
/// then the files the mask matches, each group in name order (byte order); the first entry
/// highlighted. Names show whole as far as the frame (at most 80 columns) allows; a longer one is
/// cut with the list's cut mark. The keys and the mouse are those of an ItemList
/// (toolkit/input/item_list.h: arrows, PgUp/PgDn, Home/End, a letter for the next entry starting
/// with it, a click chooses, the wheel scrolls). Choosing a directory enters it and lists it with
/// its first entry highlighted; ".." goes up, highlighting the directory it came from. A
/// directory that cannot be read shows the error box with the reason (ShowError) and the list
/// stays where it was; where the starting directory cannot be read, the dialog ends there,
/// Cancelled. Esc (or a click outside the list) gives Cancelled, F10 BackToMain; F1 shows help as
/// in every loop. While SuppressWindows is set nothing is shown, no key is read and the result is
/// Cancelled, with `choice` left as it was. The dialogs need the error box and the confirmation
/// box: DefineStandardWindows and SetUpToolkitMenus must have run.

///@{
/// Choosing a file is choosing an existing file (Chosen, with Directory, Name and Path set).
FileDialogResult ChooseFileToOpen(FileChoice& choice);

/// The list's first entry is "<New name>". Choosing it asks for a name in a one-row window below
/// the list, "File name", with the line editor in a field of 76 columns (letters as typed; Enter
/// takes the name, Esc goes back to the list), starting from `Name`. The name typed is found as the
/// file system finds names (without regard to case where no entry is spelt so): an existing
/// directory is entered ("." and
/// ".." too); an existing file, or a file chosen in the list, is confirmed first with
/// Confirm("Replace NAME?", No first), and No (or Esc) goes back to the list (F10 gives
/// BackToMain); a name that is empty or blanks only, or holds "/" or "\", is refused with the error
/// box and asked for again; anything else is the new name (Chosen), also one that names
/// something neither a directory nor a regular file (a FIFO, a link leading nowhere). A name the
/// field shows unchanged keeps `Name`'s spelling, even where the screen shows "?" for one of its
/// characters.
FileDialogResult ChooseFileToSave(FileChoice& choice);
///@}

/// @}

}  // namespace velkarn::toolkit
