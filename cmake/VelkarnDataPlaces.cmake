# Where a program installed with the toolkit finds its data (toolkit/help/help_locator.h): the
# data root of the configured prefix, and the same root reached from the installed programs'
# directory. Both are compiled into the help locator, in every tree that builds it.
include(GNUInstallDirs)

function(velkarn_data_place_definitions source)
  file(RELATIVE_PATH bin_to_data_root ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS
    VELKARN_INSTALL_DATA_ROOT="${CMAKE_INSTALL_FULL_DATADIR}"
    VELKARN_BIN_TO_DATA_ROOT="${bin_to_data_root}")
endfunction()
