# Tests: GoogleTest executables in tests/, one CTest entry per group of test
# cases of one suite (cmake/TestGroups.cmake), each process in its own
# temporary program folder and XDG_DATA_HOME (see testing/).
find_package(GTest REQUIRED)

# Cases of one suite that one CTest entry runs in one process: enough that the
# start of a sanitized process is shared, few enough that the entries still
# spread over the cores and a failure points near its case.
set(TAVERIC_TEST_GROUP 16 CACHE STRING "Test cases of one suite per CTest entry")

set(TAVERIC_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
# Sources per translation unit of a UNITY test executable: large enough that
# the fixed cost of a unit is shared, small enough that editing one test does
# not recompile the whole executable.
set(TAVERIC_TEST_UNITY_BATCH 8 CACHE STRING "Sources per unit of a UNITY test executable")

# What nearly every test source includes: googletest and the standard headers
# the tests use most. Parsing these is most of the cost of compiling a test
# source, so it is done once, in a precompiled header every test executable
# reuses (a Qt test's adds Qt's). A test source still includes what it uses;
# the header only makes that cheap. Every source loads the whole header, so it
# holds only what most tests use: googlemock would make it a fifth larger for
# every test while few tests use it (add it here once many do).
set(TAVERIC_TEST_PCH_HEADERS
  <gtest/gtest.h>
  <algorithm>
  <array>
  <atomic>
  <chrono>
  <cmath>
  <cstdint>
  <cstdio>
  <cstdlib>
  <cstring>
  <filesystem>
  <fstream>
  <functional>
  <memory>
  <optional>
  <stdexcept>
  <string>
  <thread>
  <vector>)

# taveric_test_pch_carrier(name HEADERS ... [LIBS ...]): a small library, built
# when a test needs it, that compiles a header of the tests once with the flags a
# test gets. A reused header must have been compiled with its user's flags (see
# Qt.cmake): test executables are compiled as position-independent code (-fPIC,
# below) as this library and Qt's targets are, so a test's header fits whether or
# not Qt reaches the test through a library it links.
function(taveric_test_pch_carrier name)
  cmake_parse_arguments(C "" "" "HEADERS;LIBS" ${ARGN})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}/${name}.cpp
    CONTENT "// The translation unit that carries a precompiled header of the tests.\n")
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/${name}/${name}.cpp)
  target_link_libraries(${name} PUBLIC GTest::gtest GTest::gmock ${C_LIBS})
  target_precompile_headers(${name} PRIVATE ${C_HEADERS})
endfunction()

taveric_test_pch_carrier(taveric_test_pch HEADERS ${TAVERIC_TEST_PCH_HEADERS})
# Not QtTest: its headers read the test's own folder, which Qt6::Test defines
# differently for every test.
taveric_test_pch_carrier(taveric_qt_test_pch
  HEADERS ${TAVERIC_QT_PCH_HEADERS} ${TAVERIC_TEST_PCH_HEADERS}
  LIBS Qt6::Widgets)

# What every compilation of test code gets: the test main's headers, the tests'
# definitions and flags, and the shared precompiled header (taveric_qt_target()
# on it switches to the Qt tests' one).
function(taveric_test_code target)
  target_link_libraries(${target} PRIVATE taveric_test_main)
  target_compile_definitions(${target} PRIVATE
    TAVERIC_BIN_DIR="${TAVERIC_BIN_DIR}"
    TAVERIC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE -fPIC)
  target_precompile_headers(${target} REUSE_FROM taveric_test_pch)
  set_target_properties(${target} PROPERTIES TAVERIC_TEST ON)
endfunction()

# taveric_test_support(name SOURCES a.cpp LIBS x y): fixtures and helpers that
# several test executables share, compiled once into a library they link (its
# folder is on their include path). Test-specific paths belong in the tests'
# own definitions or in arguments, not in these sources.
function(taveric_test_support name)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${S_SOURCES})
  taveric_test_code(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC taveric_test_main ${S_LIBS})
endfunction()

