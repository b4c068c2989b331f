# The target's libraries as GALGAME_UTF8PROC, GALGAME_SDL and GALGAME_FONTCONFIG, and GALGAME_SDL_HEADERS,
# the folder of SDL.h. On Linux they are the system's (pkg-config); a cross build (a toolchain file from
# cmake/toolchains/) takes the static libraries scripts/platform/build-deps installed into
# GALGAME_PLATFORM_PREFIX, through their CMake packages. Fontconfig exists only on Linux; elsewhere the
# backend looks for fonts in the game's and the system's font folders.
if(NOT DEFINED GALGAME_TARGET)
  set(GALGAME_TARGET linux)
endif()

if(GALGAME_TARGET STREQUAL "linux")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  find_package(benchmark QUIET)
  set(GALGAME_UTF8PROC PkgConfig::UTF8PROC)
  set(GALGAME_SDL PkgConfig::SDL2)
  set(GALGAME_FONTCONFIG PkgConfig::FONTCONFIG)
  find_path(GALGAME_SDL_HEADERS SDL.h PATHS ${SDL2_INCLUDE_DIRS} NO_DEFAULT_PATH REQUIRED)
  add_compile_definitions(GALGAME_HAVE_FONTCONFIG=1)
else()
  # From the prefix only: emscripten's sysroot has an SDL2 package of its own that asks for a download.
  find_package(SDL2 REQUIRED CONFIG PATHS ${GALGAME_PLATFORM_PREFIX} NO_DEFAULT_PATH)
  find_package(SDL2_ttf REQUIRED CONFIG)
  # SDL2_image is built on its stb_image backend, yet its package file still asks for libjpeg and libpng.
  add_library(JPEG::JPEG INTERFACE IMPORTED)
  add_library(PNG::PNG INTERFACE IMPORTED)
  find_package(SDL2_image REQUIRED CONFIG)
  find_package(SDL2_mixer REQUIRED CONFIG)
  find_package(freetype REQUIRED CONFIG)
  find_library(GALGAME_UTF8PROC_LIBRARY NAMES utf8proc_static utf8proc REQUIRED)
  find_path(GALGAME_UTF8PROC_HEADERS utf8proc.h REQUIRED)
  add_library(galgame_utf8proc INTERFACE)
  target_link_libraries(galgame_utf8proc INTERFACE ${GALGAME_UTF8PROC_LIBRARY})
  target_include_directories(galgame_utf8proc INTERFACE ${GALGAME_UTF8PROC_HEADERS})
  target_compile_definitions(galgame_utf8proc INTERFACE UTF8PROC_STATIC)
  add_library(galgame_sdl INTERFACE)
  target_link_libraries(galgame_sdl INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
                                              SDL2_mixer::SDL2_mixer-static freetype SDL2::SDL2-static)
  set(GALGAME_UTF8PROC galgame_utf8proc)
  set(GALGAME_SDL galgame_sdl)
  set(GALGAME_FONTCONFIG)
  find_path(GALGAME_SDL_HEADERS SDL.h PATH_SUFFIXES SDL2 REQUIRED)
  # The player and the tools start at main(), not at SDL's replacement.
  add_compile_definitions(SDL_MAIN_HANDLED)
endif()

# The browser: exceptions are off in WebAssembly unless asked for, and the loader, the page's storage and
# SDL's sound need their JavaScript helpers kept. The page itself is Engine/Backend/Sdl/Web/index.html.
if(GALGAME_TARGET STREQUAL "web")
  # -mtail-call: coroutines hand over to each other (symmetric transfer) through tail calls.
  add_compile_options(-fexceptions -mtail-call)
  add_link_options(-fexceptions -mtail-call)
  set(GALGAME_WEB_FOLDER ${CMAKE_SOURCE_DIR}/Engine/Backend/Sdl/Web)
  set(GALGAME_WEB_LINK_OPTIONS
      -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
      -lidbfs.js --js-library=${GALGAME_WEB_FOLDER}/library.js --pre-js=${GALGAME_WEB_FOLDER}/pre.js
      "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']")
endif()
