// Runs a check in a child process as a user without special rights, so that permission bits
// bind it: as the superuser the child first becomes the user "nobody" (65534), a member of the
// supplementary groups given and of no other, otherwise it keeps the test's own user.
#pragma once

#include <dirent.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace velkarn::test_support {

inline constexpr uid_t Nobody = 65534;
// Statuses of RunUnprivileged besides the check's own (0..124): the child could not give up
// the superuser's rights, the permission bits did not bind the child after all (the check
// says so with this status), the child did not end by an exit.
inline constexpr int CouldNotDropRights = 126;
inline constexpr int PermissionsDoNotBind = 125;
inline constexpr int DidNotExit = -1;

inline int RunUnprivileged(const std::function<int()>& check,
                           const std::vector<gid_t>& supplementary_groups = {}) {
  const pid_t pid = ::fork();
  if (pid < 0) return DidNotExit;
  if (pid == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(supplementary_groups.size(), supplementary_groups.data()) != 0 ||
         ::setresgid(Nobody, Nobody, Nobody) != 0 || ::setresuid(Nobody, Nobody, Nobody) != 0)) {
      ::_exit(CouldNotDropRights);
    }
    ::_exit(check());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return DidNotExit;
  return WEXITSTATUS(status);
}

// Whether the directory may be listed by this process.
inline bool MayList(const std::string& directory) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return false;
  ::closedir(listing);
  return true;
}

}  // namespace velkarn::test_support
