/// \file
/// Menus: a pull-down over a program's own list of items, as many and as long as the screen
/// holds, built in one expression and keeping the cells under it in memory of its own. It looks and
/// answers keys and the mouse as a PullDownMenu does:
///
///   Menu file = MakeMenu(2, 2, {{"&New"}, {"&Open..."}, {"&Save", false}, {"Save &As..."}});
///   if (ChooseFromMenu(file) == MenuResult::Chosen) Act(file.Current);
///
/// While SuppressWindows is set, OpenMenu, CloseMenu and DrawMenu do nothing.
/// \ingroup menus
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "velkarn/toolkit/screen/saved_cells.h"

namespace velkarn::toolkit {
/// \addtogroup menus
/// @{

/// How a run of a menu ended. Chosen: Enter, a hot key or a click on an item, Current the item;
/// Cancelled: Esc or a click outside the menu and the menu bar; LeftRight: Left or Right (or a
/// click on a menu-bar entry) where LeftRightAllowed, PendingCommand set to cmdLeft or cmdRight
/// (and PendingBarEntry to the clicked entry) for RunMenuBar to go on with; BackToMain: F10,
/// BackToMain set.
enum class MenuResult : std::uint8_t { Chosen, Cancelled, LeftRight, BackToMain };

/// One item of a Menu.
struct MenuItem {
  /// Screen text (code page 437). An "&" before a letter marks it as the item's hot letter and
  /// is not drawn ("Save &As..." is drawn "Save As..." with its A in HotKeyColor); "&&" is drawn
  /// as one "&". Without a mark the item's first character other than a blank is its hot letter,
  /// drawn as written. The hot letter, upper-cased, is the item's hot key; a key belongs to the
  /// first item that has it (a later item's is then no hot key).
  std::string Text;
  bool Enabled = true;  ///< false: drawn in MaskedFore, never highlighted, cannot be chosen
};

/// Where an open menu stands, fixed by OpenMenu for as long as it is open (every field 0 while it
/// is closed): the frame covers columns Left .. Left + Width + 1 and rows Top .. Top + Rows + 1.
struct MenuLayout {
  std::uint8_t Left = 0;   ///< the frame's left column
  std::uint8_t Top = 0;    ///< the frame's top row
  std::uint8_t Width = 0;  ///< interior columns
  std::uint8_t Rows = 0;   ///< interior rows, one per item shown
  /// Equal when every field is equal.
  friend bool operator==(const MenuLayout&, const MenuLayout&) = default;
};

/// A framed column of Items, item i (from 0) on interior row i + 1. Each row is a blank, the
/// item's drawn text right-aligned (or left-aligned when LeftAligned) and a blank; the interior is
/// as wide as the longest drawn text and those two blanks, and at least the title and two
/// columns, up to the screen's 78. A longer text is cut to the interior less the two blanks. The
/// menu shows at most the screen's 23 rows of items; items past them are neither drawn nor
/// reached. The frame always stands wholly on the screen: one that would leave it is moved onto
/// it just far enough (the record keeps the place asked for).
struct Menu {
  std::vector<MenuItem> Items;  ///< the items, top to bottom
  std::string Title;            ///< centred in the top frame line and cut to it; empty for none
  std::uint8_t X = 1;  ///< the frame's top-left as asked for (1-based screen column and row)
  std::uint8_t Y = 2;  ///< the row of that corner, as X its column
  /// The highlighted item, from 0; kept between runs and opens. When it names no enabled item,
  /// opening and running the menu move it to the first enabled one.
  std::size_t Current = 0;
  bool LeftRightAllowed = false;  ///< Left and Right leave the menu towards the menu bar
  std::uint8_t FrameFore = 0;     ///< the frame and title
  std::uint8_t FrameBack = 0;     ///< behind the frame and title
  std::uint8_t ItemFore = 0;      ///< enabled items
  std::uint8_t ItemBack = 0;      ///< behind the items; also the interior
  std::uint8_t MaskedFore = 0;    ///< disabled items
  std::uint8_t HighFore = 0;      ///< the highlighted item
  std::uint8_t HighBack = 0;      ///< behind the highlighted item
  /// The cells under the menu while it is open, in memory of its own, given back with the record
  /// (saved_cells.h: a copy of the record starts without; close an open menu before it goes: one
  /// destroyed or assigned over while open leaves its frame on the screen).
  SavedCells Buffer;
  /// Output window at open: left, top, right, bottom, each as coordinate - 1.
  std::array<std::uint8_t, 4> SavedWindow{};
  bool LeftAligned = false;  ///< items left-aligned after their blank instead of right-aligned
  MenuLayout Layout{};       ///< set by OpenMenu, cleared by CloseMenu
};

/// A menu at (x, y) of `items`, titled `title`, in the colour scheme's colours (ApplyColorScheme);
/// every other field as the record starts.
Menu MakeMenu(std::uint8_t x, std::uint8_t y, std::vector<MenuItem> items, std::string title = {});

/// Gives the menu the current colour scheme's colours, those of a PullDownMenu: the frame in
/// FrameForeColor on FrameBackColor, items in ItemForeColor (disabled ones in MaskedForeColor) on
/// ListBackColor, the highlight in HighForeColor on HighBackColor. Runs after ChooseColorScheme;
/// every other field stays as it is.
void ApplyColorScheme(Menu& menu);

/// Saves the cells under the menu (Buffer growing first when it is too small) and draws frame,
/// title and every item, Current highlighted. Leaves the item window (the interior and the right
/// frame column) as the output window.
void OpenMenu(Menu& menu);
/// Lets the user move the highlight and choose; the menu must be open. Up and Down move to the
/// next enabled item, wrapping at the ends; Home and End to the first and last enabled one; a
/// hot key chooses its item, Enter the highlighted one; Esc, F10 and (where allowed) Left and
/// Right leave, as MenuResult says. A disabled item's hot key, and a key that chooses nothing,
/// give a BadBeep. F1 shows the help for HelpNumber. Current holds the highlighted item
/// afterwards, the chosen one for Chosen.
/// The mouse: a click on an enabled item highlights and chooses it, on a disabled one gives a
/// BadBeep, on the frame does nothing, and outside the menu and the menu bar is Esc. A click on
/// a bar entry, where LeftRightAllowed, leaves the menu as Right with PendingBarEntry set to that
/// entry (RunMenuBar then opens it); elsewhere on the bar it does nothing. The wheel is Up and
/// Down.
MenuResult RunMenu(Menu& menu);
/// Puts back the cells under the menu and the output window of the open, cursor at its top-left.
void CloseMenu(Menu& menu);
/// Redraws the frame, title and items of an open menu after the program changed them (a text,
/// an item enabled or disabled, Current), in the place and size it opened with: a longer text is
/// cut to it, and items past its rows are not shown.
void DrawMenu(Menu& menu);
/// OpenMenu, RunMenu and CloseMenu in one call.
MenuResult ChooseFromMenu(Menu& menu);

/// @}

}  // namespace velkarn::toolkit
