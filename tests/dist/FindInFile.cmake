# Fails unless a file holds a match of a regular expression.
# Usage: cmake -DFILE=<path> -DPATTERN=<regex> -P FindInFile.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${FILE} content)
if(NOT content MATCHES "${PATTERN}")
  message(FATAL_ERROR "${FILE} does not match '${PATTERN}'")
endif()
