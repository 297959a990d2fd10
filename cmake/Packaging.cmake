# The installable game: `cpack -G DEB` in a build tree (scripts/package.sh) makes
# brinefall_VERSION_ARCH.deb. The runner goes to /usr/games and finds the assets and the host
# jar from its own place (hosts/desktop/InstallPaths.h); user data stays in the XDG folder.
include(GNUInstallDirs)
set(BRINEFALL_DATA_DIR share/games/brinefall)
set(BRINEFALL_APP_ID com.tarnwick.Brinefall)
set(BRINEFALL_HOMEPAGE "https://brinefall.example.org" CACHE STRING
    "The game's home page, named in the AppStream metainfo (a placeholder until it exists)")
set(BRINEFALL_SCREENSHOTS_URL "${BRINEFALL_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots/ are published, for the AppStream metainfo")

install(TARGETS brinefall_runner RUNTIME DESTINATION games)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${BRINEFALL_DATA_DIR}/assets
        PATTERN Icons EXCLUDE)
install(FILES $<TARGET_PROPERTY:host_java,JAR_FILE> DESTINATION ${BRINEFALL_DATA_DIR}
        RENAME brinefall-host.jar)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Icons/hicolor DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${BRINEFALL_APP_ID}.desktop
        DESTINATION share/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${BRINEFALL_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${BRINEFALL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BRINEFALL_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)

# The manual page is the runner's own --help, so the two never disagree.
find_program(BRINEFALL_HELP2MAN help2man REQUIRED)
set(BRINEFALL_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/brinefall.6.gz)
add_custom_command(
  OUTPUT ${BRINEFALL_MAN_PAGE}
  COMMAND ${BRINEFALL_HELP2MAN} --no-info --section=6 --no-discard-stderr
          --name=${CMAKE_PROJECT_NAME}\ side-scrolling\ arcade\ shooter
          --version-string=${PROJECT_VERSION} --output=${CMAKE_BINARY_DIR}/packaging/brinefall.6
          $<TARGET_FILE:brinefall_runner>
  COMMAND gzip -n -9 -f ${CMAKE_BINARY_DIR}/packaging/brinefall.6
  DEPENDS brinefall_runner
  COMMENT "Making the manual page from brinefall --help")
add_custom_target(brinefall_man_page ALL DEPENDS ${BRINEFALL_MAN_PAGE})
install(FILES ${BRINEFALL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brinefall)
set(CPACK_PACKAGE_VENDOR Tarnwick)
set(CPACK_PACKAGE_CONTACT "Brinefall developers <games@brinefall.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling arcade shooter over the sea")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a craft over a scrolling sea, shoot what flies in, collect coins and fight four
bosses. Keyboard, mouse, touch and game controllers; a leaderboard and achievements kept
on this computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRINEFALL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The runner opens libjvm at run time, where the JDK of the build keeps it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "openjdk-17-jre-headless")
include(CPack)
