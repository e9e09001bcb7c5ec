# Runs the built program with some arguments and no display, and checks its
# exit status and both outputs: an answer given at once opens no window, so
# it needs none.
# Usage: cmake -DPROGRAM=<vantrel> -DARGS=<blank-separated arguments> -DSTATUS=<n>
#        -DSTDOUT=<regex> -DSTDERR=<regex> -P RunCommandLine.cmake

cmake_minimum_required(VERSION 3.25)

separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${PROGRAM} ${arguments}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
)
set(report "vantrel ${ARGS}\n  status: ${status}\n  stdout: ${out}\n  stderr: ${err}")
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "expected status ${STATUS}\n${report}")
endif()
if(NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "expected stdout to match '${STDOUT}'\n${report}")
endif()
if(NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "expected stderr to match '${STDERR}'\n${report}")
endif()
