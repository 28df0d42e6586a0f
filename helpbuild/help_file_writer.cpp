#include "helpbuild/help_file_writer.h"

#include <string_view>

#include "helpbuild/temporary_on_signal.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "toolkit/help/help_record.h"
#include "toolkit/help/stock_help_pages.h"

namespace helpbuild {
namespace {

[[noreturn]] void GiveUp(platform::FileReplacement& replacement, platform::ErrorCode code,
                         std::string_view step) {
  {
    EndingSignalsHeld held;
    platform::AbandonReplacement(replacement);
    RemoveNothingOnEndingSignal();
  }
  std::string what(step);
  what += ' ';
  what += replacement.file.name;
  platform::RunTimeError(code, what);
}

}  // namespace

void WriteHelpFile(const std::string& name) {
  platform::FileReplacement replacement;
  const auto records = toolkit::StockHelpRecords();
  using platform::ErrorCode;
  ErrorCode code = ErrorCode::None;
  {
    EndingSignalsHeld held;
    code = platform::BeginReplacement(replacement, name, toolkit::HelpRecordSize);
    if (code == ErrorCode::None) RemoveOnEndingSignal(replacement.temporary);
  }
  if (code != ErrorCode::None) GiveUp(replacement, code, "creating");
  for (const toolkit::HelpRecord& record : records) {
    code = platform::WriteRecord(replacement.file, platform::RecordBytes(record));
    if (code != ErrorCode::None) GiveUp(replacement, code, "writing");
  }
  code = platform::FlushReplacement(replacement);
  if (code != ErrorCode::None) GiveUp(replacement, code, "closing");
  {
    EndingSignalsHeld held;
    code = platform::CommitReplacement(replacement);
    if (code == ErrorCode::None) RemoveNothingOnEndingSignal();
  }
  if (code != ErrorCode::None) GiveUp(replacement, code, "replacing");
}

}  // namespace helpbuild
