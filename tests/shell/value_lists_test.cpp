/*
 * Checks the row texts, value types and length limits in the shell's value lists, and the names
 * that its option, colour and mask lookups give for numbers inside and outside their ranges. The
 * list tests compare the global lists with literal rows, first as the fixture leaves them and then
 * after variables behind them have been assigned. DefineValueLists stands between the two: it
 * turns the variables into row texts, so a test assigns first, calls it next and reads the lists
 * last.
 */
#include "shell/value_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "shell/app_variables.h"
#include "shell/menu_definitions.h"
#include "shell_fixture.h"
#include "toolkit/menus/data_entry.h"

namespace velkarn::shell_test {
namespace {

using toolkit::ValueType;
using toolkit::vtInteger;
using toolkit::vtLongInt;
using toolkit::vtReal;
using toolkit::vtString;

struct Row {
  std::string text;
  ValueType type;
  int max_length;
};

// Looks only at as many rows as `expected` has, so the list must hold at least that many and
// further rows go unnoticed. The checks do not stop at a mismatch, so one run shows every wrong
// field.
void ExpectRows(const toolkit::EntryValueList& rows, const std::vector<Row>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].Text.view(), expected[i].text);
    EXPECT_EQ(rows[i].ValueType, expected[i].type);
    EXPECT_EQ(rows[i].MaxLength, expected[i].max_length);
  }
}

class ValueListsTest : public ShellTest {};
SHELL_TEST_ON_BOTH_DISPLAYS(ValueListsTest);

TEST_P(ValueListsTest, DataEntryValuesStartFromTheDefaults) {
  // The seventh and ninth rows have an integer type but show a name: the variable behind them is a
  // choice number, and the text is the option it picks.
  ExpectRows(*shell::DataEntryValues, {{"Only Odd", vtString, 12},
                                       {"Kestrova", vtString, 12},
                                       {"-46.30", vtReal, 12},
                                       {"1.20000E-04", vtReal, 12},
                                       {"400", vtInteger, 6},
                                       {"94236", vtLongInt, 12},
                                       {"Off", vtInteger, 12},
                                       {"1000", vtLongInt, 12},
                                       {"Real", vtInteger, 12}});
}

// Yellow and Black on both kinds of display, whatever colours the value column really has.
TEST_P(ValueListsTest, FileValuesStartFromTheDefaults) {
  // The path text is cut at 14 characters although the row's length limit is 50; a shorter path is
  // shown whole.
  ExpectRows(*shell::FileValues, {{platform::CurrentDirectory().substr(0, 14), vtString, 50},
                                  {"*.*", vtString, 12},
                                  {"", vtString, 12},
                                  {"Yellow", vtString, 12},
                                  {"Black", vtString, 12}});
}

TEST_P(ValueListsTest, NumberValuesShowOnlyTheSpecialNumber) {
  ExpectRows(*shell::NumberValues, {{"", vtString, 6},
                                    {"", vtString, 6},
                                    {"", vtString, 6},
                                    {"", vtString, 6},
                                    {"", vtString, 6},
                                    {"", vtString, 6},
                                    {"", vtString, 6},
                                    {"1000", vtLongInt, 6}});
}

TEST_P(ValueListsTest, OptionLists) {
  // The counts are asserted, not just expected, so that no name is read from a list shorter than
  // the test assumes. Choice numbers start at 1 and Names at 0: in the next test AutoModeChoice 1
  // shows "On", which is Names[0], and SwitchChoice 3 shows "String", which is Names[2].
  ASSERT_EQ(shell::AutoModeOptions->Count, 2);
  EXPECT_EQ(shell::AutoModeOptions->Names[0].view(), "On");
  EXPECT_EQ(shell::AutoModeOptions->Names[1].view(), "Off");
  ASSERT_EQ(shell::SwitchOptions->Count, 3);
  EXPECT_EQ(shell::SwitchOptions->Names[0].view(), "Real");
  EXPECT_EQ(shell::SwitchOptions->Names[1].view(), "Integer");
  EXPECT_EQ(shell::SwitchOptions->Names[2].view(), "String");
}

