/// \file
/// The file side of the machine the programs believe in: directory search, the current
/// directory, free space, files of fixed-size records, and the safe replacement of a file.
///
/// Paths are POSIX paths, spelt as the file system spells names
/// (platform/files/file_name_encoding.h; platform/files/file_name_text.h turns them into screen
/// text and back). Every path handed in is resolved one component at a time: a component that
/// exists as written is taken as it is, otherwise the first entry of the directory (in name
/// order) that equals it character for character without regard to case
/// (platform/text/letter_case.h). A "\" counts as a separator too, but only in a component that
/// exists neither as written nor case-insensitively (a POSIX name may hold a "\"); a leading "\"
/// then names the file system's root. Absolute paths are never re-rooted.
///
/// Operations report a platform::ErrorCode (platform/base/error_code.h); its numbers are the PC's:
///   0 done, 2 file not found, 3 path not found, 5 access denied, 18 no more files,
///   100 disk read error (also a short read), 101 disk write error (also a short write),
///   103 file not open.
/// \ingroup files
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "velkarn/platform/base/error_code.h"

namespace velkarn::platform {
/// \addtogroup files
/// @{

/** \name Attribute bits of a directory entry */
///@{
inline constexpr std::uint8_t faReadOnly = 0x01;   ///< not writable by the user
inline constexpr std::uint8_t faHidden = 0x02;     ///< name starts with "." ("." and ".." excepted)
inline constexpr std::uint8_t faSysFile = 0x04;    ///< neither a regular file nor a directory
inline constexpr std::uint8_t faVolumeID = 0x08;   ///< never reported: there are no volume labels
inline constexpr std::uint8_t faDirectory = 0x10;  ///< a directory
inline constexpr std::uint8_t faArchive = 0x20;    ///< a regular file
inline constexpr std::uint8_t faAnyFile = 0x3F;  ///< every bit: a search mask that finds everything
///@}

// ---------------------------------------------------------------------------------------------
// Path resolution

/// The path as the file system knows it. Components that do not exist are kept as written
/// (after the "\" rule), so the result also names a file about to be created.
std::string ResolvePath(std::string_view path);

// ---------------------------------------------------------------------------------------------
// Directory search

/// DOS wildcard match of a bare name against a mask: case-insensitive as path resolution is,
/// name and extension (the text after the last ".") matched apart, "*" any run, "?" one
/// character however many bytes spell it (a byte that is no part of a character counts as one),
/// a run of "?" closing a part also matching fewer. "*.*" matches every name, one without a dot
/// too; "*" only names without an extension. "." and ".." match "*", "*.*" and themselves.
bool MatchesMask(std::string_view name, std::string_view mask);

/// A directory search under way (FindFirst, FindNext) and the entry it found last.
struct SearchRec {
  std::string Name;       ///< bare name of the entry found, in full (callers cut it)
  std::uint8_t Attr = 0;  ///< fa* bits
  std::int64_t Size = 0;  ///< bytes; 0 for a directory

