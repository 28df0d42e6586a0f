#include "helpbuild/help_file_writer.h"

#include <cstdio>
#include <string_view>

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "toolkit/help/help_record.h"
#include "toolkit/help/stock_help_pages.h"

namespace helpbuild {
namespace {

[[noreturn]] void GiveUp(platform::RecordFile& file, const std::string& temporary, int code,
                         std::string_view step) {
  if (file.descriptor >= 0) platform::CloseRecordFile(file);
  std::remove(temporary.c_str());
  std::string what(step);
  what += ' ';
  what += file.name;
  platform::RunTimeError(code, what);
}

}  // namespace

void WriteHelpFile(const std::string& name) {
  const std::string temporary = platform::TemporaryPathFor(name);
  platform::RecordFile file;
  const auto records = toolkit::StockHelpRecords();
  int code = platform::CreateRecordFile(file, temporary, toolkit::HelpRecordSize);
  file.name = name;  // messages name the help file, not its temporary stand-in
  if (code != 0) GiveUp(file, temporary, code, "creating");
  for (const toolkit::HelpRecord& record : records) {
    code = platform::WriteRecord(file, platform::RecordBytes(record));
    if (code != 0) GiveUp(file, temporary, code, "writing");
  }
  code = platform::CloseRecordFile(file);
  if (code != 0) GiveUp(file, temporary, code, "closing");
  code = platform::ReplaceFile(temporary, name);
  if (code != 0) GiveUp(file, temporary, code, "replacing");
}

}  // namespace helpbuild