# taveric_gtest(name SOURCES a.cpp b.cpp LIBS x y [TIMEOUT s] [SERIAL] [UNITY])
# SERIAL: the tests time silences on a line, which a starved machine stretches,
# so ctest runs each of them with no other test beside it.
# UNITY: the sources are compiled together, a few to a translation unit. Under
# the sanitizers with GCC most of a test source's compile time is what every
# unit pays (loading the precompiled header and instantiating what its inline
# code requests, 5 to 9 s of processor time; clang, which builds the test tree,
# pays 0.3 s), so a test executable of many sources builds in a fraction of the
# time. Its sources must then be unity-safe: no two define the same name at file
# scope, in an anonymous namespace either.
function(taveric_gtest name)
  cmake_parse_arguments(T "SERIAL;UNITY" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  taveric_test_code(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  if(T_UNITY)
    # Test fixtures in anonymous namespaces are the rule; in a unity source the
    # test classes derived from them are no longer in the main file, which GCC's
    # warning (meant for headers) then reports.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TAVERIC_TEST_UNITY_BATCH})
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TAVERIC_TEST_DIR}
    BUILD_WITH_INSTALL_RPATH OFF)
  # The fuzz tree holds the tests' folders for their fuzz targets only.
  if(NOT TAVERIC_FUZZ)
    taveric_test_groups(${name} ${T_TIMEOUT} "${T_SERIAL}")
  endif()
endfunction()

# taveric_test_groups(name timeout serial): the CTest entries of a test
# executable, listed when ctest runs (after the build) and again whenever the
# executable or the listing script is newer than its list. TIMEOUT is one case's; a group's adds a
# quarter of it for each further case. The entries carry the labels of the
# executable's TAVERIC_TEST_LABELS property, read when the build files are
# generated, so a label given after this call still counts (taveric_qt_target()
# labels every Qt test `drawing`); the suites that its
# TAVERIC_TEST_UNDRAWN_SUITES regular expression matches (the cases of a Qt
# test that draw nothing whose place depends on the fonts) are not labelled.
function(taveric_test_groups name timeout serial)
  set(exe ${TAVERIC_TEST_DIR}/${name})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_groups.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_groups_include.cmake)
  set(labels "$<JOIN:$<TARGET_PROPERTY:${name},TAVERIC_TEST_LABELS>,,>")
  set(undrawn "$<TARGET_PROPERTY:${name},TAVERIC_TEST_UNDRAWN_SUITES>")
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS \"${exe}\")
  if(NOT EXISTS \"${list_file}\" OR NOT \"${list_file}\" IS_NEWER_THAN \"${exe}\"
     OR NOT \"${list_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\"
     OR NOT \"${list_file}\" IS_NEWER_THAN \"${CMAKE_SOURCE_DIR}/cmake/TestGroups.cmake\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -D \"EXE=${exe}\" -D \"PREFIX=${name}\"
      -D \"WORKDIR=${CMAKE_CURRENT_BINARY_DIR}\" -D TIMEOUT=${timeout} -D \"SERIAL=${serial}\"
      -D GROUP=${TAVERIC_TEST_GROUP} -D \"LABELS=${labels}\" -D \"UNLABELLED=${undrawn}\"
      -D \"OUT=${list_file}\"
      -P \"${CMAKE_SOURCE_DIR}/cmake/TestGroups.cmake\"
      RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
      file(REMOVE \"${list_file}\")
      add_test(${name}_NOT_LISTED ${name}_NOT_LISTED)
      return()
    endif()
  endif()
  include(\"${list_file}\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# A fuzz target is a file defining LLVMFuzzerTestOneInput. In the normal tree it
# is linked with a replayer that runs every saved input of its corpus folder, so
# each test run replays them; with TAVERIC_FUZZ it becomes a libFuzzer binary.
# taveric_fuzz_target(name SOURCE f.cpp CORPUS dir LIBS x y)
function(taveric_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCE})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  # testing/fuzz_program_folder.h, which needs nothing of the tests' libraries.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/testing)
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

# In the fuzz tree, "all" is the fuzz targets and what they link: everything
# else is configured as in the test tree but left out, whatever folder it is
# in. Writes fuzz_targets.txt, the list scripts/fuzz runs.
function(taveric_fuzz_tree)
  taveric_exclude_from_all(${CMAKE_SOURCE_DIR})
  get_property(fuzz_targets GLOBAL PROPERTY TAVERIC_FUZZ_TARGETS)
  set(fuzz_list "")
  set(fuzz_names "")
  foreach(entry IN LISTS fuzz_targets)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 corpus)
    string(APPEND fuzz_list "${CMAKE_BINARY_DIR}/fuzz/${name} ${corpus}\n")
    list(APPEND fuzz_names ${name})
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${fuzz_list}")
  add_custom_target(fuzz_targets ALL DEPENDS ${fuzz_names})
endfunction()

function(taveric_exclude_from_all folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL ON)
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    taveric_exclude_from_all(${subfolder})
  endforeach()
endfunction()
