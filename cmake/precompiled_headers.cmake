# One precompiled header per style, as TORVANE_PCH_<style>.
#
# CMake's own precompiled headers hold the checkout's path, which defeats ccache in a second checkout. These live in the
# user's cache folder instead, under a hash of everything that they depend on.

if(DEFINED ENV{XDG_CACHE_HOME})
  set(pch_root $ENV{XDG_CACHE_HOME}/torvane/pch)
elseif(DEFINED ENV{HOME})
  set(pch_root $ENV{HOME}/.cache/torvane/pch)
else()
  set(pch_root ${PROJECT_BINARY_DIR}/pch)
endif()

set(pch_source ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
file(READ ${pch_source} pch_text)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} --version OUTPUT_VARIABLE compiler_version)
execute_process(
  COMMAND dpkg-query --show clang-19 libc6-dev linux-libc-dev libstdc++-12-dev libglm-dev libfmt-dev libgtest-dev
  OUTPUT_VARIABLE library_versions ERROR_QUIET)

function(torvane_precompile style)
  set(flags ${TORVANE_FLAGS_${style}} ${ARGN})
  string(SHA1 hash "${compiler_version} ${library_versions} ${flags} ${pch_text}")
  set(folder ${pch_root}/${hash})
  set(pch ${folder}/precompiled.pch)

  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  if(NOT EXISTS ${pch})
    message(STATUS "Precompiling the ${style} header")
    file(WRITE ${folder}/precompiled.h "${pch_text}")
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
              -x c++-header ${folder}/precompiled.h -o ${pch}
      WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  # ccache reads this in place of the whole header.
  file(CONFIGURE OUTPUT ${pch}.sum CONTENT ${hash})

  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pch_source} ${pch})
  set(TORVANE_PCH_${style} ${pch} PARENT_SCOPE)
endfunction()

torvane_precompile(engine)
torvane_precompile(game)
torvane_precompile(test -DTORVANE_PRECOMPILE_TESTS -DGTEST_HAS_PTHREAD=1)
