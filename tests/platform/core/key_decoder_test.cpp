/*
 * Feeds terminal bytes with made-up millisecond times to the key decoder and compares the keys and
 * mouse events that come out. Feed turns finished sequences into queued inputs and holds an
 * unfinished one; Tick gives up what has waited for the Esc delay, and Deadline tells when that
 * will be. The drain helpers empty the queue in order, and the tables of fixtures run each input
 * on a decoder of its own, so no state passes between cases. Keys that do not fit the queue and
 * typed characters that have no key are counted apart, and taking a count sets it back to zero.
 */
#include "platform/core/key_decoder.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velkarn::platform {

// GoogleTest finds PrintTo through the namespace of the printed type, so these overloads stand
// outside the unnamed namespace below. A character code of 0 marks an extended key, and then the
// scan code is what tells keys apart.
void PrintTo(const PcKey& key, std::ostream* os) {
  if (key.ch != 0) {
    *os << "char " << int{key.ch};
  } else {
    *os << "extended " << std::hex << "0x" << int{key.scan};
  }
}

void PrintTo(const DecodedInput& input, std::ostream* os) {
  if (!input.is_mouse) {
    PrintTo(input.key, os);
    return;
  }
  const TerminalMouseReport& m = input.mouse;
  *os << "mouse action " << int(m.action) << " button " << int(m.button) << " modifiers "
      << int{m.modifiers} << " at " << m.column << "," << m.row;
}

namespace {

using Keys = std::vector<PcKey>;

constexpr PcKey Esc = CharKey(27);
PcKey C(char ch) { return CharKey(static_cast<std::uint8_t>(ch)); }
PcKey X(std::uint8_t scan) { return ExtendedKey(scan); }

using Inputs = std::vector<DecodedInput>;

Inputs DrainInputs(KeyDecoder& decoder) {
  Inputs inputs;
  while (decoder.HasInput()) inputs.push_back(decoder.PopInput());
  return inputs;
}

// The keys decoded, where nothing but keys may come.
Keys Drain(KeyDecoder& decoder) {
  Keys keys;
  for (const DecodedInput& input : DrainInputs(decoder)) {
    EXPECT_FALSE(input.is_mouse);
    keys.push_back(input.key);
  }
  return keys;
}

struct Fixture {
  const char* name;
  std::string bytes;
  Keys keys;
  std::size_t refused = 0;  // typed characters that gave no key
};

// Each fixture arrives in one read and must decode at once, leaving nothing waiting, and the
// characters refused are counted as the fixture says.
void ExpectDecodedAtOnce(const std::vector<Fixture>& fixtures,
                         CharacterSet typed_set = CharacterSet::Utf8) {
  for (const auto& fixture : fixtures) {
    KeyDecoder decoder(DefaultEscDelayMs, KeyQueueCapacity, typed_set);
    // All bytes come at one time and no Tick follows, so a key that needed the delay to resolve
    // would be missing here.
    decoder.Feed(fixture.bytes, 1000);
    EXPECT_EQ(Drain(decoder), fixture.keys) << fixture.name;
    // A deadline would mean that bytes are still held back.
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << fixture.name;
    EXPECT_EQ(decoder.TakeRefusedCharacters(), fixture.refused) << fixture.name;
    EXPECT_EQ(decoder.TakeRefusedCharacters(), 0u) << fixture.name << ": taken twice";
  }
}

// The modifier parameter is 1 plus a sum of 1 for Shift, 2 for Alt, 4 for Ctrl and 8 for Meta. So
// 5 is Ctrl, 6 is Shift with Ctrl, 7 is Alt with Ctrl and 9 is Meta. Shift makes no difference to
// these keys, Alt wins over Ctrl, and Meta counts as Alt. In the old form the single parameter of
// ESC [ 5 D is the modifier itself.
TEST(KeyDecoderTest, CsiCursorKeysPlainAndModified) {
  ExpectDecodedAtOnce({
      {"up", "\x1b[A", {X(scan::Up)}},
      {"down", "\x1b[B", {X(scan::Down)}},
      {"right", "\x1b[C", {X(scan::Right)}},
      {"left", "\x1b[D", {X(scan::Left)}},
      {"home", "\x1b[H", {X(scan::Home)}},
      {"end", "\x1b[F", {X(scan::End)}},
      {"unmodified 1;1", "\x1b[1;1A", {X(scan::Up)}},
      {"ctrl left", "\x1b[1;5D", {X(scan::CtrlLeft)}},
      {"ctrl right", "\x1b[1;5C", {X(scan::CtrlRight)}},
      {"ctrl home", "\x1b[1;5H", {X(scan::CtrlHome)}},
      {"ctrl end", "\x1b[1;5F", {X(scan::CtrlEnd)}},
      {"ctrl up", "\x1b[1;5A", {X(0x8D)}},
      {"ctrl down", "\x1b[1;5B", {X(0x91)}},
      {"alt up", "\x1b[1;3A", {X(0x98)}},
      {"alt down", "\x1b[1;3B", {X(0xA0)}},
      {"alt left", "\x1b[1;3D", {X(0x9B)}},
      {"alt right", "\x1b[1;3C", {X(0x9D)}},
      {"alt home", "\x1b[1;3H", {X(0x97)}},
      {"alt end", "\x1b[1;3F", {X(0x9F)}},
      {"shift up is up", "\x1b[1;2A", {X(scan::Up)}},
      {"shift ctrl left is ctrl left", "\x1b[1;6D", {X(scan::CtrlLeft)}},
      {"ctrl alt left is alt left", "\x1b[1;7D", {X(0x9B)}},
      {"meta left is alt left", "\x1b[1;9D", {X(0x9B)}},
      {"old one-parameter ctrl left", "\x1b[5D", {X(scan::CtrlLeft)}},
  });
}

// After Esc O one more byte names the key, with an optional modifier digit before it, counted as
// in the CSI forms. A keypad byte is its character plus 0x40: p, 0x70, is the digit 0, 0x30, and
// M, 0x4D, is Enter, 13. The lower-case a to d are arrows with Ctrl.
TEST(KeyDecoderTest, Ss3Keys) {
  ExpectDecodedAtOnce({
      {"up", "\x1bOA", {X(scan::Up)}},
      {"down", "\x1bOB", {X(scan::Down)}},
      {"right", "\x1bOC", {X(scan::Right)}},
      {"left", "\x1bOD", {X(scan::Left)}},
      {"home", "\x1bOH", {X(scan::Home)}},
      {"end", "\x1bOF", {X(scan::End)}},
      {"f1..f4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4)}},
      {"keypad enter", "\x1bOM", {C(13)}},
      {"keypad digits", "\x1bOp\x1bOq\x1bOu\x1bOy", {C('0'), C('1'), C('5'), C('9')}},
      {"keypad operators",
       "\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo",
       {C('*'), C('+'), C('-'), C('.'), C('/')}},
      {"modifier digit ctrl left", "\x1bO5D", {X(scan::CtrlLeft)}},
      {"modifier digit alt up", "\x1bO3A", {X(0x98)}},
      {"modifier digit shift f1", "\x1bO2P", {X(scan::ShiftF1)}},
      {"rxvt ctrl arrows",
       "\x1bOa\x1bOb\x1bOc\x1bOd",
       {X(0x8D), X(0x91), X(scan::CtrlRight), X(scan::CtrlLeft)}},
  });
}

// The first number names the key and the second is the modifier. The numbers skip 16 and 22, so F6
// is 17 and F11 is 23. Codes for F1 to F10 run on from 0x54 with Shift, 0x5E with Ctrl and 0x68
// with Alt: Ctrl+F6 is 0x5E + 5 = 0x63. F11 and F12 have codes of their own from 0x87. The suffix
// ^ stands for Ctrl and $ for Shift, and they end the sequence in place of the tilde.
TEST(KeyDecoderTest, TildeKeys) {
  ExpectDecodedAtOnce({
      {"1 home", "\x1b[1~", {X(scan::Home)}},
      {"2 ins", "\x1b[2~", {X(scan::Ins)}},
      {"3 del", "\x1b[3~", {X(scan::Del)}},
      {"4 end", "\x1b[4~", {X(scan::End)}},
      {"5 pgup", "\x1b[5~", {X(scan::PgUp)}},
      {"6 pgdn", "\x1b[6~", {X(scan::PgDn)}},
      {"7 home", "\x1b[7~", {X(scan::Home)}},
      {"8 end", "\x1b[8~", {X(scan::End)}},
      {"f1..f5",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4), X(scan::F5)}},
      {"f6..f10",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {X(scan::F6), X(scan::F7), X(scan::F8), X(scan::F9), X(scan::F10)}},
      {"f11 f12", "\x1b[23~\x1b[24~", {X(scan::F11), X(scan::F12)}},
      {"ctrl pgup", "\x1b[5;5~", {X(scan::CtrlPgUp)}},
      {"ctrl pgdn", "\x1b[6;5~", {X(scan::CtrlPgDn)}},
      {"ctrl ins", "\x1b[2;5~", {X(0x92)}},
      {"ctrl del", "\x1b[3;5~", {X(0x93)}},
      {"alt pgup", "\x1b[5;3~", {X(0x99)}},
      {"alt pgdn", "\x1b[6;3~", {X(0xA1)}},
      {"alt ins", "\x1b[2;3~", {X(0xA2)}},
      {"alt del", "\x1b[3;3~", {X(0xA3)}},
      {"shift del is del", "\x1b[3;2~", {X(scan::Del)}},
      {"ctrl home tilde", "\x1b[1;5~", {X(scan::CtrlHome)}},
      {"shift f1 f10", "\x1b[11;2~\x1b[21;2~", {X(0x54), X(0x5D)}},
      {"ctrl f1 f10", "\x1b[11;5~\x1b[21;5~", {X(0x5E), X(0x67)}},
      {"alt f1 f10", "\x1b[11;3~\x1b[21;3~", {X(0x68), X(0x71)}},
      {"ctrl f6", "\x1b[17;5~", {X(0x63)}},
      {"shift f11 f12", "\x1b[23;2~\x1b[24;2~", {X(0x87), X(0x88)}},
      {"ctrl f11 f12", "\x1b[23;5~\x1b[24;5~", {X(0x89), X(0x8A)}},
      {"alt f11 f12", "\x1b[23;3~\x1b[24;3~", {X(0x8B), X(0x8C)}},
      {"rxvt ctrl suffix", "\x1b[5^\x1b[3^\x1b[11^", {X(scan::CtrlPgUp), X(0x93), X(0x5E)}},
      {"rxvt shift suffix", "\x1b[2$\x1b[23$\x1b[24$", {X(scan::Ins), X(0x87), X(0x88)}},
  });
}

