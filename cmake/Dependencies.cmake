# Debian packages the client builds on. tools/test installs the missing ones (tools/deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Protobuf REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
# The executables' command lines (app/, tools/CommandLine.h).
find_package(CLI11 CONFIG REQUIRED)
# Lua compiled as C++ (the same Debian package ships both builds): a Lua error unwinds as a C++
# exception, so the bridge's C++ frames that it leaves run their destructors.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.3-c++)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
# Debian ships cpp-httplib compiled, with a declarations-only header.
find_library(HTTPLIB_LIBRARY NAMES cpp-httplib REQUIRED)

# Static archives of the libraries that no other library the client loads needs (Debian's
# lib*-dev packages ship them). A target whose YARV_STATIC_DEPS property is on links these
# instead of the shared libraries (yarv_client): a process then maps only the code of them it
# uses and applies none of their relocations at start. OpenSSL stays shared, as the HTTP library
# (only a shared build of it is packaged) loads it in any case; a second copy would mix two
# library states in one process.
set(yarv_static_deps protobuf lua5.3-c++ minizip z)
set(YARV_STATIC_DEPS_FOUND ON)
foreach(lib IN LISTS yarv_static_deps)
  string(TOUPPER ${lib} var)
  string(MAKE_C_IDENTIFIER ${var} var)
  find_library(YARV_${var}_ARCHIVE NAMES lib${lib}.a)
  if(NOT YARV_${var}_ARCHIVE)
    set(YARV_STATIC_DEPS_FOUND OFF)
    message(STATUS "lib${lib}.a not found: the client executable links the shared libraries")
  endif()
endforeach()
set(yarv_lib_links protobuf::libprotobuf ZLIB::ZLIB PkgConfig::LUA PkgConfig::MINIZIP)
if(YARV_STATIC_DEPS_FOUND)
  # Each archive after its users: protobuf and minizip call zlib, Lua the maths library.
  set(yarv_lib_links "$<IF:$<BOOL:$<TARGET_PROPERTY:YARV_STATIC_DEPS>>,${YARV_PROTOBUF_ARCHIVE};\
${YARV_LUA5_3_C___ARCHIVE};${YARV_MINIZIP_ARCHIVE};${YARV_Z_ARCHIVE};m;dl,${yarv_lib_links}>")
endif()

add_library(yarv_deps INTERFACE)
target_include_directories(yarv_deps INTERFACE ${ASIO_INCLUDE_DIR} ${HTTPLIB_INCLUDE_DIR}
  ${LUA_INCLUDE_DIRS} ${MINIZIP_INCLUDE_DIRS})
target_compile_definitions(yarv_deps INTERFACE ASIO_STANDALONE CPPHTTPLIB_OPENSSL_SUPPORT)
target_link_libraries(yarv_deps INTERFACE nlohmann_json::nlohmann_json "${yarv_lib_links}"
  OpenSSL::SSL OpenSSL::Crypto ${HTTPLIB_LIBRARY} Threads::Threads)
