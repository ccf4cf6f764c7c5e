# taveric_config_plugin(<Model>
#   EXPORTS <source>              the source with TAVERIC_CONFIG_PLUGIN
#   LIBS <libraries>              the model's tables and its family's engine and pages
#   HEADERS <headers>             declare the functions named below
#   ENGLISH <function> CHINESE <function>   the two builds' text tables
#   TABLES <function>)            the model's pages for the table check
#
# Makes bin/ConfigPlugins/<Model>_en.so and <Model>_cn.so from one compiled
# exports source: each build adds only a source that names its text table.
# The model joins the table check over every plug-in (config_plugins/tests).
function(taveric_config_plugin model)
  cmake_parse_arguments(P "" "EXPORTS;ENGLISH;CHINESE;TABLES" "LIBS;HEADERS" ${ARGN})
  set(exports ${model}_exports)
  add_library(${exports} OBJECT ${P_EXPORTS})
  target_link_libraries(${exports} PUBLIC ${P_LIBS} cfg_framework_widgets)
  taveric_qt_target(${exports})

  set(includes "")
  foreach(header IN LISTS P_HEADERS)
    string(APPEND includes "#include \"${header}\"\n")
  endforeach()
  foreach(language en cn)
    if(language STREQUAL "en")
      set(texts ${P_ENGLISH})
    else()
      set(texts ${P_CHINESE})
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${model}_build_${language}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT
      "// The ${language} build of ${model}: its text table.\n${includes}\nconst cfg::TextTable& cfg::BuildTexts() { return ${texts}(); }\n")
    add_library(${model}_${language} MODULE ${source})
    target_link_libraries(${model}_${language} PRIVATE ${exports} ${P_LIBS})
    target_link_options(${model}_${language} PRIVATE -Wl,--no-undefined)
    taveric_plugin(${model}_${language} ConfigPlugins)
  endforeach()

  set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGINS ${model})
  set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGIN_LIBS ${P_LIBS})
  set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGIN_HEADERS ${P_HEADERS})
  set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGIN_ENTRIES
    "{\"${model}\", &${P_TABLES}, &${P_ENGLISH}, &${P_CHINESE}},")
endfunction()
