# The compiler warnings of the project's own targets.
#
#   velkarn_target_warnings(<target>)   the warnings for one target's sources
#   velkarn_warnings_for_all_targets()  the same for every target the project's directories create
#
# The flags go on each target (PRIVATE), not on the directory, so that they reach only the code
# built here and never what a consumer of the installed package compiles. The top CMakeLists.txt
# defers velkarn_warnings_for_all_targets() to the end of the configure, when every directory has
# made its targets; a CMakeLists.txt that adds a target needs no line of its own for them.
# VELKARN_WARNINGS_AS_ERRORS adds -Werror.
function(velkarn_target_warnings target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()  # nothing of its own to compile
  endif()
  set(flags -Wall -Wextra -Wpedantic)
  if(VELKARN_WARNINGS_AS_ERRORS)
    list(APPEND flags -Werror)
  endif()
  # GCC 12 reports overlapping copies inside std::string at -O2 and above where there are none
  # (its -Wrestrict false positives on short string assignments); the warning stays on elsewhere.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND flags -Wno-restrict)
  endif()
  target_compile_options(${target} PRIVATE ${flags})
endfunction()

function(velkarn_warnings_for_all_targets)
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      velkarn_target_warnings(${target})
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
  endwhile()
endfunction()
