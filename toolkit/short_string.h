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

template <std::size_t N>
class ShortString {
  static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");

 public:
  static constexpr std::size_t Capacity = N;

  constexpr ShortString() = default;

  // clang-format off
  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  constexpr ShortString(const Text& text) {  // NOLINT(google-explicit-constructor)
    // clang-format on
    assign(std::string_view(text));
  }

  template <std::size_t M>
  constexpr ShortString(const ShortString<M>& other) {  // NOLINT(google-explicit-constructor)
    assign(other.view());
  }

  // clang-format off
  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  constexpr ShortString& operator=(const Text& text) {
    // clang-format on
    assign(std::string_view(text));
    return *this;
  }

  template <std::size_t M>
  constexpr ShortString& operator=(const ShortString<M>& other) {
    assign(other.view());
    return *this;
  }

  constexpr void assign(std::string_view text) {
    const std::size_t kept = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < kept; ++i) chars_[i] = text[i];
    length_ = static_cast<std::uint8_t>(kept);
  }

  /// Appending stops when the text is full.
  constexpr void append(std::string_view text) {
    for (char ch : text) push_back(ch);
  }
  constexpr void push_back(char ch) {
    if (length_ < N) chars_[length_++] = ch;
  }
  constexpr ShortString& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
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
  constexpr void clear() { length_ = 0; }

  constexpr std::size_t size() const { return length_; }
  constexpr std::size_t length() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  static constexpr std::size_t max_size() { return N; }

  /// Index 0 .. size() - 1. An index at or past the capacity is taken as the last place, so no
  /// access leaves the text's own bytes.
  constexpr char operator[](std::size_t i) const { return chars_[i < N ? i : N - 1]; }
  constexpr char& operator[](std::size_t i) { return chars_[i < N ? i : N - 1]; }

  constexpr const char* data() const { return chars_; }
  constexpr std::string_view view() const { return std::string_view(chars_, length_); }
  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr operator std::string_view() const { return view(); }

  template <std::size_t M>
  friend constexpr bool operator==(const ShortString& a, const ShortString<M>& b) {
    return a.view() == b.view();
  }
  template <std::size_t M>
  friend constexpr std::strong_ordering operator<=>(const ShortString& a, const ShortString<M>& b) {
    return a.view() <=> b.view();
  }
  friend constexpr bool operator==(const ShortString& a, std::string_view b) {
    return a.view() == b;
  }
  friend constexpr std::strong_ordering operator<=>(const ShortString& a, std::string_view b) {
    return a.view() <=> b;
  }

 private:
  std::uint8_t length_ = 0;
  char chars_[N] = {};
};

template <std::size_t N>
using String = ShortString<N>;

/// @}

}  // namespace velkarn::toolkit
