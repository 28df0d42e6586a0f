/*
 * Checks how ParseValue turns typed text into a value of a given type, stores it through a
 * ValueTarget and reports the outcome in a code. The text is input and output: an accepted number
 * is rewritten in standard form, an invalid integer stays as typed, and an invalid real keeps the
 * 0 added for a second try. The text is judged before the target, so ParseNoTarget means valid
 * text without a matching variable. ExpectParses runs the ParseCase tables with a fresh text and
 * variable per case; the last tests use ReadInteger and ValueTarget directly.
 */
#include "toolkit/input/value_parsing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace velkarn;

namespace {

using toolkit::ParseAccepted;
using toolkit::ParseInvalid;
using toolkit::ParseNoTarget;
using toolkit::ParseValue;
using toolkit::String;
using toolkit::ValueTarget;
using toolkit::ValueType;

// The variable a case stores into, starting from a value no case produces.
constexpr std::int16_t IntegerSentinel = 4321;
constexpr std::int32_t LongIntSentinel = 987654321;
constexpr double RealSentinel = -777.25;

struct ParseCase {
  std::string_view typed;
  std::uint8_t code;
  std::string_view text;  // the text afterwards
  double value = 0;       // the value stored when code is ParseAccepted
};

// Parses every case into a fresh variable of the type and checks code, text and variable.
template <class Variable>
void ExpectParses(ValueType type, Variable sentinel, std::uint8_t width,
                  std::initializer_list<ParseCase> cases) {
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("typed \"" + std::string(c.typed) + "\"");
    // Each case needs its own copy, because ParseValue may rewrite the text in place.
    String<80> text = c.typed;
    Variable variable = sentinel;
    std::uint8_t code = 255;
    ParseValue(text, width, type, code, ValueTarget(variable));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text.view(), c.text);
    if (c.code == ParseAccepted) {
      // A double holds every 16-bit and 32-bit integer exactly, so the cast loses nothing. Reals
      // are compared exactly too: the typed text must give the same double as the literal in the
      // table.
      EXPECT_EQ(variable, static_cast<Variable>(c.value));
    } else {
      // A refused text must not leave a partial result behind, such as the 12 read from "12 "
      // before the trailing space is found.
      EXPECT_EQ(variable, sentinel);
    }
  }
}

// Hex digits form a 32-bit pattern that is read as signed before the 16-bit range check. So $8000
// is 32768 and refused, while $FFFF8000 is -32768 and fits.
TEST(ParseValue, IntegerKeepsToSixteenBits) {
  ExpectParses<std::int16_t>(toolkit::vtInteger, IntegerSentinel, 6,
                             {
                                 {"32767", ParseAccepted, "32767", 32767},
                                 {"32768", ParseInvalid, "32768"},
                                 {"-32768", ParseAccepted, "-32768", -32768},
                                 {"-32769", ParseInvalid, "-32769"},
                                 {"$7FFF", ParseAccepted, "32767", 32767},
                                 {"$8000", ParseInvalid, "$8000"},
                                 {"$FFFF8000", ParseAccepted, "-32768", -32768},
                                 {"$FFFFFFFF", ParseAccepted, "-1", -1},
                                 {"-$1", ParseAccepted, "-1", -1},
                                 {"70000", ParseInvalid, "70000"},
                             });
}

// Accepted integers come back in decimal without a plus sign, leading spaces or leading zeros, so
// +$a becomes 10. Leading zeros do not count towards the size of the number, however many there
// are.
TEST(ParseValue, IntegerTextIsRewrittenInCanonicalForm) {
  ExpectParses<std::int16_t>(toolkit::vtInteger, IntegerSentinel, 6,
                             {
                                 {"+0012", ParseAccepted, "12", 12},
                                 {"$1F", ParseAccepted, "31", 31},
                                 {"$1f", ParseAccepted, "31", 31},
                                 {"+$a", ParseAccepted, "10", 10},
                                 {"   12", ParseAccepted, "12", 12},
                                 {"-0", ParseAccepted, "0", 0},
                                 {"000000000000000000000000000000000000007", ParseAccepted, "7", 7},
                             });
}