// The parameter forms use the same modifier numbers, so ESC [ 1;3 R is Alt+F3, 0x68 + 2 = 0x6A.
// After ESC [ [ one more letter has to be read, since taking the second bracket as the end would
// leave that letter behind as a typed key.
TEST(KeyDecoderTest, OtherFunctionKeyForms) {
  ExpectDecodedAtOnce({
      {"xterm shift f1", "\x1b[1;2P", {X(0x54)}},
      {"xterm ctrl f2", "\x1b[1;5Q", {X(0x5F)}},
      {"xterm alt f3", "\x1b[1;3R", {X(0x6A)}},
      {"xterm ctrl f4", "\x1b[1;5S", {X(0x61)}},
      {"linux console f1..f5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {X(scan::F1), X(scan::F2), X(scan::F3), X(scan::F4), X(scan::F5)}},
      {"shift tab", "\x1b[Z", {X(0x0F)}},
  });
}

// The x at the end of each fixture shows where the decoder took the sequence to end: a missing x
// means it took too much, extra keys mean too little. An X10 mouse report is ESC [ M and three raw
// bytes, which may be above 0x7F and are neither decoded nor counted as refused characters. For a
// bracketed paste the two markers go and the text between them stays.
TEST(KeyDecoderTest, CompleteUnknownSequencesGiveNoKeyAndEatNothingAfterThem) {
  ExpectDecodedAtOnce({
      {"focus in", "\x1b[Ix", {C('x')}},
      {"focus out", "\x1b[Ox", {C('x')}},
      {"bracketed paste", "\x1b[200~ab\x1b[201~x", {C('a'), C('b'), C('x')}},
      {"x10 mouse", "\x1b[M !!x", {C('x')}},
      {"x10 mouse with high bytes", "\x1b[M\xe0\x80\xffx", {C('x')}},
      {"device attributes reply", "\x1b[?1;2cx", {C('x')}},
      {"other final", "\x1b[2Jx", {C('x')}},
      {"intermediate byte", "\x1b[1 qx", {C('x')}},
      {"unknown tilde number", "\x1b[99~x", {C('x')}},
      {"f13", "\x1b[25~x", {C('x')}},
      {"three parameters", "\x1b[27;5;9~x", {C('x')}},
      {"keypad begin", "\x1b[Ex", {C('x')}},
      {"linux console unknown", "\x1b[[Zx", {C('x')}},
      {"unknown ss3", "\x1bOXx", {C('x')}},
      {"ss3 modifier on a non-letter key", "\x1bO5jx", {C('x')}},
  });
}

DecodedInput K(PcKey key) { return DecodedInput{.key = key}; }
DecodedInput M(MouseAction action, MouseButton button, unsigned column, unsigned row,
               std::uint8_t modifiers = 0) {
  // The values follow the order of the report's members, with the modifiers before column and row,
  // unlike the parameters of this helper.
  return DecodedInput{.is_mouse = true, .mouse = {action, button, modifiers, column, row}};
}
using enum MouseAction;
constexpr MouseButton Left = MouseButton::Left, Middle = MouseButton::Middle,
                      Right = MouseButton::Right, NoButton = MouseButton::None;

struct MouseFixture {
  const char* name;
  std::string bytes;
  Inputs inputs;
};

// In the first number the low two bits are the button, 4 is Shift, 8 Alt, 16 Ctrl, 32 motion and
// 64 the wheel. So 30 is 2 + 4 + 8 + 16, the right button with all three, and 50 is 2 + 16 + 32, a
// right drag with Ctrl. A final m is a release even when the motion bit is set. Column and row
// count from 1, and a column too large to be real comes out as 100000.
const MouseFixture MouseReports[] = {
    {"left press", "\x1b[<0;10;5M", {M(Press, Left, 10, 5)}},
    {"left release", "\x1b[<0;10;5m", {M(Release, Left, 10, 5)}},
    {"middle press", "\x1b[<1;1;1M", {M(Press, Middle, 1, 1)}},
    {"right press and release",
     "\x1b[<2;80;25M\x1b[<2;80;25m",
     {M(Press, Right, 80, 25), M(Release, Right, 80, 25)}},
    {"shift", "\x1b[<4;3;4M", {M(Press, Left, 3, 4, MouseShift)}},
    {"alt", "\x1b[<8;3;4M", {M(Press, Left, 3, 4, MouseAlt)}},
    {"ctrl", "\x1b[<16;3;4m", {M(Release, Left, 3, 4, MouseCtrl)}},
    {"all three on the right button",
     "\x1b[<30;3;4M",
     {M(Press, Right, 3, 4, MouseShift | MouseAlt | MouseCtrl)}},
    {"drag with the left button", "\x1b[<32;11;5M", {M(Drag, Left, 11, 5)}},
    {"ctrl drag with the right button", "\x1b[<50;12;5M", {M(Drag, Right, 12, 5, MouseCtrl)}},
    {"release after a drag", "\x1b[<32;13;5m", {M(Release, Left, 13, 5)}},
    {"wheel up", "\x1b[<64;3;4M", {M(WheelUp, NoButton, 3, 4)}},
    {"wheel down", "\x1b[<65;3;4M", {M(WheelDown, NoButton, 3, 4)}},
    {"ctrl wheel down", "\x1b[<81;3;4M", {M(WheelDown, NoButton, 3, 4, MouseCtrl)}},
    {"far in a large terminal", "\x1b[<0;300;120M", {M(Press, Left, 300, 120)}},
    {"leading zeros", "\x1b[<00;007;09M", {M(Press, Left, 7, 9)}},
    {"a number too large for any terminal", "\x1b[<0;99999999999;1M", {M(Press, Left, 100000, 1)}},
    {"between keys",
     "a\x1b[<0;2;3M\x1b[Ab\x1b[<0;2;3m",
     {K(C('a')), M(Press, Left, 2, 3), K(X(scan::Up)), K(C('b')), M(Release, Left, 2, 3)}},
    {"after a lone esc", "\x1b\x1b[<0;2;3M", {K(Esc), M(Press, Left, 2, 3)}},
};

TEST(KeyDecoderTest, SgrMouseReportsAreOneEventEach) {
  for (const auto& fixture : MouseReports) {
    KeyDecoder decoder;
    decoder.Feed(fixture.bytes, 1000);
    EXPECT_EQ(DrainInputs(decoder), fixture.inputs) << fixture.name;
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << fixture.name;
  }
}

// However the reads cut a report, within the Esc delay it is the same one event.
TEST(KeyDecoderTest, SgrMouseReportSplitAnywhereInsideTheDelayIsOneEvent) {
  for (const auto& fixture : MouseReports) {
    for (std::size_t cut = 1; cut < fixture.bytes.size(); ++cut) {
      KeyDecoder decoder;
      decoder.Feed(fixture.bytes.substr(0, cut), 0);
      // Inputs the first read completed are taken now, so they stand before those of the second.
      // With "between keys" cut after its first byte, the a comes from the first read and the rest
      // from the second.
      Inputs inputs = DrainInputs(decoder);
      // One millisecond before the delay runs out is the latest time at which the parts still
      // join.
      decoder.Feed(fixture.bytes.substr(cut), DefaultEscDelayMs - 1);
      for (const DecodedInput& input : DrainInputs(decoder)) inputs.push_back(input);
      EXPECT_EQ(inputs, fixture.inputs) << fixture.name << " cut at " << cut;
      EXPECT_EQ(decoder.Deadline(), std::nullopt) << fixture.name << " cut at " << cut;
    }
    KeyDecoder byte_by_byte;
    // The bytes carry the same time, so this tries joining over many reads and not the delay.
    for (const char byte : fixture.bytes) byte_by_byte.Feed(std::string_view(&byte, 1), 7);
    EXPECT_EQ(DrainInputs(byte_by_byte), fixture.inputs) << fixture.name << " byte by byte";
  }
}

// Reports the program has no use for, and anything that begins as a report and is not one, are
// dropped whole: nothing of them becomes a key, and the key after them is decoded as ever.
TEST(KeyDecoderTest, UnwantedAndMalformedMouseReportsAreDroppedWhole) {
  // 35 is 32 + 3, motion with the code for no button, and 39 adds Shift. 66 and 67 are the
  // sideways wheel, and 96 is the wheel bit with the motion bit. Where other broken sequences fall
  // back to Esc and their bytes, these leave nothing; yet the byte that cuts one off is kept, so
  // \r is still Enter and a new Esc starts its own sequence.
  ExpectDecodedAtOnce({
      {"motion with no button", "\x1b[<35;10;5Mx", {C('x')}},
      {"motion with no button, modified", "\x1b[<39;10;5Mx", {C('x')}},
      {"wheel left", "\x1b[<66;10;5Mx", {C('x')}},
      {"wheel right", "\x1b[<67;10;5Mx", {C('x')}},
      {"wheel release", "\x1b[<64;10;5mx", {C('x')}},
      {"wheel with motion", "\x1b[<96;10;5Mx", {C('x')}},
      {"extra buttons", "\x1b[<128;10;5Mx\x1b[<129;10;5Mx", {C('x'), C('x')}},
      {"release of no button", "\x1b[<3;10;5mx", {C('x')}},
      {"column 0", "\x1b[<0;0;5Mx", {C('x')}},
      {"row 0", "\x1b[<0;5;0Mx", {C('x')}},
      {"two numbers", "\x1b[<0;10Mx", {C('x')}},
      {"four numbers", "\x1b[<0;10;5;1Mx", {C('x')}},
      {"an empty number", "\x1b[<0;;5Mx", {C('x')}},
      {"no numbers", "\x1b[<Mx", {C('x')}},
      {"a colon", "\x1b[<0:1;10;5Mx", {C('x')}},
      {"a second marker", "\x1b[<<0;10;5Mx", {C('x')}},
      {"another final byte", "\x1b[<0;10;5Hx", {C('x')}},
      {"an intermediate byte", "\x1b[<0;10;5 Mx", {C('x')}},
      {"cut by a control byte", "\x1b[<0;10\rx", {C(13), C('x')}},
      {"cut by a new sequence", "\x1b[<0;10\x1b[B", {X(scan::Down)}},
      {"x10 report, six bytes", "\x1b[M#!!x", {C('x')}},
  });
}

// A report the Esc delay cuts off is dropped, and so is its rest when it comes: none of it is
// taken for keys.
TEST(KeyDecoderTest, SgrMouseReportCutByTheDelayGivesNoKeys) {
  const struct {
    const char* name;
    std::string first, second;
    Inputs inputs;
  } cases[] = {
      {"cut in the numbers", "\x1b[<0;10", ";5Mx", {K(C('x'))}},
      {"cut before the final byte", "\x1b[<0;10;5", "mx", {K(C('x'))}},
      {"cut after the marker", "\x1b[<", "0;10;5Mx", {K(C('x'))}},
      {"the rest of it, then a whole one",
       "\x1b[<0;1",
       "0;5M\x1b[<0;10;5mx",
       {M(Release, Left, 10, 5), K(C('x'))}},
      {"what comes next is no rest of it", "\x1b[<0;1", "y\x1b[A", {K(C('y')), K(X(scan::Up))}},
      {"keys before it", "ab\x1b[<0", ";1;1Mc", {K(C('a')), K(C('b')), K(C('c'))}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.first, 0);
    // This tick gives the report up: it is dropped and no deadline remains, but the decoder still
    // has to remember that its rest may come.
    decoder.Tick(DefaultEscDelayMs);
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << c.name;
    Inputs inputs = DrainInputs(decoder);
    // At 100 the rest arrives far past the delay. Digits and semicolons up to a closing M or m are
    // swallowed, while a y cannot belong to a report and so is a key at once.
    decoder.Feed(c.second, 100);
    for (const DecodedInput& input : DrainInputs(decoder)) inputs.push_back(input);
    EXPECT_EQ(inputs, c.inputs) << c.name;
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << c.name;
  }
}

// The rest of a cut report is awaited only for one more delay: digits that nothing ends are
// the keys they look like.
TEST(KeyDecoderTest, DigitsAfterACutReportThatNothingEndsAreKeys) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[<0;1", 0);
  decoder.Tick(DefaultEscDelayMs);
  decoder.Feed("12", 100);
  // Both digits could be the rest of the report, so they are held back with a delay of their own
  // that counts from their arrival: 100 + 25 = 125.
  EXPECT_FALSE(decoder.HasInput());
  EXPECT_EQ(decoder.Deadline(), std::optional<std::uint64_t>(100 + DefaultEscDelayMs));
  decoder.Tick(100 + DefaultEscDelayMs);
  EXPECT_EQ(Drain(decoder), (Keys{C('1'), C('2')}));
}

// Enter is 13 and Backspace is 8 whichever of their two bytes the terminal sends. The zero byte
// needs the string constructor with a length, since a plain literal would end at it.
TEST(KeyDecoderTest, OrdinaryBytes) {
  ExpectDecodedAtOnce({
      {"printable", "aZ 9~", {C('a'), C('Z'), C(' '), C('9'), C('~')}},
      {"cr and lf are enter", "\r\n", {C(13), C(13)}},
      {"del and bs are backspace", "\x7f\x08", {C(8), C(8)}},
      {"tab", "\t", {C(9)}},
      {"other control characters pass",
       std::string("\x01\x03\x1a\x1f", 4),
       {C(1), C(3), C(26), C(31)}},
      {"nul is ctrl+2 as the pc gives it", std::string("\0", 1), {X(0x03)}},
  });
}

// A complete character that has no usable code in code page 437 is counted as refused; malformed
// bytes and C1 controls are dropped uncounted. Some glyphs sit at codes that are control keys: the
// smiling face is 0x01 and the note is 0x0D, so passing them on would give Ctrl+A and Enter. A
// byte that breaks a character off is still decoded for itself, as the b after \xe2\x94 is.
// Literals are split before a b because a hex escape takes in every hex digit that follows.
TEST(KeyDecoderTest, Utf8IsMappedToCp437) {
  ExpectDecodedAtOnce({
      {"e acute", "\xc3\xa9", {CharKey(0x82)}},
      {"box drawing",
       "\xe2\x94\x80\xe2\x95\x90\xe2\x94\x8c",
       {CharKey(0xC4), CharKey(0xCD), CharKey(0xDA)}},
      {"no-break space", "\xc2\xa0", {CharKey(0xFF)}},
      {"control glyph is no Ctrl key", "\xe2\x98\xba", {}, 1},
      {"note glyph is no Enter",
       "a\xe2\x99\xaa"
       "b",
       {CharKey('a'), CharKey('b')},
       1},
      {"house glyph is no Backspace", "\xe2\x8c\x82", {}, 1},
      // clang-format off
      {"euro refused", "a\xe2\x82\xac" "b", {C('a'), C('b')}, 1},
      {"emoji refused", "a\xf0\x9f\x98\x80" "b", {C('a'), C('b')}, 1},
      {"euro, emoji and a cjk letter", "\xe2\x82\xac\xf0\x9f\x98\x80\xe4\xb8\xad", {}, 3},
      {"c1 control dropped", "a\xc2\x85" "b", {C('a'), C('b')}},
      {"stray continuation dropped", "a\x80\xbf" "b", {C('a'), C('b')}},
      {"bytes utf-8 never uses dropped", "a\xc0\xc1\xf5\xff" "b", {C('a'), C('b')}},
      {"overlong dropped", "a\xc0\xa9\xe0\x80\xaf" "b", {C('a'), C('b')}},
      {"surrogate dropped", "a\xed\xa0\x80" "b", {C('a'), C('b')}},
      {"beyond U+10FFFF dropped", "a\xf4\x90\x80\x80" "b", {C('a'), C('b')}},
      {"cut character dropped, breaking byte kept", "\xe2\x94" "b\xc3\r",
       // clang-format on
       {C('b'), C(13)}},
      {"cut by an escape sequence", "\xc3\x1b[A", {X(scan::Up)}},
  });
}

// The byte that iconv makes of one byte between two character sets, or nothing when the
// character has no form in the other set.
std::optional<std::uint8_t> IconvByte(const char* from, const char* to, std::uint8_t byte) {
  // iconv_open takes the target set first and the source second.
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    return std::nullopt;
  }
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* in_at = in;
  char* out_at = out;
  std::size_t in_left = 1, out_left = sizeof out;
  const std::size_t converted = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  // Accepts a conversion only when the one byte was read whole and gave exactly one byte. iconv
  // moves out_at forward as it writes, so its distance from out is the length.
  if (converted == static_cast<std::size_t>(-1) || in_left != 0 || out_at != out + 1) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(out[0]);
}

