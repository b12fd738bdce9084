# qm_add_test(<name> LABEL <area> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest executable and registers each of its tests with CTest
# under the given area label, so that `ctest -L <area>` runs one area.
function(qm_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qm_testsupport GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL}
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# qm_add_xvfb_test(<name> <target> LABEL <area> [SCREEN <width>x<height>x<depth>] [ARGS <arguments>...])
# Registers a test executable that needs a display: it runs on a virtual
# display of its own (testsupport/xvfb/run-on-xvfb), whose number the X
# server picks itself, so that tests run in parallel, and any other X server
# on the machine, never collide over a display number. It is registered a
# second time as <name>_wm, on a display with a re-parenting window manager
# (openbox), where windows are mapped, placed, stacked and focused as on a
# user's desktop. The screen is 1280 x 1024 unless SCREEN gives another;
# ARGS go to the executable (a --gtest_filter for a run on another screen).
# The display tests print into a printing system of their own: none. The print service
# named is a socket that nothing listens on, and the user's choice of a
# default printer (PRINTER, LPDEST) is dropped, so that a machine with
# printers installed (or a print server on its network) gives the tests the
# same printers as one without: none but those a test's own sink names.
set(QM_TEST_PRINTING
    "CUPS_SERVER=set:${CMAKE_BINARY_DIR}/no-print-service/cups.sock;PRINTER=unset:;LPDEST=unset:")
set(QM_RUN_ON_XVFB ${CMAKE_CURRENT_LIST_DIR}/../testsupport/xvfb/run-on-xvfb)
function(qm_add_xvfb_test name target)
  cmake_parse_arguments(T "" "LABEL;SCREEN" "ARGS" ${ARGN})
  if(NOT T_SCREEN)
    set(T_SCREEN 1280x1024x24)
  endif()
  qm_xvfb_run(${name} ${target} ${T_LABEL} ${T_SCREEN} "" ${T_ARGS})
  qm_xvfb_run(${name}_wm ${target} ${T_LABEL} ${T_SCREEN} -wm ${T_ARGS})
endfunction()

# A test program of the system's windows under the Qt backend, with the
# programs' pictures, run on a display of its own and under openbox:
# qm_add_window_test(<test> <target> LABEL <label> SOURCES ... LIBS ...
#                    [DEFINITIONS ...] [ARGS ...]); ARGS go to the executable
# (a --gtest_filter where its tests are registered as several runs).
function(qm_add_window_test name target)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;DEFINITIONS;ARGS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(${target} ${T_SOURCES})
  target_compile_definitions(${target} PRIVATE ${T_DEFINITIONS} QM_PICTURES="${CMAKE_BINARY_DIR}/main")
  target_link_libraries(${target} PRIVATE ${T_LIBS} Qt6::Test GTest::gtest GTest::gtest_main)
  add_dependencies(${target} tarnwick-pictures)
  qm_add_xvfb_test(${name} ${target} LABEL ${T_LABEL} ARGS ${T_ARGS})
endfunction()

# One registered run of a display test on a screen of that size, with or
# without the window manager (-wm or ""); further arguments go to the test.
function(qm_xvfb_run test target label screen wm)
  add_test(NAME ${test}
           COMMAND ${QM_RUN_ON_XVFB} -s "-screen 0 ${screen}" ${wm} $<TARGET_FILE:${target}> ${ARGN}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${test} PROPERTIES LABELS ${label} TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=xcb"
                       ENVIRONMENT_MODIFICATION "${QM_TEST_PRINTING}")
endfunction()
