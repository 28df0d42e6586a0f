#include "platform/terminal/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string_view>

#include "platform/terminal/signal_handling.h"

namespace velkarn::platform::terminal {
namespace {

constexpr char CtrlC = 3;
// One read takes at most this much; the rest waits in the terminal.
constexpr std::size_t ReadSize = 4096;

int PollTimeout(std::optional<std::uint64_t> deadline, std::uint64_t now) {
  if (!deadline) return -1;
  if (*deadline <= now) return 0;
  return static_cast<int>(std::min<std::uint64_t>(*deadline - now, 60'000));
}

}  // namespace

std::uint64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
}

KeyReader::KeyReader(int in_fd, unsigned esc_delay_ms, CharacterSet typed_set)
    : in_fd_(in_fd), decoder_(esc_delay_ms, KeyQueueCapacity, typed_set) {}

void KeyReader::SetDiscarding(bool discarding) {
  discarding_ = discarding;
  if (discarding_) unread_.clear();
  DropKeysIfDiscarding();
}

void KeyReader::DropKeysIfDiscarding() {
  while (discarding_ && decoder_.HasInput()) decoder_.PopInput();
}

InputEvent KeyReader::Decode(bool as_room_allows) {
  // The bytes are given with the time they came, so a sequence cut where the queue was full is
  // not taken for a lone Esc by the time its rest is decoded.
  if (!as_room_allows || discarding_) {
    decoder_.Feed(unread_, unread_since_);
    unread_.clear();
  }
  while (!unread_.empty() && !decoder_.HasInput()) {
    const std::size_t count = std::min(std::max<std::size_t>(decoder_.Room(), 1), unread_.size());
    decoder_.Feed(std::string_view(unread_).substr(0, count), unread_since_);
    unread_.erase(0, count);
  }
  // An unfinished sequence is resolved by the clock only when nothing read is left to end it.
  if (unread_.empty()) decoder_.Tick(MonotonicMs());
  DropKeysIfDiscarding();
  const bool dropped = decoder_.TakeDroppedKeys() > 0;
  const bool refused = decoder_.TakeRefusedCharacters() > 0;
  if (dropped && !discarding_) return InputEvent::Overflow;
  if (refused && !discarding_) return InputEvent::Refused;
  return decoder_.HasInput() ? InputEvent::KeyReady : InputEvent::TimeUp;
}

InputEvent KeyReader::Wait(std::optional<std::uint64_t> until_ms, bool stop_at_key) {
  for (;;) {
    const InputEvent decoded = Decode(stop_at_key);
    if (decoded == InputEvent::Overflow || decoded == InputEvent::Refused) return decoded;
    if (stop_at_key && decoder_.HasInput()) return InputEvent::KeyReady;
    if (TakeSuspend()) return InputEvent::Suspend;
    std::uint64_t now = MonotonicMs();
    if (until_ms && now >= *until_ms) return InputEvent::TimeUp;

    // Everything read has been decoded here, so the decoder's deadline is the one to keep.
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
  }
}

InputEvent KeyReader::Check() {
  // Keys read already come first, without asking the system.
  const InputEvent queued = Decode(true);
  if (queued != InputEvent::TimeUp) return queued;
  if (TakeSuspend()) return InputEvent::Suspend;
  pollfd watched[2] = {{in_fd_, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
  if (poll(watched, 2, 0) <= 0) return InputEvent::TimeUp;
  if (watched[1].revents != 0) return InputEvent::Signal;
  InputEvent ending;
  if (!ReadAvailable(ending)) return ending;
  const InputEvent read = Decode(true);
  if (read == InputEvent::TimeUp && TakeSuspend()) return InputEvent::Suspend;
  return read;
}

bool KeyReader::ReadAvailable(InputEvent& ending) {
  char bytes[ReadSize];
  ssize_t count = read(in_fd_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (count <= 0) {
    ending = InputEvent::EndOfInput;
    return false;
  }
  std::string_view received(bytes, static_cast<std::size_t>(count));
  // Ctrl+C ends the program at once, even behind keys not yet decoded.
  if (!ctrl_c_as_key_ && received.find(CtrlC) != std::string_view::npos) {
    ending = InputEvent::Break;
    return false;
  }
  Receive(received);
  return true;
}

void KeyReader::Receive(std::string_view received) {
  if (suspend_pending_) {
    after_suspend_.append(received);
    return;
  }
  const std::size_t suspend =
      suspend_character_ ? received.find(*suspend_character_) : std::string_view::npos;
  const std::string_view before = received.substr(0, suspend);
  if (!before.empty()) {
    if (unread_.empty()) unread_since_ = MonotonicMs();
    unread_.append(before);
  }
  if (suspend != std::string_view::npos) {
    suspend_pending_ = true;
    after_suspend_.assign(received.substr(suspend + 1));
  }
}

bool KeyReader::TakeSuspend() {
  if (!suspend_pending_ || !unread_.empty() || decoder_.Deadline()) return false;
  suspend_pending_ = false;
  const std::string after = std::move(after_suspend_);
  after_suspend_.clear();
  Receive(after);
  return true;
}

}  // namespace velkarn::platform::terminal
