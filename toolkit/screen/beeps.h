/// \file
/// The toolkit's two tones.
/// \ingroup screen
#pragma once

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// 700 Hz for 30 ms.
void GoodBeep();
/// 200 Hz for 150 ms: the answer to every key a loop cannot use.
void BadBeep();

/// @}

}  // namespace velkarn::toolkit
