# The compiler warnings every target of BELTRIX is built with: an interface target that each
# target links. The whole project includes this file, and so does the fuzz project, which can
# also stand alone.
if(TARGET beltrix_warnings)
    return()
endif()
option(BELTRIX_WERROR "Treat compiler warnings as errors" OFF)
add_library(beltrix_warnings INTERFACE)
target_compile_options(beltrix_warnings INTERFACE
    -Wall -Wextra -Wpedantic $<$<BOOL:${BELTRIX_WERROR}>:-Werror>)
# GCC 12 warns of overlapping copies inside std::string's own assignment where none can happen
# (GCC bug 105329); with optimisation it comes and goes with inlining, so it is not an error there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(beltrix_warnings INTERFACE -Wno-error=restrict)
endif()
