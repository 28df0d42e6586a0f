// Keys for the virtual back end by the names every test gives them: "Up", "Down", "Left",
// "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1".."F12", "CtrlLeft", "CtrlRight",
// "CtrlHome", "CtrlEnd", "CtrlPgUp", "CtrlPgDn", and the ordinary keys "Esc", "Enter" and
// "Backspace"; and "{" for the brace, which a key script cannot hold otherwise.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/keyboard.h"

namespace velkarn::test_support {

// The key called `name`, or nothing when no key has that name.
std::optional<platform::PcKey> KeyNamed(std::string_view name);
// The name of `key`, or empty when it has none.
std::string_view NameOfKey(platform::PcKey key);

// Queues each of `keys`: a key name as that key, any other text typed as it stands.
void PushKeys(std::initializer_list<std::string_view> keys);

// Queues the keys of a script: characters as themselves, keys by name in braces, e.g.
// "{End}D\r", an extended key the names miss as "{scan N}", the brace itself as "{{}". A name
// no key has fails the test and ends the script there.
void PushKeyScript(std::string_view script);

// `keys` as a script PushKeyScript reads back: named keys in braces, others as their characters;
// an extended key without a name as "{scan N}".
std::string KeyScript(std::span<const platform::PcKey> keys);

}  // namespace velkarn::test_support
