/*
 * Replaces a file as a whole: a temporary is begun, filled record by record, flushed and then
 * committed over the target. The three public writers differ only in the bytes and the record size
 * they pass to ReplaceFile. Each step's error code is checked at once, and any failure goes to
 * GiveUp, which drops the temporary and ends the program. The ending signals are held wherever the
 * temporary appears or disappears, so the signal handler's path stays in step with the disk.
 */
#include "helpbuild/help_file_writer.h"

#include <string_view>

#include "helpbuild/temporary_on_signal.h"
#include "platform/base/runtime_error.h"
#include "platform/files/files.h"
#include "toolkit/help/help_record.h"
#include "toolkit/help/stock_help_pages.h"

namespace velkarn::helpbuild {
namespace {

// Why the file could not be replaced, where the error code alone does not tell a user.
std::string_view ReasonFor(const platform::FileReplacement& replacement) {
  switch (replacement.refusal) {
    case platform::ReplacementRefusal::LinkNotFollowed:
      return ": a symbolic link of another user in a sticky directory writable by everyone is "
             "not followed";
    case platform::ReplacementRefusal::DirectoryNotWritable:
      return platform::IsRegularFile(replacement.replaced)
                 ? ": the directory may not be written (the file is replaced by a new one made "
                   "beside it)"
                 : ": the directory may not be written";
    case platform::ReplacementRefusal::None:
      break;
  }
  return "";
}

[[noreturn]] void GiveUp(platform::FileReplacement& replacement, platform::ErrorCode code,
                         std::string_view step) {
  {
    // Abandoning and disarming happen under one hold. The block ends before RunTimeError, so a
    // signal that came meanwhile is delivered first.
    EndingSignalsHeld held;
    platform::AbandonReplacement(replacement);
    RemoveNothingOnEndingSignal();
  }
  std::string what(step);
  what += ' ';
  what += replacement.file.name;
  what += ReasonFor(replacement);
  platform::RunTimeError(code, what);
}

// Replaces `name` with `bytes`, written `record_size` bytes at a time.
void ReplaceFile(const std::string& name, std::span<const std::byte> bytes,
                 std::size_t record_size) {
  platform::FileReplacement replacement;
  using platform::ErrorCode;
  ErrorCode code = ErrorCode::None;
  {
    // A signal between creating the temporary and naming it to the handler would leave the file
    // behind. RemoveOnEndingSignal holds the signals too, but its guard restores the mask it
    // found, so they stay blocked until this block ends.
    EndingSignalsHeld held;
    code = platform::BeginReplacement(replacement, name, record_size);
    if (code == ErrorCode::None) RemoveOnEndingSignal(replacement.temporary);
  }
  if (code != ErrorCode::None) GiveUp(replacement, code, "creating");
  // subspan needs a full record_size bytes at each step, so the byte count must be a multiple of
  // it. Both callers keep to this: whole records, or the whole text as one record. Empty input
  // skips the loop and gives an empty file.
  for (std::size_t at = 0; at < bytes.size(); at += record_size) {
    code = platform::WriteRecord(replacement.file, bytes.subspan(at, record_size));
    if (code != ErrorCode::None) GiveUp(replacement, code, "writing");
  }
  code = platform::FlushReplacement(replacement);
  if (code != ErrorCode::None) GiveUp(replacement, code, "closing");
  {
    EndingSignalsHeld held;
    code = platform::CommitReplacement(replacement);
    // After a failed commit the handler stays armed until GiveUp has abandoned the temporary.
    if (code == ErrorCode::None) RemoveNothingOnEndingSignal();
  }
  if (code != ErrorCode::None) GiveUp(replacement, code, "replacing");
}

}  // namespace

void WriteHelpFile(const std::string& name) {
  const auto records = toolkit::StockHelpRecords();
  WriteHelpRecords(name, records);
}

void WriteHelpRecords(const std::string& name, std::span<const toolkit::HelpRecord> records) {
  ReplaceFile(name, std::as_bytes(records), toolkit::HelpRecordSize);
}

void WriteTextFile(const std::string& name, std::string_view text) {
  // An empty text is one record of no bytes, which the record file refuses: one byte a record.
  const std::span<const char> chars(text.data(), text.size());
  ReplaceFile(name, std::as_bytes(chars), text.empty() ? 1 : text.size());
}

}  // namespace velkarn::helpbuild
