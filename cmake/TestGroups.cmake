# Run by ctest before the tests (through the include file taveric_gtest() writes):
# lists the test cases of one GoogleTest executable and adds a CTest entry for
# each group of at most GROUP cases of one test suite, run in one process.
# A sanitized test process costs 0.1 to 0.4 s before its first test (more for
# the Qt tests and the plug-in hosts), which one entry per case paid thousands
# of times; a group of one suite still fails alone and names its failing case.
#
#   cmake -D EXE=... -D PREFIX=... -D WORKDIR=... -D TIMEOUT=s -D SERIAL=ON|OFF
#         -D GROUP=n [-D LABELS=a,b] [-D UNLABELLED=suite-regex] -D OUT=file
#         -P TestGroups.cmake
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# "Suite." lines, each followed by "  Case" lines; a parameter's or type's
# description follows a '#'.
set(entries "")
set(suite "")
set(cases "")
macro(flush_suite)
  list(LENGTH cases count)
  if(count GREATER 0)
    math(EXPR parts "(${count} + ${GROUP} - 1) / ${GROUP}")
    foreach(part RANGE 1 ${parts})
      math(EXPR first "(${part} - 1) * ${GROUP}")
      list(SUBLIST cases ${first} ${GROUP} chunk)
      list(LENGTH chunk taken)
      list(TRANSFORM chunk PREPEND "${suite}.")
      string(JOIN ":" filter ${chunk})
      set(name "${PREFIX}.${suite}")
      if(parts GREATER 1)
        string(APPEND name ".${part}of${parts}")
      endif()
      # Each case past the first adds a quarter of a case's time-out: a group
      # of quick cases is still cut off soon after one of them hangs.
      math(EXPR seconds "${TIMEOUT} + ${TIMEOUT} * (${taken} - 1) / 4")
      string(APPEND entries "add_test([==[${name}]==] \"${EXE}\" [==[--gtest_filter=${filter}]==])\n")
      string(APPEND entries "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\" TIMEOUT ${seconds}")
      if(SERIAL)
        string(APPEND entries " RUN_SERIAL TRUE")
      endif()
      if(LABELS AND NOT (UNLABELLED AND suite MATCHES "${UNLABELLED}"))
        string(REPLACE "," ";" label_list "${LABELS}")
        string(APPEND entries " LABELS \"${label_list}\"")
      endif()
      string(APPEND entries ")\n")
    endforeach()
  endif()
  set(cases "")
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(next "${CMAKE_MATCH_1}")  # flushing matches again
    flush_suite()
    set(suite "${next}")
  elseif(line MATCHES "^  +([^ ]+)$" AND suite)
    list(APPEND cases "${CMAKE_MATCH_1}")
  endif()
endforeach()
flush_suite()
file(WRITE "${OUT}" "${entries}")
