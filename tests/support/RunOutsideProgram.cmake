# Builds a program the way a user outside the project would, against the
# project's headers and the built shared libraries only, and runs it.
# Usage: cmake -DCOMPILER=<c++> -DFLAGS=<blank-separated flags> -DINCLUDE=<project root>
#        -DLIBRARY_DIR=<dir> -DLIBRARIES=<blank-separated names> -DSOURCE=<file.cpp>
#        -DPROGRAM=<output> -P RunOutsideProgram.cmake

cmake_minimum_required(VERSION 3.25)

separate_arguments(flags UNIX_COMMAND "${FLAGS}")
separate_arguments(libraries UNIX_COMMAND "${LIBRARIES}")
set(link_options "")
foreach(library IN LISTS libraries)
  list(APPEND link_options -l${library})
endforeach()

execute_process(
    COMMAND ${COMPILER} -std=c++20 ${flags} -I${INCLUDE} ${SOURCE} -o ${PROGRAM}
            -L${LIBRARY_DIR} ${link_options} -Wl,-rpath,${LIBRARY_DIR}
    RESULT_VARIABLE compiled
)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "compiling ${SOURCE} failed")
endif()

execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${ran}")
endif()
