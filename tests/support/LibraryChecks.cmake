# Checks of a shared library of the system as an outside program meets it:
# <target>_exports_only_<class> fails when the library defines any symbol of its
# own beyond the class, and <target>_outside_program compiles SOURCE against
# the class's header alone, links it with the built library and runs it.
find_program(VANTREL_NM NAMES nm REQUIRED)

function(add_library_checks target class source)
  string(TOLOWER ${class} class_name)
  add_test(NAME ${target}_exports_only_${class_name}
           COMMAND ${CMAKE_COMMAND} -DNM=${VANTREL_NM} -DLIBRARY=$<TARGET_FILE:${target}> -DCLASS=${class}
                   -P ${PROJECT_SOURCE_DIR}/tests/support/CheckExports.cmake)

  set(flags -Wall -Wextra -Wpedantic -Werror)
  if(VANTREL_SANITIZE)
    list(APPEND flags -fsanitize=address,undefined)
  endif()
  string(JOIN " " flags ${flags})
  add_test(NAME ${target}_outside_program
           COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} "-DFLAGS=${flags}"
                   -DINCLUDE=${PROJECT_SOURCE_DIR} -DLIBRARY_DIR=$<TARGET_FILE_DIR:${target}>
                   "-DLIBRARIES=${target} $<TARGET_FILE_BASE_NAME:platformcore>"
                   -DSOURCE=${source}
                   -DPROGRAM=${CMAKE_CURRENT_BINARY_DIR}/${target}_outside_program
                   -P ${PROJECT_SOURCE_DIR}/tests/support/RunOutsideProgram.cmake)
endfunction()