// A Latin-1 terminal sends each character as the byte of its number: the character of code
// page 437 that iconv finds for it is the key, and one the code page lacks, or has only as a
// glyph of the control range (pilcrow, section sign), is none. Neither waits for more bytes.
TEST(KeyDecoderTest, Latin1BytesAreTheirCp437Characters) {
  int keys_seen = 0;
  for (int byte = 0xA0; byte <= 0xFF; ++byte) {
    const auto latin1 = static_cast<std::uint8_t>(byte);
    const std::optional<std::uint8_t> code = IconvByte("ISO-8859-1", "CP437", latin1);
    Keys expected = {C('a')};
    // Codes below 0x20 and 0x7F would act as control keys, so those characters must be refused.
    // For 0xE9 iconv gives 0x82 and three keys are expected; for a character without a code only a
    // and b are.
    if (code && *code >= 0x20 && *code != 0x7F) expected.push_back(CharKey(*code));
    expected.push_back(C('b'));
    // Adds 1 when a key was expected between a and b, and 0 otherwise.
    keys_seen += static_cast<int>(expected.size()) - 2;
    KeyDecoder decoder(DefaultEscDelayMs, KeyQueueCapacity, CharacterSet::Latin1);
    decoder.Feed(std::string("a") + static_cast<char>(latin1) + "b", 1000);
    EXPECT_EQ(decoder.TakeRefusedCharacters(), expected.size() == 2 ? 1u : 0u)
        << "byte " << std::hex << byte;
    EXPECT_EQ(Drain(decoder), expected) << "byte " << std::hex << byte;
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << "byte " << std::hex << byte;
  }
  // iconv itself must have found most of them, or the comparison proves little.
  EXPECT_GT(keys_seen, 40);
}

