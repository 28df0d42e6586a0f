# The committed pictures of the widget gallery are what the widgets draw now. Run as
#   cmake -DTOOL=<gallery_pictures> -DHELP=<help directory> -DCOMMITTED=<docs/gallery>
#         -DWORK=<scratch directory> -P check_gallery.cmake
# The tool runs twice: its two sets of pictures must be the same bytes (a picture that changes
# from run to run could never be checked), and equal, picture for picture, to the committed ones.
cmake_minimum_required(VERSION 3.25)
set(regenerate "cmake --build build/test --target gallery, then commit docs/gallery")
file(REMOVE_RECURSE ${WORK})
foreach(run first second)
  execute_process(COMMAND ${TOOL} ${HELP} ${WORK}/${run} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gallery_pictures failed (${status})")
  endif()
endforeach()

file(GLOB drawn RELATIVE ${WORK}/first ${WORK}/first/*.svg)
file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/*.svg)
list(SORT drawn)
list(SORT committed)
set(failures "")
foreach(picture IN LISTS drawn)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${picture}
                  ${WORK}/second/${picture} RESULT_VARIABLE differs)
  if(differs)
    string(APPEND failures "  ${picture}: two runs of gallery_pictures drew it differently\n")
  endif()
  if(NOT picture IN_LIST committed)
    string(APPEND failures "  ${picture}: drawn, but not committed in docs/gallery\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED}/${picture}
                  ${WORK}/first/${picture} RESULT_VARIABLE differs)
  if(differs)
    string(APPEND failures "  ${picture}: the widget draws something else now (${WORK}/first/${picture})\n")
  endif()
endforeach()
foreach(picture IN LISTS committed)
  if(NOT picture IN_LIST drawn)
    string(APPEND failures "  ${picture}: committed, but no widget draws it any more\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The gallery's pictures are not what the widgets draw:\n${failures}"
                      "Regenerate them: ${regenerate}.")
endif()
list(LENGTH drawn pictures)
message(STATUS "${pictures} pictures match docs/gallery")
