# Which headers of a library other targets may include.
#
#   velkarn_headers(<library> [INSTALL]
#                   [PUBLIC <header>...] [INTERNAL <header>...] [PRIVATE <header>...])
#
# Headers are named relative to the calling CMakeLists.txt and included by their path from the
# source root ("platform/core/console.h"), which they keep in every tree below.
#   PUBLIC    the library's interface: seen by every target that links the library, and, with
#             INSTALL, installed under include/velkarn/ ("velkarn/platform/core/console.h"). An
#             installed library's public tree offers both paths; its public headers include
#             each other by the installed one, so that they compile from the install alone.
#   INTERNAL  seen by the project's other libraries that link <library>_internal as well (the
#             back ends use a few of the platform's own headers); never installed.
#   PRIVATE   seen by the library's own sources only.
# Each kind is a tree of symbolic links in the build directory, made again at every configure,
# that holds only the headers of that kind; a library's sources see its three trees and the
# public trees of what they link, never the source root. (Links rather than copies: an edited
# header is seen at once, and a compiler message leads to the real file.) The tests and the
# benchmarks look inside the libraries and name the source root themselves.
#
# Every header under the directories velkarn_check_headers_listed names must be listed by
# exactly one library.
function(velkarn_headers library)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "INSTALL" "" "PUBLIC;INTERNAL;PRIVATE")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velkarn_headers(${library}): unexpected ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  set(trees ${PROJECT_BINARY_DIR}/headers/${library})
  file(REMOVE_RECURSE ${trees})
  file(MAKE_DIRECTORY ${trees}/public ${trees}/internal ${trees}/private)

  foreach(kind PUBLIC INTERNAL PRIVATE)
    string(TOLOWER ${kind} tree)
    foreach(header IN LISTS ARG_${kind})
      cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
                 OUTPUT_VARIABLE source)
      if(NOT EXISTS ${source})
        message(FATAL_ERROR "velkarn_headers(${library}): no header ${source}")
      endif()
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
      get_property(listed GLOBAL PROPERTY VELKARN_LISTED_HEADERS)
      if(path IN_LIST listed)
        message(FATAL_ERROR "velkarn_headers(${library}): ${path} is listed twice")
      endif()
      set_property(GLOBAL APPEND PROPERTY VELKARN_LISTED_HEADERS ${path})
      if(kind STREQUAL "PUBLIC")
        # The API reference documents these, and only these (docs/reference/).
        set_property(GLOBAL APPEND PROPERTY VELKARN_PUBLIC_HEADERS ${source})
      endif()

      cmake_path(GET path PARENT_PATH directory)
      file(MAKE_DIRECTORY ${trees}/${tree}/${directory})
      file(CREATE_LINK ${source} ${trees}/${tree}/${path} SYMBOLIC)
      if(kind STREQUAL "PUBLIC" AND ARG_INSTALL)
        file(MAKE_DIRECTORY ${trees}/public/velkarn/${directory})
        file(CREATE_LINK ${source} ${trees}/public/velkarn/${path} SYMBOLIC)
        install(FILES ${source} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velkarn/${directory})
        set_property(GLOBAL APPEND PROPERTY VELKARN_INSTALLED_HEADERS ${path})
      endif()
    endforeach()
  endforeach()

  get_target_property(type ${library} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    if(ARG_INTERNAL OR ARG_PRIVATE)
      message(FATAL_ERROR "velkarn_headers(${library}): a header-only library has public headers only")
    endif()
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
    target_include_directories(${library} PRIVATE ${trees}/private ${trees}/internal)
  endif()
  target_include_directories(${library} ${scope} $<BUILD_INTERFACE:${trees}/public>)
  if(ARG_INSTALL)
    target_include_directories(${library} ${scope} $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  endif()
  if(ARG_INTERNAL)
    add_library(${library}_internal INTERFACE)
    target_include_directories(${library}_internal INTERFACE ${trees}/internal)
    target_link_libraries(${library}_internal INTERFACE ${library})
  endif()
endfunction()

# Stops the configure on a header under one of the directories (relative to the source root)
# that no velkarn_headers call lists: it would be seen by no target.
function(velkarn_check_headers_listed)
  get_property(listed GLOBAL PROPERTY VELKARN_LISTED_HEADERS)
  foreach(directory IN LISTS ARGN)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${directory}/*.h)
    foreach(header IN LISTS headers)
      if(NOT header IN_LIST listed)
        message(FATAL_ERROR "${header} belongs to no library: list it in a velkarn_headers call "
                            "(PUBLIC, INTERNAL or PRIVATE) in the CMakeLists.txt of its library")
      endif()
    endforeach()
  endforeach()
endfunction()
