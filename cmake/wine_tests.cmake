# The test suites that need no Qt, built for Windows and run under Wine (included by
# tests/CMakeLists.txt when cross-compiling). Each suite runs as one test: starting Wine costs
# more than most of a suite's cases.

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(METALCALC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest)")
add_subdirectory(${METALCALC_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Debian's wine64 keeps its programs outside the PATH.
find_program(METALCALC_WINE64 NAMES wine64 PATHS /usr/lib/wine REQUIRED NO_CMAKE_FIND_ROOT_PATH)
get_filename_component(wine_folder ${METALCALC_WINE64} DIRECTORY)
find_program(METALCALC_WINESERVER NAMES wineserver wineserver64 PATHS ${wine_folder} /usr/lib/wine
             REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# One prefix for the whole test run, made afresh in the build tree (it takes seconds), and its
# server ended after the last test. No Mono or Gecko: nothing here needs them, and Wine would
# offer to download them.
set(METALCALC_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(METALCALC_WINE_ENVIRONMENT
    "WINEPREFIX=${METALCALC_WINE_PREFIX}"
    "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml="
    "WINESERVER=${METALCALC_WINESERVER}"
    "WINE64=${METALCALC_WINE64}"
    "LC_ALL=C.UTF-8")  # file names and arguments pass to Windows as UTF-8
set(METALCALC_WINE_RUN ${PROJECT_SOURCE_DIR}/cmake/wine-run)
set(wine_prefix_script ${PROJECT_SOURCE_DIR}/cmake/wine-prefix)
add_test(NAME wine_prefix_create
         COMMAND ${wine_prefix_script} create ${METALCALC_WINE64})
add_test(NAME wine_prefix_stop
         COMMAND ${wine_prefix_script} stop ${METALCALC_WINE64})
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix)
set_tests_properties(wine_prefix_create wine_prefix_stop PROPERTIES
                     ENVIRONMENT "${METALCALC_WINE_ENVIRONMENT}" TIMEOUT 120)

# A test whose command runs Windows programs of the build, in the test run's prefix.
function(run_under_wine test)
  set_tests_properties(${test} PROPERTIES
                       FIXTURES_REQUIRED wine_prefix
                       ENVIRONMENT "${METALCALC_WINE_ENVIRONMENT}"
                       TIMEOUT 600)
endfunction()

# Runs a Windows program of the build as a test under Wine.
function(add_wine_test name)
  add_test(NAME ${name} COMMAND ${METALCALC_WINE_RUN} ${ARGN})
  run_under_wine(${name})
endfunction()

# What tests/<layer>/CMakeLists.txt calls: the suite built as on Linux, run as one test.
function(add_layer_tests name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_wine_test(${name} $<TARGET_FILE:${name}> --gtest_brief=1)
endfunction()

include_directories(${PROJECT_SOURCE_DIR}/tests)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/reference_data ${CMAKE_BINARY_DIR}/tests/reference_data)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/form_logic ${CMAKE_BINARY_DIR}/tests/form_logic)

# With a Linux build beside (scripts/build-and-test passes its own), every page's results for
# seeded inputs must come out the same on both.
set(METALCALC_LINUX_BUILD "" CACHE PATH "A Linux build of this project to compare results with")
if(METALCALC_LINUX_BUILD)
  add_test(NAME seeded_results_as_on_linux
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/same-output-under-wine ${METALCALC_WINE_RUN}
                   ${METALCALC_LINUX_BUILD}/bin/seeded_results $<TARGET_FILE:seeded_results> 200000)
  run_under_wine(seeded_results_as_on_linux)
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/win32_shell ${CMAKE_BINARY_DIR}/tests/win32_shell)
