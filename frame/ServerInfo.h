#pragma once
// The records of one listed game server.

#include <cstdint>
#include <string>
#include <string_view>

namespace yarv {

// One game server of the server list.
struct ServerItem {
  static constexpr std::string_view kTypeName = "ServerItem";
  int32_t ID = 0;
  std::string Name;
  std::string Hostname;
  int32_t Hostport = 0;
  int32_t Status = 0;
};

struct ServerInfo {
  static constexpr std::string_view kTypeName = "ServerInfo";

  int32_t mServerIndex = 0;
  int32_t mServerID = 0;
  int32_t mServerBaseID = 0;
  std::string mServerName;
  std::string mServerIP;
  int32_t mServerPort = 0;
  int32_t mServerState = 0;
  int32_t mServerAreaID = 0;
};

}  // namespace yarv
