# Message classes: protoc turns net/messages/*.proto into C++ in the build tree, compiled into
# `client`. Headers are included as "net/messages/<name>.pb.h".
file(GLOB YARV_NET_PROTOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/net/messages/*.proto)
set(YARV_NET_PROTO_OUT ${CMAKE_BINARY_DIR}/generated)
set(YARV_NET_PROTO_SOURCES)
set(YARV_NET_PROTO_HEADERS)
foreach(proto IN LISTS YARV_NET_PROTOS)
  get_filename_component(stem ${proto} NAME_WE)
  list(APPEND YARV_NET_PROTO_SOURCES ${YARV_NET_PROTO_OUT}/net/messages/${stem}.pb.cc)
  list(APPEND YARV_NET_PROTO_HEADERS ${YARV_NET_PROTO_OUT}/net/messages/${stem}.pb.h)
endforeach()

# One protoc run writes every file: the files import each other, so any change may touch all.
add_custom_command(
  OUTPUT ${YARV_NET_PROTO_SOURCES} ${YARV_NET_PROTO_HEADERS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${YARV_NET_PROTO_OUT}
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} --proto_path=${CMAKE_SOURCE_DIR} --cpp_out=${YARV_NET_PROTO_OUT}
          ${YARV_NET_PROTOS}
  DEPENDS ${YARV_NET_PROTOS}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Generating the message classes"
  VERBATIM)

target_sources(client PRIVATE ${YARV_NET_PROTO_SOURCES} ${YARV_NET_PROTO_HEADERS})
# For the client's units compiled in a target of their own (client_fuzzed).
add_custom_target(yarv_messages DEPENDS ${YARV_NET_PROTO_HEADERS})
# protoc names its file-local tables alike in every file (schemas, file_default_instances): the
# generated files cannot share a unity batch.
set_source_files_properties(${YARV_NET_PROTO_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_include_directories(client PUBLIC ${YARV_NET_PROTO_OUT})
target_link_libraries(client PUBLIC protobuf::libprotobuf)
if(YARV_SANITIZE)
  # UndefinedBehaviorSanitizer's checks take over half of protoc's code's compile time (its
  # largest file over a minute); AddressSanitizer and the fuzz coverage stay on it. The client's
  # precompiled header, built with those checks, does not fit these files.
  set_source_files_properties(${YARV_NET_PROTO_SOURCES} PROPERTIES
    COMPILE_OPTIONS -fno-sanitize=undefined SKIP_PRECOMPILE_HEADERS ON)
endif()
if(YARV_FUZZ)
  # Their parsers read every reply a fuzz target sends: they get the coverage of the units the
  # targets drive (cmake/FuzzCoverage.cmake).
  set_property(SOURCE ${YARV_NET_PROTO_SOURCES} APPEND PROPERTY COMPILE_OPTIONS -O1 -fsanitize=fuzzer-no-link)
endif()
