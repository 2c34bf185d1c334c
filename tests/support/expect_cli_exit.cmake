# Runs a command and checks its exit status and a line of its standard error.
#   cmake -DCOMMAND=a;b;c -DEXIT=N -DSTDERR=text -P expect_cli_exit.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL EXIT)
  message(FATAL_ERROR "exit ${status}, expected ${EXIT}; stderr: ${err}")
endif()
string(FIND "${err}" "${STDERR}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "stderr lacks '${STDERR}': ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "unexpected output: ${out}")
endif()
