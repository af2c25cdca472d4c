// Script exposure of the small session-frame pieces that scripts reach: the per-connection
// keepers, the tutorial scripts' value holder, the server address fields and the device
// settings' singleton.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "frame/GameModule.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "frame/ServerInfo.h"
#include "session/ClientGuideData.h"
#include "session/ConnectKeeper.h"
#include "session/ServerData.h"
#include "session/SystemConfig.h"

namespace yarv {
namespace {

using YarvGame::ConnectKeeper;
using YarvGame::ConnectKeeperMgr;
using YarvGame::ServerData;

// Gives scripts a default-constructed record; they adjust it through the four bound fields before
// passing it to New or RegKeeper.
std::shared_ptr<ConnectKeeper::Info> NewKeeperInfo() { return std::make_shared<ConnectKeeper::Info>(); }
// A keeper keeps neither its client nor its settings, so the client given is not read.
std::shared_ptr<ConnectKeeper> NewKeeper(const Value& /*client*/, const ConnectKeeper::Info& info) {
  return std::make_shared<ConnectKeeper>(nullptr, info);
}
ConnectKeeperMgr* KeeperMgrInstance() { return ConnectKeeperMgr::Instance(); }
// The unused client parameter keeps the script's argument positions: client first, settings
// second. Without it, the settings would have to move to the first place in every script call.
void KeeperRegister(ConnectKeeperMgr& m, const Value& /*client*/, const ConnectKeeper::Info& info) {
  m.RegKeeper(nullptr, info);
}
// Builds a new vector on each read, so adding to or removing from the result leaves the manager's
// own list unchanged. The entries are shared pointers, so the keepers reached through them are the
// manager's own.
std::vector<std::shared_ptr<ConnectKeeper>> KeepersListOf(const ConnectKeeperMgr& m) {
  return {m.mKeepersList.begin(), m.mKeepersList.end()};
}

ClientData::ClientGuideData* GuideDataInstance() { return ClientData::ClientGuideData::Instance(); }
YarvGame::SystemConfig* SystemConfigInstance() { return YarvGame::SystemConfig::Instance(); }

// The accessors from here to SetCurSvrInfo exist because StaticProperty is given functions, while
// ServerData holds plain static members.
std::string SvrHostname() { return ServerData::svrHostname; }
void SetSvrHostname(std::string v) { ServerData::svrHostname = std::move(v); }
int32_t SvrHostport() { return ServerData::svrHostport; }
void SetSvrHostport(int32_t v) { ServerData::svrHostport = v; }
// Returns a copy of the list: a change to its length or order takes effect only when the whole
// list is assigned back through SetSvrList. The ServerInfo records are shared, so an edit to one
// of them shows at once.
std::vector<std::shared_ptr<ServerInfo>> SvrList() { return ServerData::svrList; }
void SetSvrList(std::vector<std::shared_ptr<ServerInfo>> v) { ServerData::svrList = std::move(v); }
std::shared_ptr<ServerInfo> CurSvrInfo() { return ServerData::curSvrInfo; }
void SetCurSvrInfo(std::shared_ptr<ServerInfo> v) { ServerData::curSvrInfo = std::move(v); }

const engine::lua::Registration kSessionFrameExposed([] {
  using R = ConnectKeeper::EReconnectType;
  lua::Enumeration<R>("YarvGame.ConnectKeeper.EReconnectType",
                      {{"AUTO_RECONNECT", R::AUTO_RECONNECT}, {"ASK_RECONNECT", R::ASK_RECONNECT}});
  lua::Class<ConnectKeeper::Info>("YarvGame.ConnectKeeper.Info")
      .Static<&NewKeeperInfo>("New")
      .Field<&ConnectKeeper::Info::ReconnectType>("ReconnectType")
      .Field<&ConnectKeeper::Info::MaxReconnectCount>("MaxReconnectCount")
      .Field<&ConnectKeeper::Info::HeartbeatSecond>("HeartbeatSecond")
      .Field<&ConnectKeeper::Info::Targetip>("Targetip");
  lua::Class<ConnectKeeper>("YarvGame.ConnectKeeper")
      .Static<&NewKeeper>("New")
      .Method<&ConnectKeeper::ModuleUpdate>("ModuleUpdate");
  // KeeperRegister is a free function bound as a method: its first parameter receives the manager,
  // and the script passes the other two. mKeepersList gets a getter and no setter, so this binding
  // offers no way to replace the list.
  lua::Class<ConnectKeeperMgr>("YarvGame.ConnectKeeperMgr")
      .Base<IGameModule>()
      .Static<&KeeperMgrInstance>("Instance")
      .Method<&KeeperRegister>("RegKeeper")
      .Property<&KeepersListOf>("mKeepersList");

  lua::Class<ClientData::ClientGuideData>("ClientGuideData")
      .Base<IGameModule>()
      .Static<&GuideDataInstance>("Instance")
      .Property<&ClientData::ClientGuideData::QTEWaitTime, &ClientData::ClientGuideData::SetQTEWaitTime>("QTEWaitTime");

  // Only static properties are bound, so scripts need no ServerData object; each property names
  // its getter first and its setter second.
  lua::Class<ServerData>("YarvGame.ServerData")
      .StaticProperty<&SvrHostname, &SetSvrHostname>("svrHostname")
      .StaticProperty<&SvrHostport, &SetSvrHostport>("svrHostport")
      .StaticProperty<&SvrList, &SetSvrList>("svrList")
      .StaticProperty<&CurSvrInfo, &SetCurSvrInfo>("curSvrInfo");

  lua::Class<YarvGame::SystemConfig>("SystemConfig").Base<IGameModule>().Static<&SystemConfigInstance>("Instance");
});

}  // namespace
}  // namespace yarv
