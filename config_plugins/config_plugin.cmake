# taveric_config_plugin(<Model>
#   EXPORTS <source>              the source with TAVERIC_CONFIG_PLUGIN, or
#   MODEL_SOURCE <source>         a plain source that completes exports compiled
#                                 once for many plug-ins (an object library in LIBS)
#   LIBS <libraries>              the model's tables and its family's engine and pages
#   HEADERS <headers>             declare the functions named here
#   ENGLISH <function> CHINESE <function>   the two builds' text tables (each
#                                 build's BuildTexts is compiled once for every
#                                 model whose build names the same one)
#   [TABLES <function>]           the model's pages for the table check (none: no pages yet)
#   [LANGUAGES en cn])            the builds the deliverable has (both unless named)
#
# Makes bin/ConfigPlugins/<Model>_en.so and/or <Model>_cn.so from one compiled
# exports source: each build adds only a source that names its text table.
# The model joins the table check over every plug-in (config_plugins/tests).
# A language other than en and cn stops the configure step.
function(taveric_config_plugin model)
  cmake_parse_arguments(P "" "EXPORTS;MODEL_SOURCE;ENGLISH;CHINESE;TABLES"
    "LIBS;HEADERS;LANGUAGES" ${ARGN})
  if(NOT DEFINED P_LANGUAGES AND NOT "LANGUAGES" IN_LIST P_KEYWORDS_MISSING_VALUES)
    set(P_LANGUAGES en cn)
  endif()
  taveric_config_plugin_check_languages(${model} "${P_LANGUAGES}")
  set(includes "")
  foreach(header IN LISTS P_HEADERS)
    string(APPEND includes "#include \"${header}\"\n")
  endforeach()

  set(exports ${model}_exports)
  if(P_MODEL_SOURCE)
    add_library(${exports} OBJECT ${P_MODEL_SOURCE})
    target_link_libraries(${exports} PUBLIC ${P_LIBS})
  else()
    add_library(${exports} OBJECT ${P_EXPORTS})
    target_link_libraries(${exports} PUBLIC ${P_LIBS} cfg_framework_widgets)
    taveric_qt_target(${exports})
    # An exports source declares no QObject: moc would scan it and compile an
    # empty unit for every model.
    set_target_properties(${exports} PROPERTIES AUTOMOC OFF)
  endif()

  foreach(language IN LISTS P_LANGUAGES)
    if(language STREQUAL "en")
      set(texts ${P_ENGLISH})
    elseif(language STREQUAL "cn")
      set(texts ${P_CHINESE})
    endif()
    # Most builds of a family name the same text table: its unit is compiled
    # once, not once for every model.
    string(MAKE_C_IDENTIFIER "build_texts_${texts}" objects)
    if(NOT TARGET ${objects})
      set(source ${CMAKE_CURRENT_BINARY_DIR}/${objects}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT
        "// The builds whose text table is ${texts}().\n${includes}\nconst cfg::TextTable& cfg::BuildTexts() { return ${texts}(); }\n")
      add_library(${objects} OBJECT ${source})
      target_link_libraries(${objects} PRIVATE ${P_LIBS})
    endif()
    add_library(${model}_${language} MODULE)
    target_link_libraries(${model}_${language} PRIVATE ${objects})
    target_link_libraries(${model}_${language} PRIVATE ${exports} ${P_LIBS})
    target_link_options(${model}_${language} PRIVATE -Wl,--no-undefined)
    taveric_plugin(${model}_${language} ConfigPlugins)
    set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGIN_TARGETS ${model}_${language})
  endforeach()

  set(tables nullptr)
  if(P_TABLES)
    set(tables "&${P_TABLES}")
  endif()
  taveric_config_plugin_builds("${P_LANGUAGES}" english chinese)
  set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGIN_LIBS ${P_LIBS})
  set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGIN_HEADERS ${P_HEADERS})
  set_property(GLOBAL APPEND PROPERTY TAVERIC_CONFIG_PLUGIN_ENTRIES
    "{\"${model}\", ${tables}, &${P_ENGLISH}, &${P_CHINESE}, ${english}, ${chinese}},")
endfunction()

# taveric_config_plugin_check_languages(<Model> <languages>): the builds a
# deliverable names are en, cn or both, each once; anything else stops the
# configure step with its reason, so that a mistyped language never builds a
# plug-in of the other language's texts under its name.
function(taveric_config_plugin_check_languages model languages)
  if(languages STREQUAL "")
    message(FATAL_ERROR "${model}: no build language is named (en, cn or both)")
  endif()
  set(named "")
  foreach(language IN LISTS languages)
    if(NOT language MATCHES "^(en|cn)$")
      message(FATAL_ERROR "${model}: unknown build language \"${language}\" (a build is en or cn)")
    endif()
    if(language IN_LIST named)
      message(FATAL_ERROR "${model}: the build language ${language} is named twice")
    endif()
    list(APPEND named ${language})
  endforeach()
endfunction()

# taveric_config_plugin_builds(<languages> <english-var> <chinese-var>):
# whether the builds named make the English and the Chinese plug-in, as the
# C++ values true and false.
function(taveric_config_plugin_builds languages english_var chinese_var)
  set(english false)
  set(chinese false)
  if("en" IN_LIST languages)
    set(english true)
  endif()
  if("cn" IN_LIST languages)
    set(chinese true)
  endif()
  set(${english_var} ${english} PARENT_SCOPE)
  set(${chinese_var} ${chinese} PARENT_SCOPE)
endfunction()

# taveric_config_plugin_entry(<entry> <model-var> <languages-var>): a model
# entry of a family's list, <Model> for both builds or <Model>:<language>...
# for those named, each checked as taveric_config_plugin checks them.
function(taveric_config_plugin_entry entry model_var languages_var)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 model)
  set(languages en cn)
  if(entry MATCHES ":")
    list(SUBLIST parts 1 -1 languages)
  endif()
  taveric_config_plugin_check_languages("${entry}" "${languages}")
  set(${model_var} ${model} PARENT_SCOPE)
  set(${languages_var} ${languages} PARENT_SCOPE)
endfunction()
