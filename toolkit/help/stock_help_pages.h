/// \file
/// The sixteen pages that helpbuild writes into the help file, record 0 to record 15. Two topics
/// run over two pages (1 -> 15 and 2 -> 14); every other page stands alone.
/// \ingroup help
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "velkarn/toolkit/help/help_record.h"

namespace velkarn::toolkit {
/// \addtogroup help
/// @{

/// One page of the help file helpbuild writes, as its record holds it.
struct StockHelpPage {
  std::int16_t Link;  ///< the record number of the next page; 0 for none
  std::array<std::string_view, HelpLinesPerRecord> Lines;  ///< its four lines
};

/// The records of that help file, the header record 0 among them.
inline constexpr std::size_t StockHelpPageCount = 16;

/// Record 0 is a header that nothing reads: the line capacity, the lines per record, and 5,
/// each as decimal text.
inline constexpr std::array<StockHelpPage, StockHelpPageCount> StockHelpPages = {{
    {0, {"70", "4", "5", ""}},
    {15,
     {"Welcome to the Kestrova Computing Tessarune",
      "This Help utility <F1> provides information on the", "current choices available",
      "Select an item, and try <F1> again"}},
    {14,
     {"Menu Data-Entry Demo", "Entries written in Black cannot be selected",
      "until the mask is changed", "hit <Enter> on the variable of your choice"}},
    {0, {"Numbers can be entered directly", "or selected from a menu", "2", "3"}},
    {0,
     {"Set File Search Path", "Set File Search Mask", "Last File Selected",
      "Fg/Bg - Demo for pick list"}},
    {0, {"Demonstrates use of", "Pull-Down-Menu masks", "2", "3"}},
    {0, {"Hit <enter> to scroll through choices", "1", "2", "3"}},
    {0,
     {"Get User Input", "Reals must have leading 0 ==> \"0.02\"",
      "Reals also accept 2e-2 ==> \"0.02\"", "3"}},
    {0,
     {"User 1 - Shows Global Vars", "User 2 - Window Data Entry", "User 3 = Good Beep",
      "User 4 = Bad Beep"}},
    {0, {"Select \"Confirm\" to continue", "or \"Cancel\" to return", "2", "3"}},
    {0, {"User Procedure 1 Help", "1", "2", "3"}},
    {0, {"User Procedure 2 Help", "1", "2", "3"}},
    {0, {"User Procedure 3 Help", "1", "Emits a \"good\" beep", "3"}},
    {0, {"User Procedure 4 Help", "1", "Emits a \"bad\" beep", "3"}},
    {0,
     {"These Variables can be used by your programs", "when executed from the Execute Menu", "",
      ""}},
    {0,
     {"\"Execute\"     - Sample User executable routines",
      "\"File Select\" - Sample Pick file/Pick Color", "\"Data Entry\"  - Sample Data Entry",
      "\"Quit\"        - Exit to Dos"}},
}};

namespace stock_help_detail {
constexpr std::string_view DecimalText(std::size_t value, std::array<char, 20>& digits) {
  std::size_t start = digits.size();
  do {
    digits[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && start > 0);
  return std::string_view(digits.data() + start, digits.size() - start);
}

constexpr bool HeaderMatchesFormat() {
  std::array<char, 20> capacity{}, lines{};
  return StockHelpPages[0].Lines[0] == DecimalText(HelpLineCapacity, capacity) &&
         StockHelpPages[0].Lines[1] == DecimalText(HelpLinesPerRecord, lines);
}

constexpr bool EveryTextFits() {
  for (const StockHelpPage& page : StockHelpPages)
    for (std::string_view line : page.Lines)
      if (line.size() > HelpLineCapacity) return false;
  return true;
}
}  // namespace stock_help_detail

static_assert(stock_help_detail::HeaderMatchesFormat());
static_assert(stock_help_detail::EveryTextFits());

/// The records as they go into the file: links and texts set, every byte after a text zero.
constexpr std::array<HelpRecord, StockHelpPageCount> StockHelpRecords() {
  std::array<HelpRecord, StockHelpPageCount> records{};
  for (std::size_t n = 0; n < StockHelpPageCount; ++n) {
    SetHelpLink(records[n], StockHelpPages[n].Link);
    for (std::size_t line = 0; line < HelpLinesPerRecord; ++line)
      records[n].Lines[line] = StockHelpPages[n].Lines[line];
  }
  return records;
}

/// @}

}  // namespace velkarn::toolkit
