/// \file
/// The four types of value that data-entry menus and forms show and edit, a typed reference to
/// the program variable that holds such a value, and the range a number must lie in.
/// \ingroup input
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/// 8-bit code of a value's type; only these four codes exist.
enum ValueType : std::uint8_t {
  vtReal = 1,     ///< a real, held in a double
  vtInteger = 2,  ///< a 16-bit signed integer
  vtLongInt = 3,  ///< a 32-bit signed integer
  vtString = 4,   ///< a text of up to 80 characters, held in a String<N> or a std::string
};

/// The values a number may take, both ends included.
struct ValueRange {
  double Min = 0;  ///< the least value
  double Max = 0;  ///< the greatest value
};

/// The TextCapacity of a std::string: it holds any text.
inline constexpr std::size_t NoTextLimit = static_cast<std::size_t>(-1);

/// Refers to one program variable together with its type, or to none. A string variable is
/// referred to with its capacity: storing a longer text into it keeps the first N characters,
/// so nothing stored through the reference can reach past the variable. A std::string has no
/// such limit and takes the whole text.
class ValueTarget {
 public:
  constexpr ValueTarget() = default;  ///< none
  /// None, as from nullptr.
  constexpr ValueTarget(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  /// The real variable `real` (vtReal).
  constexpr ValueTarget(double& real)  // NOLINT(google-explicit-constructor)
      : type_(vtReal), real_(&real) {}
  /// The integer variable `integer` (vtInteger).
  constexpr ValueTarget(std::int16_t& integer)  // NOLINT(google-explicit-constructor)
      : type_(vtInteger), integer_(&integer) {}
  /// The long-integer variable `long_int` (vtLongInt).
  constexpr ValueTarget(std::int32_t& long_int)  // NOLINT(google-explicit-constructor)
      : type_(vtLongInt), long_int_(&long_int) {}
  /// The string variable `text` of capacity N (vtString).
  template <std::size_t N>
  constexpr ValueTarget(String<N>& text)  // NOLINT(google-explicit-constructor)
      : type_(vtString),
        text_(&text),
        text_capacity_(N),
        assign_text_(&AssignText<N>),
        read_text_(&ReadText<N>) {}
  /// The string variable `text`, of no limit (vtString, NoTextLimit).
  ValueTarget(std::string& text)  // NOLINT(google-explicit-constructor)
      : type_(vtString),
        text_(&text),
        text_capacity_(NoTextLimit),
        assign_text_(&AssignStdString),
        read_text_(&ReadStdString) {}

  /// Whether it refers to no variable.
  constexpr bool IsNone() const { return type_ == 0; }
  /// The type of the variable referred to; 0 for none.
  constexpr std::uint8_t Type() const { return type_; }

  ///@{
  /// The variable when it has that type, otherwise nullptr.
  constexpr double* Real() const { return type_ == vtReal ? real_ : nullptr; }
  constexpr std::int16_t* Integer() const { return type_ == vtInteger ? integer_ : nullptr; }
  constexpr std::int32_t* LongInt() const { return type_ == vtLongInt ? long_int_ : nullptr; }
  ///@}

  /// A string variable's current text and its capacity (NoTextLimit for a std::string); empty
  /// and 0 for any other reference.
  std::string_view Text() const {
    return type_ == vtString ? read_text_(text_) : std::string_view();
  }
  /// The capacity of a string variable (NoTextLimit for a std::string), 0 for any other.
  constexpr std::size_t TextCapacity() const { return type_ == vtString ? text_capacity_ : 0; }
  /// Stores text into a string variable, cut to its capacity; returns false, storing nothing,
  /// for any other reference.
  bool SetText(std::string_view text) const {
    if (type_ != vtString) return false;
    assign_text_(text_, text);
    return true;
  }

 private:
  template <std::size_t N>
  static void AssignText(void* target, std::string_view text) {
    static_cast<String<N>*>(target)->assign(text);
  }
  template <std::size_t N>
  static std::string_view ReadText(const void* target) {
    return static_cast<const String<N>*>(target)->view();
  }
  static void AssignStdString(void* target, std::string_view text) {
    static_cast<std::string*>(target)->assign(text);
  }
  static std::string_view ReadStdString(const void* target) {
    return *static_cast<const std::string*>(target);
  }

  std::uint8_t type_ = 0;
  double* real_ = nullptr;
  std::int16_t* integer_ = nullptr;
  std::int32_t* long_int_ = nullptr;
  void* text_ = nullptr;
  std::size_t text_capacity_ = 0;
  void (*assign_text_)(void*, std::string_view) = nullptr;
  std::string_view (*read_text_)(const void*) = nullptr;
};

/// @}

}  // namespace velkarn::toolkit
