# Fails when a shared library exports a symbol of its own that is not part of
# its one exported class (members, typeinfo and vtable).
# Usage: cmake -DNM=<nm> -DLIBRARY=<lib.so> -DCLASS=<class> -P CheckExports.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND ${NM} -DC --defined-only ${LIBRARY}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${result}")
endif()

# Symbols the linker defines in every shared object.
set(linker_symbols _init _fini _edata _end __bss_start)

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(class_symbols 0)
set(strays "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(symbol "${CMAKE_MATCH_1}")
  if(symbol MATCHES "^(${CLASS}::|(typeinfo|typeinfo name|vtable) for ${CLASS}$)")
    math(EXPR class_symbols "${class_symbols} + 1")
  elseif(NOT symbol IN_LIST linker_symbols)
    string(APPEND strays "\n  ${symbol}")
  endif()
endforeach()

if(NOT strays STREQUAL "")
  message(FATAL_ERROR "${LIBRARY} exports symbols outside ${CLASS}:${strays}")
endif()
if(class_symbols EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} exports nothing of ${CLASS}")
endif()
message(STATUS "${LIBRARY}: ${class_symbols} symbols, all of ${CLASS}")
