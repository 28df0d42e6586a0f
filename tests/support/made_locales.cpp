/*
 * Builds the test locales by running localedef in a child process, once for each entry of Sources.
 * MadeLocaleDirectory holds a single static MadeLocales, whose constructor makes a temporary
 * directory and fills it, and whose destructor deletes it. The first failure stops the work, and
 * its reason is kept for later calls.
 */
#include "tests/support/made_locales.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace velkarn::test_support {
namespace {

struct LocaleSource {
  const char* name;
  const char* input;    // under /usr/share/i18n/locales
  const char* charmap;  // under /usr/share/i18n/charmaps
};

constexpr LocaleSource Sources[] = {
    {Latin1Locale, "en_US", "ISO-8859-1"},
    {Koi8Locale, "ru_RU", "KOI8-R"},
};

// Runs localedef for one locale, its messages in `log`; true when the locale is there after it.
// localedef ends with status 1 for warnings only, with the locale written all the same.
bool RunLocaledef(const LocaleSource& source, const std::string& directory, const std::string& log,
                  std::string& why) {
  // The slash in the path makes localedef write a directory there instead of adding to the
  // system's locale archive.
  const std::string output = directory + "/" + source.name;
  const pid_t pid = fork();
  if (pid < 0) {
    why = "fork failed";
    return false;
  }
  if (pid == 0) {
    const int log_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 126 and 127 are above the highest status the parent accepts, 1, so a child that never ran
    // localedef counts as failed. _exit leaves the parent's exit handlers and unflushed output
    // alone.
    if (log_fd < 0 || dup2(log_fd, 1) < 0 || dup2(log_fd, 2) < 0) _exit(126);
    execlp("localedef", "localedef", "-i", source.input, "-f", source.charmap, output.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) status = -1;
  std::error_code ignored;
  if (WIFEXITED(status) && WEXITSTATUS(status) <= 1 &&
      std::filesystem::is_regular_file(output + "/LC_CTYPE", ignored)) {
    return true;
  }
  std::ostringstream messages;
  messages << std::ifstream(log).rdbuf();
  // The number is the raw wait status: on Linux, exit status 127 appears as 32512.
  why = std::string("localedef -i ") + source.input + " -f " + source.charmap + " failed (status " +
        std::to_string(status) +
        "; the Debian package \"locales\" holds its sources): " + messages.str();
  return false;
}

class MadeLocales {
 public:
  MadeLocales() {
    std::string pattern = (std::filesystem::temp_directory_path() / "locales-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      why_ = "mkdtemp failed";
      return;
    }
    // Set before localedef runs, so the destructor removes the directory even when a locale fails
    // and directory_ stays empty.
    created_ = pattern;
    for (const LocaleSource& source : Sources) {
      if (!RunLocaledef(source, created_, created_ + "/localedef.log", why_)) return;
    }
    directory_ = created_;
  }
  ~MadeLocales() {
    std::error_code ignored;
    if (!created_.empty()) std::filesystem::remove_all(created_, ignored);
  }
  MadeLocales(const MadeLocales&) = delete;
  MadeLocales& operator=(const MadeLocales&) = delete;

  const std::string& Directory() const { return directory_; }
  const std::string& Why() const { return why_; }

 private:
  std::string created_;
  std::string directory_;  // empty until every locale is made
  std::string why_;
};

}  // namespace

std::string MadeLocaleDirectory(std::string& why) {
  static const MadeLocales locales;
  // A failed attempt is not retried; after a success this empties `why`.
  why = locales.Why();
  return locales.Directory();
}

}  // namespace velkarn::test_support
