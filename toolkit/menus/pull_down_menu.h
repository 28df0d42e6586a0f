/// \file
/// Pull-down menus: a framed column of up to eleven items with a highlight, hot keys and a
/// selection mask, opened over the screen and closed again without a trace.
///
/// Outside the record's contract every operation takes a Count outside 1..11 as the nearest of
/// the two, an item number or Current outside 1..Count as the nearest end of that range, and a
/// hot key at a position beyond Count as no hot key.
/// \ingroup menus
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "velkarn/toolkit/screen/screen_buffer.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup menus
/// @{

/// The rows of a data-entry menu, one per item.
struct EntryValue;

/// The most items a pull-down menu has.
inline constexpr std::uint8_t MaxMenuItems = 11;

/// One selection character per item position 1..11: "*" selectable, anything else masked. It
/// has no length: every position always holds a character, "*" in a new mask, and assigning a
/// text replaces only as many positions as the text has.
class SelectionMask {
 public:
  static constexpr char Selectable = '*';  ///< the character of a selectable position

  /// Every position selectable.
  SelectionMask() { positions_.fill(Selectable); }

  /// Replaces the first positions, as many as `text` has (at most 11), by its characters.
  SelectionMask& operator=(std::string_view text) {
    for (std::size_t i = 0; i < text.size() && i < MaxMenuItems; ++i) positions_[i] = text[i];
    return *this;
  }

  /// Positions outside 1..11 are taken as the nearest of the two.
  char At(std::size_t position) const { return positions_[Index(position)]; }
  /// Sets the character at `position` (outside 1..11 the nearest of the two).
  void Set(std::size_t position, char ch) { positions_[Index(position)] = ch; }
  /// Whether `position` holds the Selectable character.
  bool IsSelectable(std::size_t position) const { return At(position) == Selectable; }

  /// All eleven positions as text.
  std::string_view Positions() const {
    return std::string_view(positions_.data(), positions_.size());
  }

  /// Equal when every field is equal.
  friend bool operator==(const SelectionMask&, const SelectionMask&) = default;

 private:
  static std::size_t Index(std::size_t position) {
    return position < 1 ? 0 : position > MaxMenuItems ? MaxMenuItems - 1 : position - 1;
  }

  std::array<char, MaxMenuItems> positions_;
};

/// The frame covers columns X .. X + Width + 1 and rows Y .. Y + Count + 1; item i stands on
/// interior row i, right-aligned in the first ItemWidth columns. A frame that would leave the
/// screen is drawn where PlaceFrame keeps it on the screen (the record keeps the place asked
/// for); in one too wide for the screen, items and values stop at the screen's edge.
struct PullDownMenu {
  /// Item i (1-based) is Items[i - 1]. An "&" before a letter marks it as the item's hot
  /// letter and is not drawn ("Save &As..." is drawn "Save As..."); "&&" is drawn as one "&",
  /// and an "&" before a blank or at the end as itself. Only the first mark counts.
  std::array<String<15>, MaxMenuItems> Items;
  SelectionMask Mask;  ///< which items are selectable; the others are masked
  /// The character at position i is the hot key of item i; items past its length have none.
  /// A marked item's hot key is its marked letter, upper-cased, whatever stands here.
  String<11> HotKeys;
  std::uint8_t Count = 0;         ///< items, 1..11; also the number of interior rows
  bool LeftRightAllowed = false;  ///< Left and Right leave the menu towards the menu bar
  std::uint8_t Current = 0;       ///< the highlighted item, 1..Count; kept between runs and opens
  std::uint8_t X = 0;             ///< column of the frame's left edge
  std::uint8_t Y = 0;             ///< row of the frame's top edge
  std::uint8_t Width = 0;         ///< interior columns
  std::uint8_t ItemWidth = 0;     ///< the field items are right-aligned in
  std::uint8_t FrameBack = 0;     ///< behind the frame and title
  std::uint8_t FrameFore = 0;     ///< the frame and title
  std::uint8_t ItemFore = 0;      ///< selectable items
  std::uint8_t MaskedFore = 0;    ///< masked items
  std::uint8_t HighBack = 0;      ///< behind the highlighted item
  std::uint8_t HighFore = 0;      ///< the highlighted item
  std::uint8_t ItemBack = 0;      ///< items in normal form
  std::uint8_t WindowBack = 0;    ///< the cleared interior; also behind data-entry values
  std::uint8_t ValueFore = 0;     ///< data-entry values
  String<60> Title;               ///< centred in the top frame line and cut to it; empty for none
  /// Receives the (Width + 2) x (Count + 2) cells under the menu. Empty: OpenPullDown takes a
  /// buffer of that size from the memory pool (NewScreenBuffer) and keeps it here for the next
  /// open, and replaces it when the menu has outgrown it; a buffer the program gave is used as
  /// it is, whatever its size.
  ScreenBuffer Buffer;
  EntryValue* ValueList = nullptr;  ///< the rows of a data-entry menu, or none
  /// Output window at open: left, top, right, bottom, each as coordinate - 1.
  std::array<std::uint8_t, 4> SavedWindow = {};
};

