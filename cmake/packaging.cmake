# The Debian packages (scripts/package: cpack -G DEB in the optimised build; they install under /usr):
#   canopy-tools      both programs' commands, their documentation and examples; no toolkit, so it
#                     suits a cluster's nodes;
#   canopy-tools-gui  the window modules, menu entries, icons, metainfo and the transect MIME type;
#                     depends on canopy-tools of the same version.
# Their dependencies come from the shared libraries the installed files link (dpkg-shlibdeps).

# Each program's version is the last word of its version text in the code (the text that its
# --version, its About box and its report files show). The package holds both programs, so its
# version names both: ombralwin's, then zenora's ("3.9.1+zenora4.5"); it grows whenever either
# program's version does, as dpkg compares versions.
function(canopy_program_version header out)
  file(STRINGS ${CMAKE_SOURCE_DIR}/${header} line REGEX "kVersionText = \"")
  if(NOT line MATCHES "kVersionText = \"[^\"]* ([0-9][0-9.]*)\"")
    message(FATAL_ERROR "no version text in ${header}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
canopy_program_version(ombralwin/analysis/analysis_settings.h CANOPY_OMBRALWIN_VERSION)
canopy_program_version(zenora/session/photo_session.h CANOPY_ZENORA_VERSION)

set(CPACK_PACKAGE_NAME ${CANOPY_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION "${CANOPY_OMBRALWIN_VERSION}+zenora${CANOPY_ZENORA_VERSION}")
set(CPACK_PACKAGE_VENDOR "Canopy Developers")
set(CPACK_PACKAGE_CONTACT "Canopy Developers <canopy@example.org>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CANOPY_PACKAGE_NAME})
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(CANOPY_BUILD_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${CANOPY_PACKAGE_NAME})
set(CPACK_DEBIAN_GUI_PACKAGE_NAME ${CANOPY_PACKAGE_NAME}-gui)
set(CPACK_COMPONENT_GUI_DEPENDS cli)

# A component's description: its first line is the package's synopsis, the rest the long text.
set(CPACK_COMPONENT_CLI_DESCRIPTION
    "forest canopy analysis from light transects and hemispherical photographs
ombralwin analyses light transects walked under a forest canopy (PPFD readings
cut into segments by timestamped markers): gap fraction, gap size
distribution, the clumping index OmegaE, PAIe and LAI. zenora analyses
hemispherical canopy photographs (per-ring thresholds, gap fraction, PAIe,
Miller and LX estimates, canopy openness and site factors) and turns a photo
into synthetic transects that ombralwin analyses per view angle.
.
This package holds both programs' commands, with JSON and CSV output for
scripts, and the documentation with example data; it needs no graphical
toolkit.")
set(CPACK_COMPONENT_GUI_DESCRIPTION
    "forest canopy analysis: the windows of ombralwin and zenora
The Qt windows of the light transect analyser ombralwin and the hemispherical
photo analyser zenora, with their menu entries, icons and AppStream metainfo,
and the MIME type of transect files (.omb), which open in ombralwin.")

include(CPack)
