# Turns the directory's data file into the C++ table behind DirectoryHosts().
# Usage: cmake -DINPUT=directory.tsv -DOUTPUT=DirectoryTable.cpp -P GenerateDirectoryTable.cmake
# A malformed row stops the build: the table must hold exactly what the file says.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=<directory.tsv> -DOUTPUT=<file.cpp> -P ${CMAKE_SCRIPT_MODE_FILE}")
endif()

set(lists az com edu gov mil net org)
set(enumerators Az Com Edu Gov Mil Net Org)
set(header "list\tindex\thost\tkind\tconfidence\tsource")
set(column_count 6)

# The leading blank keeps CMake from wrapping the line, so the file, line and
# reason stay on one line of the build's output.
function(fail line_number reason)
  message(FATAL_ERROR " ${INPUT}:${line_number}: ${reason}")
endfunction()

# CMake reads a text only up to a NUL byte, so the rest of the file would be
# lost without a word: find the first one in the bytes and name its line.
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
string(FIND "${bytes}" "00 " nul_at)
if(NOT nul_at EQUAL -1)
  string(SUBSTRING "${bytes}" 0 ${nul_at} bytes_before)
  string(REGEX MATCHALL "0a " line_ends "${bytes_before}")
  list(LENGTH line_ends lines_before)
  math(EXPR nul_line "${lines_before} + 1")
  fail(${nul_line} "holds a NUL byte; the data file must be plain text")
endif()

# CMake lists split on semicolons, escape them with backslashes and treat
# brackets specially; the free-text columns may hold all three, so they become
# control bytes before the split.
file(READ "${INPUT}" content)
string(ASCII 1 semicolon_stand_in)
string(ASCII 2 bracket_stand_in)
string(ASCII 3 backslash_stand_in)
string(REPLACE ";" "${semicolon_stand_in}" content "${content}")
string(REPLACE "[" "${bracket_stand_in}" content "${content}")
string(REPLACE "]" "${bracket_stand_in}" content "${content}")
string(REPLACE "\\" "${backslash_stand_in}" content "${content}")
string(REGEX REPLACE "\n$" "" content "${content}")
string(REPLACE "\n" ";" lines "${content}")

list(POP_FRONT lines first_line)
if(NOT first_line STREQUAL header)
  fail(1 "the header must be the six columns list, index, host, kind, confidence, source")
endif()

foreach(name IN LISTS lists)
  set(count_${name} 0)
  set(hosts_${name} "")
endforeach()

set(line_number 1)
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields fields_found)
  if(NOT fields_found EQUAL column_count)
    fail(${line_number} "expected ${column_count} tab-separated columns, found ${fields_found}")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 index)
  list(GET fields 2 host)
  if(NOT name IN_LIST lists)
    fail(${line_number} "unknown list '${name}'")
  endif()
  if(NOT index MATCHES "^(0|[1-9][0-9]*)$" OR NOT index EQUAL count_${name})
    fail(${line_number} "index '${index}' out of sequence: list ${name} expects ${count_${name}}")
  endif()
  if(NOT host MATCHES "^[a-z0-9-]+(\\.[a-z0-9-]+)+$")
    fail(${line_number} "host '${host}' is not a dotted name of lower-case letters, digits and hyphens")
  endif()
  math(EXPR count_${name} "${count_${name}} + 1")
  string(APPEND hosts_${name} "    \"${host}\",\n")
endforeach()

get_filename_component(source_name "${INPUT}" NAME)
set(code "// Generated at build time from ${source_name}. Edit the data file, not this one.\n\n")
string(APPEND code "#include \"servers/DirectoryTable.h\"\n\nnamespace {\n")
foreach(name enumerator IN ZIP_LISTS lists enumerators)
  if(count_${name} EQUAL 0)
    fail(${line_number} "list ${name} has no entries")
  endif()
  string(APPEND code "\nconstexpr const char* ${name}Hosts[] = {\n${hosts_${name}}};\n")
endforeach()
string(APPEND code "\n// In the order of DirectoryList's enumerators.\n")
string(APPEND code "constexpr std::span<const char* const> directoryLists[] = {\n")
foreach(name IN LISTS lists)
  string(APPEND code "    ${name}Hosts,\n")
endforeach()
string(APPEND code "};\n\n} // namespace\n\n")
string(APPEND code "std::span<const char* const> DirectoryHosts(DirectoryList list)\n{\n")
string(APPEND code "    return directoryLists[static_cast<int>(list)];\n}\n")

file(WRITE "${OUTPUT}" "${code}")
