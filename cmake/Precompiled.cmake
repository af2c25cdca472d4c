# Precompiled headers: the standard library headers most units use, nlohmann/json (through
# engine/Json.h in over half the client), the engine's and the client's most included headers,
# and GoogleTest for the test binaries. The clang presets (sanitize, fuzz) turn them on: they
# halve a sanitized unit's compile time (tools/README.md). With them on, ccache runs with the
# sloppiness they need: a fresh checkout's headers and precompiled header are newer than the
# cache's entries. A precompiled header records its checkout's absolute paths, so the cache
# serves these presets only to builds of the same checkout path.
option(YARV_PCH "Precompile the most included headers" OFF)
set(YARV_PCH_STD <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <vector>)
if(YARV_PCH)
  if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # ccache in preprocessor mode needs the precompiled header named in the preprocessed output.
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The same headers give the same precompiled header whatever their file times.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# The client's headers that most of its units and tests include.
set(YARV_PCH_CLIENT <nlohmann/json.hpp> <google/protobuf/message.h>
    ${CMAKE_SOURCE_DIR}/engine/Engine.h ${CMAKE_SOURCE_DIR}/engine/UI.h ${CMAKE_SOURCE_DIR}/engine/Widgets.h
    ${CMAKE_SOURCE_DIR}/engine/TemplateFields.h ${CMAKE_SOURCE_DIR}/core/HotFix.h
    ${CMAKE_SOURCE_DIR}/core/LogUtils.h ${CMAKE_SOURCE_DIR}/frame/XLuaManager.h)

# Whether a target's units may use a precompiled header: with gcc 12, optimised units then
# report -Warray-bounds false positives from inside the standard headers, so gcc precompiles
# only the units it compiles without optimisation (Debug builds, and the tests of every build).
function(yarv_pch_fits target out_var)
  set(fits TRUE)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT "-O0" IN_LIST options)
      set(fits FALSE)
    endif()
  endif()
  set(${out_var} ${fits} PARENT_SCOPE)
endfunction()

# $1 = target; the other arguments: headers on top of the standard ones.
function(yarv_precompile target)
  yarv_pch_fits(${target} fits)
  if(YARV_PCH AND fits)
    target_precompile_headers(${target} PRIVATE ${YARV_PCH_STD} ${ARGN})
  endif()
endfunction()

# $1 = library whose precompiled header the other targets reuse (their flags must match: an
# executable is compiled as position-independent code as the library is, not as PIE).
function(yarv_precompile_reuse target)
  yarv_pch_fits(${target} fits)
  if(YARV_PCH AND fits)
    foreach(user IN LISTS ARGN)
      target_precompile_headers(${user} REUSE_FROM ${target})
      target_compile_options(${user} PRIVATE -fPIC)
    endforeach()
  endif()
endfunction()

# Test code is compiled without optimisation in every build: what a test checks is the client's
# code, which is built as the preset says, and an optimised test unit takes about twice as long
# to compile.
function(yarv_unoptimised target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()
