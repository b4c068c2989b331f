# Cross build for 64-bit Windows with MinGW-w64 (posix threads, for std::thread and friends).
# GALGAME_PLATFORM_PREFIX is the folder with the cross-built libraries (scripts/platform/build-deps).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GALGAME_TARGET windows)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{GALGAME_PLATFORM_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One executable without the compiler's runtime DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests built for Windows run under wine; C.UTF-8 keeps wine's file names in UTF-8, and the machine's Noto CJK
# folder stands for the fonts a Windows machine has installed.
find_program(GALGAME_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(GALGAME_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env LC_ALL=C.UTF-8 WINEDEBUG=-all
      GALGAME_FONT_DIR=/usr/share/fonts/opentype/noto ${GALGAME_WINE})
endif()
