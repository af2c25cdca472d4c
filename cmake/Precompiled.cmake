# Precompiled headers: the standard library headers most units use, nlohmann/json (through
# engine/Json.h in over half the client) and the engine's most included headers, for the client
# and the engine libraries.
# No preset turns them on (tools/README.md says why, with the measured gain). With them on,
# ccache runs with the sloppiness they need: a fresh checkout's headers and precompiled header
# are newer than the cache's entries.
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

# $1 = target; the other arguments: headers on top of the standard ones.
function(yarv_precompile target)
  if(YARV_PCH)
    target_precompile_headers(${target} PRIVATE ${YARV_PCH_STD} ${ARGN})
  endif()
endfunction()

