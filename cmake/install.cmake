# Installing like a desktop program: the program in bin/, the assets in share/tinyzoo/ (found beside
# the program at run time, see engine/core/Resources.cpp), the menu entry, the icons, the metainfo,
# the manual page and the licence; `cpack` makes a Debian package of the same files.
include(GNUInstallDirs)
install(TARGETS tinyzoo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION ${CMAKE_INSTALL_DATADIR}/tinyzoo
  PATTERN "MANIFEST" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/tinyzoo.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/tinyzoo.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME io.github.tinyzoo.metainfo.xml)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}/tinyzoo.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/assets/Art/Icons/app_icon.svg"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tinyzoo.svg)
# Manual pages go compressed, without a time stamp inside (the same bytes on every build).
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/tinyzoo.6.gz"
  COMMAND gzip -9n -c "${CMAKE_SOURCE_DIR}/packaging/tinyzoo.6" > "${CMAKE_BINARY_DIR}/tinyzoo.6.gz"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/tinyzoo.6")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/changelog.gz"
  COMMAND gzip -9n -c "${CMAKE_SOURCE_DIR}/packaging/changelog" > "${CMAKE_BINARY_DIR}/changelog.gz"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/changelog")
add_custom_target(tinyzoo_man ALL DEPENDS "${CMAKE_BINARY_DIR}/tinyzoo.6.gz" "${CMAKE_BINARY_DIR}/changelog.gz")
install(FILES "${CMAKE_BINARY_DIR}/tinyzoo.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinyzoo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The tinyzoo developers <tinyzoo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short touch mini-games for small children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Short mini-games for children aged two to six: a sliding row of
 animal characters, their games, a win celebration with balloons and a spoken
 compliment, six languages with voices, and a parents' corner.")
# Not "games": Debian keeps that section's programs in /usr/games, and this one goes to bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tinyzoo/tinyzoo")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries from the archive, as the linker saw them; the fonts by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-wqy-microhei, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)

# The menu entry and the metainfo pass their validators; the package unpacked elsewhere plays.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(TINYZOO_TESTS)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME install.desktop_entry_valid
      COMMAND ${DESKTOP_FILE_VALIDATE} "${CMAKE_SOURCE_DIR}/packaging/tinyzoo.desktop")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME install.metainfo_valid
      COMMAND ${APPSTREAMCLI} validate --no-net "${CMAKE_SOURCE_DIR}/packaging/tinyzoo.metainfo.xml")
  endif()
  add_test(NAME install.package_unpacked_elsewhere_wins_every_game
    COMMAND "${CMAKE_SOURCE_DIR}/packaging/check_package.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(install.package_unpacked_elsewhere_wins_every_game PROPERTIES SKIP_RETURN_CODE 77)
endif()
