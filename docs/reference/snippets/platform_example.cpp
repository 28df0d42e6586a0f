/*
 * Limits output to a window of the screen, clears it and writes one matching file name a row from
 * a directory search.
 */
#include <string>

#include "docs/reference/snippets/examples.h"
#include <velkarn/toolkit/toolkit.h>

namespace reference_examples {

using namespace velkarn;

void ListTextFiles(const std::string& directory) {
  // [platform]
  platform::SetOutputWindow(1, 3, platform::ScreenColumns, 23);  // rows 3 to 23
  platform::ClearWindow();
  platform::SearchRec entry;
  // Any code but None ends the loop, so a search without matches leaves the window blank.
  for (platform::ErrorCode code =
           platform::FindFirst(directory + "/*.txt", platform::faArchive, entry);
       code == platform::ErrorCode::None; code = platform::FindNext(entry)) {
    platform::WriteLine(platform::ScreenTextOfName(entry.Name));  // names in name order
  }
  // [platform]
}

}  // namespace reference_examples
