/*
 * Turns one help source into a help file and, on request, a C++ header. The text is read whole,
 * parsed into topics and laid out as records; each stage that finds an error reports it and
 * returns 1 before any file is touched. Only after the disk space check do the writes start, and a
 * failure there ends the program instead of returning.
 */
#include "helpbuild/help_compile.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "helpbuild/help_build.h"
#include "helpbuild/help_file_writer.h"
#include "helpbuild/help_header.h"
#include "helpbuild/help_pages.h"
#include "helpbuild/help_source.h"
#include "platform/files/files.h"

namespace velkarn::helpbuild {
namespace {

// The whole source, or nothing with `why` set.
std::optional<std::string> ReadSource(const std::string& name, std::string& why) {
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (in == nullptr) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  // Saved before fclose, which may change errno, so that the message names the read's own failure.
  const int read_errno = errno;
  std::fclose(in);
  if (failed) {
    why = std::strerror(read_errno);
    return std::nullopt;
  }
  return text;
}

// Returns 1 so that a caller can report and leave with the failure status in one statement.
int Report(std::FILE* err, const std::string& message) {
  std::fputs((message + "\n").c_str(), err);
  std::fflush(err);
  return 1;
}

int ReportAt(std::FILE* err, const std::string& source, const HelpSourceError& error) {
  return Report(err, source + ":" + std::to_string(error.Line) + ": " + error.What);
}

}  // namespace

int CompileHelpSource(const CommandLine& line, std::FILE* err) {
  std::string why;
  const auto text = ReadSource(line.Source, why);
  if (!text) return Report(err, line.Source + ": cannot be read: " + why);
  const HelpSource source = ParseHelpSource(*text);
  if (source.Error) return ReportAt(err, line.Source, *source.Error);
  const HelpRecords records = RecordsOfTopics(source.Topics);
  if (records.Error) return ReportAt(err, line.Source, *records.Error);
  // Without a header path the text stays empty, so it adds nothing to the space needed below.
  const std::string header =
      line.Header.empty() ? std::string() : HelpHeaderText(source.Topics, line.Source);

  // Counts the help file and the header together, since both are written after this single check.
  const std::int64_t needed =
      static_cast<std::int64_t>(records.Records.size() * toolkit::HelpRecordSize + header.size());
  const std::int32_t available = FreeSpaceFigure(platform::DiskFree());
  if (available < needed) {
    return Report(err, "helpbuild: not enough disk space: " + std::to_string(needed) +
                           " bytes needed, " + std::to_string(available) + " available");
  }
  // A failure here does not return, so the header is begun only once the help file has been
  // replaced.
  WriteHelpRecords(line.Output, records.Records);
  if (!line.Header.empty()) WriteTextFile(line.Header, header);
  return 0;
}

}  // namespace velkarn::helpbuild
