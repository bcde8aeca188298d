# Every third-party library comes from Debian packages (scripts/install-deps). Each is wrapped in
# an imported target named dep::<name> so that only the engine module that uses it links it.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
find_package(CLI11 CONFIG QUIET)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Bullet's own CMake config names a library Debian does not ship; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

add_library(dep_bullet INTERFACE)
target_link_libraries(dep_bullet INTERFACE PkgConfig::BULLET)
add_library(dep::bullet ALIAS dep_bullet)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(dep_recast INTERFACE)
target_include_directories(dep_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(dep_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
add_library(dep::recast ALIAS dep_recast)

add_library(dep_cli11 INTERFACE)
if(TARGET CLI11::CLI11)
  target_link_libraries(dep_cli11 INTERFACE CLI11::CLI11)
endif()
add_library(dep::cli11 ALIAS dep_cli11)

set(ZEDLINE_FONT_DIR /usr/share/fonts/truetype/dejavu)
