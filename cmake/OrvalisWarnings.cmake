# Compiler warnings, set once for every target of the build.
#
# ORVALIS_WERROR turns them into errors. tools/test builds with it on; a plain
# build leaves it off, so that code from elsewhere can be merged first and
# cleaned up after.
option(ORVALIS_WERROR "Treat compiler warnings as errors" OFF)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(ORVALIS_WERROR)
  add_compile_options(-Werror)
  # GCC 12 warns falsely of overlapping copies inside libstdc++'s std::string
  # once it inlines deeply (GCC bug 105329): that one stays a warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
