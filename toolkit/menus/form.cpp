#include "toolkit/menus/form.h"

#include <algorithm>
#include <string_view>

#include "platform/core/console.h"
#include "toolkit/help/error_box.h"
#include "toolkit/input/line_editor.h"
#include "toolkit/input/ranged_value.h"
#include "toolkit/input/real_format.h"
#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/screen/area_buffer.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/clipped_text.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/upper_case.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

// The widest interior a frame on the screen has.
constexpr int MostInteriorColumns = platform::ScreenColumns - 2;
// What a value column keeps of its width when the labels are too long for both to fit.
constexpr int ValueColumnShare = 38;
// The longest text the line editor holds.
constexpr int EditorCapacity = 80;

// The width a field asks for: its own, or its type's.
int FieldWidth(const FormField& field) {
  if (field.Width != 0) return field.Width;
  switch (field.Target.Type()) {
    case vtReal:
      return 12;
    case vtInteger:
      return 6;
    case vtLongInt:
      return 11;
    case vtString:
      return static_cast<int>(std::min<std::size_t>(field.Target.TextCapacity(), EditorCapacity));
    default:
      return 0;
  }
}

// Where everything of a form stands: the label column (interior columns 1 .. label_width), a
// blank, the value column, a blank; one row per field shown.
struct FormLayout {
  int label_width;
  int value_width;
  std::size_t shown;  // the fields that have a row on the screen
  FramedArea area;

  int ValueStart() const { return label_width + 2; }  // window column of the value column
};

FormLayout LayoutOf(const Form& form) {
  int labels = 0;
  int values = 1;
  for (const FormField& field : form.Fields) {
    labels = std::max(labels, static_cast<int>(ReadHotLetterMark(field.Label).Shown.size()));
    values = std::max(values, FieldWidth(field));
  }
  if (labels + values + 2 > MostInteriorColumns) {
    values = std::min(values, std::max(MostInteriorColumns - 2 - labels, ValueColumnShare));
    labels = std::min(labels, MostInteriorColumns - 2 - values);
  }
  const int title_room = std::min(static_cast<int>(form.Title.size()) + 2, MostInteriorColumns);
  values = std::max(values, title_room - labels - 2);

  const int columns = labels + values + 2;
  const int rows = static_cast<int>(form.Fields.size());
  const int x = form.X != 0 ? form.X : (platform::ScreenColumns - columns - 2) / 2 + 1;
  const int y = form.Y != 0 ? form.Y : (platform::ScreenRows - rows - 2) / 2 + 1;
  const FramedArea area = PlaceFramedArea(x, y, columns, rows);
  const int interior_rows = area.interior.y2 - area.interior.y1 + 1;
  const auto shown_rows = static_cast<std::size_t>(std::max(interior_rows, 0));
  return FormLayout{labels, values, std::min(form.Fields.size(), shown_rows), area};
}

// A text longer than `width` keeps its first `width` characters, the last two of them " >".
std::string CutToWidth(std::string text, int width) {
  const auto columns = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() <= columns) return text;
  text.resize(columns);
  if (columns >= 2) text[columns - 2] = ' ';
  if (columns >= 1) text[columns - 1] = '>';
  return text;
}

// The variable's text as its column shows it, in full.
std::string ValueText(const FormField& field) {
  const ValueTarget& target = field.Target;
  switch (target.Type()) {
    case vtReal:
      return std::string(RealToText(*target.Real(), ToByte(FieldWidth(field)), field.Decimals));
    case vtInteger:
      return std::to_string(*target.Integer());
    case vtLongInt:
      return std::to_string(*target.LongInt());
    case vtString:
      return std::string(target.Text());
    default:
      return {};
  }
}

bool IsEnabled(const Form& form, std::size_t field) {
  return field < form.Fields.size() && form.Fields[field].Enabled;
}

void WriteBlanks(CutLine& line, int count) {
  for (int i = 0; i < count; ++i) WriteCut(line, ' ');
}

