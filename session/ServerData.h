#pragma once
// The server address fields kept for scripts; nothing in the client reads or writes them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "frame/ServerInfo.h"

namespace yarv::YarvGame {

class ServerData : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ServerData";
  static inline std::string svrHostname;
  static inline int32_t svrHostport = 0;
  static inline std::vector<std::shared_ptr<ServerInfo>> svrList;
  static inline std::shared_ptr<ServerInfo> curSvrInfo;
};

}  // namespace yarv::YarvGame
