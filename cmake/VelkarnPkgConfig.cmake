# The pkg-config files, for programs built without CMake:
#
#   velkarn_install_pkg_config(NAME <module> DESCRIPTION <text> LIBRARIES <target>...
#                              [REQUIRES_PRIVATE <module>...])
#
# writes <module>.pc. LIBRARIES are the installed static libraries in link order (a library
# before those it uses). REQUIRES_PRIVATE are the modules the libraries use whose headers ours do
# not include: the archives need their libraries, which `pkg-config --static` adds. The headers
# need C++20, so the flags name it: a program that sets no standard of its own builds with
# them. The file is written at install time, so that its prefix is the one the install goes to
# (`cmake --install --prefix` included), and installed into <libdir>/pkgconfig. A build with the
# sanitizers passes their flags on, as the CMake package does.
function(velkarn_install_pkg_config)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME;DESCRIPTION" "LIBRARIES;REQUIRES_PRIVATE")
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_NAME OR NOT ARG_LIBRARIES)
    message(FATAL_ERROR "velkarn_install_pkg_config: NAME and LIBRARIES are needed")
  endif()
  set(libs "")
  foreach(library IN LISTS ARG_LIBRARIES)
    get_target_property(name ${library} OUTPUT_NAME)
    if(NOT name)
      set(name ${library})
    endif()
    list(APPEND libs "-l${name}")
  endforeach()
  list(JOIN libs " " libs)

  set(requires_line "")
  if(ARG_REQUIRES_PRIVATE)
    list(JOIN ARG_REQUIRES_PRIVATE " " requires)
    set(requires_line "Requires.private: ${requires}\n")
  endif()

  set(extra_flags "")
  if(VELKARN_SANITIZE)
    set(extra_flags " -fsanitize=address,undefined")
  endif()

  # libdir and includedir follow the prefix unless the packager gave absolute directories.
  foreach(kind LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
      set(${kind} "${CMAKE_INSTALL_${kind}}")
    else()
      set(${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
    endif()
  endforeach()

  if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(destination "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  else()
    set(destination "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  endif()

  # Written under a name of its own for each module and prefix, so that installs into several
  # prefixes from one build tree at once do not share the file.
  set(template ${PROJECT_SOURCE_DIR}/cmake/velkarn-toolkit.pc.in)
  install(CODE "
    set(VELKARN_PC_NAME [==[${ARG_NAME}]==])
    set(VELKARN_PC_DESCRIPTION [==[${ARG_DESCRIPTION}]==])
    set(VELKARN_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    set(VELKARN_PC_LIBDIR [==[${LIBDIR}]==])
    set(VELKARN_PC_INCLUDEDIR [==[${INCLUDEDIR}]==])
    set(VELKARN_PC_REQUIRES_LINE [==[${requires_line}]==])
    set(VELKARN_PC_LIBS [==[${libs}]==])
    set(VELKARN_PC_EXTRA_FLAGS [==[${extra_flags}]==])
    set(PROJECT_VERSION [==[${PROJECT_VERSION}]==])
    string(MD5 velkarn_pc_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(velkarn_pc_written \"${PROJECT_BINARY_DIR}/pkgconfig/${ARG_NAME}-\${velkarn_pc_key}.pc\")
    configure_file([==[${template}]==] \${velkarn_pc_written} @ONLY)
    file(INSTALL DESTINATION \"${destination}\" TYPE FILE RENAME ${ARG_NAME}.pc
         FILES \${velkarn_pc_written})
  ")
endfunction()
