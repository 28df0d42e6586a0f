/// \file
/// A set of key characters, one bit for each of the 256 character codes.
/// \ingroup screen
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// A set of key characters (0-255), as WaitForKeyInSet takes them.
class KeySet {
 public:
  KeySet() = default;  ///< the empty set
  /// The set of `keys`.
  KeySet(std::initializer_list<std::uint8_t> keys) {
    for (std::uint8_t key : keys) Insert(key);
  }

  void Insert(std::uint8_t key) { bits_.set(key); }                  ///< adds `key`
  void Remove(std::uint8_t key) { bits_.reset(key); }                ///< takes `key` out
  bool Contains(std::uint8_t key) const { return bits_.test(key); }  ///< whether `key` is in it
  bool Empty() const { return bits_.none(); }                        ///< whether it holds no key

  /// Equal when every field is equal.
  friend bool operator==(const KeySet&, const KeySet&) = default;

 private:
  std::bitset<256> bits_;
};

/// @}

}  // namespace velkarn::toolkit
