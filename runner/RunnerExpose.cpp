// Script exposure of the runner league's cache, the race session and the race's constants, for
// the league and race panels' scripts.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourDataLoad.h"
#include "runner/AIParkourDefine.h"
#include "runner/ClientParkour2DData.h"

namespace yarv {
namespace {

ClientParkour2DData* League() { return ClientParkour2DData::Instance(); }
AIParkourBattleManager* Race() { return AIParkourBattleManager::Instance(); }
AIParkourDefine* Define() { return AIParkourDefine::Instance(); }
AIParkourDataLoad* DataLoad() { return AIParkourDataLoad::Instance(); }
ClinetAIParkourData* RaceRecord() { return ClinetAIParkourData::Instance(); }

// The league info's numbers (0 before any info); the skills as [type, level, type, level, ...].
int32_t Season(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->ParkourSeason() : 0; }
int32_t Score(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->ParkourScore() : 0; }
int32_t Combo(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->Combo() : 0; }
int32_t Rank(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->ParkourRank() : 0; }
int32_t RewardNum(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->RewardNum() : 0; }
int32_t RewardMaxNum(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->RewardMaxNum() : 0; }
int32_t SeasonLeftTime(const ClientParkour2DData& c) { return c.ParkourData ? c.ParkourData->SeasonLeftTime() : 0; }
std::vector<int32_t> Flat(const std::vector<ClientCore::Parkour2D::ParkourInfo::Skill>& skills) {
  std::vector<int32_t> out;
  for (const auto& s : skills) {
    out.push_back(s.Type());
    out.push_back(s.Value());
  }
  return out;
}
std::vector<int32_t> Skills(const ClientParkour2DData& c) { return c.ParkourData ? Flat(c.ParkourData->Skills()) : std::vector<int32_t>{}; }
std::vector<int32_t> RealSkills(const ClientParkour2DData& c) {
  return c.ParkourData ? Flat(c.ParkourData->RealSkills()) : std::vector<int32_t>{};
}
std::string MatchHost(const ClientParkour2DData& c) { return c.ParkourMatchData ? c.ParkourMatchData->IpAddress() : std::string(); }
int32_t MatchPort(const ClientParkour2DData& c) { return c.ParkourMatchData ? c.ParkourMatchData->Port() : 0; }
int32_t FinishResult(const ClientParkour2DData& c) { return c.MyFinishParkour2DData ? c.MyFinishParkour2DData->BattleResult() : 0; }
int32_t FinishScore(const ClientParkour2DData& c) { return c.MyFinishParkour2DData ? c.MyFinishParkour2DData->CurScore() : 0; }
int32_t FinishCombo(const ClientParkour2DData& c) { return c.MyFinishParkour2DData ? c.MyFinishParkour2DData->Combo() : 0; }

int32_t Status(const AIParkourBattleManager& m) { return static_cast<int32_t>(m.mCStatus); }
bool Started(const AIParkourBattleManager& m) { return m.BattleStartState(); }
// The one-entry result of the local player.
void GameOverOf(AIParkourBattleManager& m, const std::string& uuid, int32_t result) { m.GameOver({{uuid, result}}); }
float Gravity(const AIParkourDefine& d) { return d.Gravity(); }
float BaseRunSpeed(const AIParkourDefine& d) { return d.BaseRunSpeed(); }
float HighRunSpeed(const AIParkourDefine& d) { return d.HighRunSpeed(); }
float BaseFlySpeed(const AIParkourDefine& d) { return d.BaseFlySpeed(); }
float BaseJumpSpeed(const AIParkourDefine& d) { return d.BaseJumpSpeed(); }
float TurnSpeed(const AIParkourDefine& d) { return d.TurnSpeed(); }
float HorizontalMoveTime(const AIParkourDefine& d) { return d.HorizontalMoveTime(); }
float TitleSize(const AIParkourDefine& d) { return d.TitleSize(); }

[[maybe_unused]] const bool kRunnerExposed = [] {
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
  lua::Class<ClinetAIParkourData>("ClinetAIParkourData")
      .Static<&RaceRecord>("Instance")
      .Field<&ClinetAIParkourData::win>("win")
      .Method<&ClinetAIParkourData::ClearData>("ClearData")
      .Method<&ClinetAIParkourData::GetResult>("GetResult");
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
      .Method<&AIParkourBattleManager::Start>("Start");
  lua::Class<AIParkourDefine>("AIParkourDefine")
      .Static<&Define>("Instance")
      .Property<&Gravity>("Gravity")
      .Property<&BaseRunSpeed>("BaseRunSpeed")
      .Property<&HighRunSpeed>("HighRunSpeed")
      .Property<&BaseFlySpeed>("BaseFlySpeed")
      .Property<&BaseJumpSpeed>("BaseJumpSpeed")
      .Property<&TurnSpeed>("TurnSpeed")
      .Property<&HorizontalMoveTime>("HorizontalMoveTime")
      .Property<&TitleSize>("TitleSize");
  lua::Class<AIParkourDataLoad>("AIParkourDataLoad")
      .Static<&DataLoad>("Instance")
      .Method<&AIParkourDataLoad::ParseScriptFromDungeon>("ParseScriptFromDungeon");
  return true;
}();

}  // namespace
}  // namespace yarv