// The texts follow the variables as they are when the lists are filled.
TEST_P(ValueListsTest, TextsAreBuiltFromTheCurrentValues) {
  shell::MaskChoice = 5;
  // Twenty characters, of which the row shows the first 14, "A string of tw", even though its
  // length limit is 12.
  shell::StringVar = "A string of twenty c";
  shell::RealVar1 = 123456.789;
  // The double nearest to 1.005 lies slightly below it, so rounding the exact binary value to two
  // places would give 1.00. The expected 1.01 holds the formatting to rounding the decimal digits.
  shell::RealVar2 = 1.005;
  // The lowest 16-bit value; with its sign it takes up all 6 characters the row allows.
  shell::IntVar = -32768;
  shell::LongVar = -2147483647;
  shell::AutoModeChoice = 1;
  shell::PickNum = 4096;
  shell::SwitchChoice = 3;
  shell::FilePath = "/tmp/x";
  shell::SearchMask = "*.HLP";
  shell::SelectedFile = "VELKARN.HLP";
  // Colour numbers start at 0, unlike the option choices: 4 is Red and 7, the eighth colour, is
  // LightGray.
  shell::ForeChoice = 4;
  shell::BackChoice = 7;
  shell::SpecialNum = -5;
  shell::DefineValueLists();
  ExpectRows(*shell::DataEntryValues, {{"Last Half", vtString, 12},
                                       {"A string of tw", vtString, 12},
                                       {"1.23457E+05", vtReal, 12},
                                       {"1.01", vtReal, 12},
                                       {"-32768", vtInteger, 6},
                                       {"-2147483647", vtLongInt, 12},
                                       {"On", vtInteger, 12},
                                       {"4096", vtLongInt, 12},
                                       {"String", vtInteger, 12}});
  ExpectRows(*shell::FileValues, {{"/tmp/x", vtString, 50},
                                  {"*.HLP", vtString, 12},
                                  {"VELKARN.HLP", vtString, 12},
                                  {"Red", vtString, 12},
                                  {"LightGray", vtString, 12}});
  EXPECT_EQ((*shell::NumberValues)[7].Text.view(), "-5");
}

// The File Path row shows the path's first 14 characters in code page 437, whatever bytes
// spell them (UTF-8 here).
TEST_P(ValueListsTest, FilePathRowShowsThePathAsScreenText) {
  platform::SetFileNameEncoding(platform::FileNameEncoding::Utf8);
  shell::FilePath = "/caf\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC/\xC3\xA9t\xC3\xA9s/more";
  shell::DefineValueLists();
  // The first 14 characters end with the slash before "more". Each \x82 is one e-acute, two bytes
  // in the path, and each of the two ideographs becomes one question mark because code page 437
  // lacks it. The literal is split between the question marks because together with the slash they
  // would form a trigraph for a backslash.
  EXPECT_EQ(std::string((*shell::FileValues)[0].Text.view()), "/caf\x82/?"
                                                              "?/\x82t\x82s/");
}

TEST_P(ValueListsTest, NumbersOutsideAListAreTakenAsItsNearestEnd) {
  EXPECT_EQ(shell::OptionName(*shell::SwitchOptions, 0), "Real");
  EXPECT_EQ(shell::OptionName(*shell::SwitchOptions, 200), "String");
  EXPECT_EQ(shell::ListItem(*shell::ColorList, 255), "White");
  // With the count cut to 8 the nearest end moves from White to LightGray, which shows that the
  // limit is taken from Count.
  shell::ColorList->Count = 8;
  EXPECT_EQ(shell::ListItem(*shell::ColorList, 16), "LightGray");
  EXPECT_EQ(shell::MaskTableEntry(0), "* * * * * *");
  EXPECT_EQ(shell::MaskTableEntry(6), "     ******");
}

}  // namespace
}  // namespace velkarn::shell_test
