# Shows the include matrix a small tree whose model file includes the game screen, and passes
# when the matrix fails on exactly that include:
#   cmake -DROOT=<source folder> -DWORK=<scratch folder> -P cmake/expect_include_fault.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/world/probe.cpp" "#include \"world/world.h\"\n#include \"ui/gamescreen/game_screen.h\"\n")
file(WRITE "${WORK}/ui/gamescreen/game_screen.h" "#pragma once\n#include \"world/world.h\"\n")
file(WRITE "${WORK}/world/world.h" "#pragma once\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${ROOT}/cmake/check_includes.cmake
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(all "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the matrix passed a model file that includes the game screen:\n${all}")
endif()
if(NOT all MATCHES "world/probe.cpp: may not include \"ui/gamescreen/game_screen.h\"")
  message(FATAL_ERROR "the matrix failed for another reason:\n${all}")
endif()
if(NOT all MATCHES "include matrix: 1 wrong includes in 3 files")
  message(FATAL_ERROR "the matrix found more than the one wrong include:\n${all}")
endif()
