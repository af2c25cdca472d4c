# Precompiled headers: the standard library headers most units use, nlohmann/json (through
# engine/Json.h in over half the client), the engine's and the client's most included headers,
# and GoogleTest for the test binaries, with clang (yarv_pch_fits). They halve a sanitized unit's
# compile time (tools/README.md). With them on, ccache runs with the sloppiness they need: a
# fresh checkout's headers and precompiled header are newer than the cache's entries. A precompiled header records its checkout's absolute paths, so the cache
# serves these presets only to builds of the same checkout path.
option(YARV_PCH "Precompile the most included headers" OFF)
set(YARV_PCH_STD <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <vector>)
if(YARV_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  endif()
  # The same headers give the same precompiled header whatever their file times.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# The client's headers that most of its units and tests include.
set(YARV_PCH_CLIENT <nlohmann/json.hpp> <google/protobuf/message.h>
    ${CMAKE_SOURCE_DIR}/engine/Engine.h ${CMAKE_SOURCE_DIR}/engine/UI.h ${CMAKE_SOURCE_DIR}/engine/Widgets.h
    ${CMAKE_SOURCE_DIR}/engine/TemplateFields.h ${CMAKE_SOURCE_DIR}/core/HotFix.h
    ${CMAKE_SOURCE_DIR}/core/LogUtils.h ${CMAKE_SOURCE_DIR}/frame/XLuaManager.h)

# The test binaries' precompiled header adds the client's headers that most test units include
# beyond those (the game-server client with asio, the player, its cards and items, the records):
# a sanitized test unit then compiles in about 18% less time.
set(YARV_PCH_TESTS ${YARV_PCH_CLIENT} <gtest/gtest.h> <gmock/gmock.h>)
if(NOT YARV_TSAN)
  list(APPEND YARV_PCH_TESTS ${CMAKE_SOURCE_DIR}/net/Client.h ${CMAKE_SOURCE_DIR}/session/Player.h
       ${CMAKE_SOURCE_DIR}/session/ClientPlayerData.h ${CMAKE_SOURCE_DIR}/heroes/Item.h
       ${CMAKE_SOURCE_DIR}/heroes/Card.h ${CMAKE_SOURCE_DIR}/heroes/EquipSystem.h
       ${CMAKE_SOURCE_DIR}/ui/UIComponents.h ${CMAKE_SOURCE_DIR}/assets/AssetBundleManager.h
       <net/messages/records.pb.h> <net/messages/replies_b.pb.h>)
endif()

# Whether a target's units may use a precompiled header: clang's only. With gcc 12, optimised
# units then report -Warray-bounds false positives from inside the standard headers, and an
# unoptimised test unit compiles no faster with gcc's precompiled header than without it.
function(yarv_pch_fits target out_var)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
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