// The accepted shape is optional spaces, an optional sign, an optional $ and then at least one
// digit, up to the very end of the text. The sign comes before the $, so $-1 fails, and a trailing
// space or a leading tab is an error.
TEST(ParseValue, IntegerSyntaxErrors) {
  ExpectParses<std::int16_t>(toolkit::vtInteger, IntegerSentinel, 6,
                             {
                                 {"", ParseInvalid, ""},
                                 {"   ", ParseInvalid, "   "},
                                 {"-", ParseInvalid, "-"},
                                 {"+", ParseInvalid, "+"},
                                 {"$", ParseInvalid, "$"},
                                 {"-$", ParseInvalid, "-$"},
                                 {"12 ", ParseInvalid, "12 "},
                                 {"1 2", ParseInvalid, "1 2"},
                                 {"- 1", ParseInvalid, "- 1"},
                                 {"--1", ParseInvalid, "--1"},
                                 {"$-1", ParseInvalid, "$-1"},
                                 {"$1G", ParseInvalid, "$1G"},
                                 {"0x10", ParseInvalid, "0x10"},
                                 {"1E2", ParseInvalid, "1E2"},
                                 {"1.0", ParseInvalid, "1.0"},
                                 {"\t1", ParseInvalid, "\t1"},
                             });
}

// A decimal magnitude may be at most 2147483647 whatever its sign, so -2147483648 is refused
// though 32 bits can hold it. Hex takes up to eight digits after leading zeros as a bit pattern:
// $80000000 gives -2147483648, and -$FFFFFFFF negates -1 to 1. Negating $80000000 gives the same
// value again, since 2147483648 does not fit.
TEST(ParseValue, LongIntegerLimits) {
  ExpectParses<std::int32_t>(toolkit::vtLongInt, LongIntSentinel, 12,
                             {
                                 {"2147483647", ParseAccepted, "2147483647", 2147483647},
                                 {"-2147483647", ParseAccepted, "-2147483647", -2147483647},
                                 {"2147483648", ParseInvalid, "2147483648"},
                                 {"-2147483648", ParseInvalid, "-2147483648"},
                                 {"99999999999999999999", ParseInvalid, "99999999999999999999"},
                                 {"0002147483647", ParseAccepted, "2147483647", 2147483647},
                                 {"$80000000", ParseAccepted, "-2147483648", -2147483648.0},
                                 {"-$80000000", ParseAccepted, "-2147483648", -2147483648.0},
                                 {"$7FFFFFFF", ParseAccepted, "2147483647", 2147483647},
                                 {"$FFFFFFFF", ParseAccepted, "-1", -1},
                                 {"-$FFFFFFFF", ParseAccepted, "1", 1},
                                 {"$00000000FF", ParseAccepted, "255", 255},
                                 {"$100000000", ParseInvalid, "$100000000"},
                                 {"70000", ParseAccepted, "70000", 70000},
                                 {" -$1F", ParseAccepted, "-31", -31},
                             });
}

// Decimal magnitudes past 2^32 that a 32-bit digit loop would wrap around to a small value
// (shown after each), in the forms a user may type them.
constexpr std::string_view WrappingMagnitudes[] = {
    "4294967296",            // 0
    "4294967297",            // 1
    "5000000000",            // 705032704
    "12884901889",           // 1
    "-4294967306",           // -10
    "+4294967296",           // 0
    "   4294967297",         // 1
    "0004294967296",         // 0
    "  -00005000000000",     // -705032704
    "42949672960000",        // 0
    "18446744073709551616",  // 2^64
    "99999999999999999999999999999999999999999999999999999999999999999999999999999999",
};

// A range check on the finished 32-bit result would come too late: 4294967297 wraps to 1, which
// fits both integer types. 2^64 would wrap to 0 even in a 64-bit sum.
TEST(ParseValue, DecimalMagnitudesPastTheLimitAreInvalidWhateverTheirLength) {
  for (const std::string_view typed : WrappingMagnitudes) {
    ExpectParses<std::int32_t>(toolkit::vtLongInt, LongIntSentinel, 12,
                               {{typed, ParseInvalid, typed}});
    ExpectParses<std::int16_t>(toolkit::vtInteger, IntegerSentinel, 6,
                               {{typed, ParseInvalid, typed}});
    // ReadInteger reports the refusal by returning false and must leave the variable unwritten.
    std::int32_t value = LongIntSentinel;
    EXPECT_FALSE(toolkit::ReadInteger(typed, value)) << typed;
    EXPECT_EQ(value, LongIntSentinel);
  }
}

