# The build languages of a plug-in as the configure step checks them: each
# case runs in a cmake process of its own, as a configure step would, over
# a family's MODELS entry (tseries_config_plugins) or the LANGUAGES of
# taveric_config_plugin. An unknown language stops it with its reason.
#   cmake -D CONFIG_PLUGIN_CMAKE=<config_plugin.cmake> -P plugin_languages_test.cmake
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENTRY)
  include(${CONFIG_PLUGIN_CMAKE})
  taveric_config_plugin_entry("${ENTRY}" model languages)
  string(REPLACE ";" " " languages "${languages}")
  message(STATUS "taken: ${model} ${languages}")
  return()
endif()
if(DEFINED PLUGIN_LANGUAGES)
  include(${CONFIG_PLUGIN_CMAKE})
  # The check comes before any target: a script may not make one, and a
  # language the check takes goes on to fail there, never with its reason.
  taveric_config_plugin(T3BS560 MODEL_SOURCE none.cpp LIBS none ENGLISH en CHINESE cn LANGUAGES ${PLUGIN_LANGUAGES})
  return()
endif()

set(failed 0)
macro(expect variable value outcome text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -D "${variable}=${value}" -D "CONFIG_PLUGIN_CMAKE=${CONFIG_PLUGIN_CMAKE}"
      -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "${text}" found)
  set(outcome_met taken)
  if(NOT result EQUAL 0)
    set(outcome_met refused)
  endif()
  if(NOT outcome_met STREQUAL "${outcome}" OR found EQUAL -1)
    message("${variable}=\"${value}\": expected ${outcome} with \"${text}\", got ${result}:\n${out}${err}")
    math(EXPR failed "${failed} + 1")
  endif()
endmacro()

expect(ENTRY "T3BS560" taken "taken: T3BS560 en cn")
expect(ENTRY "T3BS560:en" taken "taken: T3BS560 en")
expect(ENTRY "T3BS560:cn" taken "taken: T3BS560 cn")
expect(ENTRY "T3BS560:EN" refused "T3BS560:EN: unknown build language \"EN\" (a build is en or cn)")
expect(ENTRY "T3BS560:de" refused "unknown build language \"de\"")
expect(ENTRY "T3BS560:" refused "T3BS560:: no build language is named")
expect(ENTRY "T3BS560:cn:cn" refused "the build language cn is named twice")
expect(PLUGIN_LANGUAGES "EN" refused "T3BS560: unknown build language \"EN\"")
expect(PLUGIN_LANGUAGES "en;zh" refused "T3BS560: unknown build language \"zh\"")
expect(PLUGIN_LANGUAGES "en" refused "add_library")

if(failed GREATER 0)
  message(FATAL_ERROR "${failed} case(s) of the build languages failed")
endif()
message(STATUS "every case of the build languages holds")