// In Latin-1 each byte from 0xA0 up is a character by itself, so the UTF-8 bytes of an e acute are
// two characters, both outside the code page. 0x9B and 0x8F are C1 controls and are dropped, not
// taken for Esc [ and Esc O, so the letter after them is an ordinary key. Esc with a character
// above ASCII is two keys, not an Alt key.
TEST(KeyDecoderTest, Latin1ControlsAndSequencesAreNoCharacters) {
  std::string every_c1;
  for (int byte = 0x80; byte < 0xA0; ++byte) every_c1 += static_cast<char>(byte);
  ExpectDecodedAtOnce(
      {
          {"e acute", "\xe9", {CharKey(0x82)}},
          {"pound, one half, guillemet, plus-minus, middle dot",
           "\xa3\xbd\xab\xb1\xb7",
           {CharKey(0x9C), CharKey(0xAB), CharKey(0xAE), CharKey(0xF1), CharKey(0xFA)}},
          {"no-break space", "\xa0", {CharKey(0xFF)}},
          {"every C1 control dropped", "a" + every_c1 + "b", {C('a'), C('b')}},
          // clang-format off
          {"8-bit CSI starts no sequence", "\x9b" "A", {C('A')}},
          {"8-bit SS3 starts no sequence", "\x8f" "P", {C('P')}},
          {"currency sign and times sign refused", "a\xa4\xd7" "b", {C('a'), C('b')}, 2},
          // clang-format on
          {"pilcrow is no Ctrl key", "\xb6\xa7", {}, 2},
          {"UTF-8 e acute is two characters the code page lacks", "\xc3\xa9", {}, 2},
          {"after an Esc", "\x1b\xe9", {Esc, CharKey(0x82)}},
          {"breaking a sequence", "\x1b[\xe9", {Esc, C('['), CharKey(0x82)}},
      },
      CharacterSet::Latin1);
}