// Three limits apply: the exponent lies within -63 to 63, the magnitude is at most
// 1.7014118346E38, and a magnitude below 2.9387358771E-39 is accepted as 0. The exponent is judged
// by itself, so 1E-64 is invalid while 1E-63 becomes 0. Only the text is rounded: 1.005 shows as
// 1.01 but is stored as 1.005.
TEST(ParseValue, RealLimitsAndSyntax) {
  ExpectParses<double>(
      toolkit::vtReal, RealSentinel, 12,
      {
          {".5", ParseAccepted, "0.50", 0.5},
          {"5.", ParseAccepted, "5.00", 5},
          {"5", ParseAccepted, "5.00", 5},
          {".", ParseAccepted, "0.00", 0},
          {"+5", ParseAccepted, "5.00", 5},
          {"  -46.3", ParseAccepted, "-46.30", -46.3},
          {"1e2", ParseAccepted, "100.00", 100},
          {"1E+5", ParseAccepted, "1.00000E+05", 1e5},
          {"1.5E-3", ParseAccepted, "1.50000E-03", 1.5e-3},
          {"1E38", ParseAccepted, "1.00000E+38", 1e38},
          {"1E39", ParseInvalid, "01E39"},
          {"-1E39", ParseInvalid, "0-1E39"},
          {"1E64", ParseInvalid, "01E64"},
          {"1E-64", ParseInvalid, "01E-64"},
          {"1E63", ParseInvalid, "01E63"},  // exponent allowed, magnitude too large
          {"0.000000000000000000000000001E63", ParseAccepted, "1.00000E+36", 1e36},
          {"1000000000000000000000000000E-63", ParseAccepted, "1.00000E-36", 1e-36},
          {"1E-63", ParseAccepted, "0.00", 0},
          {"1E-50", ParseAccepted, "0.00", 0},
          {"1.7014118346E38", ParseAccepted, "1.70141E+38", 1.7014118346e38},
          {"-1.7014118346E38", ParseAccepted, "-1.70141E+38", -1.7014118346e38},
          {"1.7014118347E38", ParseInvalid, "01.7014118347E38"},
          {"2.9387358771E-39", ParseAccepted, "2.93874E-39", 2.9387358771e-39},
          {"2.9387358770E-39", ParseAccepted, "0.00", 0},
          {"0.00012", ParseAccepted, "1.20000E-04", 0.00012},
          {"1.005", ParseAccepted, "1.01", 1.005},
          {"99999.999", ParseAccepted, "100000.00", 99999.999},
          {"123456789012345678901234567890", ParseAccepted, "1.23457E+29",
           123456789012345678901234567890.0},
      });
}

// A text that fails to parse gets a 0 in front and is tried again. The empty text becomes 0 and E5
// becomes 0E5, both zero, but a lone sign or a trailing space still fails. The 0 goes before any
// leading spaces, so " E5" turns into "0 E5" and stays invalid.
TEST(ParseValue, RealRetriesWithALeadingZero) {
  ExpectParses<double>(toolkit::vtReal, RealSentinel, 12,
                       {
                           {"", ParseAccepted, "0.00", 0},
                           {"E5", ParseAccepted, "0.00", 0},
                           {"e-7", ParseAccepted, "0.00", 0},
                           {"-", ParseInvalid, "0-"},
                           {"+", ParseInvalid, "0+"},
                           {"5 ", ParseInvalid, "05 "},
                           {" E5", ParseInvalid, "0 E5"},
                           {"1E", ParseInvalid, "01E"},
                           {"5e-", ParseInvalid, "05e-"},
                           {"1,5", ParseInvalid, "01,5"},
                           {"inf", ParseInvalid, "0inf"},
                           {"nan", ParseInvalid, "0nan"},
                           {"0x10", ParseInvalid, "00x10"},
                       });
}

TEST(ParseValue, RealRetryCutsAFullText) {
  // 78 zeros after the point and an x: the x falls off when the 0 goes in front.
  const std::string typed = "." + std::string(78, '0') + "x";
  // The text must fill the capacity exactly; with room to spare the x would survive the added 0
  // and the second try would fail.
  ASSERT_EQ(typed.size(), 80u);
  String<80> text = typed;
  double real = RealSentinel;
  std::uint8_t code = 255;
  ParseValue(text, 12, toolkit::vtReal, code, real);
  EXPECT_EQ(code, ParseAccepted);
  EXPECT_EQ(real, 0);
  EXPECT_EQ(text.view(), "0.00");
}

