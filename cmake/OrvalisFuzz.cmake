# Shared by the libFuzzer projects (panelcontrol/fuzz, platform/profile/fuzz):
# each is a CMake project of its own, built with clang by tools/test-sanitized.
#
#   include(${CMAKE_CURRENT_SOURCE_DIR}/<up to the root>/cmake/OrvalisFuzz.cmake)
#   orvalis_fuzz_library(<name> <sources...>)   the code under test, instrumented
#   orvalis_fuzz_target(<name> <library>)        <name>.cpp as a libFuzzer target
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "the fuzz targets need clang (libFuzzer)")
endif()

set(ORVALIS_FUZZ_SAN -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# Quick to build, still quick to run; line tables are enough for the reports.
add_compile_options(-O1 -gline-tables-only)

function(orvalis_fuzz_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PUBLIC ${ORVALIS_FUZZ_SAN} -fsanitize=fuzzer-no-link)
  target_link_options(${name} PUBLIC ${ORVALIS_FUZZ_SAN})
endfunction()

function(orvalis_fuzz_target name library)
  add_executable(${name} ${name}.cpp ${ARGN})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${library})
endfunction()
