# Smoke tests of the client executable itself.
set(smoke_env
  "SDL_AUDIODRIVER=dummy"
  "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/smoke-data")
# The client starts only on a folder with its pictures: the shipped one.
set(smoke_resources "${CMAKE_SOURCE_DIR}/assets")

add_test(NAME client_help COMMAND client --help)
set_tests_properties(client_help PROPERTIES
  ENVIRONMENT "${smoke_env}"
  PASS_REGULAR_EXPRESSION "--headless-frames N")

add_test(NAME client_headless_frames
  COMMAND client --headless-frames 60 --resources ${smoke_resources} --data ${CMAKE_BINARY_DIR}/smoke-data/client)
set_tests_properties(client_headless_frames PROPERTIES ENVIRONMENT "${smoke_env}" TIMEOUT 60)

# The start-up removes what interrupted saves of earlier runs left behind.
add_test(NAME client_sweeps_leftovers
  COMMAND ${CMAKE_COMMAND} -DCLIENT=$<TARGET_FILE:client> -DRESOURCES=${smoke_resources}
          -DDATA=${CMAKE_BINARY_DIR}/smoke-leftovers/client
          -P ${CMAKE_CURRENT_LIST_DIR}/expect_leftovers_swept.cmake)
set_tests_properties(client_sweeps_leftovers PROPERTIES ENVIRONMENT "${smoke_env}" TIMEOUT 60)

# Bad start-up conditions: one clear line and a non-zero exit, never a crash.
function(client_start_failure name expect)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DCLIENT=$<TARGET_FILE:client> "-DARGS=${ARGN}" "-DEXPECT=${expect}"
            -P ${CMAKE_CURRENT_LIST_DIR}/expect_start_failure.cmake)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${smoke_env}")
endfunction()
client_start_failure(client_missing_resources "^client: the resource folder does not exist: "
  --resources ${CMAKE_BINARY_DIR}/no-such-folder --headless-frames 1)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/empty-resources")
client_start_failure(client_empty_resources
  "^client: the resource folder holds none of the client's pictures: "
  --resources ${CMAKE_BINARY_DIR}/empty-resources --headless-frames 1)
client_start_failure(client_bad_option "^client: unknown option --frames" --frames 3)
client_start_failure(client_bad_frame_count "^client: --headless-frames needs a whole number" --headless-frames 0)
# Without a data folder the client plays on, keeping nothing. Under /proc no folder can be
# made, whoever runs the test (root included).
add_test(NAME client_unwritable_data
  COMMAND ${CMAKE_COMMAND} -DCLIENT=$<TARGET_FILE:client>
          "-DARGS=--resources;${smoke_resources};--data;/proc/self/no-such-folder;--headless-frames;60"
          "-DEXPECT=the data folder cannot be written: /proc/self/no-such-folder"
          -P ${CMAKE_CURRENT_LIST_DIR}/expect_runs_warning.cmake)
set_tests_properties(client_unwritable_data PROPERTIES ENVIRONMENT "${smoke_env}" TIMEOUT 60)
# Should a console display open after all, the client closes at once and the test fails
# rather than hangs.
add_test(NAME client_no_display
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          ${CMAKE_COMMAND} -DCLIENT=$<TARGET_FILE:client> "-DARGS=--resources;${smoke_resources};--quit-after-frames;1"
          "-DEXPECT=^client: cannot open the display"
          -P ${CMAKE_CURRENT_LIST_DIR}/expect_start_failure.cmake)
set_tests_properties(client_no_display PROPERTIES ENVIRONMENT "${smoke_env}" TIMEOUT 60)

# The real window on a virtual X server, closed through the platform's quit event.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME client_window_xvfb
    COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER --unset=WAYLAND_DISPLAY
            ${XVFB_RUN} -a -s "-screen 0 1280x800x24"
            $<TARGET_FILE:client> --quit-after-frames 300 --resources ${smoke_resources}
            --data ${CMAKE_BINARY_DIR}/smoke-data/client)
  set_tests_properties(client_window_xvfb PROPERTIES ENVIRONMENT "${smoke_env}" TIMEOUT 120)
endif()

# Whole-client tests in a real X11 window on a virtual X server (the tests' own default is
# SDL's dummy video); their saved frames are read back from the window. The server must not
# reset when a test's client closes its window: a second start would race the reset and find
# no display.
function(add_window_flow_test name filter timeout)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 --unset=WAYLAND_DISPLAY
            CLIENT_FLOW_WINDOW=1 CLIENT_BUILD_DIR=${CMAKE_BINARY_DIR} CLIENT_SOURCE_DIR=${CMAKE_SOURCE_DIR}
            ${XVFB_RUN} -a -s "-screen 0 1280x800x24 -noreset"
            $<TARGET_FILE:test_app> --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${smoke_env}" TIMEOUT ${timeout})
endfunction()
if(XVFB_RUN AND TARGET test_app)
  # The flow from the server list to the login request.
  add_window_flow_test(client_flow_window_xvfb "ClientFlowTest.*" 120)
  # The first start on a full disk and with a read-only data folder: the message, then the login.
  add_window_flow_test(storage_trouble_window_xvfb "Storage/StorageTroubleFlowTest.*" 120)
  # The world session into a map, and the game screen's display there.
  add_window_flow_test(world_flow_window_xvfb "WorldFlowTest.*" 180)
  add_window_flow_test(world_display_window_xvfb "WorldDisplayTest.*" 180)
  # Life in the meadow: a visitor's fight, the drop and its pick-up, the big monster's blow.
  add_window_flow_test(meadow_life_window_xvfb "MeadowLifeTest.*" 180)
  # A returning player's second start on the same data folder: the stored pictures drawn.
  add_window_flow_test(world_restart_window_xvfb "WorldRestartTest.*" 180)
  # Both tabs: the automation menu makes tab 2, which logs in on its own session; then switching
  # back and forth and closing it.
  add_window_flow_test(two_tabs_window_xvfb "TwoTabsTest.*" 300)
  # The whole journey in both tabs, from the login to the map travel, then tab 2 closed.
  add_window_flow_test(world_journey_window_xvfb "WorldJourneyTest.*" 300)
endif()