// The width shapes the rewritten text and not the stored value: at width 6 two digits remain, so
// 123456 shows as 1.2E+05 while the variable receives 123456.
TEST(ParseValue, RealWidthChoosesTheSignificantDigits) {
  ExpectParses<double>(toolkit::vtReal, RealSentinel, 6,
                       {
                           {"123456", ParseAccepted, "1.2E+05", 123456},
                           {"3", ParseAccepted, "3.00", 3},
                       });
  ExpectParses<double>(toolkit::vtReal, RealSentinel, 10,
                       {
                           {"-0.005", ParseAccepted, "-5.000E-03", -0.005},
                       });
}

// The text is still checked without a variable, so 32768 as vtInteger gives ParseInvalid. Valid
// text is not reformatted and +0012 keeps its zeros; the one change is the 0 added to a real that
// needs the second try.
TEST(ParseValue, WithoutTargetNothingIsStoredAndTheTextKept) {
  struct Case {
    ValueType type;
    std::string_view typed;
    std::uint8_t code;
    std::string_view text;
  };
  // The braced list is the range itself, so its temporary array lives until the loop ends.
  for (const Case& c : {
           Case{toolkit::vtReal, "", ParseNoTarget, "0"},
           Case{toolkit::vtReal, "E5", ParseNoTarget, "0E5"},
           Case{toolkit::vtReal, "1.5", ParseNoTarget, "1.5"},
           Case{toolkit::vtReal, "-", ParseInvalid, "0-"},
           Case{toolkit::vtInteger, "+0012", ParseNoTarget, "+0012"},
           Case{toolkit::vtInteger, "32768", ParseInvalid, "32768"},
           Case{toolkit::vtLongInt, "$1F", ParseNoTarget, "$1F"},
           Case{toolkit::vtString, "any text", ParseNoTarget, "any text"},
       }) {
    SCOPED_TRACE("typed \"" + std::string(c.typed) + "\"");
    String<80> text = c.typed;
    std::uint8_t code = 255;
    ParseValue(text, 12, c.type, code, ValueTarget());
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text.view(), c.text);
  }
}

// The type argument decides how the text is read, and the target is written only when its own type
// matches. There is no conversion between types.
TEST(ParseValue, TargetOfAnotherTypeIsNotWritten) {
  std::int16_t integer = IntegerSentinel;
  std::int32_t long_int = LongIntSentinel;
  double real = RealSentinel;
  String<4> short_text = "abc";
  std::uint8_t code = 255;

  // 70000 is valid as vtLongInt, so the code is ParseNoTarget and not ParseInvalid, even though
  // the 16-bit variable could not hold it.
  String<80> text = "70000";
  ParseValue(text, 12, toolkit::vtLongInt, code, integer);
  EXPECT_EQ(code, ParseNoTarget);
  EXPECT_EQ(integer, IntegerSentinel);
  EXPECT_EQ(text.view(), "70000");

  // 12 would fit either integer type, so the type mismatch alone prevents the store.
  text = "12";
  ParseValue(text, 12, toolkit::vtInteger, code, long_int);
  EXPECT_EQ(code, ParseNoTarget);
  EXPECT_EQ(long_int, LongIntSentinel);

  text = "1.5";
  ParseValue(text, 12, toolkit::vtString, code, real);
  EXPECT_EQ(code, ParseNoTarget);
  EXPECT_EQ(real, RealSentinel);

  text = "1.5";
  ParseValue(text, 12, toolkit::vtReal, code, short_text);
  EXPECT_EQ(code, ParseNoTarget);
  EXPECT_EQ(short_text.view(), "abc");
}

// Strings are taken as they are: outer spaces stay, and the width of 12 does not shorten this
// 16-character text.
TEST(ParseValue, StringIsStoredUpToTheVariablesCapacity) {
  std::uint8_t code = 255;
  String<80> text = "  Some text, 12 ";
  String<80> wide = "old";
  ParseValue(text, 12, toolkit::vtString, code, wide);
  EXPECT_EQ(code, ParseAccepted);
  EXPECT_EQ(wide.view(), "  Some text, 12 ");
  EXPECT_EQ(text.view(), "  Some text, 12 ");

  // A full 80-character text into a 10-character variable: cut, and the bytes around it kept.
  struct Guarded {
    // The arrays on both sides hold # characters, so a store running past the variable would show
    // up as a changed byte.
    char before[8];
    String<10> variable;
    char after[8];
  } guarded{};
  for (char& ch : guarded.before) ch = '#';
  for (char& ch : guarded.after) ch = '#';
  const std::string full = std::string(40, 'a') + std::string(40, 'b');
  text = full;
  ParseValue(text, 12, toolkit::vtString, code, guarded.variable);
  EXPECT_EQ(code, ParseAccepted);
  EXPECT_EQ(guarded.variable.view(), std::string(10, 'a'));
  EXPECT_EQ(text.view(), full);
  // The length is passed because these arrays have no terminating null.
  EXPECT_EQ(std::string_view(guarded.before, 8), "########");
  EXPECT_EQ(std::string_view(guarded.after, 8), "########");
}

