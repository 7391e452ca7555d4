# The libraries of the Windows folder: which Debian source package, at which
# version, built how. Sourced by scripts/windows; the cache of built libraries
# is keyed by this file, toolchain.cmake and cross.ini, so any change here
# builds them all again.
#
# Each row: name, Debian source package, version, suite. The suite is
# Debian 12's, except where Debian 12's source is no longer served by the
# archive (its binary packages stay, the source went with a newer upload):
# then the next release's.
libraries=(
  "zlib        libz-mingw-w64 1.3.1+dfsg-2             trixie"
  "expat       expat         2.5.0-1+deb12u6          bookworm"
  "libffi      libffi        3.4.4-1                  bookworm"
  "pcre2       pcre2         10.42-1+deb12u2          bookworm"
  "libintl     gettext       0.21-12                  bookworm"
  "glib        glib2.0       2.74.6-2+deb12u9         bookworm"
  "freetype    freetype      2.12.1+dfsg-5+deb12u4    bookworm"
  "fontconfig  fontconfig    2.14.1-4                 bookworm"
  "sdl2        libsdl2       2.26.5+dfsg-1            bookworm"
  "harfbuzz    harfbuzz      6.0.0+dfsg-3             bookworm"
  "sdl2_ttf    libsdl2-ttf   2.20.1+dfsg-2            bookworm"
  "jpeg        libjpeg-turbo 1:2.1.5-2                bookworm"
  "unibreak    libunibreak   6.1-3                    trixie"
  "fluidsynth  fluidsynth    2.4.4+dfsg-1+deb13u3     trixie"
  "gtest       googletest    1.12.1-0.2               bookworm"
)

# Everything is a DLL beside the program (the LGPL libraries must stay
# replaceable), built without debug information, and nothing a library could
# find on the build machine by itself.
cmake_lib() {
  local src=$1
  shift
  cmake -S "$src" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVELMORA_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON "$@" >configure.log 2>&1
  cmake --build build -j"$jobs" >build.log 2>&1
  cmake --install build >install.log 2>&1
}

meson_lib() {
  meson setup build . --cross-file "$cross_file" --cross-file "$prefix_file" --prefix="$prefix" \
    --libdir=lib --buildtype=release --default-library=shared --wrap-mode=nodownload "$@" >configure.log 2>&1
  meson compile -C build -j "$jobs" >build.log 2>&1
  meson install -C build >install.log 2>&1
}

autotools_lib() {
  ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" --enable-shared --disable-static \
    CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
    CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$@" >configure.log 2>&1
}

# Debian's zlib for MinGW, built as its own package builds it.
build_zlib() {
  make -f win32/Makefile.gcc -j"$jobs" PREFIX=x86_64-w64-mingw32- LDFLAGS=-static-libgcc >build.log 2>&1
  make -f win32/Makefile.gcc install SHARED_MODE=1 PREFIX=x86_64-w64-mingw32- BINARY_PATH="$prefix/bin" \
    INCLUDE_PATH="$prefix/include" LIBRARY_PATH="$prefix/lib" prefix="$prefix" >install.log 2>&1
  rm -f "$prefix/lib/libz.a"
}

# Debian's security fixes test XML_DTD == 1, as the autotools configuration
# defines it; CMake's configuration defines it empty.
build_expat() {
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' expat/expat_config.h.cmake
  cmake_lib expat -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
}

build_libffi() {
  autotools_lib --disable-docs --disable-multi-os-directory
  make -j"$jobs" >build.log 2>&1
  make install >install.log 2>&1
}

build_pcre2() {
  cmake_lib . -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF -DBUILD_STATIC_LIBS=OFF \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_SUPPORT_LIBBZ2=OFF \
    -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF
}

# Only the runtime's libintl, which GLib needs; gettext's tools are not built.
build_libintl() {
  cd gettext-runtime
  autotools_lib --disable-java --disable-csharp --disable-libasprintf --disable-openmp --disable-curses \
    --enable-threads=windows --without-emacs --without-libiconv-prefix --disable-c++
  # Debian's patches leave configure.ac newer than configure; what they change
  # is not in libintl, and regenerating it all would take longer than the build.
  local keep=(ACLOCAL=true AUTOCONF=true AUTOMAKE=true AUTOHEADER=true)
  make -C intl -j"$jobs" "${keep[@]}" >build.log 2>&1
  make -C intl install "${keep[@]}" >install.log 2>&1
}

build_glib() {
  meson_lib -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false -Dgtk_doc=false -Dxattr=false \
    -Dlibmount=disabled -Dselinux=disabled -Dlibelf=disabled -Ddtrace=false -Dsystemtap=false -Dsysprof=disabled \
    -Dglib_debug=disabled
}

# As Debian's own, but without the compressed-font and shaping extras the
# labels' TrueType face does not use.
build_freetype() {
  cmake_lib . -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

build_fontconfig() {
  meson_lib -Ddoc=disabled -Dtests=disabled -Dtools=disabled -Dcache-build=disabled -Dnls=disabled
}

build_sdl2() {
  cmake_lib . -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_DISKAUDIO=ON -DSDL_DUMMYAUDIO=ON
}

# SDL_ttf places glyphs with it, as Debian's does: its kerning is the labels'.
build_harfbuzz() {
  meson_lib -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled -Dicu=disabled \
    -Dgraphite2=disabled -Dfreetype=enabled -Dgdi=disabled -Ddirectwrite=disabled -Dtests=disabled \
    -Dintrospection=disabled -Ddocs=disabled -Dbenchmark=disabled
}

build_sdl2_ttf() {
  cmake_lib . -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
}

build_jpeg() {
  cmake_lib . -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=ON -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
}

build_unibreak() {
  [[ -x configure ]] || autoreconf -fi >autoreconf.log 2>&1
  autotools_lib
  make -j"$jobs" >build.log 2>&1
  make install >install.log 2>&1
}

# Only the synthesizer: the program plays through SDL's audio device.
build_fluidsynth() {
  cmake_lib . -Denable-aufile=off -Denable-dbus=off -Denable-ipv6=off -Denable-jack=off -Denable-ladspa=off \
    -Denable-libinstpatch=off -Denable-libsndfile=off -Denable-midishare=off -Denable-network=off -Denable-oss=off \
    -Denable-dsound=off -Denable-wasapi=off -Denable-waveout=off -Denable-winmidi=off -Denable-sdl2=off \
    -Denable-sdl3=off -Denable-pulseaudio=off -Denable-pipewire=off -Denable-readline=off -Denable-openmp=off \
    -Denable-systemd=off -Denable-alsa=off -Denable-portaudio=off
  # Its pkg-config file says -lfluidsynth; its import library carries the ABI number.
  cp "$prefix/lib/libfluidsynth-3.dll.a" "$prefix/lib/libfluidsynth.dll.a"
}

# Linked into the tests, as Debian's own libgtest is.
build_gtest() {
  cmake_lib . -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF
}

# Each library's licence, as Debian's copyright file states it, for the folder.
keep_licence() {
  mkdir -p "$prefix/share/velmora-licenses"
  cp debian/copyright "$prefix/share/velmora-licenses/$1.txt"
}
