# Debian packages the client builds on. tools/test installs the missing ones (tools/deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Protobuf REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
# The executables' command lines (app/, tools/CommandLine.h).
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.3)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
# Debian ships cpp-httplib compiled, with a declarations-only header.
find_library(HTTPLIB_LIBRARY NAMES cpp-httplib REQUIRED)

add_library(yarv_deps INTERFACE)
target_include_directories(yarv_deps INTERFACE ${ASIO_INCLUDE_DIR} ${HTTPLIB_INCLUDE_DIR})
target_compile_definitions(yarv_deps INTERFACE ASIO_STANDALONE CPPHTTPLIB_OPENSSL_SUPPORT)
target_link_libraries(yarv_deps INTERFACE protobuf::libprotobuf nlohmann_json::nlohmann_json ZLIB::ZLIB
  OpenSSL::SSL OpenSSL::Crypto PkgConfig::LUA PkgConfig::MINIZIP ${HTTPLIB_LIBRARY} Threads::Threads)
