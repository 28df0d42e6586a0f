// The records of a help file from the topics of a help source: record 0 the header record of
// the stock file, the first page of topic N in record N, the further pages of the topics after
// the highest topic number in the order they appear, each page linking to the next page of its
// topic and the last to 0; record numbers no page uses hold empty pages with link 0.
#pragma once

#include <optional>
#include <vector>

#include "helpbuild/help_source.h"
#include "toolkit/help/help_record.h"

namespace velkarn::helpbuild {

// The records, or, when the pages need record numbers past 32767 (the highest link), the error
// at the first page that does not fit.
struct HelpRecords {
  std::vector<toolkit::HelpRecord> Records;
  std::optional<HelpSourceError> Error;
};

HelpRecords RecordsOfTopics(const std::vector<HelpTopic>& topics);

}  // namespace velkarn::helpbuild
