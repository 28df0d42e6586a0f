#include "shell/app_variables.h"

namespace shell {

AppVariables app_variables;

}  // namespace shell
