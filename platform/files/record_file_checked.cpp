/*
 * Wraps each record-file call so that callers need not check an error code themselves. The
 * underlying function runs once, and any result other than ErrorCode::None goes to RunTimeError
 * with a text put together by Failure. While a file is being created or opened the text names the
 * path given; afterwards it names file.name. Seeking, reading and writing also give a record
 * number.
 */
#include <optional>
#include <string>

#include "platform/base/runtime_error.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

// What failed, for the report: the action, the record where one was concerned, the file.
std::string Failure(std::string_view action, std::string_view name,
                    std::optional<std::int64_t> record = std::nullopt) {
  // "reading" with record 7 and name "A.DAT" becomes "reading record 7 of A.DAT"; "closing"
  // without a record becomes "closing A.DAT".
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
  const ErrorCode code = CreateRecordFile(file, path, record_size);
  if (code != ErrorCode::None) RunTimeError(code, Failure("creating", path));
}

void MustOpenRecordFile(RecordFile& file, std::string_view path, std::size_t record_size,
                        RecordAccess access) {
  const ErrorCode code = OpenRecordFile(file, path, record_size, access);
  if (code != ErrorCode::None) RunTimeError(code, Failure("opening", path));
}

std::int64_t MustRecordCount(const RecordFile& file) {
  std::int64_t count = 0;
  const ErrorCode code = RecordCount(file, count);
  if (code != ErrorCode::None) RunTimeError(code, Failure("taking the size of", file.name));
  return count;
}

void MustSeekRecord(RecordFile& file, std::int64_t n) {
  const ErrorCode code = SeekRecord(file, n);
  // The report gives the record asked for, n, and not file.position.
  if (code != ErrorCode::None) RunTimeError(code, Failure("seeking", file.name, n));
}

void MustReadRecord(RecordFile& file, std::span<std::byte> record) {
  const ErrorCode code = ReadRecord(file, record);
  // The position is taken after the call has failed, so the number reported is whatever ReadRecord
  // left there.
  if (code != ErrorCode::None) RunTimeError(code, Failure("reading", file.name, file.position));
}

void MustWriteRecord(RecordFile& file, std::span<const std::byte> record) {
  const ErrorCode code = WriteRecord(file, record);
  if (code != ErrorCode::None) RunTimeError(code, Failure("writing", file.name, file.position));
}

void MustCloseRecordFile(RecordFile& file) {
  const ErrorCode code = CloseRecordFile(file);
  if (code != ErrorCode::None) RunTimeError(code, Failure("closing", file.name));
}

}  // namespace velkarn::platform
