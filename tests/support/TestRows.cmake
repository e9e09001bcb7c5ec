# Test tables in CMake: each case is one row of fields separated by "|".
# split_test_row(ROW NAME...) sets each named variable of the caller to its
# field, in order; a field may be empty.
function(split_test_row row)
  string(REPLACE "|" ";" fields "${row}")
  set(index 0)
  foreach(name IN LISTS ARGN)
    list(GET fields ${index} field)
    set(${name} "${field}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
