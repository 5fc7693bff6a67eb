# Compiler flags, the compiler cache and the linker.
#
# Code is compiled in one of three styles: `engine`, `game` and `test`. A style is a list of flags, TORVANE_FLAGS_<style>,
# and a precompiled header made with exactly those flags. That is why none of CMake's own flag variables are used.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Torvane needs clang (g++ 12 miscompiles its coroutines). Use a preset: cmake --preset dev")
endif()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS "")
set(CMAKE_CXX_FLAGS_RELEASE "")

set(common_flags
    -std=c++20 -pthread -fwrapv -ffp-contract=off -fdebug-compilation-dir=. -DGLM_ENABLE_EXPERIMENTAL
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers -Wno-sign-compare -Wno-mismatched-tags)

if(CMAKE_BUILD_TYPE STREQUAL "Release")
  list(APPEND common_flags -DNDEBUG)
  set(engine_level -O2)
  set(game_level -O2)
  set(test_level -O0)
elseif(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  list(APPEND common_flags ${sanitizers} -fno-omit-frame-pointer -gline-tables-only -D_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
  set(engine_level -O1)
  set(game_level -O0)
  set(test_level -O0)
elseif(CMAKE_BUILD_TYPE STREQUAL "Threads")
  # The workers, the mixer's threads and the local server's listener hand their work to the main thread.
  set(sanitizers -fsanitize=thread)
  list(APPEND common_flags ${sanitizers} -fno-omit-frame-pointer -gline-tables-only -D_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
  set(engine_level -O1)
  set(game_level -O0)
  set(test_level -O0)
else()
  # The engine changes rarely and runs the inner loops of every test, so it alone is optimised.
  list(APPEND common_flags -gline-tables-only -D_GLIBCXX_ASSERTIONS)
  set(engine_level -O1)
  set(game_level -O0)
  set(test_level -O0)
endif()

if(TORVANE_FUZZ)
  list(APPEND common_flags -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

foreach(style engine game test)
  set(TORVANE_FLAGS_${style} ${common_flags} ${${style}_level})
endforeach()

# System headers stay out of the dependency files: their versions are in the precompiled header's name.
set(CMAKE_DEPFILE_FLAGS_CXX "-MMD -MT <DEP_TARGET> -MF <DEP_FILE>")

# With these settings every checkout on a machine shares one set of cached objects.
find_program(CCACHE ccache REQUIRED)
set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})

add_link_options(-fuse-ld=mold -pthread)
