# What `cmake --install` puts under the prefix (the folders are set in install_layout.cmake). Two
# components, so that a package of the commands needs no toolkit: cli (the programs, their
# documentation and examples) and gui (the window modules and the desktop files).
#
# The test-data generators are not installed: they make the test suite's inputs and the examples,
# have generic names (make_transect) that do not belong in a shared bin/, and a user who wants
# inputs of known truth builds them from source, where scripts/bootstrap-coverage uses them too.
install(TARGETS ombralwin zenora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
if(CANOPY_BUILD_GUI)
  install(TARGETS ombralwin_window zenora_window LIBRARY DESTINATION ${CANOPY_MODULE_INSTALL_DIR} COMPONENT gui)
endif()

install(FILES README.md DESTINATION ${CANOPY_DOC_INSTALL_DIR} COMPONENT cli)
install(DIRECTORY docs/ DESTINATION ${CANOPY_DOC_INSTALL_DIR}/docs COMPONENT cli)
install(DIRECTORY examples/ DESTINATION ${CANOPY_DOC_INSTALL_DIR}/examples COMPONENT cli)
# The licence in the form a Debian package carries it (share/doc/PACKAGE/copyright), once per package.
install(FILES cmake/debian-copyright DESTINATION ${CANOPY_DOC_INSTALL_DIR} RENAME copyright COMPONENT cli)
if(CANOPY_BUILD_GUI)
  install(FILES cmake/debian-copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CANOPY_PACKAGE_NAME}-gui
          RENAME copyright COMPONENT gui)
endif()
foreach(licence LICENSE LICENSE.md COPYING)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${licence})
    install(FILES ${licence} DESTINATION ${CANOPY_DOC_INSTALL_DIR} COMPONENT cli)
  endif()
endforeach()
