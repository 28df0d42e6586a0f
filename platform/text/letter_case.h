// The small letter of a capital, for comparing names without regard to case: ASCII, the
// Latin letters of U+00C0-U+017F, Greek and Cyrillic. Every other character is its own.
#pragma once

namespace velkarn::platform {

char32_t SmallLetterOf(char32_t ch);

}  // namespace velkarn::platform
