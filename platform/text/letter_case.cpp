#include "platform/text/letter_case.h"

namespace velkarn::platform {
namespace {

bool In(char32_t ch, char32_t first, char32_t last) { return ch >= first && ch <= last; }

// U+0100-U+017F pair each capital with the small letter after it, the even code first from
// U+0100 and from U+014A, the odd one first from U+0139 and from U+0179. Dotted capital I and
// dotless small i (U+0130, U+0131) belong to the Turkish alphabet and are left alone.
char32_t SmallLatinExtendedLetterOf(char32_t ch) {
  if (ch == 0x0178) return 0x00FF;  // capital Y with diaeresis
  if (ch == 0x0130 || ch == 0x0131) return ch;
  const bool even_first = In(ch, 0x0100, 0x0137) || In(ch, 0x014A, 0x0177);
  const bool odd_first = In(ch, 0x0139, 0x0148) || In(ch, 0x0179, 0x017E);
  if ((even_first && ch % 2 == 0) || (odd_first && ch % 2 == 1)) return ch + 1;
  return ch;
}

char32_t SmallGreekLetterOf(char32_t ch) {
  if (In(ch, 0x0391, 0x03AB) && ch != 0x03A2) return ch + 0x20;
  if (ch == 0x0386) return 0x03AC;
  if (In(ch, 0x0388, 0x038A)) return ch + 0x25;
  if (ch == 0x038C) return 0x03CC;
  if (ch == 0x038E || ch == 0x038F) return ch + 0x3F;
  if (ch == 0x03C2) return 0x03C3;  // final sigma is a sigma
  return ch;
}

}  // namespace

char32_t SmallLetterOf(char32_t ch) {
  if (In(ch, 'A', 'Z')) return ch + ('a' - 'A');
  if (ch < 0x00C0) return ch;
  if (In(ch, 0x00C0, 0x00DE) && ch != 0x00D7) return ch + 0x20;  // U+00D7 is the times sign
  if (In(ch, 0x0100, 0x017F)) return SmallLatinExtendedLetterOf(ch);
  if (In(ch, 0x0386, 0x03C2)) return SmallGreekLetterOf(ch);
  if (In(ch, 0x0410, 0x042F)) return ch + 0x20;
  if (In(ch, 0x0400, 0x040F)) return ch + 0x50;
  return ch;
}

}  // namespace velkarn::platform
