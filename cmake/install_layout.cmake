# Where an installation puts things, relative to its prefix (GNU layout), so that an installed tree
# works wherever it is copied to: the programs in bin/, their window modules in lib/canopy-tools/
# (found from the executable's own folder, never from the build tree or LD_LIBRARY_PATH), the
# README, docs and examples in share/doc/canopy-tools/.
include(GNUInstallDirs)

set(CANOPY_PACKAGE_NAME canopy-tools)
set(CANOPY_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/${CANOPY_PACKAGE_NAME})
set(CANOPY_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CANOPY_PACKAGE_NAME})

# Install lines without a COMPONENT (the man pages, the completions) belong with the programs.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME cli)

# The module folder as the executables look for it: relative to bin/, so that a prefix given only
# at install time (cmake --install build --prefix /opt/x) keeps them together.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  message(WARNING "an absolute bin or lib folder makes the installation not relocatable")
endif()
file(RELATIVE_PATH CANOPY_MODULE_SUBFOLDER ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/${CANOPY_PACKAGE_NAME})