// The text 12 and the 16-bit variable would suit each other, so the type value 5 is what causes
// ParseInvalid. The target's own type is not used as a fallback.
TEST(ParseValue, UnknownTypeIsInvalid) {
  String<80> text = "12";
  std::int16_t integer = IntegerSentinel;
  std::uint8_t code = 255;
  ParseValue(text, 12, static_cast<ValueType>(5), code, integer);
  EXPECT_EQ(code, ParseInvalid);
  EXPECT_EQ(integer, IntegerSentinel);
  EXPECT_EQ(text.view(), "12");
}

TEST(ReadInteger, ReadsMenuLabelsAndRefusesOtherText) {
  std::int32_t value = 0;
  ASSERT_TRUE(toolkit::ReadInteger("  4096", value));
  EXPECT_EQ(value, 4096);
  // The variable is written only on success, so a value set beforehand survives a refused label.
  value = 55;
  EXPECT_FALSE(toolkit::ReadInteger("Set Special", value));
  EXPECT_EQ(value, 55);
}

// A ValueTarget refers to a variable and knows its type; the accessors for other types return
// nullptr. SetText works on a const target because the constness covers the target, not the
// variable behind it.
TEST(ValueTarget, GivesTheVariableOnlyThroughItsOwnType) {
  String<12> name = "Velkarn";
  const ValueTarget target(name);
  EXPECT_EQ(target.Type(), toolkit::vtString);
  EXPECT_EQ(target.Text(), "Velkarn");
  EXPECT_EQ(target.TextCapacity(), 12u);
  EXPECT_EQ(target.Real(), nullptr);
  EXPECT_EQ(target.Integer(), nullptr);
  EXPECT_EQ(target.LongInt(), nullptr);
  // The result is true although the text is cut to 12 characters: it tells whether the target
  // takes text, not whether the whole text fitted.
  EXPECT_TRUE(target.SetText("a text longer than twelve"));
  EXPECT_EQ(name.view(), "a text longe");

  double real = 1;
  const ValueTarget real_target(real);
  EXPECT_EQ(real_target.Real(), &real);
  EXPECT_FALSE(real_target.SetText("x"));
  EXPECT_EQ(real_target.Text(), "");
  EXPECT_TRUE(ValueTarget().IsNone());
  EXPECT_TRUE(ValueTarget(nullptr).IsNone());
}

// A std::string target has no fixed capacity, so 300 characters go in uncut. Text reads the
// variable at the time of the call and therefore shows the new content after SetText.
TEST(ValueTarget, StdStringTakesTheWholeText) {
  std::string note = "short";
  const ValueTarget target(note);
  EXPECT_EQ(target.Type(), toolkit::vtString);
  EXPECT_EQ(target.Text(), "short");
  EXPECT_EQ(target.TextCapacity(), toolkit::NoTextLimit);
  EXPECT_EQ(target.Integer(), nullptr);
  const std::string long_text(300, 'x');
  EXPECT_TRUE(target.SetText(long_text));
  EXPECT_EQ(note, long_text);
  EXPECT_EQ(target.Text(), long_text);

  // ParseValue stores the whole typed text into it.
  String<80> text = std::string(80, 'y');
  std::uint8_t code = 255;
  ParseValue(text, 12, toolkit::vtString, code, note);
  EXPECT_EQ(code, ParseAccepted);
  EXPECT_EQ(note, std::string(80, 'y'));
  // The text is no integer, and that counts before the mismatch with the string target, so the
  // code is ParseInvalid and not ParseNoTarget.
  ParseValue(text, 12, toolkit::vtInteger, code, note);
  EXPECT_EQ(code, ParseInvalid);
  EXPECT_EQ(note, std::string(80, 'y'));
}

}  // namespace
