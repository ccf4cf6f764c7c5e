# Helpers for the kinds of deliverable the suite ships.

# A plug-in loaded with dlopen: no "lib" prefix, placed in bin/<folder>/, and able
# to find libWirelink.so beside the program or one folder up. Every plug-in but
# the configuration ones (which the configuration host loads) is loaded by the
# main program and built with it (the target `program`).
function(taveric_plugin target folder)
  if(NOT folder STREQUAL "ConfigPlugins")
    set_property(GLOBAL APPEND PROPERTY TAVERIC_PROGRAM_PLUGINS ${target})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${TAVERIC_BIN_DIR}/${folder}
    INSTALL_RPATH "\$ORIGIN;\$ORIGIN/..")
  # With sanitizers clang links no sanitizer or coverage runtime into a shared
  # object (the program that loads it brings them), so a plug-in that asks for
  # every symbol to be resolved (--no-undefined) cannot be linked there; this
  # link item comes after the plug-in's own options and lifts that demand.
  if((TAVERIC_SANITIZE OR TAVERIC_TSAN) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES -Wl,-z,undefs)
  endif()
endfunction()

# A program that lives in bin/.
function(taveric_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TAVERIC_BIN_DIR}
    INSTALL_RPATH "\$ORIGIN")
endfunction()

# `program`: the main program and what it loads at start-up and when it opens
# files or acquires (its language library, analyzer plug-ins and instrument
# modules), and nothing else: what scripts/run builds before it starts it.
function(taveric_program_target)
  get_property(plugins GLOBAL PROPERTY TAVERIC_PROGRAM_PLUGINS)
  add_custom_target(program)
  add_dependencies(program Taveric ${plugins})
endfunction()