/// A plain pull-down in one expression, in a record taken from the memory pool:
///   PullDownMenu& file = NewPullDown(2, 2, {"&New", "&Open...", "&Save", "Save &As..."});
/// Items as given (the first eleven, each cut to 15 characters) and Count their number; every
/// item selectable and Current 1; the frame's top-left at (x, y); Width and ItemWidth both the
/// longest drawn item and one blank before it, and at least the title and two; HotKeys from the
/// items: a marked item's letter, an item without a mark its first character other than a blank,
/// upper-cased (none for an item of blanks); the colour scheme's colours (ApplyColorScheme); no
/// Buffer, so OpenPullDown takes one. Every other field as the record starts.
PullDownMenu& NewPullDown(std::uint8_t x, std::uint8_t y,
                          std::initializer_list<std::string_view> items,
                          std::string_view title = {});

/// Saves the cells under the menu and draws frame, title and every item, Current highlighted
/// (item 1 when Current is masked). Leaves the item window as the output window: the interior
/// and the right frame column, so an item filling the whole interior wraps nothing.
void OpenPullDown(PullDownMenu& menu);
/// Lets the user move the highlight and choose; returns the chosen item, or 0 when the menu was
/// left by Esc, by F10 (BackToMain set) or by an allowed Left or Right (PendingCommand set to
/// it). Current holds the highlighted item afterwards. The menu must be open.
/// The mouse: a click on a selectable item's row highlights and chooses it as Enter, on a
/// masked one gives a BadBeep, on the frame nothing, and outside the menu and the menu bar it
/// is Esc. A click on a bar entry, where Left and Right are allowed, leaves the menu as Right
/// with PendingBarEntry set to that entry (RunMenuBar then chooses it); elsewhere on the bar it
/// does nothing. The wheel is Up and Down.
std::uint8_t RunPullDown(PullDownMenu& menu);
/// Puts back the cells under the menu and the output window of the open, cursor at its top-left.
void ClosePullDown(PullDownMenu& menu);

/// Gives the menu the current colour scheme's colours: the frame in FrameForeColor on
/// FrameBackColor, items in ItemForeColor (masked ones in MaskedForeColor) on ListBackColor, the
/// highlight in HighForeColor on HighBackColor, and data-entry values in ValueForeColor on
/// ValueBackColor. Runs after ChooseColorScheme; every other field stays as it is.
void ApplyColorScheme(PullDownMenu& menu);

/// Item i in the item window of an open menu, its mark taken out and right-aligned by the
/// drawn text's width: selectable in ItemFore on ItemBack with its hot letter in HotKeyColor
/// (the marked letter as written; without a mark the first letter matching its hot key,
/// upper-cased; the cursor then goes back to the start of the row), or masked in MaskedFore on
/// ItemBack.
void DrawMenuItem(const PullDownMenu& menu, std::uint8_t item);
/// Item i in HighFore on HighBack, without a hot letter; the cursor ends at the start of the row.
void DrawMenuItemHighlighted(const PullDownMenu& menu, std::uint8_t item);

/// @}

}  // namespace velkarn::toolkit
