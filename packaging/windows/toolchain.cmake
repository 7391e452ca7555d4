# Cross-building for 64-bit Windows with Debian's MinGW-w64, its posix-thread
# variant (std::thread and std::mutex need it). VELMORA_WINDOWS_PREFIX names
# the folder the cross-built libraries are installed in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

if(NOT VELMORA_WINDOWS_PREFIX)
  set(VELMORA_WINDOWS_PREFIX $ENV{VELMORA_WINDOWS_PREFIX})
endif()
if(NOT VELMORA_WINDOWS_PREFIX)
  message(FATAL_ERROR "VELMORA_WINDOWS_PREFIX names no folder of cross-built libraries")
endif()
# try_compile's projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORA_WINDOWS_PREFIX)

# Libraries and headers from our prefix first, then from MinGW's own; programs
# (generators, nasm) from the build machine.
set(CMAKE_FIND_ROOT_PATH ${VELMORA_WINDOWS_PREFIX} /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH ${VELMORA_WINDOWS_PREFIX})

# pkg-config sees our prefix's .pc files and none of the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${VELMORA_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
