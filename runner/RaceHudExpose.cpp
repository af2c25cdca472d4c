// Script exposure of the race panel: its widgets, line-ups, course numbers, prop slots and
// operations, for the race's scripts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "runner/AIParkourFightUI.h"
#include "runner/AIParkourMapBuild.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/lists/CommonHeroGrid.h"

namespace yarv {
namespace {

using RaceHud = AIParkourFightUI;

// A line-up entry as a {mCardID, mActorLevel} table.
struct HudActorRow {
  // HudRows and HudData fill the entries by position, card first and level second. Both are
  // int32_t, so swapping these two members would still compile but exchange card and level.
  int32_t mCardID = 0;
  int32_t mActorLevel = 0;
  // Lists what crosses to the script; a member missing from this list would not appear in the
  // table.
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(HudActorRow, mCardID), ENGINE_LUA_FIELD(HudActorRow, mActorLevel));
};
// Copies each entry in order, and an empty line-up gives an empty list. Editing a returned row
// does not touch the panel: to raise a level from 5 to 6, a script changes the row and then
// assigns the whole list back to the property.
std::vector<HudActorRow> HudRows(const std::vector<RaceHud::PlayerActorData>& data) {
  std::vector<HudActorRow> out;
  for (const auto& d : data) out.push_back({d.mCardID, d.mActorLevel});
  return out;
}
// The inverse of HudRows, with order and length kept. Just the card and the level make the trip,
// so anything else an entry might hold would start from its default.
std::vector<RaceHud::PlayerActorData> HudData(const std::vector<HudActorRow>& rows) {
  std::vector<RaceHud::PlayerActorData> out;
  for (const auto& r : rows) out.push_back({r.mCardID, r.mActorLevel});
  return out;
}
std::vector<HudActorRow> HudMyActors(const RaceHud& h) { return HudRows(h.mMyActorData); }
// Replaces the whole line-up, so an empty list clears it and references to the former entries end
// here. It sets the data alone and redraws no widget.
void HudSetMyActors(RaceHud& h, const std::vector<HudActorRow>& rows) { h.mMyActorData = HudData(rows); }
std::vector<HudActorRow> HudEnemyActors(const RaceHud& h) { return HudRows(h.mEnemyActorData); }
void HudSetEnemyActors(RaceHud& h, const std::vector<HudActorRow>& rows) { h.mEnemyActorData = HudData(rows); }

// This list and HudProps are copies registered without a setter: a script can read the prop slots,
// but changing the returned list does not change what the panel holds.
std::vector<bool> HudPropHave(const RaceHud& h) { return std::vector<bool>(h.mPropHave.begin(), h.mPropHave.end()); }
std::vector<std::string> HudProps(const RaceHud& h) { return std::vector<std::string>(h.mProp.begin(), h.mProp.end()); }
// The property trades in plain pointers while the panel holds a Ref, so the getter unwraps it and
// the setter below builds a new one.
AIParkourMapBuild* HudMapBuild(const RaceHud& h) { return h.aiParkourMapBuild.get(); }
void HudSetMapBuild(RaceHud& h, AIParkourMapBuild* b) { h.aiParkourMapBuild = engine::Ref<AIParkourMapBuild>(b); }
// Takes the panel as non-const because it hands out the address of a member, not a copy. The
// pointer is good for as long as the panel lives.
UIHelper* HudHelper(RaceHud& h) { return &h.m_uiHelper; }
// Copies: the records lie in lists that the next reply replaces.
using BattleInfo = BattleGame::ParkourPlayerBattleData::BattleInfo;
// Null stays null, so a lookup that finds nothing can be told from a record full of zeros.
// Otherwise the script shares ownership of a const snapshot, which stays valid after the reply's
// lists are replaced but does not follow later changes.
std::shared_ptr<const BattleInfo> CopyOf(const BattleInfo* info) {
  return info ? std::make_shared<const BattleInfo>(*info) : nullptr;
}
// Looks the record up again at each call, so a script that wants the state after a new reply must
// ask again instead of keeping the earlier result.
std::shared_ptr<const BattleInfo> MyBattleInfo(const RaceHud& h, const std::string& uuid) {
  return CopyOf(h.GetMyBattleInfo(uuid));
}
std::shared_ptr<const BattleInfo> AIBattleInfo(const RaceHud& h, const std::string& uuid) {
  return CopyOf(h.GetAIBattleInfo(uuid));
}

// A handler's argument list from a script's list.
template <class C, void (C::*M)(Values)>
void HudPassValues(C& c, const std::vector<Value>& args) {
  (c.*M)(Values(args));
}

// The routines, started on the panel.
void HudSetGo(RaceHud& h, float wait) { h.Object()->GetEngine().Routines().Start(&h, h.SetGo(wait)); }
// CountDown yields a Routine, which is handed to the engine's scheduler with the panel as its
// owner. The panel must therefore sit on an object of a running engine. The script gets nothing
// back, so it has no handle to wait on.
void HudCountDown(RaceHud& h, float wait, int32_t type, int32_t startTime) {
  h.Object()->GetEngine().Routines().Start(&h, h.CountDown(wait, type, startTime));
}

// SetGo, CountDown, the two battle info lookups and OpenWindow are bound to the adapters above
// under the panel's own method names, so scripts see one uniform set of calls.
const engine::lua::Registration kRaceHudExposed([] {
  lua::Class<RaceHud>("AIParkourFightUI")
      .Base<UIBase>()
      .Field<&RaceHud::turnLeft>("turnLeft")
      .Field<&RaceHud::turnRight>("turnRight")
      .Field<&RaceHud::jump>("jump")
      .Field<&RaceHud::Prop1>("Prop1")
      .Field<&RaceHud::Prop2>("Prop2")
      .Field<&RaceHud::_RunwayProgressBarBG>("_RunwayProgressBarBG")
      .Field<&RaceHud::mMyCurItem>("mMyCurItem")
      .Field<&RaceHud::mMyTeamGrid>("mMyTeamGrid")
      .Field<&RaceHud::mMyTeamItem>("mMyTeamItem")
      .Field<&RaceHud::mAICurItem>("mAICurItem")
      .Field<&RaceHud::mAITeamGrid>("mAITeamGrid")
      .Field<&RaceHud::mAITeamItem>("mAITeamItem")
      .Field<&RaceHud::mCutDown>("mCutDown")
      .Field<&RaceHud::_ProgressBarActors>("_ProgressBarActors")
      .Field<&RaceHud::myImage>("myImage")
      .Field<&RaceHud::enemyImage>("enemyImage")
      .Field<&RaceHud::mPropTran>("mPropTran")
      .Field<&RaceHud::mFlashBoom1>("mFlashBoom1")
      .Field<&RaceHud::mFlashBoom2>("mFlashBoom2")
      .Field<&RaceHud::mDropEffect>("mDropEffect")
      .Field<&RaceHud::mPropWarning1>("mPropWarning1")
      .Field<&RaceHud::mPropWarning2>("mPropWarning2")
      .Field<&RaceHud::mOut1>("mOut1")
      .Field<&RaceHud::mOut2>("mOut2")
      .Field<&RaceHud::_PlayerUUID>("_PlayerUUID")
      .Field<&RaceHud::mBattleInfo>("mBattleInfo")
      .Property<&HudMyActors, &HudSetMyActors>("mMyActorData")
      .Property<&HudEnemyActors, &HudSetEnemyActors>("mEnemyActorData")
      .Field<&RaceHud::_actorCards>("_actorCards")
      .Field<&RaceHud::_curBattleCardIndex>("_curBattleCardIndex")
      .Property<&HudPropHave>("mPropHave")
      .Field<&RaceHud::mCanOperate>("mCanOperate")
      .Field<&RaceHud::_ParkourViewRunwayBGLenght>("_ParkourViewRunwayBGLenght")
      .Field<&RaceHud::_ParkourRunwayMaxLenght>("_ParkourRunwayMaxLenght")
      .Field<&RaceHud::curMyIndex>("curMyIndex")
      .Field<&RaceHud::curEnemyIndex>("curEnemyIndex")
      .Property<&HudMapBuild, &HudSetMapBuild>("aiParkourMapBuild")
      .Property<&HudProps>("mProp")
      .Property<&HudHelper>("m_uiHelper")
      .Field<&RaceHud::warningIndex>("warningIndex")
      .Method<&HudPassValues<RaceHud, &RaceHud::OpenWindow>>("OpenWindow")
      .Method<&RaceHud::CloseWindow>("CloseWindow")
      .Method<&RaceHud::InitPlayerInfo>("InitPlayerInfo")
      .Method<&MyBattleInfo>("GetMyBattleInfo")
      .Method<&AIBattleInfo>("GetAIBattleInfo")
      .Method<&RaceHud::InitProp>("InitProp")
      .Method<&RaceHud::UpdateCombatActor>("UpdateCombatActor")
      .Method<&RaceHud::RefreshParkourProgressBar>("RefreshParkourProgressBar")
      .Method<&HudSetGo>("SetGo")
      .Method<&HudCountDown>("CountDown")
      .Method<&RaceHud::HideParkourDrop>("HideParkourDrop")
      .Method<&RaceHud::ShowFlashBoom2>("ShowFlashBoom2")
      .Method<&RaceHud::OnJumpClick>("OnJumpClick")
      .Method<&RaceHud::OnPropClick>("OnPropClick")
      .Static<&RaceHud::CourseLength>("CourseLength");
});

}  // namespace
}  // namespace yarv
