/// \file
/// A text of at most N characters held in N + 1 bytes: a length byte, then the characters.
/// Assigning a longer text keeps its first N characters. Stands alone, so file records and
/// programs that link nothing else can use it.
/// \ingroup screen
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// A text of at most N characters (1 to 255) in N + 1 bytes: a length byte, then the
/// characters. Assigning or appending more keeps the first N.
template <std::size_t N>
class ShortString {
  static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");

 public:
  static constexpr std::size_t Capacity = N;  ///< the most characters it holds

  /// The empty text.
  constexpr ShortString() = default;

  /// The first N characters of `text` (anything that converts to a std::string_view).
  // clang-format off
  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  constexpr ShortString(const Text& text) {  // NOLINT(google-explicit-constructor)
    // clang-format on
    assign(std::string_view(text));
  }

  /// The first N characters of a short string of another capacity.
  template <std::size_t M>
  constexpr ShortString(const ShortString<M>& other) {  // NOLINT(google-explicit-constructor)
    assign(other.view());
  }

  /// Becomes the first N characters of `text`.
  // clang-format off
  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  constexpr ShortString& operator=(const Text& text) {
    // clang-format on
    assign(std::string_view(text));
    return *this;
  }

  /// Becomes the first N characters of a short string of another capacity.
  template <std::size_t M>
  constexpr ShortString& operator=(const ShortString<M>& other) {
    assign(other.view());
    return *this;
  }

  /// Becomes the first N characters of `text`.
  constexpr void assign(std::string_view text) {
    const std::size_t kept = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < kept; ++i) chars_[i] = text[i];
    length_ = static_cast<std::uint8_t>(kept);
  }

  /// Appending stops when the text is full.
  constexpr void append(std::string_view text) {
    for (char ch : text) push_back(ch);
  }
  /// Appends `ch` unless the text is full.
  constexpr void push_back(char ch) {
    if (length_ < N) chars_[length_++] = ch;
  }
  /// Appends `text` as append() does.
  constexpr ShortString& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  /// Appends `ch` as push_back() does.
  constexpr ShortString& operator+=(char ch) {
    push_back(ch);
    return *this;
  }

  /// A new length of at most N; characters gained are `fill`.
  constexpr void resize(std::size_t length, char fill = ' ') {
    if (length > N) length = N;
    for (std::size_t i = length_; i < length; ++i) chars_[i] = fill;
    length_ = static_cast<std::uint8_t>(length);
  }
  /// Becomes the empty text.
  constexpr void clear() { length_ = 0; }

  constexpr std::size_t size() const { return length_; }    ///< the number of characters
  constexpr std::size_t length() const { return length_; }  ///< the number of characters
  constexpr bool empty() const { return length_ == 0; }     ///< whether it holds none
  static constexpr std::size_t max_size() { return N; }     ///< N, the most it holds

  /// Index 0 .. size() - 1. An index at or past the capacity is taken as the last place, so no
  /// access leaves the text's own bytes.
  constexpr char operator[](std::size_t i) const { return chars_[i < N ? i : N - 1]; }
  /// The character at `i`, to change it; an index at or past the capacity is the last place.
  constexpr char& operator[](std::size_t i) { return chars_[i < N ? i : N - 1]; }

  /// The characters, size() of them; not followed by a terminating zero.
  constexpr const char* data() const { return chars_; }
  /// The characters as a view, valid while the text is unchanged.
  constexpr std::string_view view() const { return std::string_view(chars_, length_); }
  /// The characters as a view, as view() gives them.
  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr operator std::string_view() const { return view(); }

  /// Equal when the characters are, whatever the capacities.
  template <std::size_t M>
  friend constexpr bool operator==(const ShortString& a, const ShortString<M>& b) {
    return a.view() == b.view();
  }
  /// Ordered as their characters are (std::string_view's order).
  template <std::size_t M>
  friend constexpr std::strong_ordering operator<=>(const ShortString& a, const ShortString<M>& b) {
    return a.view() <=> b.view();
  }
  /// Equal when the characters are those of `b`.
  friend constexpr bool operator==(const ShortString& a, std::string_view b) {
    return a.view() == b;
  }
  /// Ordered against `b` as std::string_view orders texts.
  friend constexpr std::strong_ordering operator<=>(const ShortString& a, std::string_view b) {
    return a.view() <=> b;
  }

 private:
  std::uint8_t length_ = 0;
  char chars_[N] = {};
};

/// The name the records use for a ShortString.
template <std::size_t N>
using String = ShortString<N>;

/// @}

}  // namespace velkarn::toolkit
