/*
 * Compares the free disk space with the fixed need of the stock help file, prints both figures,
 * and either writes the file or waits for a line and returns without writing.
 */
#include "helpbuild/help_build.h"

#include <algorithm>
#include <limits>
#include <string>

#include "helpbuild/console_lines.h"
#include "helpbuild/help_file_writer.h"
#include "platform/files/files.h"

namespace velkarn::helpbuild {

// Clamping comes before the cast because 3000000000 free bytes cast directly would become
// -1294967296 and fail the space check; clamped, they count as 2147483647.
std::int32_t FreeSpaceFigure(std::int64_t disk_free) {
  constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(disk_free, Lowest, Highest));
}

namespace {

void WriteLabelled(std::FILE* out, std::string_view label, std::string_view value) {
  std::string line(label);
  line += value;
  WriteLine(out, line);
}

}  // namespace

void RunHelpBuild(std::FILE* out, std::FILE* in) {
  const std::int32_t available = FreeSpaceFigure(platform::DiskFree());
  WriteLabelled(out, "Disk Available = ", std::to_string(available));
  WriteLabelled(out, "Disk Needed = ", std::to_string(SpaceNeeded));
  // Exactly SpaceNeeded bytes free is enough.
  if (available < SpaceNeeded) {
    WriteLine(out, "Not enough disk space available to create Help Files");
    WriteLine(out, "Hit <enter> to continue...");
    DiscardLine(in);
    return;
  }
  WriteLabelled(out, "Help file being created = ", HelpFileName);
  WriteHelpFile(std::string(HelpFileName));
}

}  // namespace velkarn::helpbuild
