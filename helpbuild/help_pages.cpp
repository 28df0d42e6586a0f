/*
 * Lays topics out as numbered records: first pages go to the slots of their help numbers, and
 * further pages are appended behind them and chained by links.
 */
#include "helpbuild/help_pages.h"

#include <algorithm>
#include <string>

#include "toolkit/help/stock_help_pages.h"

namespace velkarn::helpbuild {
namespace {

toolkit::HelpRecord RecordOf(const HelpPage& page) {
  toolkit::HelpRecord record{};
  for (std::size_t line = 0; line < page.Lines.size(); ++line)
    record.Lines[line] = page.Lines[line];
  return record;
}

}  // namespace

HelpRecords RecordsOfTopics(const std::vector<HelpTopic>& topics) {
  int highest = 0;
  for (const HelpTopic& topic : topics) highest = std::max<int>(highest, topic.Number);
  HelpRecords result;
  auto& records = result.Records;
  // Every first-page slot exists before any page is appended. With topics 1 and 3 the size is 4,
  // so a second page of topic 1 becomes record 4 and record 1 links to it. No topics leaves record
  // 0 alone.
  records.resize(static_cast<std::size_t>(highest) + 1);
  records[0] = toolkit::StockHelpRecords()[0];
  for (const HelpTopic& topic : topics) {
    std::size_t at = static_cast<std::size_t>(topic.Number);
    // front() needs at least one page, which the parser gives even to a topic without text.
    records[at] = RecordOf(topic.Pages.front());
    for (std::size_t page = 1; page < topic.Pages.size(); ++page) {
      // The size is the number the next record would get: 32767 still fits, 32768 does not.
      if (records.size() > static_cast<std::size_t>(HighestHelpNumber)) {
        result.Error =
            HelpSourceError{topic.Pages[page].FirstLine,
                            "this page would be record " + std::to_string(records.size()) +
                                ", past the highest a help file links to (" +
                                std::to_string(HighestHelpNumber) + ")"};
        result.Records.clear();
        return result;
      }
      // The link is set before the append, while the size is still the new page's number. The page
      // is tracked by index because push_back may move the records.
      toolkit::SetHelpLink(records[at], static_cast<std::int16_t>(records.size()));
      at = records.size();
      records.push_back(RecordOf(topic.Pages[page]));
    }
  }
  return result;
}

}  // namespace velkarn::helpbuild
