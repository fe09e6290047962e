# Install rules and the Debian package.
#
#   cmake --install build --prefix "$HOME/.local"
#   cd build && cpack -G DEB
#
# Both put the same files in place: the program and the drag table converter in bin/, the
# manual page, the drag table files the program reads from its current directory, and the
# user guide.
include(GNUInstallDirs)

set(BALLISTICS_TABLES_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/ballistics/tables)

install(TARGETS ballistics RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ballistics-dragfit)
  install(TARGETS ballistics-dragfit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/man/ballistics.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Every table shipped in tables/, so a table added there is installed without touching this file.
file(GLOB shippedDragTables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tables/*.DAT)
install(FILES ${shippedDragTables} DESTINATION ${BALLISTICS_TABLES_INSTALL_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package installs under /usr; its contents are the install tree above.
set(BALLISTICS_PACKAGE_CONTACT "Ballistics maintainers <ballistics@localhost>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_NAME ballistics)
set(CPACK_PACKAGE_VENDOR "Ballistics maintainers")
set(CPACK_PACKAGE_CONTACT "${BALLISTICS_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "An interactive calculator on an 80-column text console: it flies a bullet with a chosen\n"
    "drag model through the wind and air to a maximum range and prints a ballistic table\n"
    "(velocity, energy, drop, drift, time, momentum, penetration, a terminal-effect index)\n"
    "and a sight-in table. It also finds a ballistic coefficient from two velocities and\n"
    "computes recoil and bullet weights. Drag table files and their converter are included.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES TRUE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) works out the library versions; without it, name the C++
# runtime the program links.
find_program(BALLISTICS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BALLISTICS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
