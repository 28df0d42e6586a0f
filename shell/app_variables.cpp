/*
 * Gives the one record behind the header's references its storage.
 */
#include "shell/app_variables.h"

namespace velkarn::shell {

AppVariables app_variables;

}  // namespace velkarn::shell
