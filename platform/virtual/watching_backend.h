/// \file
/// A back end that stands in front of the installed one for as long as it lives and passes every
/// call on, so a test can look at the program at the moments it reads a key or starts a tone.
/// \ingroup virtual
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "velkarn/platform/base/backend.h"

namespace velkarn::platform::virt {
/// \addtogroup virtual
/// @{

/// Installs itself in front of the back end installed when it is made, and the other back again
/// when it is destroyed; every call goes on to that one. A test derives from it and overrides the
/// two hooks.
class WatchingBackend : public Backend {
 public:
  WatchingBackend() : inner_(CurrentBackend()) { InstallBackend(*this); }
  ~WatchingBackend() override { InstallBackend(inner_); }
  WatchingBackend(const WatchingBackend&) = delete;
  WatchingBackend& operator=(const WatchingBackend&) = delete;

  void Present() override { inner_.Present(); }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  InputItem ReadInput() override {
    BeforeKeyRead();
    return inner_.ReadInput();
  }
  std::optional<InputItem> ReadInputWithin(unsigned milliseconds) override {
    BeforeKeyRead();
    return inner_.ReadInputWithin(milliseconds);
  }
  void StartTone(unsigned frequency_hz) override {
    BeforeTone(frequency_hz);
    inner_.StartTone(frequency_hz);
  }
  void StopTone() override { inner_.StopTone(); }
  void Delay(unsigned milliseconds) override { inner_.Delay(milliseconds); }
  std::uint8_t VideoMode() override { return inner_.VideoMode(); }
  std::uint64_t NowMs() override { return inner_.NowMs(); }
  /// The inner back end ends the scenario itself; abort only tells the compiler so.
  [[noreturn]] void Exit(int status) override {
    inner_.Exit(status);
    std::abort();
  }
  [[noreturn]] void Fail(ErrorCode code, std::string_view what) override {
    inner_.Fail(code, what);
    std::abort();
  }

 protected:
  /// Called before each key read (with or without a time limit) goes on to the inner back end.
  virtual void BeforeKeyRead() {}
  /// Called before each tone starts, with its frequency.
  virtual void BeforeTone(unsigned /*frequency_hz*/) {}

 private:
  Backend& inner_;
};

/// @}

}  // namespace velkarn::platform::virt
