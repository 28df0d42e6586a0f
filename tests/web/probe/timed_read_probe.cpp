// timed_read_probe: on the web page, reads commands with a time limit of 300 ms, Ctrl+C taken as
// a key, and prints what each read gave and after how many milliseconds ("timeout 301",
// "key 97 12"), for input_test.mjs to compare with the keys it gave and when. Ends at 'q'.
#include <cstdint>
#include <cstdio>

#include "platform/base/backend.h"
#include "platform/web/web.h"
#include "toolkit/screen/read_command.h"

using namespace velkarn;

int main() {
  platform::web::StartWebBackend();
  platform::web::SetCtrlCAsKey(true);
  constexpr unsigned Limit = 300;
  for (;;) {
    const std::uint64_t start = platform::CurrentBackend().NowMs();
    char key = 0;
    const toolkit::KeyCommand command =
        toolkit::ReadCommandWithin(key, Limit, toolkit::LetterCase::AsTyped);
    const auto waited = static_cast<unsigned long long>(platform::CurrentBackend().NowMs() - start);
    if (command == toolkit::cmdTimeOut) {
      std::printf("timeout %llu\n", waited);
    } else {
      std::printf("key %d %llu\n", key, waited);
    }
    if (key == 'q') platform::CurrentBackend().Exit(0);
  }
}
