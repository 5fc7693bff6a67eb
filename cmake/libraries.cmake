# Third-party libraries, grouped by the layer that wraps them. scripts/packages.txt installs them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(engine_packages REQUIRED IMPORTED_TARGET
                  sdl2 x11 SDL2_image SDL2_mixer glesv2 freetype2 harfbuzz yaml-cpp fmt libcurl libcrypto zlib)
# Their feature macros would contradict the precompiled header.
set_property(TARGET PkgConfig::engine_packages PROPERTY INTERFACE_COMPILE_OPTIONS "")
# Only the physics library's collision half is used: its package would link the dynamics and the soft bodies too.
pkg_check_modules(bullet REQUIRED bullet)
add_library(bullet_collision INTERFACE)
target_include_directories(bullet_collision SYSTEM INTERFACE ${bullet_INCLUDE_DIRS})
foreach(library BulletCollision LinearMath)
  find_library(${library}_library ${library} REQUIRED)
  target_link_libraries(bullet_collision INTERFACE ${${library}_library})
endforeach()
pkg_check_modules(sqlite REQUIRED IMPORTED_TARGET sqlite3)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)

foreach(header glm/glm.hpp nlohmann/json.hpp CLI/CLI.hpp boost/beast.hpp recastnavigation/Recast.h)
  string(MAKE_C_IDENTIFIER ${header} name)
  find_path(${name}_folder ${header} REQUIRED)
endforeach()

add_library(engine_libraries INTERFACE)
target_link_libraries(engine_libraries INTERFACE PkgConfig::engine_packages bullet_collision)
foreach(library csv Recast Detour DetourCrowd)
  find_library(${library}_library ${library} REQUIRED)
  target_link_libraries(engine_libraries INTERFACE ${${library}_library})
endforeach()

add_library(services_libraries INTERFACE)

add_library(local_server_libraries INTERFACE)
target_link_libraries(local_server_libraries INTERFACE PkgConfig::sqlite)
