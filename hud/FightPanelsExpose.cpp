// Script exposure of the fight HUD's panels: the main panel's commands for controls and scripts,
// the teammate panel, the unit description panel and the morale fly effect.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "hud/FightMonsterDesc.h"
#include "hud/FightOverlays.h"
#include "hud/FightTeamInfoPanel.h"
#include "hud/FightUI.h"
#include "net/messages/records.pb.h"

namespace yarv {
namespace {

using YarvGame::UI::FightMonsterDesc;
using YarvGame::UI::FightTeamInfoPanel;
using YarvGame::UI::FightUI;
using YarvGame::UI::MoraleFlyEffect;

using TeamPanelPlayer = FightTeamInfoPanel::PlayerData;
// Scripts get a shared record, so it can outlive the call that made it. The braces fill the
// members in declaration order, posIndex then uuid, and swapping those members would break this
// line.
std::shared_ptr<TeamPanelPlayer> NewPlayerData(int32_t posIndex, std::string uuid) {
  return std::make_shared<TeamPanelPlayer>(TeamPanelPlayer{posIndex, std::move(uuid)});
}

// The argument arrays as Lua lists.
void TeamPanelOpen(FightTeamInfoPanel& p, const std::vector<Value>& args) { p.OpenWindow(args); }
// Like its neighbours, takes one list as a single argument and passes it on whole, so scripts hand
// over a table and not separate values.
void TeamPanelClose(FightTeamInfoPanel& p, const std::vector<Value>& args) { p.CloseWindow(args); }
void TeamPanelPlayerState(FightTeamInfoPanel& p, const std::vector<Value>& values) { p.OnRefreshPlayerInfo(values); }
void TeamPanelBodyBreak(FightTeamInfoPanel& p, const std::vector<Value>& values) { p.OnHeroBodyBreak(values); }

// Nothing refers to this object by name; its constructor is what hands over the lambda. In a
// static library the linker would drop the object file unless it is linked in explicitly, and
// these script classes would then be missing.
const engine::lua::Registration kFightPanelsExposed([] {
  // The quoted names are what scripts look up, so renaming a C++ member must leave its string as
  // it is.
  lua::Class<FightUI>("YarvGame.UI.FightUI")
      .Base<UIBase>()
      .Method<&FightUI::OnAuthFightButtonOpenTips>("OnAuthFightButtonOpenTips")
      .Method<&FightUI::OnBackMaincity>("OnBackMaincity")
      .Method<&FightUI::OnReplay>("OnReplay")
      .Method<&FightUI::ShowOrHideUI>("ShowOrHideUI");

  // Scripts build a record with New, for example New(2, id) for posIndex 2, and can then change
  // either field in place.
  lua::Class<TeamPanelPlayer>("YarvGame.UI.FightTeamInfoPanel.PlayerData")
      .Static<&NewPlayerData>("New")
      .Field<&TeamPanelPlayer::posIndex>("posIndex")
      .Field<&TeamPanelPlayer::uuid>("uuid");
  // Calls that take an argument list go through the wrappers above, the others bind the member
  // directly. RefreshPlayerInfo and OnRefreshPlayerInfo are two separate entries that lead to
  // different members.
  lua::Class<FightTeamInfoPanel>("YarvGame.UI.FightTeamInfoPanel")
      .Property<&FightTeamInfoPanel::IsNeedShow>("IsNeedShow")
      .Method<&TeamPanelOpen>("OpenWindow")
      .Method<&TeamPanelClose>("CloseWindow")
      .Method<&FightTeamInfoPanel::Attach>("Attach")
      .Method<&FightTeamInfoPanel::OnClickToggle>("OnClickToggle")
      .Method<&FightTeamInfoPanel::CacheTrnas>("CacheTrnas")
      .Method<&FightTeamInfoPanel::RefreshPlayerInfo>("RefreshPlayerInfo")
      .Method<&TeamPanelPlayerState>("OnRefreshPlayerInfo")
      .Method<&TeamPanelBodyBreak>("OnHeroBodyBreak");

  // The fields match those in FightMonsterDesc::TemplateFields, so scripts see the same nodes the
  // template fills in. A new template field needs its own line here before scripts can reach it.
  // The attached unit and the init flag are not exposed, so a script changes the shown unit
  // through Attach.
  lua::Class<FightMonsterDesc>("YarvGame.UI.FightMonsterDesc")
      .Method<&FightMonsterDesc::Attach>("Attach")
      .Method<&FightMonsterDesc::AttachActorData>("AttachActorData")
      .Method<&FightMonsterDesc::ChangeLifeImg>("ChangeLifeImg")
      .Field<&FightMonsterDesc::close>("close")
      .Field<&FightMonsterDesc::bossnodeclose>("bossnodeclose")
      .Field<&FightMonsterDesc::monsterName>("monsterName")
      .Field<&FightMonsterDesc::monsterDesc>("monsterDesc")
      .Field<&FightMonsterDesc::imgLife>("imgLife")
      .Field<&FightMonsterDesc::imgPower>("imgPower")
      .Field<&FightMonsterDesc::imgPowerPool>("imgPowerPool")
      .Field<&FightMonsterDesc::powerMaxEffect>("powerMaxEffect")
      .Field<&FightMonsterDesc::stateGrid>("stateGrid")
      .Field<&FightMonsterDesc::stateTemplete>("stateTemplete")
      .Field<&FightMonsterDesc::skillGroupView>("skillGroupView")
      .Field<&FightMonsterDesc::skillGroupContent>("skillGroupContent")
      .Field<&FightMonsterDesc::skillTemplate>("skillTemplate")
      .Field<&FightMonsterDesc::skillDesc>("skillDesc")
      .Field<&FightMonsterDesc::bossskillGroupView>("bossskillGroupView")
      .Field<&FightMonsterDesc::bossskillGroupContent>("bossskillGroupContent")
      .Field<&FightMonsterDesc::bossskillTemplate>("bossskillTemplate")
      .Field<&FightMonsterDesc::bossskillDesc>("bossskillDesc")
      .Field<&FightMonsterDesc::tagGroupView>("tagGroupView")
      .Field<&FightMonsterDesc::tagGroupContent>("tagGroupContent")
      .Field<&FightMonsterDesc::tagTemplate>("tagTemplate")
      .Field<&FightMonsterDesc::buffGroupView>("buffGroupView")
      .Field<&FightMonsterDesc::buffGroupContent>("buffGroupContent")
      .Field<&FightMonsterDesc::buffTemplate>("buffTemplate")
      .Field<&FightMonsterDesc::buffDesc>("buffDesc")
      .Field<&FightMonsterDesc::bossbuffGroupView>("bossbuffGroupView")
      .Field<&FightMonsterDesc::bossbuffGroupContent>("bossbuffGroupContent")
      .Field<&FightMonsterDesc::bossbuffTemplate>("bossbuffTemplate")
      .Field<&FightMonsterDesc::bossbuffDesc>("bossbuffDesc")
      .Field<&FightMonsterDesc::top>("top")
      .Field<&FightMonsterDesc::boss>("boss")
      .Field<&FightMonsterDesc::bossnode>("bossnode")
      .Field<&FightMonsterDesc::bossnodebutton>("bossnodebutton")
      .Field<&FightMonsterDesc::imgBoss>("imgBoss")
      .Field<&FightMonsterDesc::lvBossDi>("lvBossDi")
      .Field<&FightMonsterDesc::hongBossDi>("hongBossDi")
      .Field<&FightMonsterDesc::lvhp>("lvhp")
      .Field<&FightMonsterDesc::honghp>("honghp")
      .Field<&FightMonsterDesc::lifeNum>("lifeNum")
      .Field<&FightMonsterDesc::powerParent>("powerParent")
      .Field<&FightMonsterDesc::lifeInfo>("lifeInfo");
  // Adds no entries of its own: the hero panel differs from its base only in GetDescType, and its
  // methods and fields come through Base.
  lua::Class<YarvGame::UI::FightHeroDesc>("YarvGame.UI.FightHeroDesc").Base<FightMonsterDesc>();

  // The frame counter i is writable. OnUpdate adds 1 and then tests for equality with 1001, so a
  // script that sets it to 1000 ends the effect at the next update, and a written value has to
  // stay below 1001 for that test to be met.
  lua::Class<MoraleFlyEffect>("YarvGame.UI.MoraleFlyEffect")
      .Method<&MoraleFlyEffect::Creat>("Creat")
      .Field<&MoraleFlyEffect::combo>("combo")
      .Field<&MoraleFlyEffect::morale>("morale")
      .Field<&MoraleFlyEffect::i>("i");

});

}  // namespace
}  // namespace yarv
