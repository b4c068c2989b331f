# Cross build for the browser with Debian's emscripten (WebAssembly, no threads).
# GALGAME_PLATFORM_PREFIX is the folder with the cross-built libraries (scripts/platform/build-deps).
set(GALGAME_TARGET web)
# Node 20 refuses emscripten's default emulator flags and its fetch cannot load a local .wasm; without this
# every try-run check of a configure step fails quietly.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING "Runs built test programs")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH $ENV{GALGAME_PLATFORM_PREFIX})