// The field's row: its label right-aligned in the label column, with its hot letter unless
// highlighted, and its value right-aligned in the value column between two blanks.
void DrawRow(const Form& form, const FormLayout& layout, std::size_t field, bool highlighted) {
  const int row = static_cast<int>(field) + 1;
  if (!MoveCursorInside(1, row)) return;
  const FormField& f = form.Fields[field];
  const MarkedText marked = ReadHotLetterMark(f.Label);
  const std::string label = CutToWidth(std::string(marked.Shown.view()), layout.label_width);
  const int padding = layout.label_width - static_cast<int>(label.size());
  SetForeground(highlighted ? form.HighFore : f.Enabled ? form.ItemFore : form.MaskedFore);
  SetBackground(highlighted ? form.HighBack : form.ItemBack);
  {
    CutLine line;
    WriteBlanks(line, padding);
    WriteCut(line, label);
  }
  // A hot letter the cut took away, or put " >" over, is not drawn.
  const bool hot_letter_shown =
      label.size() == marked.Shown.size() || marked.HotLetter + 2 < label.size();
  if (!highlighted && f.Enabled && marked.HotLetter < label.size() && hot_letter_shown &&
      MoveCursorInside(padding + static_cast<int>(marked.HotLetter) + 1, row)) {
    SetForeground(HotKeyColor);
    CutLine line;
    WriteCut(line, static_cast<std::uint8_t>(label[marked.HotLetter]));
  }

  const std::string value = CutToWidth(ValueText(f), layout.value_width);
  if (!MoveCursorInside(layout.label_width + 1, row)) return;
  SetForeground(form.ValueFore);
  SetBackground(form.ValueBack);
  CutLine line;
  WriteCut(line, ' ');
  WriteBlanks(line, layout.value_width - static_cast<int>(value.size()));
  WriteCut(line, value);
  WriteCut(line, ' ');
  platform::MoveCursor(1, row);
}

void DrawRows(const Form& form, const FormLayout& layout) {
  for (std::size_t field = 0; field < layout.shown; ++field) {
    DrawRow(form, layout, field, field == form.Current && IsEnabled(form, field));
  }
}

// Current names a shown field, an enabled one when there is any.
void SettleCurrent(Form& form, const FormLayout& layout) {
  if (layout.shown == 0) {
    form.Current = 0;
    return;
  }
  if (form.Current >= layout.shown) form.Current = 0;
  if (IsEnabled(form, form.Current)) return;
  for (std::size_t field = 0; field < layout.shown; ++field) {
    if (IsEnabled(form, field)) {
      form.Current = field;
      return;
    }
  }
}

void MoveHighlight(Form& form, const FormLayout& layout, std::size_t field) {
  if (form.Current < layout.shown) DrawRow(form, layout, form.Current, false);
  form.Current = field;
  DrawRow(form, layout, field, true);
}

// Moves the highlight to `field` when it is an enabled field the form shows.
void MoveToEnabled(Form& form, const FormLayout& layout, std::size_t field) {
  if (field < layout.shown && IsEnabled(form, field)) MoveHighlight(form, layout, field);
}

// The next enabled field from `field` in steps of +1 or -1, wrapping at both ends; `field`
// itself when no other is enabled.
std::size_t NextEnabled(const Form& form, const FormLayout& layout, std::size_t field, int step) {
  std::size_t next = field;
  for (std::size_t tried = 0; tried < layout.shown; ++tried) {
    next = step > 0 ? (next + 1 == layout.shown ? 0 : next + 1)
                    : (next == 0 ? layout.shown - 1 : next - 1);
    if (IsEnabled(form, next)) return next;
  }
  return field;
}

// The first enabled field from `field` in steps of `step`, not wrapping; `fallback` for none.
std::size_t FirstEnabledFrom(const Form& form, const FormLayout& layout, std::size_t field,
                             int step, std::size_t fallback) {
  for (std::size_t tried = 0; tried < layout.shown; ++tried) {
    if (IsEnabled(form, field)) return field;
    field = step > 0 ? field + 1 : field - 1;
  }
  return fallback;
}

