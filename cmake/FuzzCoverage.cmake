# clang 14 cannot add coverage instrumentation to coroutine bodies ("Cannot represent a
# difference across sections"): in the fuzz build, sources that contain coroutines are compiled
# without it (the sanitizers stay on), and so without the precompiled header built with it.
function(yarv_exclude_coroutines_from_coverage)
  if(NOT YARV_FUZZ)
    return()
  endif()
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} hits REGEX "co_await|co_yield|co_return")
    if(hits)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
      set_property(SOURCE ${src} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
