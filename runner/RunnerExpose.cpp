// Script exposure of the runner league's cache, the race session with its records, service and
// fight-session client, the race's constants and data loader, for the league and race panels'
// scripts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightClient.h"
#include "frame/LuaValue.h"
#include "net/BattleGame.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourDataLoad.h"
#include "runner/AIParkourDefine.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/AIParkourService.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkourAI.h"

namespace yarv {
namespace {

// These accessors are plain functions because the Static entries below take a function address as
// a template argument. Each call asks Instance() again and stores nothing, so no pointer is kept
// between script calls.
ClientParkour2DData* League() { return ClientParkour2DData::Instance(); }
AIParkourBattleManager* Race() { return AIParkourBattleManager::Instance(); }
AIParkourDefine* Define() { return AIParkourDefine::Instance(); }
AIParkourDataLoad* DataLoad() { return AIParkourDataLoad::Instance(); }
ClinetAIParkourData* RaceRecord() { return ClinetAIParkourData::Instance(); }

// The league info's numbers (0 before any info); the skills as [type, level, type, level, ...].
int32_t Season(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->ParkourSeason() : 0; }
// The null test runs on every read, so a script can ask at any time without an error. It can't
// tell a real 0 from info that has not arrived: a score of 0 looks the same in both cases.
int32_t Score(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->ParkourScore() : 0; }
int32_t Combo(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->Combo() : 0; }
int32_t Rank(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->ParkourRank() : 0; }
int32_t RewardNum(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->RewardNum() : 0; }
int32_t RewardMaxNum(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->RewardMaxNum() : 0; }
int32_t SeasonLeftTime(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->SeasonLeftTime() : 0; }
// Joins the skills into one list of numbers, in the order received, with two entries for each
// skill. Skills (1, 5) and (2, 3) become [1, 5, 2, 3], so skill i, counted from 0, sits at
// positions 2i and 2i + 1 of the vector. A reader has to step by two, and the length is always
// even.
std::vector<int32_t> Flat(const std::vector<ClientCore::Parkour2D::ParkourInfo::Skill>& skills) {
  std::vector<int32_t> out;
  for (const auto& s : skills) {
    // Type goes in before Value; scripts have only the position to tell the two apart, so this
    // order is part of the contract with them.
    out.push_back(s.Type());
    out.push_back(s.Value());
  }
  return out;
}
// Before any info the result is an empty list and not nil, so a script can loop over it without a
// test of its own.
std::vector<int32_t> Skills(const ClientParkour2DData& c) { return c.ParkourData ? Flat(c.ParkourData->Skills()) : std::vector<int32_t>{}; }
std::vector<int32_t> RealSkills(const ClientParkour2DData& c) {
  return c.ParkourData ? Flat(c.ParkourData->RealSkills()) : std::vector<int32_t>{};
}
// Host and port are read by separate calls, each with its own null test. Before a match is stored
// they give an empty string and 0, which a script should check before it connects.
std::string MatchHost(const ClientParkour2DData& c) { return c.ParkourMatchData ? c.ParkourMatchData->IpAddress() : std::string(); }
int32_t MatchPort(const ClientParkour2DData& c) { return c.ParkourMatchData ? c.ParkourMatchData->Port() : 0; }
// The three finish numbers read the model that the finish reply stores in the league cache. They
// stay at 0 until the first such reply and afterwards show the stored race, so a 0 here does not
// by itself prove that a race ended with that result.
int32_t FinishResult(const ClientParkour2DData& c) { return c.MyFinishParkour2DData ? c.MyFinishParkour2DData->BattleResult() : 0; }
int32_t FinishScore(const ClientParkour2DData& c) { return c.MyFinishParkour2DData ? c.MyFinishParkour2DData->CurScore() : 0; }
int32_t FinishCombo(const ClientParkour2DData& c) { return c.MyFinishParkour2DData ? c.MyFinishParkour2DData->Combo() : 0; }

// Scripts see the status as the enum's underlying number, so reordering or inserting enum values
// would change what script comparisons mean.
int32_t Status(const AIParkourBattleManager& m) { return static_cast<int32_t>(m.mCStatus); }
// Published below under two names, BattleStartState and mBattleStartState, which therefore always
// agree.
bool Started(const AIParkourBattleManager& m) { return m.BattleStartState(); }
// The one-entry result of the local player.
void GameOverOf(AIParkourBattleManager& m, const std::string& uuid, int32_t result) { m.GameOver({{uuid, result}}); }
// The result list last sent, as {PlayerUUID, Result} tables; nil while no game over waits.
struct SessionResultRow {
  std::string PlayerUUID;
  int32_t Result = 0;
  // Lists the members that make up the script table; a member added to the struct has to be added
  // here as well to reach scripts.
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(SessionResultRow, PlayerUUID), ENGINE_LUA_FIELD(SessionResultRow, Result));
};
// Keeps two cases apart: no cached result gives nil, while a cached result with no entries gives
// an empty table. Callers that only test for nil will treat the second as a game over that is
// waiting.
std::optional<std::vector<SessionResultRow>> SessionResults(const AIParkourBattleManager& m) {
  if (!m.cacheResultInfo) return std::nullopt;
  std::vector<SessionResultRow> rows;
  // The rows are built afresh on every read, in the cache's order. A script that edits or keeps
  // them changes only its own copy, never the list the session holds.
  for (const auto& r : *m.cacheResultInfo) rows.push_back({r.PlayerUUID, r.Result});
  return rows;
}
// Hands out a bare pointer, so ownership does not pass to the script. It should be read again when
// needed instead of being kept across a stop of the session.
BattleClient* SessionClient(const AIParkourBattleManager& m) { return m.battleClient(); }
// Returned as a shared pointer: a script that holds the record keeps it alive even after the
// session has let go of its own share.
std::shared_ptr<BattleGame::ParkourPlayerBattleData> SessionInfo(const AIParkourBattleManager& m) { return m.GameInfo(); }
int32_t SessionPriority(const AIParkourBattleManager& m) { return m.Priority(); }
int32_t SessionShutDownPriority(const AIParkourBattleManager& m) { return m.ShutDownPriority(); }
bool SessionEnableUpdate(const AIParkourBattleManager& m) { return m.EnableUpdate(); }
// The frame and round bodies as byte strings.
bool SessionGameSyn(AIParkourBattleManager& m, int64_t frameId, const engine::lua::ByteString& data) { return m.GameSyn(frameId, data.bytes); }
// The round body arrives wrapped as a byte string and is unwrapped to its bytes here, while the
// uuid is passed on as ordinary text. The session's own result is returned unchanged.
bool SessionRoundData(AIParkourBattleManager& m, int32_t round, const std::string& uuid, const engine::lua::ByteString& data) {
  return m.RoundData(round, uuid, data.bytes);
}
using SessionRaceInfo = BattleGame::ParkourPlayerBattleData;
// Returns the player list by value, so adding or removing entries in the result does not alter the
// race record.
std::vector<SessionRaceInfo::BattleInfo> SessionPlayers(const SessionRaceInfo& i) { return i.GamePlayerBattleInfo; }

// A handler's argument list from a script's list.
template <class C, void (C::*M)(Values)>
void SessionPassValues(C& c, const std::vector<Value>& args) {
  (c.*M)(Values(args));
}

// Unlike the Instance accessors above, each call makes a new client, and the returned shared
// pointer is its first owner. If the script drops it and nobody else took a share, the client is
// destroyed.
std::shared_ptr<AIParkourFightClient> NewRaceFightClient() { return std::make_shared<AIParkourFightClient>(); }

// The constants are read from the define object at each access and not copied at registration, so
// a script sees the value that object gives at that moment.
float Gravity(const AIParkourDefine& d) { return d.Gravity(); }
float BaseRunSpeed(const AIParkourDefine& d) { return d.BaseRunSpeed(); }
float HighRunSpeed(const AIParkourDefine& d) { return d.HighRunSpeed(); }
float BaseFlySpeed(const AIParkourDefine& d) { return d.BaseFlySpeed(); }
float BaseJumpSpeed(const AIParkourDefine& d) { return d.BaseJumpSpeed(); }
float TurnSpeed(const AIParkourDefine& d) { return d.TurnSpeed(); }
float HorizontalMoveTime(const AIParkourDefine& d) { return d.HorizontalMoveTime(); }
float TitleSize(const AIParkourDefine& d) { return d.TitleSize(); }
// The vectors come back by value; changing a component in a script has no effect on the define
// object.
engine::Vec3 DefineFollowOffset(const AIParkourDefine& d) { return d.CameraFollowOffset(); }
engine::Vec3 DefineLookAtOffset(const AIParkourDefine& d) { return d.CameraLookAtPositionOffset(); }
engine::Vec3 DefineStartDirection(const AIParkourDefine& d) { return d.StartDirct(); }

// Nothing refers to this object by name: constructing it during static initialisation is what
// hands the class list over. The list itself only names types, members and function addresses and
// calls no Instance(), so it does not depend on the singletons being ready. The quoted names are
// what scripts use, so renaming a C++ member is harmless to them as long as its string stays the
// same.
const engine::lua::Registration kRunnerExposed([] {
  // Only useClientConfig is bound straight to a member. The other values sit behind pointers that
  // may be null, so they go through the getters above. The cache holds two combos, which is why
  // the league's is Combo and the last race's is FinishCombo.
  lua::Class<ClientParkour2DData>("ClientParkour2DData")
      .Static<&League>("Instance")
      .Field<&ClientParkour2DData::useClientConfig>("useClientConfig")
      .Property<&Season>("ParkourSeason")
      .Property<&Score>("ParkourScore")
      .Property<&Combo>("Combo")
      .Property<&Rank>("ParkourRank")
      .Property<&RewardNum>("RewardNum")
      .Property<&RewardMaxNum>("RewardMaxNum")
      .Property<&SeasonLeftTime>("SeasonLeftTime")
      .Property<&Skills>("Skills")
      .Property<&RealSkills>("RealSkills")
      .Property<&MatchHost>("MatchIpAddress")
      .Property<&MatchPort>("MatchPort")
      .Property<&FinishResult>("FinishBattleResult")
      .Property<&FinishScore>("FinishCurScore")
      .Property<&FinishCombo>("FinishCombo")
      .Method<&ClientParkour2DData::GetPropAttr>("GetPropAttr")
      .Method<&ClientParkour2DData::GetClientConfigPropAttr>("GetClientConfigPropAttr")
      .Method<&ClientParkour2DData::CanTrigger>("CanTrigger");
  // The spelling of the class name is the same in C++ and in the script name; scripts look it up
  // by this exact string.
  lua::Class<ClinetAIParkourData>("ClinetAIParkourData")
      .Static<&RaceRecord>("Instance")
      .Field<&ClinetAIParkourData::win>("win")
      .Method<&ClinetAIParkourData::ClearData>("ClearData")
      .Method<&ClinetAIParkourData::GetResult>("GetResult");
  // Several values appear under two names that share one getter, such as battleClient and
  // mBattleClient or GameInfo and mGameInfo, so both must be kept while scripts use either. Calls
  // whose C++ arguments don't suit a script go through adapters: GameOver takes one uuid and one
  // result, and GameSyn and RoundData take byte strings. The member m_IsInit is known to scripts
  // as _IsInit.
  lua::Class<AIParkourBattleManager>("AIParkourBattleManager")
      .Static<&Race>("Instance")
      .Field<&AIParkourBattleManager::mSvrBattleHostname>("mSvrBattleHostname")
      .Field<&AIParkourBattleManager::mSvrBattleHostport>("mSvrBattleHostport")
      .Field<&AIParkourBattleManager::mBattleGameType>("mBattleGameType")
      .Field<&AIParkourBattleManager::mBattleGameID>("mBattleGameID")
      .Field<&AIParkourBattleManager::mBattleGame_UUID>("mBattleGame_UUID")
      .Field<&AIParkourBattleManager::isGameOver>("isGameOver")
      .Field<&AIParkourBattleManager::isWaitGameOverServerPackage>("isWaitGameOverServerPackage")
      .Property<&Status>("mCStatus")
      .Property<&Started>("BattleStartState")
      .Method<&AIParkourBattleManager::StartBattleNetWork>("StartBattleNetWork")
      .Method<&AIParkourBattleManager::StopBattleNetWork>("StopBattleNetWork")
      .Method<&AIParkourBattleManager::ClearData>("ClearData")
      .Method<&AIParkourBattleManager::GameLoading>("GameLoading")
      .Method<&AIParkourBattleManager::GameLoaded>("GameLoaded")
      .Method<&AIParkourBattleManager::ExitGame>("ExitGame")
      .Method<&GameOverOf>("GameOver")
      .Method<&AIParkourBattleManager::BattleEnd>("BattleEnd")
      .Method<&AIParkourBattleManager::RoundStart>("RoundStart")
      .Method<&AIParkourBattleManager::RoundEnd>("RoundEnd")
      .Method<&AIParkourBattleManager::GetNewestRoundData>("GetNewestRoundData")
      .Method<&AIParkourBattleManager::GameErrorOver>("GameErrorOver")
      .Method<&AIParkourBattleManager::Start>("Start")
      .Field<&AIParkourBattleManager::mNeedRelogin>("mNeedRelogin")
      .Field<&AIParkourBattleManager::mBattleGameIndex>("mBattleGameIndex")
      .Field<&AIParkourBattleManager::mCurFrameCount>("mCurFrameCount")
      .Field<&AIParkourBattleManager::m_IsInit>("_IsInit")
      .Field<&AIParkourBattleManager::repeatSendTime>("repeatSendTime")
      .Property<&SessionResults>("cacheResultInfo")
      .Property<&Started>("mBattleStartState")
      .Property<&SessionClient>("battleClient")
      .Property<&SessionClient>("mBattleClient")
      .Property<&SessionInfo>("GameInfo")
      .Property<&SessionInfo>("mGameInfo")
      .Property<&SessionPriority>("Priority")
      .Property<&SessionShutDownPriority>("ShutDownPriority")
      .Property<&SessionEnableUpdate>("EnableUpdate")
      .Method<&AIParkourBattleManager::Initialize>("Initialize")
      .Method<&AIParkourBattleManager::Shutdown>("Shutdown")
      .Method<&AIParkourBattleManager::ModuleUpdate>("ModuleUpdate")
      .Method<&AIParkourBattleManager::ModuleLateUpdate>("ModuleLateUpdate")
      .Method<&AIParkourBattleManager::ModuleFixedUpdate>("ModuleFixedUpdate")
      .Method<&AIParkourBattleManager::Execute>("Execute")
      .Method<&AIParkourBattleManager::Login>("Login")
      .Method<&SessionGameSyn>("GameSyn")
      .Method<&SessionRoundData>("RoundData");
  // The session's battle-server client travels as an object of its class.
  lua::Class<BattleClient>("BattleClient");
  // The dot is part of the registered name, mirroring the C++ nesting. These two fields are
  // declared on the base so that the race record below inherits them.
  lua::Class<BattleGame::GameInfo>("BattleGame.GameInfo")
      .Field<&BattleGame::GameInfo::GameType>("GameType")
      .Field<&BattleGame::GameInfo::GameID>("GameID");
  // Naming the base lets a script read GameType and GameID on the race record without listing them
  // again; only the player list is added here.
  lua::Class<SessionRaceInfo>("BattleGame.ParkourPlayerBattleData").Base<BattleGame::GameInfo>().Property<&SessionPlayers>("GamePlayerBattleInfo");
  // Describes one entry of GamePlayerBattleInfo, so a script can read the fields of each player it
  // finds in that list.
  lua::Class<SessionRaceInfo::BattleInfo>("BattleGame.ParkourPlayerBattleData.BattleInfo")
      .Field<&SessionRaceInfo::BattleInfo::PlayerUUID>("PlayerUUID")
      .Field<&SessionRaceInfo::BattleInfo::PlayerName>("PlayerName")
      .Field<&SessionRaceInfo::BattleInfo::Score>("Score")
      .Field<&SessionRaceInfo::BattleInfo::Level>("Level")
      .Field<&SessionRaceInfo::BattleInfo::VipLevel>("VipLevel")
      .Field<&SessionRaceInfo::BattleInfo::Avatar>("Avatar")
      .Field<&SessionRaceInfo::BattleInfo::Cards>("Cards")
      .Field<&SessionRaceInfo::BattleInfo::ParkourData>("ParkourData");
  // This entry has no Static function, so a script must be given a service object and can't fetch
  // one through the class. The two handlers that take a Values list go through SessionPassValues,
  // because a script supplies an ordinary list.
  lua::Class<YarvGame::AIParkourService>("AIParkourService")
      .Method<&YarvGame::AIParkourService::InitService>("InitService")
      .Method<&YarvGame::AIParkourService::UnInitService>("UnInitService")
      .Method<&YarvGame::AIParkourService::registerEvent>("registerEvent")
      .Method<&YarvGame::AIParkourService::unregisterEvent>("unregisterEvent")
      .Method<&SessionPassValues<YarvGame::AIParkourService, &YarvGame::AIParkourService::StartAIParkour>>("StartAIParkour")
      .Method<&SessionPassValues<YarvGame::AIParkourService, &YarvGame::AIParkourService::onStartParkour2D>>("onStartParkour2D");
  // New is the way for scripts to create a client here. Methods registered for FightClient are
  // reached through the base, so only the race's own calls are listed.
  lua::Class<AIParkourFightClient>("AIParkourFightClient")
      .Base<FightClient>()
      .Static<&NewRaceFightClient>("New")
      .Method<&AIParkourFightClient::Open>("Open")
      .Method<&AIParkourFightClient::Close>("Close")
      .Method<&AIParkourFightClient::PlayMusic>("PlayMusic")
      .Method<&SessionPassValues<AIParkourFightClient, &AIParkourFightClient::OnPlayEff>>("OnPlayEff");
  // All the entries are properties over getters, with no setter supplied, so scripts read the race
  // constants but are given no way to change them here. StartDirct is the exact key scripts must
  // use.
  lua::Class<AIParkourDefine>("AIParkourDefine")
      .Static<&Define>("Instance")
      .Property<&Gravity>("Gravity")
      .Property<&BaseRunSpeed>("BaseRunSpeed")
      .Property<&HighRunSpeed>("HighRunSpeed")
      .Property<&BaseFlySpeed>("BaseFlySpeed")
      .Property<&BaseJumpSpeed>("BaseJumpSpeed")
      .Property<&TurnSpeed>("TurnSpeed")
      .Property<&HorizontalMoveTime>("HorizontalMoveTime")
      .Property<&TitleSize>("TitleSize")
      .Property<&DefineFollowOffset>("CameraFollowOffset")
      .Property<&DefineLookAtOffset>("CameraLookAtPositionOffset")
      .Property<&DefineStartDirection>("StartDirct");
  // The loader is shared through Instance, so scripts calling these three methods all work on the
  // same object.
  lua::Class<AIParkourDataLoad>("AIParkourDataLoad")
      .Static<&DataLoad>("Instance")
      .Method<&AIParkourDataLoad::ParseScriptFromDungeon>("ParseScriptFromDungeon")
      .Method<&AIParkourDataLoad::FillFightData>("FillFightData")
      .Method<&AIParkourDataLoad::AdditionBuff>("AdditionBuff");
  // Like the service, this class offers no Static entry: a script works on an object it has been
  // handed.
  lua::Class<ParkourAI_1>("ParkourAI_1")
      .Field<&ParkourAI_1::parkourMapBuild>("parkourMapBuild")
      .Method<&ParkourAI_1::SetInfo>("SetInfo");
});

}  // namespace
}  // namespace yarv
