# Helpers shared by every folder.

# tavolin_library(NAME SOURCES... [DEPS libs...])
function(tavolin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# tavolin_test(NAME SOURCES... [DEPS libs...]): one GoogleTest binary, one CTest entry. A program
# test that tries a window loads SDL, whose libraries keep memory until exit: the leak check takes
# the project's suppressions, as the window tests do.
function(tavolin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "TAVOLIN_DISPLAY=headless;TAVOLIN_SOURCE_DIR=${CMAKE_SOURCE_DIR};TAVOLIN_BIN_DIR=${TAVOLIN_BIN_DIR};TAVOLIN_TOOLS_DIR=${CMAKE_BINARY_DIR}/tools;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()

# tavolin_test_program(NAME SOURCES... [DEPS libs...]): a program the tests run, built beside the
# test binaries.
function(tavolin_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# tavolin_bench(NAME SOURCES... [DEPS libs...]): built only with TAVOLIN_BENCHMARKS.
function(tavolin_bench name)
  if(NOT TAVOLIN_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# tavolin_add_subfolders(): adds every sub-folder of the current folder that has a CMakeLists.txt,
# in name order.
function(tavolin_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tavolin_window_test(NAME SCRIPT ARGS...): a test in a real window on a virtual display (the script
# starts Xvfb itself). The display and sound libraries it loads keep memory until exit, so its
# leak check takes the project's suppressions. Window tests run one at a time; xvfb-run and
# xdotool are required tools of the tests (cmake/TestTools.cmake).
function(tavolin_window_test name script)
  add_test(NAME ${name} COMMAND ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()
