# With YARV_FUZZ, the target's own sources get libFuzzer's coverage instrumentation
# (-fsanitize=fuzzer-no-link), so the fuzz targets see the decoders they drive; the binaries that
# link them need no libFuzzer (the sanitizer runtime has empty coverage callbacks). They are
# optimised (-O1) as well, whatever the build type: unoptimised, most targets fuzz at a tenth of
# their rate; -O2 would take a tenth longer to compile than -O1. The test sources stay unoptimised.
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
