// Text from outside the program (a terminal type, a path, a system error text) made safe to
// write to a terminal: bytes that a terminal would act on are shown as "\xHH" instead.
#pragma once

#include <string>
#include <string_view>

namespace velkarn::platform {

// Escapes C0 controls (00h-1Fh, tab and newline too), DEL, the C1 controls U+0080-U+009F in
// their UTF-8 form and every byte that is not part of valid UTF-8 (a raw 80h-9Fh byte is a C1
// control on an 8-bit terminal). Printable ASCII and valid UTF-8 otherwise pass unchanged.
std::string EscapeControls(std::string_view text);

}  // namespace velkarn::platform
