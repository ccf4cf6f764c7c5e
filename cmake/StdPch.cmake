# A precompiled header of the standard library for the libraries that have no
# header of their own (every library without Qt but the tests'), in GCC trees
# alone: the release tree that scripts/run builds and CI's warnings build.
# GCC spends about three quarters of such a unit's time parsing its headers,
# nearly all of them the standard library's; loading this header instead saves
# about 0.7 s of processor time a unit, a fifth of the tree. clang builds the
# test tree without it, so that a source that leaves out a standard header it
# uses still fails to compile there.
# The header holds what most units include; a unit loads all of it, so
# rarely used heavy headers (<filesystem>, <chrono>, <map>, <mutex>) stay out.
set(TAVERIC_STD_PCH_HEADERS
  <algorithm>
  <array>
  <cstddef>
  <cstdint>
  <cstring>
  <functional>
  <memory>
  <optional>
  <span>
  <string>
  <string_view>
  <utility>
  <vector>)

# taveric_std_pch_for_all(): gives the header to every C++ library defined so
# far that has none; called once, after every folder is added. Libraries are
# position-independent code (-fPIC) as the header is; an executable's units
# (-fPIE) are few and go without.
function(taveric_std_pch_for_all)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/taveric_std_pch/taveric_std_pch.cpp
    CONTENT "// The translation unit that carries the standard library's precompiled header.\n")
  add_library(taveric_std_pch STATIC EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/taveric_std_pch/taveric_std_pch.cpp)
  target_precompile_headers(taveric_std_pch PRIVATE ${TAVERIC_STD_PCH_HEADERS})
  taveric_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       AND NOT own AND NOT reused AND sources AND NOT target STREQUAL "taveric_std_pch")
      target_precompile_headers(${target} REUSE_FROM taveric_std_pch)
    endif()
  endforeach()
endfunction()

# taveric_targets_below(folder out): the targets of a folder and of every
# folder below it.
function(taveric_targets_below folder out)
  get_property(found DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    taveric_targets_below(${subfolder} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
