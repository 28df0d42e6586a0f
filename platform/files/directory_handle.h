/// \file
/// A directory held open by the process, so that it can be made the current directory again
/// whatever its name has become since, and however long its path is.
/// \ingroup files
#pragma once

#include "velkarn/platform/base/error_code.h"

namespace velkarn::platform {
/// \addtogroup files
/// @{

/// A directory held open, to make it current again by whatever name it has then.
struct DirectoryHandle {
  int descriptor = -1;  ///< -1 while no directory is held
};

/// Holds the current directory, first letting go of one the handle still holds. Holding needs
/// only the right to be in the directory, not to list it. 0, or 3 when the current directory
/// no longer exists (the handle then holds nothing).
ErrorCode HoldCurrentDirectory(DirectoryHandle& handle);

/// Makes the held directory current again, wherever it now is. 0; 3 when nothing is held or
/// the directory has been deleted, 5 when it may no longer be entered.
ErrorCode EnterHeldDirectory(const DirectoryHandle& handle);

/// Lets the directory go; a handle holding nothing is left as it is.
void ReleaseDirectory(DirectoryHandle& handle);

/// @}

}  // namespace velkarn::platform
