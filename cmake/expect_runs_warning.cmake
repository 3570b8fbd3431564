# Runs the client with ARGS (a ;-list) and passes when it ends normally (exit 0) and its
# stderr has a line that matches EXPECT.
execute_process(COMMAND ${CLIENT} ${ARGS}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "expected a normal exit, got '${rc}'\nstderr:\n${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "stderr does not match '${EXPECT}':\n${err}")
endif()
