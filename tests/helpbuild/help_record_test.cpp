/*
 * Pins the byte layout of a HelpRecord and the count of records in a file length. Records are
 * filled through SetHelpLink and Lines, copied out as raw bytes and compared with fixed offsets
 * and values, so a layout change shows even where setter and getter still agree.
 */
#include "toolkit/help/help_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

using namespace velkarn;

namespace {

using toolkit::HelpRecord;

std::array<std::uint8_t, sizeof(HelpRecord)> BytesOf(const HelpRecord& record) {
  std::array<std::uint8_t, sizeof(HelpRecord)> bytes{};
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

TEST(HelpRecordTest, LinkIsLittleEndianSignedSixteenBits) {
  struct Case {
    std::int16_t link;
    std::uint8_t low, high;
  };
  // The low byte comes first: 0x1234 is stored as 0x34, 0x12, and -2, which is 0xFFFE, as 0xFE,
  // 0xFF.
  const Case cases[] = {{0, 0x00, 0x00},  {15, 0x0F, 0x00},    {0x1234, 0x34, 0x12},
                        {-2, 0xFE, 0xFF}, {32767, 0xFF, 0x7F}, {-32768, 0x00, 0x80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    HelpRecord record{};
    toolkit::SetHelpLink(record, c.link);
    const auto bytes = BytesOf(record);
    EXPECT_EQ(bytes[0], c.low);
    EXPECT_EQ(bytes[1], c.high);
    EXPECT_EQ(toolkit::HelpLink(record), c.link);
    EXPECT_EQ(toolkit::DecodeHelpLink(c.low, c.high), c.link);
  }
}

TEST(HelpRecordTest, LinesLieAtTheirOffsetsAsLengthThenCharacters) {
  HelpRecord record{};
  const std::string longest(70, 'z');
  record.Lines[0] = "first";
  record.Lines[2] = "abc";
  record.Lines[3] = longest + "cut";
  const auto bytes = BytesOf(record);
  // After the two-byte link each line takes 71 bytes, a length and 70 characters: 2, 2 + 71 = 73,
  // 144, 215.
  const std::size_t offsets[] = {2, 73, 144, 215};
  const std::string expected[] = {"first", "", "abc", longest};
  for (std::size_t line = 0; line < 4; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(toolkit::HelpLineOffset(line), offsets[line]);
    EXPECT_EQ(bytes[offsets[line]], expected[line].size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[offsets[line] + 1]),
                          expected[line].size()),
              expected[line]);
  }
  // "first" with its length fills bytes 2 to 7, so bytes 8 to 72 must still be zero.
  for (std::size_t i = offsets[0] + 6; i < offsets[1]; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(HelpRecordTest, CountIsWholeRecordsOfTheFileLength) {
  // A partial record does not count: 4861 is one byte short of 17 * 286 and gives 16.
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 0}, {285, 0}, {286, 1}, {4576, 16}, {4577, 16}, {4861, 16}, {4862, 17}, {-1, 0}};
  for (const auto& [bytes, records] : cases)
    EXPECT_EQ(toolkit::WholeHelpRecords(bytes), records) << bytes;
}

}  // namespace
