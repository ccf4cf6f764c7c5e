# Helpers for the kinds of deliverable the suite ships.

# A plug-in loaded with dlopen: no "lib" prefix, placed in bin/<folder>/, and able
# to find libWirelink.so beside the program or one folder up.
function(taveric_plugin target folder)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${TAVERIC_BIN_DIR}/${folder}
    INSTALL_RPATH "\$ORIGIN;\$ORIGIN/..")
endfunction()

# A program that lives in bin/.
function(taveric_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TAVERIC_BIN_DIR}
    INSTALL_RPATH "\$ORIGIN")
endfunction()
