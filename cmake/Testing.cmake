# Tests: GoogleTest executables in tests/, one CTest entry per test case, each run
# in its own temporary program folder and XDG_DATA_HOME (see testing/).
find_package(GTest REQUIRED)
include(GoogleTest)

set(TAVERIC_TEST_DIR ${CMAKE_BINARY_DIR}/tests)

# taveric_gtest(name SOURCES a.cpp b.cpp LIBS x y [TIMEOUT s])
function(taveric_gtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE taveric_test_main ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    TAVERIC_BIN_DIR="${TAVERIC_BIN_DIR}"
    TAVERIC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TAVERIC_TEST_DIR}
    BUILD_WITH_INSTALL_RPATH OFF)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# A fuzz target is a file defining LLVMFuzzerTestOneInput. In the normal tree it
# is linked with a replayer that runs every saved input of its corpus folder, so
# each test run replays them; with TAVERIC_FUZZ it becomes a libFuzzer binary.
# taveric_fuzz_target(name SOURCE f.cpp CORPUS dir LIBS x y)
function(taveric_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCE})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
    BUILD_WITH_INSTALL_RPATH OFF)
  if(TAVERIC_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY TAVERIC_FUZZ_TARGETS "${name}|${F_CORPUS}")
  else()
    target_link_libraries(${name} PRIVATE taveric_fuzz_replay)
    add_test(NAME ${name}.replay COMMAND ${name} ${F_CORPUS})
    set_tests_properties(${name}.replay PROPERTIES TIMEOUT 120)
  endif()
endfunction()
