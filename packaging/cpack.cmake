# One Debian package of what `cmake --install` lays out, installed under /usr,
# with its run-time needs declared: the libraries (found by dpkg-shlibdeps),
# a General MIDI SoundFont and the Japanese font, and recommended, X's core
# fonts for the error box (an X font package may not be depended on: the
# fonts are the X server's, which may be another machine's). `scripts/package`
# builds it, with the launcher in /usr/games.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <velmora@developers.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Visual novel: two days and one night in a harbour town")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora shows one Japanese story of 313 lines over painted backgrounds,\n with character sprites, a typewriter, skip mode and MIDI music, full\n screen at any size.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's section for games holds packages whose programs lie in /usr/games.
if(CMAKE_INSTALL_BINDIR STREQUAL "games")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm | timgm6mb-soundfont, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base")
include(CPack)
