// The value columns of the three data-entry menus and the two option switches.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/input/pick_list.h"
#include "toolkit/menus/data_entry.h"

namespace velkarn::shell {

// Row i belongs to item i of DataEntryMenu, FileMenu and NumberMenu.
extern toolkit::EntryValueList* DataEntryValues;
extern toolkit::EntryValueList* FileValues;
extern toolkit::EntryValueList* NumberValues;

// "On", "Off" for Auto Mode; "Real", "Integer", "String" for Switch Var.
extern toolkit::OptionList* AutoModeOptions;
extern toolkit::OptionList* SwitchOptions;

// Option `option` of a list, item `item` of a pick list, and entry `entry` of MaskTable, all
// counted from 1. A number outside the list's range is taken as the nearest end of it.
std::string_view OptionName(const toolkit::OptionList& options, std::uint8_t option);
std::string_view ListItem(const toolkit::PickList& list, std::uint8_t item);
std::string_view MaskTableEntry(std::uint8_t entry);

// The three value lists, empty, and the two option lists, filled; part of DefineMenus.
void CreateValueAndOptionLists();

// Gives every row of the three value lists its type, its longest text and its text, built from
// the variables' current values, MaskList's and ColorList's items and the option lists.
void DefineValueLists();

}  // namespace velkarn::shell
