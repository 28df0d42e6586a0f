/*
 * Gives the record-file functions a form that either succeeds or ends the program. Each wrapper
 * makes one call and compares its int result with doserr::None; anything else goes, with a text
 * from Failure, to RunTimeError, which does not return. A caller that gets control back can
 * therefore rely on the operation having succeeded.
 */
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

// What failed, for the report: the action, the record where one was concerned, the file.
std::string Failure(std::string_view action, std::string_view name,
                    std::optional<std::int64_t> record = std::nullopt) {
  // The pieces carry their own spaces: "writing", then " record ", "3", " of", and the space
  // before the name give "writing record 3 of A.DAT".
  std::string what(action);
  if (record) {
    what += " record ";
    what += std::to_string(*record);
    what += " of";
  }
  what += ' ';
  what += name;
  return what;
}


}  // namespace

void MustCreateRecordFile(RecordFile& file, std::string_view path, std::size_t record_size) {
  const int code = CreateRecordFile(file, path, record_size);
  if (code != doserr::None) RunTimeError(code, Failure("creating", path));
}

void MustOpenRecordFile(RecordFile& file, std::string_view path, std::size_t record_size,
                        RecordAccess access) {
  const int code = OpenRecordFile(file, path, record_size, access);
  if (code != doserr::None) RunTimeError(code, Failure("opening", path));
}

std::int64_t MustRecordCount(const RecordFile& file) {
  std::int64_t count = 0;
  const int code = RecordCount(file, count);
  if (code != doserr::None) RunTimeError(code, Failure("taking the size of", file.name));
  // Reached only when RecordCount succeeded, so the initial 0 is never passed off as the count of
  // a file that failed.
  return count;
}

void MustSeekRecord(RecordFile& file, std::int64_t n) {
  const int code = SeekRecord(file, n);
  if (code != doserr::None) RunTimeError(code, Failure("seeking", file.name, n));
}

void MustReadRecord(RecordFile& file, std::span<std::byte> record) {
  const int code = ReadRecord(file, record);
  if (code != doserr::None) RunTimeError(code, Failure("reading", file.name, file.position));
}

void MustWriteRecord(RecordFile& file, std::span<const std::byte> record) {
  const int code = WriteRecord(file, record);
  // Names the record by file.position as it stands once WriteRecord has returned.
  if (code != doserr::None) RunTimeError(code, Failure("writing", file.name, file.position));
}

void MustCloseRecordFile(RecordFile& file) {
  const int code = CloseRecordFile(file);
  if (code != doserr::None) RunTimeError(code, Failure("closing", file.name));
}

}  // namespace platform
