/*
 * Translates between key names and key codes, and queues keys on the virtual back end for the
 * program under test. One table serves both directions. PushKeys takes a list in which each item
 * is a name or plain text; PushKeyScript takes one string with names in braces, the form that
 * KeyScript writes.
 */
#include "tests/support/keys.h"

#include <gtest/gtest.h>

#include <charconv>
#include <system_error>

#include "platform/virtual/virtual_backend.h"

namespace velkarn::test_support {
namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::PcKey;
namespace scan = platform::scan;

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// Searched from the top, so the first match wins. A name added here stops being plain text for
// PushKeys: "End" presses the key and does not type three letters.
constexpr NamedKey KeyNames[] = {
    {"Up", ExtendedKey(scan::Up)},
    {"Down", ExtendedKey(scan::Down)},
    {"Left", ExtendedKey(scan::Left)},
    {"Right", ExtendedKey(scan::Right)},
    {"Home", ExtendedKey(scan::Home)},
    {"End", ExtendedKey(scan::End)},
    {"PgUp", ExtendedKey(scan::PgUp)},
    {"PgDn", ExtendedKey(scan::PgDn)},
    {"Ins", ExtendedKey(scan::Ins)},
    {"Del", ExtendedKey(scan::Del)},
    {"CtrlLeft", ExtendedKey(scan::CtrlLeft)},
    {"CtrlRight", ExtendedKey(scan::CtrlRight)},
    {"CtrlHome", ExtendedKey(scan::CtrlHome)},
    {"CtrlEnd", ExtendedKey(scan::CtrlEnd)},
    {"CtrlPgUp", ExtendedKey(scan::CtrlPgUp)},
    {"CtrlPgDn", ExtendedKey(scan::CtrlPgDn)},
    {"F1", ExtendedKey(scan::F1)},
    {"F2", ExtendedKey(scan::F2)},
    {"F3", ExtendedKey(scan::F3)},
    {"F4", ExtendedKey(scan::F4)},
    {"F5", ExtendedKey(scan::F5)},
    {"F6", ExtendedKey(scan::F6)},
    {"F7", ExtendedKey(scan::F7)},
    {"F8", ExtendedKey(scan::F8)},
    {"F9", ExtendedKey(scan::F9)},
    {"F10", ExtendedKey(scan::F10)},
    {"F11", ExtendedKey(scan::F11)},
    {"F12", ExtendedKey(scan::F12)},
    {"Esc", CharKey(0x1B)},
    {"Enter", CharKey('\r')},
    {"Backspace", CharKey('\b')},
    {"{", CharKey('{')},  // so that a script can hold the brace itself: "{{}"
};

// The extended key of a name "scan N", for one the table does not name.
std::optional<PcKey> ScanCodeNamed(std::string_view name) {
  constexpr std::string_view ScanPrefix = "scan ";
  if (!name.starts_with(ScanPrefix)) return std::nullopt;
  name.remove_prefix(ScanPrefix.size());
  int code = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
  // The whole rest must be a number from 1 to 255: "scan 12x", "scan 256" and a bare "scan " are
  // all refused.
  if (error != std::errc{} || end != name.data() + name.size() || code < 1 || code > 255) {
    return std::nullopt;
  }
  return ExtendedKey(static_cast<std::uint8_t>(code));
}

}  // namespace

// The match is exact, including case.
std::optional<PcKey> KeyNamed(std::string_view name) {
  for (const NamedKey& named : KeyNames) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

std::string_view NameOfKey(PcKey key) {
  for (const NamedKey& named : KeyNames) {
    if (named.key == key) return named.name;
  }
  return {};
}

void PushKeys(std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (const std::optional<PcKey> named = KeyNamed(key)) {
      platform::virt::PushKey(*named);
    } else {
      // An unknown name is no error here: "Escape" would be typed letter by letter.
      platform::virt::PushText(key);
    }
  }
}

void PushKeyScript(std::string_view script) {
  while (!script.empty()) {
    if (script.front() != '{') {
      platform::virt::PushText(script.substr(0, 1));
      script.remove_prefix(1);
      continue;
    }
    // In "{{}" the first '}' is at index 2, which leaves "{" as the name.
    const std::size_t close = script.find('}');
    // A failed ASSERT leaves only this function: keys before the fault stay queued and the calling
    // test runs on, marked as failed.
    ASSERT_NE(close, std::string_view::npos) << script;
    const std::string_view name = script.substr(1, close - 1);
    std::optional<PcKey> key = KeyNamed(name);
    if (!key) key = ScanCodeNamed(name);
    ASSERT_TRUE(key.has_value()) << "no key named " << name;
    platform::virt::PushKey(*key);
    script.remove_prefix(close + 1);
  }
}

std::string KeyScript(std::span<const PcKey> keys) {
  std::string script;
  for (const PcKey& key : keys) {
    // The table comes first so that a brace is written as "{{}" and not as the start of a name.
    // Down followed by x gives "{Down}x".
    if (const std::string_view name = NameOfKey(key); !name.empty()) {
      script += "{" + std::string(name) + "}";
    } else if (key.ch == 0) {
      // An extended key without a name keeps its scan code as a number, which PushKeyScript reads
      // back.
      script += "{scan " + std::to_string(key.scan) + "}";
    } else {
      script += static_cast<char>(key.ch);
    }
  }
  return script;
}

}  // namespace velkarn::test_support
