// Script exposure of Global's session state: its fields and the shortcuts of this layer
// (the shortcuts to the managers of higher layers are added to the same class in startup/),
// and the server records.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "frame/EventCenter.h"
#include "frame/FunctionModuleManager.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "frame/ServerInfo.h"

namespace yarv {
namespace {

// A class-wide field read and written as a static property.
template <auto* P>
std::remove_cvref_t<decltype(*P)> GlobalFieldRead() {
  return *P;
}
template <auto* P>
void GlobalFieldWrite(std::remove_cvref_t<decltype(*P)> v) {
  *P = std::move(v);
}

std::string GlobalCommonRewardItemName() { return std::string(Global::CommonRewardItemName); }

// The chosen server as a bridged record that shares the record (a script holding it past a
// replacement reads the record it got); a script sets a copy of a server record, or nil.
std::shared_ptr<ServerItem> GlobalCurrentServer() { return Global::CurrentServer; }
void SetGlobalCurrentServer(ServerItem* server) {
  Global::CurrentServer = server ? std::make_shared<ServerItem>(*server) : nullptr;
}
std::shared_ptr<ServerItem> NewServerItem() { return std::make_shared<ServerItem>(); }
std::shared_ptr<ServerInfo> NewServerInfo() { return std::make_shared<ServerInfo>(); }

#define YARV_GLOBAL_FIELD(b, f) (b).StaticProperty<&GlobalFieldRead<&Global::f>, &GlobalFieldWrite<&Global::f>>(#f)

const engine::lua::Registration kGlobalExposed([] {
  lua::Class<ServerItem>("ServerItem")
      .Static<&NewServerItem>("New")
      .Field<&ServerItem::ID>("ID")
      .Field<&ServerItem::Name>("Name")
      .Field<&ServerItem::Hostname>("Hostname")
      .Field<&ServerItem::Hostport>("Hostport")
      .Field<&ServerItem::Status>("Status");

  lua::Class<ServerInfo>("ServerInfo")
      .Static<&NewServerInfo>("New")
      .Field<&ServerInfo::mServerIndex>("mServerIndex")
      .Field<&ServerInfo::mServerID>("mServerID")
      .Field<&ServerInfo::mServerBaseID>("mServerBaseID")
      .Field<&ServerInfo::mServerName>("mServerName")
      .Field<&ServerInfo::mServerIP>("mServerIP")
      .Field<&ServerInfo::mServerPort>("mServerPort")
      .Field<&ServerInfo::mServerState>("mServerState")
      .Field<&ServerInfo::mServerAreaID>("mServerAreaID");

  auto g = lua::Class<Global>("Global");
  YARV_GLOBAL_FIELD(g, screenScale);
  YARV_GLOBAL_FIELD(g, screenWidth);
  YARV_GLOBAL_FIELD(g, screenHeight);
  YARV_GLOBAL_FIELD(g, sessionID);
  YARV_GLOBAL_FIELD(g, needReconnect);
  YARV_GLOBAL_FIELD(g, curDungeonID);
  YARV_GLOBAL_FIELD(g, curDungeonFightAreaID);
  YARV_GLOBAL_FIELD(g, fightAreaNamePrefix);
  YARV_GLOBAL_FIELD(g, monsterGroupInFightAreaPrefix);
  YARV_GLOBAL_FIELD(g, monsterPosInGroupPrefix);
  YARV_GLOBAL_FIELD(g, mOptionCanvasUIName);
  YARV_GLOBAL_FIELD(g, BugReportURL);
  YARV_GLOBAL_FIELD(g, _CurFightAutoFightState);
  YARV_GLOBAL_FIELD(g, _AutoFightState);
  YARV_GLOBAL_FIELD(g, _IsFightingState);
  YARV_GLOBAL_FIELD(g, _IsExecuteState);
  YARV_GLOBAL_FIELD(g, _ForcedGuidanceStatus);
  YARV_GLOBAL_FIELD(g, account);
  YARV_GLOBAL_FIELD(g, ReConnectTime);
  YARV_GLOBAL_FIELD(g, ReConnectTimes);
  YARV_GLOBAL_FIELD(g, ServerClearDataTimes);
  YARV_GLOBAL_FIELD(g, IdentifyCode);
  YARV_GLOBAL_FIELD(g, IsReconnecting);
  YARV_GLOBAL_FIELD(g, Initialized);
  YARV_GLOBAL_FIELD(g, m_dungeonUUID);
  YARV_GLOBAL_FIELD(g, __DOWNLOADSTEP1_LV);
  YARV_GLOBAL_FIELD(g, __DOWNLOADSTEP1_DUNGEON_ID);
  YARV_GLOBAL_FIELD(g, __DOWNLOADSTEP1_DUNGEON_STORY_ID);
  YARV_GLOBAL_FIELD(g, isAllReadyToStartGame);
  YARV_GLOBAL_FIELD(g, PlayerInfoSentToKvModule);
  g.StaticProperty<&GlobalCommonRewardItemName>("CommonRewardItemName")
      .StaticProperty<&GlobalCurrentServer, &SetGlobalCurrentServer>("CurrentServer")
      .StaticProperty<&Global::eventCenter>("eventCenter")
      .StaticProperty<&Global::functionModuleManager>("functionModuleManager")
      .StaticProperty<&Global::mAutoFightState, &Global::SetmAutoFightState>("mAutoFightState")
      .StaticProperty<&Global::IsSpeedUpFight, &Global::SetIsSpeedUpFight>("IsSpeedUpFight");
});

#undef YARV_GLOBAL_FIELD

}  // namespace
}  // namespace yarv