// The C and POSIX locales read what comes above ASCII as UTF-8, as their file names are; any
// other set's bytes above ASCII are not known and give no key.
TEST(KeyDecoderTest, BytesAboveAsciiInTheOtherSets) {
  ExpectDecodedAtOnce(
      {
          {"UTF-8 e acute", "\xc3\xa9", {CharKey(0x82)}},
          {"a Latin-1 byte is broken UTF-8",
           "a\xe9"
           "b",
           {C('a'), C('b')}},
      },
      CharacterSet::Ascii);
  // In this set a byte's character is not known, so none of the 128 bytes is counted as refused.
  std::string every_high;
  for (int byte = 0x80; byte <= 0xFF; ++byte) every_high += static_cast<char>(byte);
  ExpectDecodedAtOnce(
      {
          {"every byte above ASCII dropped", "a" + every_high + "b", {C('a'), C('b')}},
          {"UTF-8 e acute dropped",
           "\xc3\xa9"
           "b",
           {C('b')}},
      },
      CharacterSet::Other);
}

// Keys and mouse reports come as the same bytes whatever the terminal's character set.
TEST(KeyDecoderTest, SequencesDecodeTheSameInEverySet) {
  const std::vector<std::string> sequences = {
      "\x1b[A\x1bOB\x1b[1;5D\x1b[15~\x1bOP\x1b[[A\x1b[Z",
      "\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<65;3;4M",
      "\x1b[M\xe0\x80\xffx",  // an X10 mouse report, its bytes above ASCII and all
      "\x1b[200~ab\x1b[201~",
      "\x1b"
      "a\x1b\x1b[B",
  };
  for (const std::string& bytes : sequences) {
    KeyDecoder reference;
    reference.Feed(bytes, 1000);
    const Inputs expected = DrainInputs(reference);
    // Two decoders that both gave nothing would agree, so an empty result has to stop the test.
    ASSERT_FALSE(expected.empty());
    for (const CharacterSet set :
         {CharacterSet::Latin1, CharacterSet::Ascii, CharacterSet::Other}) {
      KeyDecoder decoder(DefaultEscDelayMs, KeyQueueCapacity, set);
      decoder.Feed(bytes, 1000);
      EXPECT_EQ(DrainInputs(decoder), expected)
          << "set " << static_cast<int>(set) << ", bytes " << testing::PrintToString(bytes);
    }
  }
}

