find_package(PkgConfig REQUIRED)

pkg_check_modules(ENGINE REQUIRED
    sdl2 SDL2_image glesv2 freetype2 harfbuzz imgui openal sndfile
    yaml-cpp pugixml libcurl zlib spdlog fmt)
list(APPEND ENGINE_LIBRARIES box2d png stb ${CMAKE_DL_LIBS})

pkg_check_modules(PIPELINE REQUIRED librsvg-2.0 cairo libpng)
pkg_check_modules(HTTP_SERVER REQUIRED cpp-httplib)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Every target shares one set of flags, which is what lets them share the precompiled header.
include_directories(SYSTEM ${ENGINE_INCLUDE_DIRS} ${PIPELINE_INCLUDE_DIRS})
