# Runs the supplement's check on one table and passes when it refuses it as
# the build must: a failing exit, the message on standard error, no copy.
# Usage: cmake -DCHECK=<program> -DINPUT=<table> -DCOPY=<path> -DEXPECTED=<regex> -P RunSupplementCheck.cmake
file(REMOVE ${COPY})
execute_process(COMMAND ${CHECK} ${INPUT} ${COPY} RESULT_VARIABLE status ERROR_VARIABLE said)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a bad table")
endif()
if(NOT said MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the check said '${said}', not '${EXPECTED}'")
endif()
if(EXISTS ${COPY})
  message(FATAL_ERROR "the check copied a bad table")
endif()
