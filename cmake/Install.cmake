# Where an installed Quillmoor puts its files (the Filesystem Hierarchy Standard's places,
# under CMAKE_INSTALL_PREFIX), and the Debian package CPack builds from them
# (`make package`, or `cpack -G DEB` in the build tree).
#
#   bin/                                       quillmoor, quillmoor-puzzle, quillmoor-push
#   share/quillmoor/                           the assets (scenes/, resources/)
#   share/doc/quillmoor/                       the licences and the README
#   share/applications/<id>.desktop            the desktop entry
#   share/metainfo/<id>.metainfo.xml           the AppStream metadata
#   share/icons/hicolor/<n>x<n>/apps/<id>.png  the icon, 16 to 512 pixels
#
# Saves are never installed: they stay in $XDG_DATA_HOME/quillmoor.
include(GNUInstallDirs)

set(QM_APP_ID net.quillmoor.Quillmoor)
set(QM_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/quillmoor)
set(QM_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillmoor)

# The installed game finds its assets from its own location, so the prefix can move.
file(RELATIVE_PATH qm_assets_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${QM_INSTALL_ASSETS_DIR})
target_compile_definitions(qm_io PRIVATE QM_INSTALLED_ASSETS="${qm_assets_from_bin}")

# `cmake --install` installs what is built; `make package` builds first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(qm_binaries quillmoor quillmoor-push)
if(TARGET quillmoor-puzzle)
  list(APPEND qm_binaries quillmoor-puzzle)
endif()
install(TARGETS ${qm_binaries} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${QM_INSTALL_ASSETS_DIR}
        PATTERN LICENSES.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/assets/LICENSES.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${QM_INSTALL_DOC_DIR})

set(qm_packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${qm_packaging}/${QM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${qm_packaging}/${QM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons come from tools/make_icons.py, one size a folder.
install(DIRECTORY ${qm_packaging}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# A new version needs its release in the AppStream metadata, which software centres show.
file(READ ${qm_packaging}/${QM_APP_ID}.metainfo.xml qm_metainfo)
if(NOT qm_metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "packaging/${QM_APP_ID}.metainfo.xml has no <release version=\"${PROJECT_VERSION}\">: "
                      "add the new version's release (with its date) at the top of <releases>")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VENDOR "The Quillmoor developers")
set(CPACK_PACKAGE_CONTACT "The Quillmoor developers <games@quillmoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person stealth and puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Sneak across a yard and into a neighbour's house, chapter by chapter, \
while the neighbour, a police officer, drones, turrets and cameras hunt you.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quillmoor.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binaries link, as dpkg-shlibdeps finds them; the fonts the text is drawn
# with; the browser and notification helpers the game calls when they are there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, xdg-utils, libnotify-bin")
include(CPack)
