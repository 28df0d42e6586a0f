/// \file
/// One record of the help file "velkarn.hlp": a link to the record of the next page and four
/// lines of text. The file is these records back to back, 286 bytes each, with nothing before,
/// between or after them. The struct's bytes are the file's bytes on every host: the link is kept
/// as two little-endian bytes and every other field is single bytes, so a record is written and
/// read as it lies in memory.
/// \ingroup help
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup help
/// @{

inline constexpr std::size_t HelpLineCapacity = 70;   ///< the most characters of a help line
inline constexpr std::size_t HelpLinesPerRecord = 4;  ///< lines of one help page (record)
inline constexpr std::size_t HelpRecordSize = 286;    ///< bytes of one record in the help file

/// One line of a help page: a length byte and up to 70 characters (code page 437).
using HelpLine = String<HelpLineCapacity>;

/// A value-initialised record is all zero bytes: link 0 and four empty lines.
struct HelpRecord {
  /// 16-bit signed record number of the next page, little-endian; 0 ends the chain.
  /// Read and set it through HelpLink and SetHelpLink.
  std::array<std::uint8_t, 2> Link;
  std::array<HelpLine, HelpLinesPerRecord> Lines;  ///< the page's four lines, top to bottom
  /// Equal when every field is equal.
  friend bool operator==(const HelpRecord&, const HelpRecord&) = default;
};

static_assert(sizeof(HelpLine) == 71);
static_assert(sizeof(HelpRecord) == HelpRecordSize);
static_assert(alignof(HelpRecord) == 1);
static_assert(std::is_standard_layout_v<HelpRecord>);
static_assert(std::is_trivially_copyable_v<HelpRecord>);
static_assert(offsetof(HelpRecord, Link) == 0);
static_assert(offsetof(HelpRecord, Lines) == 2);

/// Byte offset of line `index` (0 to 3) within a record: 2, 73, 144, 215.
constexpr std::size_t HelpLineOffset(std::size_t index) {
  return offsetof(HelpRecord, Lines) + index * sizeof(HelpLine);
}
static_assert(HelpLineOffset(3) + sizeof(HelpLine) == HelpRecordSize);

/// The signed 16-bit link of its two bytes, low byte first.
constexpr std::int16_t DecodeHelpLink(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

/// The record number of the page after `record`; 0 when it is the last.
constexpr std::int16_t HelpLink(const HelpRecord& record) {
  return DecodeHelpLink(record.Link[0], record.Link[1]);
}

/// Sets the link of `record` to `link`, little-endian.
constexpr void SetHelpLink(HelpRecord& record, std::int16_t link) {
  const auto bits = static_cast<std::uint16_t>(link);
  record.Link[0] = static_cast<std::uint8_t>(bits & 0xFF);
  record.Link[1] = static_cast<std::uint8_t>(bits >> 8);
}

/// Whole records in a file of `file_bytes` bytes; a trailing part record does not count.
constexpr std::int64_t WholeHelpRecords(std::int64_t file_bytes) {
  return file_bytes < 0 ? 0 : file_bytes / static_cast<std::int64_t>(HelpRecordSize);
}

/// @}

}  // namespace velkarn::toolkit
