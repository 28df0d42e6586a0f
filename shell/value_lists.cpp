/*
 * Holds the texts the menus show beside their items, and the names of options. The work is split
 * in two: CreateValueAndOptionLists makes the records before the pull-downs are built, and
 * DefineValueLists fills the rows once the pick lists exist, since some texts are looked up there.
 * The lookup functions turn a choice counted from 1 into its text and share Index, which pulls a
 * number out of range to the nearest entry.
 */
#include "shell/value_lists.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/core/memory_pool.h"
#include "platform/files/file_name_text.h"
#include "shell/app_variables.h"
#include "shell/menu_definitions.h"
#include "toolkit/input/real_format.h"

namespace velkarn::shell {

toolkit::EntryValueList* DataEntryValues = nullptr;
toolkit::EntryValueList* FileValues = nullptr;
toolkit::EntryValueList* NumberValues = nullptr;
toolkit::OptionList* AutoModeOptions = nullptr;
toolkit::OptionList* SwitchOptions = nullptr;

namespace {

using toolkit::ValueType;
using toolkit::vtInteger;
using toolkit::vtLongInt;
using toolkit::vtReal;
using toolkit::vtString;

// Reals show in the 12-column value column of the Data Entry menu.
constexpr std::uint8_t RealTextWidth = 12;

// With count 5, number 0 gives index 0, 3 gives 2 and 9 gives 4. A count of 0 is taken as 1,
// because std::clamp needs an upper bound not below the lower one.
std::size_t Index(std::size_t number, std::size_t count) {
  return std::clamp<std::size_t>(number, 1, std::max<std::size_t>(count, 1)) - 1;
}

void SetRow(toolkit::EntryValue& row, ValueType type, std::uint8_t max_length,
            std::string_view text) {
  row.ValueType = type;
  row.MaxLength = max_length;
  row.Text = text;
}

toolkit::OptionList* NewOptionList(std::initializer_list<std::string_view> names) {
  toolkit::OptionList& options = platform::NewRecord<toolkit::OptionList>();
  std::size_t i = 0;
  for (std::string_view name : names) options.Names[i++] = name;
  options.Count = static_cast<std::uint8_t>(names.size());
  return &options;
}

void FillDataEntryValues(toolkit::EntryValueList& rows) {
  // Rows stand in the order of DataItem in main_loop.cpp, which reaches them as item - 1.
  SetRow(rows[0], vtString, 12, ListItem(*MaskList, MaskChoice));
  SetRow(rows[1], vtString, 12, StringVar);
  SetRow(rows[2], vtReal, 12, toolkit::RealToText(RealVar1, RealTextWidth, 2));
  SetRow(rows[3], vtReal, 12, toolkit::RealToText(RealVar2, RealTextWidth, 2));
  SetRow(rows[4], vtInteger, 6, std::to_string(IntVar));
  SetRow(rows[5], vtLongInt, 12, std::to_string(LongVar));
  // Typed as an integer though it shows a name: the variable behind it is the option's number.
  SetRow(rows[6], vtInteger, 12, OptionName(*AutoModeOptions, AutoModeChoice));
  SetRow(rows[7], vtLongInt, 12, std::to_string(PickNum));
  SetRow(rows[8], vtInteger, 12, OptionName(*SwitchOptions, SwitchChoice));
}

void FillFileValues(toolkit::EntryValueList& rows) {
  SetRow(rows[0], vtString, 50, platform::ScreenTextOfName(FilePath));
  SetRow(rows[1], vtString, 12, SearchMask);
  SetRow(rows[2], vtString, 12, SelectedFile);
  // Colours count from 0 and list items from 1: ForeChoice 14 is item 15, "Yellow".
  SetRow(rows[3], vtString, 12, ListItem(*ColorList, static_cast<std::uint8_t>(ForeChoice + 1)));
  SetRow(rows[4], vtString, 12, ListItem(*ColorList, static_cast<std::uint8_t>(BackChoice + 1)));
}

// The numbers stand in the items themselves; only Set Special shows a value.
void FillNumberValues(toolkit::EntryValueList& rows) {
  for (std::size_t i = 0; i < 7; ++i) SetRow(rows[i], vtString, 6, "");
  SetRow(rows[7], vtLongInt, 6, std::to_string(SpecialNum));
}

}  // namespace

std::string_view OptionName(const toolkit::OptionList& options, std::uint8_t option) {
  // The smaller of the two bounds keeps the index inside Names even if Count were larger.
  return options.Names[Index(option, std::min<std::size_t>(options.Count, options.Names.size()))];
}

std::string_view ListItem(const toolkit::PickList& list, std::uint8_t item) {
  // Count is signed; a negative one would become a huge number in the cast, so anything below 1 is
  // taken as 1 first.
  const std::size_t count = list.Count < 1 ? 1 : static_cast<std::size_t>(list.Count);
  return list.Items[Index(item, std::min(count, list.Items.size()))];
}

std::string_view MaskTableEntry(std::uint8_t entry) {
  return MaskTable[Index(entry, MaskTable.size())];
}

void CreateValueAndOptionLists() {
  DataEntryValues = &platform::NewRecord<toolkit::EntryValueList>();
  FileValues = &platform::NewRecord<toolkit::EntryValueList>();
  NumberValues = &platform::NewRecord<toolkit::EntryValueList>();
  // "On" has to stay first, because ActOnDataItem sets AutoMode when the choice is 1.
  AutoModeOptions = NewOptionList({"On", "Off"});
  SwitchOptions = NewOptionList({"Real", "Integer", "String"});
}

// Reads MaskList, ColorList and the variables' current values, so DefineMenus and
// SetGlobalDefaults must both have run.
void DefineValueLists() {
  FillDataEntryValues(*DataEntryValues);
  FillFileValues(*FileValues);
  FillNumberValues(*NumberValues);
}

}  // namespace velkarn::shell
