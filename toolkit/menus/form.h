/// \file
/// Forms: a framed column of labelled fields, each showing a program variable beside its label
/// and letting the user change it in place, numbers kept to a range. A form looks like a
/// data-entry menu (labels as pull-down items, values in the value colours) and needs no set-up
/// beyond its fields:
///
///   Form form = MakeForm("Contact", {{"&Name", contact.name, 30},
///                                    {"&Age", contact.age, 3, ValueRange{0, 150}},
///                                    {"&Balance", contact.balance, 10}});
///   EditForm(form);   // the variables hold what the user stored
/// \ingroup menus
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarn/toolkit/input/value_types.h"
#include "velkarn/toolkit/screen/letter_case.h"
#include "velkarn/toolkit/screen/saved_cells.h"

namespace velkarn::toolkit {
/// \addtogroup menus
/// @{

/// How a form was left: Esc or a click outside it, or F10 (which also sets BackToMain).
enum class FormResult : std::uint8_t { Closed, BackToMain };

/// What one field's edit came to. Stored: the variable holds the typed value; Refused: the text
/// was no value of the type or out of range, the error box said so and nothing changed;
/// Cancelled: Esc, Enter on the text as it started, or a field that cannot be edited; nothing
/// changed.
enum class EditResult : std::uint8_t { Stored, Refused, Cancelled };

/// One field: its label and the program variable it shows and edits.
struct FormField {
  /// Screen text, right-aligned in the label column; an "&" marks the hot letter as in a
  /// pull-down item ("&Age" is drawn "Age", its A the hot key).
  std::string Label;
  /// The variable: a double, a std::int16_t, a std::int32_t, a String<N> or a std::string. It
  /// must outlive the form's use.
  ValueTarget Target;
  /// The editing field's width, and the value column's (the column of the widest field). 0: 12
  /// for a real, 6 for a 16-bit integer, 11 for a 32-bit one, N for a String<N> (at most 80),
  /// 80 for a std::string.
  std::uint8_t Width = 0;
  /// The values a number may take, both ends included; none for a string.
  std::optional<ValueRange> Range = std::nullopt;
  /// Letters typed into the field: as typed, or upper-cased when Upper.
  LetterCase Letters = LetterCase::AsTyped;
  /// A real is shown with this many decimals (RealToText(value, Width, Decimals)).
  std::uint8_t Decimals = 2;
  /// A disabled field is drawn in MaskedFore and cannot be reached or edited.
  bool Enabled = true;
};

/// A form of Fields.size() rows. Interior column 1 starts the label column, as wide as the
/// longest drawn label; one blank, the value column, one blank follow. Values stand
/// right-aligned: reals as RealToText with the field's Decimals, integers in decimal, texts as
/// they are, cut with " >" in the last two columns when longer than the column. A frame that
/// would be wider than the screen is narrowed: the value column to what is left beside the
/// labels (keeping at least 38 columns, or its own width when less), then the label column, cut
/// like the values. The interior is at least as wide as the title + 2. A frame taller than the
/// screen is cut at its edge, and the fields below are neither drawn nor reached.
///
/// While a form is open its Fields (their number, labels and widths), Title, X and Y stay as
/// they are; the variables may change, and DrawForm shows them.
struct Form {
  std::vector<FormField> Fields;  ///< the fields, one a row, top to bottom
  std::string Title;              ///< centred in the top frame line and cut to it; empty for none
  /// The frame's top-left corner; 0 centres the frame on the screen along that axis, at every
  /// open. A frame that would leave the screen is placed as PlaceFrame keeps it on it.
  std::uint8_t X = 1;
  std::uint8_t Y = 2;           ///< the row of that corner, as X its column
  std::size_t Current = 0;      ///< the highlighted field, from 0; kept between runs and opens
  std::uint8_t FrameFore = 0;   ///< the frame and title
  std::uint8_t FrameBack = 0;   ///< behind the frame and title
  std::uint8_t ItemFore = 0;    ///< labels of enabled fields
  std::uint8_t ItemBack = 0;    ///< behind the labels
  std::uint8_t MaskedFore = 0;  ///< labels of disabled fields
  std::uint8_t HighFore = 0;    ///< the highlighted label
  std::uint8_t HighBack = 0;    ///< behind the highlighted label
  std::uint8_t ValueFore = 0;   ///< the value column
  std::uint8_t ValueBack = 0;   ///< behind the value column
  std::uint8_t WindowBack = 0;  ///< the cleared interior
  /// The cells under the form while it is open, in memory of its own, given back with the record
  /// (saved_cells.h: a copy of the record starts without; close an open form before it goes: one
  /// destroyed or assigned over while open leaves its frame on the screen).
  SavedCells Buffer;
  /// Output window at open: left, top, right, bottom, each as coordinate - 1.
  std::array<std::uint8_t, 4> SavedWindow{};
};

/// A form of `fields` with `title` and the colour scheme's colours (ApplyColorScheme), its frame
/// at (x, y); 0 centres it along that axis.
Form MakeForm(std::string title, std::vector<FormField> fields, std::uint8_t x = 0,
              std::uint8_t y = 0);

/// Gives the form the current colour scheme's colours, those of a data-entry menu: the frame in
/// FrameForeColor on FrameBackColor, labels in ItemForeColor (disabled ones in MaskedForeColor)
/// on ListBackColor with hot letters in HotKeyColor, the highlight in HighForeColor on
/// HighBackColor, values in ValueForeColor on ValueBackColor, the interior in ValueBackColor.
/// Runs after ChooseColorScheme; every other field stays as it is.
void ApplyColorScheme(Form& form);

/// Saves the cells under the form and draws frame, title and every field, Current highlighted
/// (the first enabled field when Current is disabled or past the last field). Leaves the
/// interior and the right frame column as the output window. Does nothing while SuppressWindows
/// is set.
void OpenForm(Form& form);

/// Lets the user move through an open form and edit its fields until Esc (Closed) or F10
/// (BackToMain, with BackToMain set). Up and Down move to the previous and next enabled field,
/// wrapping at the ends; Home and End to the first and last; a field's hot letter moves to it;
/// Enter edits the highlighted field (EditField); any other key beeps. F1 shows the help of
/// HelpNumber. The mouse: a click on a field's row, label or value, edits that field (a
/// disabled one beeps), on the frame nothing, outside the form it is Esc; the wheel is Up and
/// Down. Current holds the highlighted field afterwards.
FormResult RunForm(Form& form);

/// Puts back the cells under the form and the output window of the open, the cursor at its
/// top-left. Does nothing while SuppressWindows is set.
void CloseForm(Form& form);

/// Redraws every label and value of an open form from the variables as they are now, Current
/// highlighted. Does nothing while SuppressWindows is set.
void DrawForm(Form& form);

/// OpenForm, RunForm and CloseForm in one call.
FormResult EditForm(Form& form);

/// Highlights `field` of an open form (it becomes Current) and lets the user edit it in place
/// with the line editor, in the input colours, the cursor shown: the field, Width columns wide
/// (at most the value column), ends at the value column's last column and starts with the
/// variable's text as the column shows it (a text in full); a String<N> takes at most N
/// characters, a std::string Width (80 when 0). Letters arrive as the field's Letters say.
/// Enter reads the text as a value of the variable's type (ParseValue): a valid one, in Range
/// for a number, is stored (Stored); a text that is no number shows "<Label>: not a number" (or
/// "not a whole number" for the integer types) in the error box, a number outside Range, or a
/// whole number a 16-bit integer cannot hold, "<Label> must be <low> to <high>" (the label as
/// drawn, the ends as the type shows them: "Age must be 0 to 150"), and nothing is stored
/// (Refused). Esc, or Enter on the text as it started, stores nothing (Cancelled): a real keeps
/// the digits its column does not show. The value is drawn again from the variable afterwards,
/// the cursor hidden and CurrentColor as it was. A field the form does not show, a disabled one
/// and one without a variable are not edited (Cancelled).
EditResult EditField(Form& form, std::size_t field);

/// @}

}  // namespace velkarn::toolkit