// What follows shows that the Esc was complete, so both keys come without waiting for the delay.
// After a second Esc the sequence belongs to that one, and the first is a key alone.
TEST(KeyDecoderTest, EscFollowedByAnotherKeyIsTwoKeysAtOnce) {
  ExpectDecodedAtOnce({
      // clang-format off
      {"esc digit", "\x1b" "5", {Esc, C('5')}},
      // clang-format on
      {"esc enter", "\x1b\r", {Esc, C(13)}},
      {"esc utf-8", "\x1b\xc3\xa9", {Esc, CharKey(0x82)}},
      {"esc esc sequence", "\x1b\x1b[A", {Esc, X(scan::Up)}},
  });
}

// Terminals send Alt with a letter as Esc and the letter at once: the PC's extended key for it,
// the same with Shift.
TEST(KeyDecoderTest, EscAndALetterTogetherAreAltWithTheLetter) {
  // The extended codes follow the rows of the keyboard: Q to P are 0x10 to 0x19, the middle row
  // ends with L at 0x26, and Z to M are 0x2C to 0x32. One letter joins the Esc: in Esc x y the y
  // is a key of its own, and of two Escs before f the second joins it.
  ExpectDecodedAtOnce({
      // clang-format off
      {"esc a", "\x1b" "a", {X(scan::AltA)}},
      {"esc x", "\x1b" "x", {X(scan::AltX)}},
      {"esc X, with shift", "\x1b" "X", {X(scan::AltX)}},
      {"esc q, top row", "\x1b" "q", {X(0x10)}},
      {"esc p, top row end", "\x1b" "p", {X(0x19)}},
      {"esc l, middle row end", "\x1b" "l", {X(0x26)}},
      {"esc z, bottom row", "\x1b" "z", {X(0x2C)}},
      {"esc m, bottom row end", "\x1b" "m", {X(0x32)}},
      {"then a letter of its own", "\x1b" "xy", {X(scan::AltX), C('y')}},
      {"after a lone esc", "\x1b\x1b" "f", {Esc, X(scan::AltF)}},
      {"twice", "\x1b" "d\x1b" "D", {X(scan::AltD), X(scan::AltD)}},
      // clang-format on
  });
}

// Only a letter that comes within the Esc delay joins it; a lone Esc stays Esc.
TEST(KeyDecoderTest, LetterJoinsTheEscOnlyWithinTheDelay) {
  const struct {
    const char* name;
    std::string second;
    std::uint64_t second_at;
    Keys keys;
  } cases[] = {
      {"inside the delay", "x", DefaultEscDelayMs - 1, {X(scan::AltX)}},
      {"at the delay", "x", DefaultEscDelayMs, {Esc, C('x')}},
      {"long after", "x", 1000, {Esc, C('x')}},
      {"alt o inside the delay", "O", 3, {X(scan::AltO)}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.Feed("\x1b", 0);
    EXPECT_FALSE(decoder.HasInput()) << c.name;
    // No Tick comes before this Feed, so Feed itself has to give up an overdue Esc before it looks
    // at the new bytes. At 24 the x joins, at 25 it does not.
    decoder.Feed(c.second, c.second_at);
    // Needed for the O: Esc O may be the start of a longer sequence and becomes Alt+O only when
    // the delay has run out.
    decoder.Tick(c.second_at + DefaultEscDelayMs);
    EXPECT_EQ(Drain(decoder), c.keys) << c.name;
  }
}

TEST(KeyDecoderTest, BrokenSequenceGivesEscAndItsBytesThenDecodesOn) {
  // The held bytes come out as the keys they look like, and the byte that broke the sequence is
  // decoded afresh, so it can be Enter, a code page character or the start of a new sequence. In
  // "parameter after intermediate" the blank has already ended the parameters, so the 1 breaks the
  // sequence and comes out as a key too.
  ExpectDecodedAtOnce({
      {"cut by a control byte", "\x1b[1\r", {Esc, C('['), C('1'), C(13)}},
      {"cut by a new sequence", "\x1b[1;\x1b[B", {Esc, C('['), C('1'), C(';'), X(scan::Down)}},
      {"cut by utf-8", "\x1b[\xc3\xa9", {Esc, C('['), CharKey(0x82)}},
      // Esc O that nothing continues is Alt+O; with a parameter it was a sequence.
      {"ss3 cut by a blank", "\x1bO a", {X(scan::AltO), C(' '), C('a')}},
      {"ss3 cut by del", "\x1bO\x7f", {X(scan::AltO), C(8)}},
      {"ss3 parameter cut by a blank", "\x1bO5 a", {Esc, C('O'), C('5'), C(' '), C('a')}},
      {"parameter after intermediate", "\x1b[ 1A", {Esc, C('['), C(' '), C('1'), C('A')}},
      {"linux console cut", "\x1b[[\r", {Esc, C('['), C('['), C(13)}},
  });
}

TEST(KeyDecoderTest, LoneEscIsAKeyOnlyOnceTheDelayHasPassed) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 100);
  EXPECT_FALSE(decoder.HasInput());
  // 100 plus the default delay of 25. The Esc is still waiting at 124 and is a key at 125, so the
  // deadline itself counts as passed.
  EXPECT_EQ(decoder.Deadline(), std::optional<std::uint64_t>(125));
  decoder.Tick(124);
  EXPECT_FALSE(decoder.HasInput());
  decoder.Tick(125);
  EXPECT_EQ(Drain(decoder), Keys{Esc});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(KeyDecoderTest, EscDelayIsTheOneGiven) {
  KeyDecoder decoder(200);
  decoder.Feed("\x1b", 0);
  EXPECT_EQ(decoder.Deadline(), std::optional<std::uint64_t>(200));
  decoder.Tick(199);
  EXPECT_FALSE(decoder.HasInput());
  decoder.Tick(250);
  EXPECT_EQ(Drain(decoder), Keys{Esc});
}

