# Compiler, linker and output layout shared by every target.

# ccache caches a source compiled with a precompiled header, and the header
# itself, only when told that the header's fresh time stamps and its macros may
# be trusted; the launcher says so on every compile, whoever starts the build.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(ccache_launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache_launcher})
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang writes a time stamp into a precompiled header, so a header built again
  # would be new to ccache and every unit that loads it a miss.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  # A configuration plug-in's GetDllIcon returns a QIcon under an unmangled
  # name: the host and its plug-ins are built by one compiler from one header.
  add_compile_options(-Wno-return-type-c-linkage)
endif()
# GCC 12 (Debian 12's compiler) reports overlapping or out-of-bounds copies
# inside libstdc++'s own std::string and std::vector code once it is inlined in
# an optimised build: -Wrestrict, -Wstringop-overflow, -Wstringop-overread and
# -Warray-bounds on `"[" + text + "]"`, `"#" + std::to_string(n)` or
# `bytes.insert(bytes.end(), more.begin(), more.end())`, with impossible sizes
# ("accessing 9223372036854775810 or more bytes", "offset 3 is out of the
# bounds [0, 3]"). These are known false positives of that version (GCC bugs
# 105329, 105651 and 107852), gone in GCC 13. Every one of them is reported
# at a line of libstdc++ (char_traits.h, stl_algobase.h), never of ours; they
# come from ordinary concatenations and inserts in every part of the tree, so a
# list of files would grow with each new one: the four are off for GCC 12
# alone. Silencing one moves GCC to another of the four on the same copy.
# Real bounds stay checked: the clang tree keeps them (its -Warray-bounds and
# -Wfortify-source, with -Werror) and AddressSanitizer checks every access
# the tests make.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()
if(TAVERIC_WERROR)
  add_compile_options(-Werror)
endif()

# Every static library is linked into shared objects somewhere.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Shared objects export only what they mark.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(TAVERIC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(TAVERIC_TSAN)
  if(TAVERIC_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer cannot be built into one tree")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The build tree mirrors the installed program: bin/ holds the executables and
# libWirelink.so, plug-ins go to folders below it.
set(TAVERIC_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${TAVERIC_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${TAVERIC_BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "\$ORIGIN")

# In the fuzz tree every library carries coverage, so the fuzzer is guided by
# the code under test and not only by its entry point.
if(TAVERIC_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