// The enabled field whose hot letter `key` is, the first of them; layout.shown for none.
std::size_t HotKeyField(const Form& form, const FormLayout& layout, char key) {
  for (std::size_t field = 0; field < layout.shown; ++field) {
    const MarkedText marked = ReadHotLetterMark(form.Fields[field].Label);
    if (marked.HotLetter >= marked.Shown.size() || !IsEnabled(form, field)) continue;
    if (UpperCase(static_cast<std::uint8_t>(marked.Shown[marked.HotLetter])) ==
        static_cast<std::uint8_t>(key)) {
      return field;
    }
  }
  return layout.shown;
}

std::string RefusalText(const FormField& field, RangedParse parsed) {
  const std::string label(ReadHotLetterMark(field.Label).Shown.view());
  const auto type = static_cast<ValueType>(field.Target.Type());
  if (parsed == RangedParse::OutOfRange) {
    return RangeErrorText(label, type, field.Range, ToByte(FieldWidth(field)), field.Decimals);
  }
  return label + (type == vtReal ? ": not a number" : ": not a whole number");
}

// The longest text the field's editor takes.
std::size_t EditCapacity(const FormField& field) {
  const std::size_t capacity = field.Target.TextCapacity();
  if (capacity == NoTextLimit) return field.Width != 0 ? field.Width : EditorCapacity;
  if (capacity != 0) return std::min<std::size_t>(capacity, EditorCapacity);
  return EditorCapacity;
}

}  // namespace

Form MakeForm(std::string title, std::vector<FormField> fields, std::uint8_t x, std::uint8_t y) {
  Form form;
  form.Fields = std::move(fields);
  form.Title = std::move(title);
  form.X = x;
  form.Y = y;
  ApplyColorScheme(form);
  return form;
}

void ApplyColorScheme(Form& form) {
  form.FrameFore = FrameForeColor;
  form.FrameBack = FrameBackColor;
  form.ItemFore = ItemForeColor;
  form.ItemBack = ListBackColor;
  form.MaskedFore = MaskedForeColor;
  form.HighFore = HighForeColor;
  form.HighBack = HighBackColor;
  form.ValueFore = ValueForeColor;
  form.ValueBack = ValueBackColor;
  form.WindowBack = ValueBackColor;
}

void OpenForm(Form& form) {
  if (SuppressWindows) return;
  const FormLayout layout = LayoutOf(form);
  const FramePlace& frame = layout.area.frame;
  OpenFramedArea(layout.area, {form.FrameFore, form.FrameBack, form.Title},
                 form.Buffer.Take(AreaBufferBytes(layout.area)), form.SavedWindow);
  SetBackground(form.WindowBack);
  platform::ClearWindow();
  // The interior and the right frame column, so a row filling the interior wraps nothing.
  const ScreenRect& inside = layout.area.interior;
  platform::SetOutputWindow(inside.x1, inside.y1, ShownRight(frame), inside.y2);
  SettleCurrent(form, layout);
  DrawRows(form, layout);
}

void DrawForm(Form& form) {
  if (SuppressWindows) return;
  const FormLayout layout = LayoutOf(form);
  SettleCurrent(form, layout);
  DrawRows(form, layout);
}

void CloseForm(Form& form) {
  if (SuppressWindows) return;
  CloseFramedArea(LayoutOf(form).area, form.Buffer.View(), form.SavedWindow);
}

