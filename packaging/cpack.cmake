# One Debian package of what `cmake --install` lays out, installed under /usr,
# with its run-time needs declared: the libraries (found by dpkg-shlibdeps),
# a General MIDI SoundFont, the Japanese font and X's core fonts for the
# error box. `scripts/package` builds it.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Visual novel: two days and one night in a harbour town")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora shows one Japanese story of 313 lines over painted backgrounds, with character\n sprites, a typewriter, skip mode and MIDI music, full screen at any size.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm | timgm6mb-soundfont, fonts-ipafont-gothic, xfonts-base")
include(CPack)