TEST(KeyDecoderTest, EscEscGivesTheFirstAtOnceAndTheSecondAfterTheDelay) {
  KeyDecoder decoder;
  // The second Esc ends the wait of the first and starts one of its own.
  decoder.Feed("\x1b\x1b", 0);
  EXPECT_EQ(Drain(decoder), Keys{Esc});
  EXPECT_EQ(decoder.Deadline(), std::optional<std::uint64_t>(25));
  decoder.Tick(25);
  EXPECT_EQ(Drain(decoder), Keys{Esc});
}

// Running out of time has the same result as a breaking byte: Esc and the bytes held, except that
// Esc O alone is Alt+O.
TEST(KeyDecoderTest, UnfinishedSequenceBecomesEscAndItsBytesAfterTheDelay) {
  const Fixture fixtures[] = {
      {"esc [", "\x1b[", {Esc, C('[')}},
      {"esc O, which is Alt+O", "\x1bO", {X(scan::AltO)}},
      {"parameters", "\x1b[1;5", {Esc, C('['), C('1'), C(';'), C('5')}},
      {"linux console", "\x1b[[", {Esc, C('['), C('[')}},
      {"ss3 modifier", "\x1bO5", {Esc, C('O'), C('5')}},
  };
  for (const auto& fixture : fixtures) {
    KeyDecoder decoder;
    decoder.Feed(fixture.bytes, 0);
    decoder.Tick(24);
    EXPECT_FALSE(decoder.HasInput()) << fixture.name;
    decoder.Tick(25);
    EXPECT_EQ(Drain(decoder), fixture.keys) << fixture.name;
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << fixture.name;
    EXPECT_EQ(decoder.TakeRefusedCharacters(), fixture.refused) << fixture.name;
    EXPECT_EQ(decoder.TakeRefusedCharacters(), 0u) << fixture.name << ": taken twice";
  }
}

TEST(KeyDecoderTest, SequenceSplitOverTwoReadsInsideTheDelayIsJoined) {
  // The two reads lie less than 25 apart, so the held start is still open. The X10 case shows that
  // the three raw bytes are counted across reads: two come with the first and one with the second.
  const struct {
    const char* name;
    std::string first, second;
    std::uint64_t second_at;
    Keys keys;
  } cases[] = {
      {"after esc", "\x1b", "[A", 24, {X(scan::Up)}},
      {"after esc [", "\x1b[", "B", 10, {X(scan::Down)}},
      {"inside parameters", "\x1b[1;", "5D", 20, {X(scan::CtrlLeft)}},
      {"ss3", "\x1bO", "P", 5, {X(scan::F1)}},
      {"x10 mouse", "\x1b[M !", "!x", 5, {C('x')}},
      {"utf-8", "\xc3", "\xa9", 24, {CharKey(0x82)}},
      {"keys before the split one", "ab\x1b[", "Cc", 1, {C('a'), C('b'), X(scan::Right), C('c')}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.first, 0);
    Keys keys = Drain(decoder);
    decoder.Feed(c.second, c.second_at);
    for (const PcKey key : Drain(decoder)) keys.push_back(key);
    EXPECT_EQ(keys, c.keys) << c.name;
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << c.name;
  }
}

TEST(KeyDecoderTest, BytesArrivingAfterTheDelayDoNotJoinTheEsc) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  // 25 is the deadline itself: the Esc is given up first, and the bytes that would have made an Up
  // are typed characters.
  decoder.Feed("[A", 25);
  EXPECT_EQ(Drain(decoder), (Keys{Esc, C('['), C('A')}));
}

TEST(KeyDecoderTest, DelayCountsFromTheOldestWaitingByte) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  // The [ extends the sequence but not its time. If each byte began a new delay, the deadline
  // would move to 45, and slow bytes could hold the Esc back further and further.
  decoder.Feed("[", 20);
  EXPECT_EQ(decoder.Deadline(), std::optional<std::uint64_t>(25));
  decoder.Tick(24);
  EXPECT_FALSE(decoder.HasInput());
  decoder.Tick(25);
  EXPECT_EQ(Drain(decoder), (Keys{Esc, C('[')}));
}

TEST(KeyDecoderTest, DelayRestartsForBytesLeftWaitingAfterOthersWereDecoded) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  decoder.Feed("[Aa\x1b", 20);  // Up and 'a' complete; the new Esc waits from 20
  EXPECT_EQ(Drain(decoder), (Keys{X(scan::Up), C('a')}));
  // The first Esc's time ended with its sequence. Keeping its start would put the deadline at 25,
  // and the new Esc would get 5 milliseconds instead of 25.
  EXPECT_EQ(decoder.Deadline(), std::optional<std::uint64_t>(45));
  decoder.Tick(44);
  EXPECT_FALSE(decoder.HasInput());
  decoder.Tick(45);
  EXPECT_EQ(Drain(decoder), Keys{Esc});
}

TEST(KeyDecoderTest, UnfinishedUtf8CharacterIsDroppedAfterTheDelay) {
  KeyDecoder decoder;
  decoder.Feed("\xe2\x94", 0);
  EXPECT_EQ(decoder.Deadline(), std::optional<std::uint64_t>(25));
  // A cut character gives nothing, unlike a cut Esc sequence, whose bytes become keys.
  decoder.Tick(25);
  EXPECT_FALSE(decoder.HasInput());
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Feed("\x80x", 30);  // the rest of it, too late: a stray byte
  EXPECT_EQ(Drain(decoder), Keys{C('x')});
}

TEST(KeyDecoderTest, TypeAheadComesOutInOrder) {
  KeyDecoder decoder;
  decoder.Feed("ab\x1b[A\r\x1b[5~c\x7f\xc3\xa9\x1bOP\t\x1b"
               "d",
               0);
  // The last Esc comes at 1, so it resolves at 1 + 25 = 26. The Esc and d of the first read are
  // already Alt+D and take nothing from this read.
  decoder.Feed("\x1b[1;5D\x1b", 1);
  decoder.Tick(26);
  EXPECT_EQ(Drain(decoder),
            (Keys{C('a'), C('b'), X(scan::Up), C(13), X(scan::PgUp), C('c'), C(8), CharKey(0x82),
                  X(scan::F1), C(9), X(scan::AltD), X(scan::CtrlLeft), Esc}));
}

std::string Repeated(std::string_view bytes, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += bytes;
  return repeated;
}

Keys RepeatedKey(PcKey key, std::size_t times) { return Keys(times, key); }

