# Runs the client with ARGS (a ;-list) and passes when it exits non-zero, not by a signal,
# with exactly one line on stderr that matches EXPECT.
execute_process(COMMAND ${CLIENT} ${ARGS}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
string(STRIP "${err}" stripped)
string(REGEX MATCHALL "\n" newlines "${stripped}")
list(LENGTH newlines extra_lines)
if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "expected a plain non-zero exit, got '${rc}'\nstderr:\n${err}")
endif()
if(NOT extra_lines EQUAL 0)
  message(FATAL_ERROR "expected one error line, got:\n${err}")
endif()
if(NOT stripped MATCHES "${EXPECT}")
  message(FATAL_ERROR "stderr does not match '${EXPECT}':\n${err}")
endif()
