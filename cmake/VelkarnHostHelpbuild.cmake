# helpbuild for the machine a cross build runs on, which writes the help file the build installs
# (the target's helpbuild does not run there):
#
#   velkarn_host_helpbuild(<program variable> <dependency variable>)
#
# sets <program variable> to the program to run and <dependency variable> to what the command
# that runs it depends on. VELKARN_HOST_HELPBUILD names one built already; left empty, this tree
# builds its own, alone (VELKARN_HELPBUILD_ONLY), with the build machine's compiler
# VELKARN_BUILD_MACHINE_CXX, in <build>/host_helpbuild.
set(VELKARN_HOST_HELPBUILD "" CACHE FILEPATH
  "helpbuild for the build machine, which writes the installed help file in a cross build (empty: build one)")
set(VELKARN_BUILD_MACHINE_CXX c++ CACHE STRING
  "The build machine's C++ compiler, for the helpbuild of a cross build")

function(velkarn_host_helpbuild program_variable dependency_variable)
  if(VELKARN_HOST_HELPBUILD)
    set(${program_variable} ${VELKARN_HOST_HELPBUILD} PARENT_SCOPE)
    set(${dependency_variable} ${VELKARN_HOST_HELPBUILD} PARENT_SCOPE)
    return()
  endif()
  include(ExternalProject)
  set(binary_dir ${PROJECT_BINARY_DIR}/host_helpbuild)
  set(program ${binary_dir}/helpbuild/helpbuild)
  # The build machine's own configure: none of the cross build's toolchain or search paths.
  ExternalProject_Add(host_helpbuild
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${binary_dir}
    CMAKE_ARGS
      -DCMAKE_CXX_COMPILER=${VELKARN_BUILD_MACHINE_CXX}
      -DCMAKE_BUILD_TYPE=Release
      -DVELKARN_HELPBUILD_ONLY=ON
      -DBUILD_TESTING=OFF
      -DVELKARN_WARNINGS_AS_ERRORS=${VELKARN_WARNINGS_AS_ERRORS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${binary_dir} --target helpbuild
    BUILD_BYPRODUCTS ${program}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL ON)
  set(${program_variable} ${program} PARENT_SCOPE)
  set(${dependency_variable} host_helpbuild ${program} PARENT_SCOPE)
endfunction()