Keys Joined(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// Bytes that arrive at once into an empty queue: the queue keeps the first keys up to its
// bound and drops the others, counted; an extended key is one key and a sequence is never cut.
TEST(KeyDecoderTest, KeysBeyondTheQueuesBoundAreDroppedAndCounted) {
  // The strings and counts below are worked out for 15 places; a new bound must stop the build
  // here until they are redone.
  static_assert(KeyQueueCapacity == 15);
  const std::string fourteen(14, 'a');
  // Of 100 characters 15 are kept and 85 dropped. With 14 places taken, the first arrow takes the
  // fifteenth and the second is the one dropped. An unknown sequence, a refused character and an
  // unwanted mouse report take no place, so the x after them still fits.
  const struct {
    const char* name;
    std::string bytes;
    Keys kept;
    std::size_t dropped;
  } cases[] = {
      {"exactly the bound", std::string(15, 'z'), RepeatedKey(C('z'), 15), 0},
      {"one more", std::string(16, 'z'), RepeatedKey(C('z'), 15), 1},
      {"a paste of 100", std::string(100, 'z'), RepeatedKey(C('z'), 15), 85},
      {"an arrow takes the last place", fourteen + "\x1b[A\x1b[B",
       Joined(RepeatedKey(C('a'), 14), {X(scan::Up)}), 1},
      {"modified keys", Repeated("\x1b[1;5D", 16), RepeatedKey(X(scan::CtrlLeft), 15), 1},
      {"function keys", Repeated("\x1bOP", 20), RepeatedKey(X(scan::F1), 15), 5},
      {"UTF-8 characters", Repeated("\xc3\xa9", 17), RepeatedKey(CharKey(0x82), 15), 2},
      {"bytes that give no key take no place", fourteen + "\x1b[99~\xe2\x98\xbax",
       Joined(RepeatedKey(C('a'), 14), {C('x')}), 0},
      {"a dropped mouse report takes no place", fourteen + "\x1b[<35;1;1Mx",
       Joined(RepeatedKey(C('a'), 14), {C('x')}), 0},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes, 1000);
    EXPECT_EQ(Drain(decoder), c.kept) << c.name;
    EXPECT_EQ(decoder.TakeDroppedKeys(), c.dropped) << c.name;
    EXPECT_EQ(decoder.TakeDroppedKeys(), 0u) << c.name;
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << c.name;
  }
}

// A mouse report takes one place in the queue, as a key does, and is dropped as one.
TEST(KeyDecoderTest, AMouseReportTakesOnePlaceInTheQueue) {
  KeyDecoder decoder;
  // 13 keys, a press and a release make 15, so the b is the sixteenth input and the one dropped.
  decoder.Feed(std::string(13, 'a') + "\x1b[<0;1;1M\x1b[<0;1;1mb", 0);
  EXPECT_EQ(decoder.TakeDroppedKeys(), 1u);
  Inputs expected(13, K(C('a')));
  expected.insert(expected.end(), {M(Press, Left, 1, 1), M(Release, Left, 1, 1)});
  EXPECT_EQ(DrainInputs(decoder), expected);
}

TEST(KeyDecoderTest, AKeyTakenFromAFullQueueMakesRoomForOneMore) {
  KeyDecoder decoder;
  decoder.Feed(std::string(15, 'a'), 0);
  EXPECT_EQ(decoder.PopInput(), DecodedInput{.key = C('a')});
  // One of 15 was taken, so b fills the free place and c is dropped.
  decoder.Feed("bc", 1);
  EXPECT_EQ(decoder.TakeDroppedKeys(), 1u);
  EXPECT_EQ(Drain(decoder), Joined(RepeatedKey(C('a'), 14), {C('b')}));
  decoder.Feed("d", 2);
  EXPECT_EQ(decoder.TakeDroppedKeys(), 0u);
  EXPECT_EQ(Drain(decoder), Keys{C('d')});
}

// Into a full queue a sequence split over two reads, or an Esc resolved by the delay, is
// dropped as the one key it is, not as an Esc and the bytes after it.
TEST(KeyDecoderTest, KeysResolvedLaterAreDroppedWholeWhenTheQueueIsFull) {
  KeyDecoder decoder;
  // The held bytes are outside the queue, so nothing is dropped until the A makes them an Up.
  decoder.Feed(std::string(15, 'a') + "\x1b[", 0);
  EXPECT_EQ(decoder.TakeDroppedKeys(), 0u);
  decoder.Feed("A", 5);
  EXPECT_EQ(decoder.TakeDroppedKeys(), 1u);
  decoder.Feed("\x1b", 10);
  decoder.Tick(10 + DefaultEscDelayMs);
  EXPECT_EQ(decoder.TakeDroppedKeys(), 1u);
  EXPECT_EQ(Drain(decoder), RepeatedKey(C('a'), 15));
}

TEST(KeyDecoderTest, NothingWaitingMeansNoDeadlineAndTickDoesNothing) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Tick(1000);
  EXPECT_FALSE(decoder.HasInput());
  // An empty read must not start a delay, since there is no byte to wait for.
  decoder.Feed("", 5);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

// The environment belongs to the whole process, so the value found is put back after each test.
// The optional keeps a variable that was not set apart from one set to an empty string.
class EscDelayEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copies the text, because the memory getenv points to may change with the next setenv.
    if (const char* value = std::getenv("ESCDELAY")) saved_ = value;
  }
  void TearDown() override {
    if (saved_) {
      setenv("ESCDELAY", saved_->c_str(), 1);
    } else {
      unsetenv("ESCDELAY");
    }
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(EscDelayEnvironmentTest, UnsetGivesTheDefault) {
  unsetenv("ESCDELAY");
  EXPECT_EQ(EscDelayFromEnvironment(), DefaultEscDelayMs);
}

// The whole value has to be a number that fits: "10ms", a minus sign and a number too large give
// the default, as an empty value does. 0 is a valid delay and not a sign of a missing one.
TEST_F(EscDelayEnvironmentTest, MillisecondsAreTakenFromTheVariable) {
  const struct {
    const char* value;
    unsigned delay;
  } cases[] = {
      {"100", 100},
      {"0", 0},
      {"1000", 1000},
      {"", DefaultEscDelayMs},
      {"abc", DefaultEscDelayMs},
      {"-5", DefaultEscDelayMs},
      {"10ms", DefaultEscDelayMs},
      {"99999999999999999999", DefaultEscDelayMs},
  };
  for (const auto& c : cases) {
    setenv("ESCDELAY", c.value, 1);
    EXPECT_EQ(EscDelayFromEnvironment(), c.delay) << '"' << c.value << '"';
  }
}

}  // namespace
}  // namespace velkarn::platform