EditResult EditField(Form& form, std::size_t field) {
  const FormLayout layout = LayoutOf(form);
  if (field >= layout.shown || !IsEnabled(form, field) || form.Fields[field].Target.IsNone()) {
    return EditResult::Cancelled;
  }
  MoveHighlight(form, layout, field);
  const FormField& f = form.Fields[field];

  const std::uint8_t saved_color = CurrentColor;
  const std::size_t capacity = EditCapacity(f);
  const int width = std::min({FieldWidth(f), layout.value_width, static_cast<int>(capacity)});
  // The text the editor starts with, as far as it takes it.
  String<80> starting_text = ValueText(f);
  if (starting_text.size() > capacity) starting_text.resize(capacity);
  String<80> result;
  std::uint8_t editor_code = EditCancelled;
  ShowCursor();
  SetForeground(InputForeColor);
  SetBackground(InputBackColor);
  platform::MoveCursor(layout.ValueStart() + layout.value_width - width, ToByte(field + 1));
  EditLineWithin(starting_text, ToByte(width), capacity, result, editor_code, f.Letters);
  HideCursor();

  EditResult outcome = EditResult::Cancelled;
  if (editor_code == EditAccepted && result.view() != starting_text.view()) {
    const auto type = static_cast<ValueType>(f.Target.Type());
    const std::optional<ValueRange> range = type == vtString ? std::nullopt : f.Range;
    const RangedParse parsed = ParseValueInRange(result, ToByte(width), type, range, f.Target);
    if (parsed == RangedParse::Stored) {
      outcome = EditResult::Stored;
    } else {
      ShowError(RefusalText(f, parsed));
      outcome = EditResult::Refused;
    }
  }
  CurrentColor = saved_color;
  DrawRow(form, layout, field, true);
  return outcome;
}

FormResult RunForm(Form& form) {
  const FormLayout layout = LayoutOf(form);
  SettleCurrent(form, layout);
  if (IsEnabled(form, form.Current) && form.Current < layout.shown) {
    DrawRow(form, layout, form.Current, true);
  }

  const FramedArea& area = layout.area;
  const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
    namespace scan = platform::scan;
    if (gesture.kind != GestureKind::Click) {
      return platform::ExtendedKey(gesture.kind == GestureKind::WheelUp ? scan::Up : scan::Down);
    }
    switch (PartAt(area, gesture.x, gesture.y)) {
      case AreaPart::Interior: {
        const auto field = static_cast<std::size_t>(gesture.y - area.interior.y1);
        if (field >= layout.shown) return std::nullopt;
        if (!IsEnabled(form, field)) {
          BadBeep();
          return std::nullopt;
        }
        // As the arrows to the field would leave it, then Enter.
        MoveHighlight(form, layout, field);
        return platform::CharKey(13);
      }
      case AreaPart::Frame:
        return std::nullopt;
      case AreaPart::Outside:
        break;
    }
    return platform::CharKey(27);
  };

  for (;;) {
    char key = 0;
    const KeyCommand command = ReadCommand(key, on_gesture);
    const std::size_t current = form.Current;
    switch (command) {
      case cmdEnter:
        if (IsEnabled(form, current) && current < layout.shown) {
          EditField(form, current);
        } else {
          BadBeep();
        }
        break;
      case cmdEsc:
        return FormResult::Closed;
      case cmdF10:
        BackToMain = true;
        return FormResult::BackToMain;
      case cmdUp:
      case cmdDown:
        MoveToEnabled(form, layout,
                      NextEnabled(form, layout, current, command == cmdDown ? 1 : -1));
        break;
      case cmdHome:
        MoveToEnabled(form, layout, FirstEnabledFrom(form, layout, 0, 1, current));
        break;
      case cmdEnd:
        MoveToEnabled(form, layout, FirstEnabledFrom(form, layout, layout.shown - 1, -1, current));
        break;
      default:
        if (const std::size_t field = HotKeyField(form, layout, key);
            !ExtendedKey && field < layout.shown) {
          MoveHighlight(form, layout, field);
        } else {
          BadBeep();
        }
        break;
    }
  }
}

FormResult EditForm(Form& form) {
  OpenForm(form);
  const FormResult result = RunForm(form);
  CloseForm(form);
  return result;
}

}  // namespace velkarn::toolkit
