# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# With the window, Qt's own tool chain file loads this one
# (QT_CHAINLOAD_TOOLCHAIN_FILE): scripts/windows-build.sh holds that
# configure line. Without a Windows Qt the core, quillar-calc and their
# tests build on their own:
#   cmake -S . -B build-windows-core -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUILLAR_BUILD_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLAR_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix-threads variant: std::thread and std::mutex need it.
find_program(CMAKE_C_COMPILER NAMES ${QUILLAR_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QUILLAR_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QUILLAR_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLAR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own run time (libstdc++, libgcc, winpthread) is linked in, so
# each .exe runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# GoogleTest is not installed for the cross compiler; it is built from the
# source Debian ships in the package googletest.
set(QUILLAR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source built with the cross compiler")

# CTest and test discovery run the programs under Wine: quiet, and in a
# private prefix inside the build folder, never the user's ~/.wine.
find_program(QUILLAR_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(QUILLAR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
                                    WINEDLLOVERRIDES=mscoree,mshtml= ${QUILLAR_WINE})
endif()
