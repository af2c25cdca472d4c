# With YARV_FUZZ, the target's own sources get libFuzzer's coverage instrumentation
# (-fsanitize=fuzzer-no-link), so the fuzz targets see the decoders they drive; the binaries that
# link them need no libFuzzer (the sanitizer runtime has empty coverage callbacks). They are
# optimised (-O1) as well, whatever the build type: unoptimised and instrumented, a target fuzzes
# at a tenth of its rate or less, as libFuzzer clears and scans every coverage counter of the
# process after each input; -O2 would take a tenth longer to compile than -O1. The test sources
# stay unoptimised.
# clang 14 cannot add coverage instrumentation to coroutine bodies ("Cannot represent a
# difference across sections"): sources that contain coroutines are compiled without it (the
# sanitizers stay on), and so without the precompiled header built with it, and outside the
# unity batches (whose flags they do not share).
function(yarv_fuzz_coverage target)
  if(NOT YARV_FUZZ)
    return()
  endif()
  target_compile_options(${target} PRIVATE -O1 -fsanitize=fuzzer-no-link)
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} hits REGEX "co_await|co_yield|co_return")
    if(hits)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
      set_property(SOURCE ${src} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
      set_property(SOURCE ${src} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The client units the fuzz targets drive: those whose header (<folder>/<Name>.h beside
# <folder>/<Name>.cpp) a fuzz target or a file of fuzz/support/ includes. $1 = output variable,
# then the client's sources.
function(yarv_fuzzed_sources out_var)
  file(GLOB harnesses ${CMAKE_SOURCE_DIR}/fuzz/*.cpp ${CMAKE_SOURCE_DIR}/fuzz/support/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${harnesses})
  set(fuzzed)
  foreach(harness IN LISTS harnesses)
    file(STRINGS ${harness} includes REGEX "^#include \"[^\"]+\\.h\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\\.h\".*" "\\1" stem "${line}")
      set(src ${CMAKE_SOURCE_DIR}/${stem}.cpp)
      if(src IN_LIST ARGN)
        list(APPEND fuzzed ${src})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES fuzzed)
  # In the client's order, a folder's units together (yarv_unity batches consecutive units).
  list(SORT fuzzed)
  set(${out_var} ${fuzzed} PARENT_SCOPE)
endfunction()
