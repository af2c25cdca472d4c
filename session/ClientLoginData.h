#pragma once
// The server list and the servers used last: fetches the list from the web center, parses its
// JSON answer into ServerItem entries, and keeps the last and the recent server ids in the
// preference store ("serID", "RecServerID0" to "RecServerID2").
//
// The list decides where the login's identify code goes. Over https the web center's
// certificate and host name are checked (engine::WebRequest); over plain http nothing protects
// the answer. Every query value is URL-encoded.
//
// The collections are absent (null) until the first request, and are replaced by new empty ones
// at the start of every request.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/WebRequest.h"
#include "frame/ServerInfo.h"
#include "frame/Singleton.h"

namespace yarv {

class ClientLoginData : public Singleton<ClientLoginData> {
 public:
  static constexpr std::string_view kTypeName = "ClientLoginData";
  static constexpr std::string_view kUrlFormat = "{0}api/svr/lists/?gid={1}&cid={2}&platid={3}&ver={4}&pn={5}&r={6}";
  static constexpr std::string_view kLastServerKey = "serID";
  static constexpr std::string_view kRecentServerKey = "RecServerID";
  static inline int32_t ms_maxRecentlyServerNum = 3;

  using ServerList = std::vector<std::shared_ptr<ServerItem>>;
  struct Lists {
    ServerList Servers;
    ServerList RecomendServers;
    ServerList NewServers;
    std::map<int32_t, std::shared_ptr<ServerItem>> ServersByID;
  };

  std::shared_ptr<ServerList> Servers;
  std::shared_ptr<ServerList> RecomendServers;
  std::shared_ptr<ServerList> NewServers;
  std::shared_ptr<std::map<int32_t, std::shared_ptr<ServerItem>>> ServersByID;

  void Initialize() override;
  void Shutdown() override;

  // Starts the list request as a routine; `callback` gets true once the answer is parsed, false
  // on a network error or an answer that does not parse (logged; the entries read before the
  // failure stay). A request still running is cancelled first (its callback is not called).
  void LoadServerList(std::function<void(bool)> callback);
  // The address of the list request; the query values are URL-encoded.
  static std::string ServerListUrl(const std::string& webCenterUrl, int32_t gameId, const std::string& channel,
                                   int32_t platform, const std::string& version, const std::string& package,
                                   int32_t random);
  // Appends the servers of a list answer to `out`, in order. False, with `error`, when the text
  // is not JSON, "data" is not an array, an entry misses a property or a number does not parse;
  // the entries before the bad one stay.
  [[nodiscard]] static bool ParseServerList(std::string_view text, Lists& out, std::string& error);

  // The listed server with that id, or null.
  std::shared_ptr<ServerItem> GetServer(int32_t serverID);
  // Its name, or the empty string.
  std::string GetServerName(int32_t serverID);
  // The server saved last ("serID"), null when it is no longer listed; without a saved one the
  // first listed server, or null for an empty list.
  std::shared_ptr<ServerItem> LoadLastSavedServerInfo();
  void SaveCurrentServer(const ServerItem& currentServer);
  // The listed recent servers in stored order, at most ms_maxRecentlyServerNum.
  ServerList LoadRecentlyServers();
  // Puts a server first in the recent list.
  void SaveRecentlyServers(const ServerItem& currentServer);

 private:
  engine::Routine LoadServerListRoutine(std::function<void(bool)> callback);
  void ResetLists();

  std::shared_ptr<engine::WebRequest> m_request;
  engine::Routine m_routine;
};

}  // namespace yarv