  /// The rest of the search, kept here so a search needs no closing.
  struct Entry {
    std::string name;   ///< bare name
    std::uint8_t attr;  ///< fa* bits
    std::int64_t size;  ///< bytes; 0 for a directory
  };
  std::vector<Entry> pending;  ///< the entries the search found, in order
  std::size_t next = 0;        ///< the index in pending that FindNext gives next
};

/// FindFirst's `most` for a search without a limit.
inline constexpr std::size_t EveryEntry = static_cast<std::size_t>(-1);

/// Starts a search. The pattern is a directory part (absolute or relative, empty for the
/// current directory) followed by a mask: the text after the last "/", or after the last "\"
/// in that text where it names no entry as written. Entries come in name order (byte order),
/// "." and ".." first, as a PC lists a subdirectory.
/// Attribute mask as on a PC: read-only and archive never filter; entries that are hidden,
/// system or directories are found only when the mask holds that bit; a mask of faVolumeID
/// alone finds nothing.
/// A search finds at most `most` entries: the first ones of the whole search. Only those are
/// looked up (attributes and size) when the mask holds both faSysFile and faDirectory, as
/// faAnyFile does; otherwise the names that match are looked up in order until `most` are
/// found.
/// Returns 0 with the first entry in rec, 18 when nothing matches (the search never reports 2),
/// 3 when the directory part names no directory, 5 when the directory may not be read (a mask
/// without wildcards is then still looked up as written, so a file in a directory that may be
/// entered but not listed is found by its name).
ErrorCode FindFirst(std::string_view pattern, std::uint8_t attr, SearchRec& rec,
                    std::size_t most = EveryEntry);
/// 0 with the next entry, or 18 when the search is over.
ErrorCode FindNext(SearchRec& rec);
/// How many entries the searches of this process have looked up so far.
std::uint64_t EntriesDescribed();

/// True when path names a regular file (symbolic links followed).
bool IsRegularFile(std::string_view path);
/// True when path names a directory (symbolic links followed).
bool IsDirectoryPath(std::string_view path);

// ---------------------------------------------------------------------------------------------
// Current directory, free space, root directory

/// The full path of the current directory, whatever its length.
std::string CurrentDirectory();
/// 0, or 3 when the path names no directory (an empty path among them), 5 when it may not be
/// entered.
ErrorCode ChangeDirectory(std::string_view path);
/// The same for a path taken exactly as written: no lookup without regard to case, no "\" rule.
ErrorCode EnterDirectoryAsWritten(std::string_view path);

/// Free bytes for the user on the current directory's file system, capped at 2147483647;
/// -1 when the file system cannot be queried.
std::int64_t DiskFree();
/// A figure that DiskFree reports instead (still capped; -1 plays a file system that cannot be
/// queried); std::nullopt returns to the real one.
void SetDiskFreeForTests(std::optional<std::int64_t> bytes);

/// What the programs call "the root directory of the current drive": "/" unless set.
std::string RootDirectory();
/// Makes `directory` what RootDirectory gives, until ResetFileSide.
void SetRootDirectory(std::string directory);

/// Returns the file side to its start: root directory "/", no injected free space, the
/// file-name encoding of the locale. (The process's current directory is left alone.)
void ResetFileSide();

// ---------------------------------------------------------------------------------------------
// Files of fixed-size records

/// How OpenRecordFile opens a file: for reading only, or for reading and writing.
enum class RecordAccess { Read, ReadWrite };

/// A file of fixed-size records, closed until one of the opening calls opens it.
struct RecordFile {
  int descriptor = -1;          ///< -1 while closed
  std::size_t record_size = 0;  ///< bytes per record
  std::int64_t position = 0;    ///< record read or written next
  bool writable = false;        ///< opened for writing too
  std::string name;             ///< as given, for messages
  /// Equal when every field is equal.
  friend bool operator==(const RecordFile&, const RecordFile&) = default;
};

/// Both opening calls first close a file still open in the handle. A record size of 0 is
/// refused with 5. Opening never waits: a name that is not a regular file (a directory, a FIFO,
/// a device) is refused with 5.
/// Creates the file or truncates an existing one (mode 0666 less the umask); opened for
/// reading and writing. 3 path not found, 5 access denied.
ErrorCode CreateRecordFile(RecordFile& file, std::string_view path, std::size_t record_size);
/// Opens an existing file. 2 file not found, 3 path not found, 5 access denied.
ErrorCode OpenRecordFile(RecordFile& file, std::string_view path, std::size_t record_size,
                         RecordAccess access = RecordAccess::Read);
/// Whole records in the file (its size divided by the record size, rounded down).
ErrorCode RecordCount(const RecordFile& file, std::int64_t& count);
/// Makes record n (0-based) the next one read or written; a negative n is 100.
ErrorCode SeekRecord(RecordFile& file, std::int64_t n);
/// Reads one record into the first record_size bytes of record (which must hold that many,
/// else 100 and nothing is read), then moves on. A short read (past the end) is 100.
ErrorCode ReadRecord(RecordFile& file, std::span<std::byte> record);
/// Writes one record (record must hold record_size bytes, else 101), then moves on. 5 on a file
/// opened for reading only; a short write is 101.
ErrorCode WriteRecord(RecordFile& file, std::span<const std::byte> record);
/// 103 when the file is not open.
ErrorCode CloseRecordFile(RecordFile& file);

///@{
/// The forms that end the program with platform::RunTimeError(code, what failed and the file's
/// name) instead of returning an error code.
void MustCreateRecordFile(RecordFile& file, std::string_view path, std::size_t record_size);
void MustOpenRecordFile(RecordFile& file, std::string_view path, std::size_t record_size,
                        RecordAccess access = RecordAccess::Read);
std::int64_t MustRecordCount(const RecordFile& file);
void MustSeekRecord(RecordFile& file, std::int64_t n);
void MustReadRecord(RecordFile& file, std::span<std::byte> record);
void MustWriteRecord(RecordFile& file, std::span<const std::byte> record);
void MustCloseRecordFile(RecordFile& file);
///@}

///@{
/// Records as plain structs: the record is the object's bytes.
// clang-format off
template <class T>
  requires std::is_trivially_copyable_v<T>
std::span<std::byte> RecordBytes(T& record) {
  // clang-format on
  return std::as_writable_bytes(std::span<T, 1>(&record, 1));
}
// clang-format off
template <class T>
  requires std::is_trivially_copyable_v<T>
std::span<const std::byte> RecordBytes(const T& record) {
  // clang-format on
  return std::as_bytes(std::span<const T, 1>(&record, 1));
}
///@}

// ---------------------------------------------------------------------------------------------
// Safe replacement of a file

/// What stopped a replacement where the error code alone does not say.
enum class ReplacementRefusal {
  None,
  LinkNotFollowed,       ///< a link of the chain breaks the rule (see FileReplacement) (5)
  DirectoryNotWritable,  ///< the temporary may not be made in the directory of the file (5)
};

/// A safe replacement of a file under way: the temporary being written and the file it is to
/// replace.
///
/// The new content of a file is written to a temporary file of its own beside the file that
/// writing to the target would reach (symbolic links followed), then renamed over it, so the
/// target is either the old file or the whole new one. The file replaced is a new file then: one
/// with other hard links keeps its old content under those names.
///
/// A symbolic link is followed only as the kernel guards shared directories (the rule of
/// fs.protected_symlinks, applied whatever the kernel is set to): in a directory that is sticky
/// and writable by everyone, only a link owned by the user (the effective user) or by the
/// directory's owner; elsewhere, any link. The rule holds for each link of a chain (a link to
/// a link); links among the directories of a path are the kernel's to resolve.
struct FileReplacement {
  RecordFile file;        ///< the temporary, open for writing; its name is the target's
  std::string temporary;  ///< the temporary's path, empty while there is none
  std::string replaced;   ///< the target with its symbolic links followed
  ReplacementRefusal refusal = ReplacementRefusal::None;  ///< why the last step refused, if so
};

/// Abandons a replacement still under way in the record first.
/// Refuses (5) a target behind a link that may not be followed, or that exists and is not a
/// regular file, or that the user may not write (the read-only rule of the directory search),
/// leaving everything as it was. Otherwise creates the temporary with a name nobody can guess,
/// never through a symbolic link, readable and writable by the user alone; a directory where it
/// may not be made is refused (5) too, even where the file itself may be written. 0, or an error
/// code (3, 5, 101).
ErrorCode BeginReplacement(FileReplacement& replacement, std::string_view target,
                           std::size_t record_size);
/// Checks the target as above again, gives the temporary an existing file's owner and group as
/// far as the user may (the superuser gives both away; another user keeps the group where it is
/// one of the user's own, and the rest stays the user's), then its permission bits (0666 less
/// the umask for a new file), writes it through to the disk and closes it.
/// 0, or an error code (5, 101, 103 when the temporary is not open).
ErrorCode FlushReplacement(FileReplacement& replacement);
/// Flushes the temporary when that is still to be done, checks the target again and renames the
/// temporary over the file replaced; a symbolic link is kept. 0, or an error code (2, 3, 5,
/// 101, 103 when there is no temporary); the temporary is then still there for
/// AbandonReplacement.
ErrorCode CommitReplacement(FileReplacement& replacement);
/// Closes and removes the temporary; the target stays as it was.
void AbandonReplacement(FileReplacement& replacement);

/// @}

}  // namespace velkarn::platform
