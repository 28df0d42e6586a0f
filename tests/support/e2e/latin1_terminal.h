// What a terminal that reads its bytes as Latin-1 makes of them, in the UTF-8 that libvterm
// reads: A0h..FFh are the characters of the same number, 80h..9Fh the C1 controls, which go on
// in their 7-bit form (Esc and the byte 40h lower, so 9Bh starts a control sequence as Esc [
// does), the rest as it is.
#pragma once

#include <string>
#include <string_view>

namespace velkarn::e2e {

std::string Latin1TerminalAsUtf8(std::string_view bytes);

}  // namespace velkarn::e2e
