# Shows the include matrix one small tree for each forbidden edge (a file that includes a
# header it may not) and passes when the matrix fails on exactly that include, once, each time:
#   cmake -DROOT=<source folder> -DWORK=<scratch folder> -P cmake/expect_include_fault.cmake
# Each entry: the including file, then the header it includes.
set(edges
  "world/probe.cpp|ui/gamescreen/game_screen.h"
  "world/probe.cpp|incoming/controller.h"
  "world/probe.cpp|automation/mod_controller.h"
  "world/probe.cpp|app/main.h"
  "tests/world/probe_test.cpp|ui/panel/panel.h"
  "tests/world/probe_test.cpp|tests/incoming/handler_world.h"
  "incoming/probe.cpp|automation/mod_controller.h"
  "incoming/probe.cpp|ui/widgets/button.h"
  "incoming/probe.cpp|ui/gamescreen/game_screen.h"
  "incoming/probe.cpp|ui/panel/panel.h"
  "incoming/probe.cpp|ui/screens/login_screen.h"
  "incoming/probe.cpp|ui/canvas.h"
  "tests/incoming/probe_test.cpp|ui/panel/panel.h"
  "tests/incoming/probe_test.cpp|tests/ui/world_screen_fixture.h"
  "incoming/probe.cpp|app/main.h"
  "ui/probe.cpp|incoming/item_handlers.h"
  "ui/probe.cpp|incoming/controller.h"
  "ui/probe.cpp|automation/mod_controller.h"
  "ui/panel/probe.cpp|automation/xmap/map_travel.h"
  "ui/probe.cpp|app/main.h"
  "tests/ui/probe_test.cpp|incoming/controller.h"
  "tests/ui/probe_test.cpp|automation/mod_controller.h"
  "tests/incoming/probe_test.cpp|automation/mod_controller.h"
  "automation/probe.cpp|app/main.h"
  "protocol/probe.cpp|world/world.h"
  "core/probe.cpp|net/session.h"
  "engine/probe.cpp|tab/tab.h")

set(failed "")
foreach(edge IN LISTS edges)
  string(REPLACE "|" ";" pair "${edge}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(REMOVE_RECURSE "${WORK}")
  file(WRITE "${WORK}/${from}" "#include \"${to}\"\n")
  file(WRITE "${WORK}/${to}" "#pragma once\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${ROOT}/cmake/check_includes.cmake
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(rc EQUAL 0)
    list(APPEND failed "the matrix passed ${from} including ${to}")
  elseif(NOT all MATCHES "${from}: may not include \"${to}\"")
    list(APPEND failed "the matrix failed ${from} including ${to} for another reason:\n${all}")
  elseif(NOT all MATCHES "include matrix: 1 wrong includes in 2 files")
    list(APPEND failed "the matrix found more than ${from} including ${to}:\n${all}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
list(LENGTH edges count)
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "${failed}")
endif()
message("include matrix: each of ${count} forbidden edges fails it once")
