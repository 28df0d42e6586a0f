#include "platform/terminal/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string_view>

#include "platform/terminal/signal_handling.h"

namespace platform::terminal {
namespace {

constexpr char CtrlC = 3;

int PollTimeout(std::optional<std::uint64_t> deadline, std::uint64_t now) {
  if (!deadline) return -1;
  if (*deadline <= now) return 0;
  return static_cast<int>(std::min<std::uint64_t>(*deadline - now, 60'000));
}

}  // namespace

std::uint64_t MonotonicMs() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
}

KeyReader::KeyReader(int in_fd, unsigned esc_delay_ms) : in_fd_(in_fd), decoder_(esc_delay_ms) {}

void KeyReader::SetDiscarding(bool discarding) {
  discarding_ = discarding;
  DropKeysIfDiscarding();
}

void KeyReader::DropKeysIfDiscarding() {
  while (discarding_ && decoder_.HasKey()) decoder_.PopKey();
}

InputEvent KeyReader::Wait(std::optional<std::uint64_t> until_ms, bool stop_at_key) {
  for (;;) {
    if (stop_at_key && decoder_.HasKey()) return InputEvent::KeyReady;
    std::uint64_t now = MonotonicMs();
    if (until_ms && now >= *until_ms) return InputEvent::TimeUp;

    std::optional<std::uint64_t> deadline = decoder_.Deadline();
    if (until_ms) deadline = deadline ? std::min(*deadline, *until_ms) : *until_ms;
    pollfd watched[2] = {{in_fd_, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
    int ready = poll(watched, 2, PollTimeout(deadline, now));
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) return InputEvent::Signal;
      return InputEvent::EndOfInput;
    }
    if (watched[1].revents != 0) return InputEvent::Signal;
    if (watched[0].revents != 0) {
      InputEvent ending;
      if (!ReadAvailable(ending)) return ending;
    }
    decoder_.Tick(MonotonicMs());
    DropKeysIfDiscarding();
    if (decoder_.TakeDroppedKeys() > 0 && !discarding_) return InputEvent::Overflow;
  }
}

bool KeyReader::ReadAvailable(InputEvent& ending) {
  char bytes[256];
  ssize_t count = read(in_fd_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (count <= 0) {
    ending = InputEvent::EndOfInput;
    return false;
  }
  std::string_view received(bytes, static_cast<std::size_t>(count));
  // Ctrl+C ends the program at once, even behind keys not yet read.
  if (received.find(CtrlC) != std::string_view::npos) {
    ending = InputEvent::Break;
    return false;
  }
  decoder_.Feed(received, MonotonicMs());
  DropKeysIfDiscarding();
  return true;
}

}  // namespace platform::terminal
