# Build steps of the sample data, run with cmake -P.
#
#   -DMODE=pubkey  -DLUASIGN=... -DKEY=private.pem -DOUT=public_key.txt
#       the Base64 public-key text of the key
#   -DMODE=stage   -DLUASIGN=... -DKEY=private.pem -DSCRIPTS=dir -DBUNDLES=dir -DSTAGE=dir
#       STAGE becomes a copy of the bundle sources plus the bundle "luascripts": every script
#       below SCRIPTS compiled to bytecode and signed, named as the Lua host looks it up
#       ("luasettings/cards.lua" is the asset "luasettings_cards" and its chunk is named
#       "luasettings/cards"; a first line "-- module: luasettings/name" names the module
#       instead of the path)
cmake_minimum_required(VERSION 3.20)

if(MODE STREQUAL "pubkey")
  execute_process(COMMAND ${LUASIGN} pubkey ${KEY} OUTPUT_FILE ${OUT}.tmp RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE ${OUT}.tmp)
    message(FATAL_ERROR "luasign pubkey failed for ${KEY}")
  endif()
  file(RENAME ${OUT}.tmp ${OUT})
elseif(MODE STREQUAL "stage")
  file(REMOVE_RECURSE ${STAGE})
  file(MAKE_DIRECTORY ${STAGE})
  if(EXISTS ${BUNDLES})
    file(COPY ${BUNDLES}/ DESTINATION ${STAGE})
  endif()
  if(EXISTS ${STAGE}/luascripts)
    message(FATAL_ERROR "${BUNDLES} already holds a bundle folder luascripts")
  endif()
  file(MAKE_DIRECTORY ${STAGE}/luascripts)
  file(WRITE ${STAGE}/luascripts/bundle.json "{}\n")
  file(GLOB_RECURSE scripts RELATIVE ${SCRIPTS} ${SCRIPTS}/*.lua)
  list(SORT scripts)
  set(seen "")
  foreach(script IN LISTS scripts)
    string(REGEX REPLACE "\\.lua$" "" asset ${script})
    file(STRINGS ${SCRIPTS}/${script} first LIMIT_COUNT 1)
    if(first MATCHES "^-- module: ([A-Za-z0-9_/]+)")
      set(asset ${CMAKE_MATCH_1})
    endif()
    set(chunk ${asset})
    string(REPLACE "/" "_" asset ${asset})
    string(TOLOWER ${asset} lower)
    if(lower IN_LIST seen)
      message(FATAL_ERROR "${SCRIPTS}/${script}: a second script named ${asset} (names ignore case)")
    endif()
    list(APPEND seen ${lower})
    execute_process(COMMAND ${LUASIGN} sign --compile ${chunk} ${KEY} ${SCRIPTS}/${script}
                            ${STAGE}/luascripts/${asset}.bytes
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "luasign could not sign ${SCRIPTS}/${script}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "SampleScripts.cmake: unknown MODE '${MODE}'")
endif()
