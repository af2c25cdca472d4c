// The names the fight HUD gives scripts, checked against the bridge's registry: a binding
// dropped or renamed later fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

// The unit side: overlays, hero card, giant bar, state icon, giant info panels.
TEST(HudScriptNames, UnitWidgetsAreBound) {
  // An entry is either a bare type, such as "YarvGame.UI.FightStateUI", or a type with one member,
  // method and field alike. The spelling is part of the contract: "RegsiterEventListener" or
  // "GetUunitSkillCountDown" must stay as the binding has them, because tidying a name only here
  // asks the registry for a different one. FightHeroGrid stands without the YarvGame.UI prefix
  // that the other types in this list carry.
  const std::vector<std::string> names = {
      "YarvGame.UI.FightClickPanel.Init", "YarvGame.UI.FightCombo.SetCombo",
      "YarvGame.UI.FightNotifyUI.NotifyBreak", "YarvGame.UI.MoraleFlyEffect",
      "FightHeroGrid.OnStateTakeEffect", "YarvGame.UI.FightGiantHpStateUI.AttachOne",
      "YarvGame.UI.FightGiantHpStateUI.Attach_A", "YarvGame.UI.FightGiantHpStateUI",
      "YarvGame.UI.FightGiantHpStateUI.IsHaveUnit", "YarvGame.UI.FightGiantHpStateUI.IsSaveGroup",
      "YarvGame.UI.FightGiantHpStateUI.OnSelect", "YarvGame.UI.FightGiantHpStateUI.SelectOn",
      "YarvGame.UI.FightGiantHpStateUI.UpdateSelfFightStates", "YarvGame.UI.FightGiantHpStateUI.DOTEffect",
      "YarvGame.UI.FightGiantHpStateUI.attacker", "YarvGame.UI.FightGiantHpStateUI.baonueffect",
      "YarvGame.UI.FightGiantHpStateUI.buffEffect", "YarvGame.UI.FightGiantHpStateUI.castSkillEffect",
      "YarvGame.UI.FightGiantHpStateUI.chaofengeffect", "YarvGame.UI.FightGiantHpStateUI.close",
      "YarvGame.UI.FightGiantHpStateUI.comboSkillEffect", "YarvGame.UI.FightGiantHpStateUI.deadFlag",
      "YarvGame.UI.FightGiantHpStateUI.debuffEffect", "YarvGame.UI.FightGiantHpStateUI.hp",
      "YarvGame.UI.FightGiantHpStateUI.hpDecLayer", "YarvGame.UI.FightGiantHpStateUI.hpIncLayer",
      "YarvGame.UI.FightGiantHpStateUI.hurtEffect", "YarvGame.UI.FightGiantHpStateUI.icon",
      "YarvGame.UI.FightGiantHpStateUI.lowLifeEffect", "YarvGame.UI.FightGiantHpStateUI.lvValue",
      "YarvGame.UI.FightGiantHpStateUI.mDeadTouXiangPoSui",
      "YarvGame.UI.FightGiantHpStateUI.mExecuteStateHintEffect",
      "YarvGame.UI.FightGiantHpStateUI.newStateTemplete", "YarvGame.UI.FightGiantHpStateUI.power",
      "YarvGame.UI.FightGiantHpStateUI.powerMaxEffect", "YarvGame.UI.FightGiantHpStateUI.powerParent",
      "YarvGame.UI.FightGiantHpStateUI.qualityShowInIcon", "YarvGame.UI.FightGiantHpStateUI.qualityShowInType",
      "YarvGame.UI.FightGiantHpStateUI.qualityShowText", "YarvGame.UI.FightGiantHpStateUI.reActionEffect",
      "YarvGame.UI.FightGiantHpStateUI.selectedArrow", "YarvGame.UI.FightGiantHpStateUI.stateGrid",
      "YarvGame.UI.FightGiantHpStateUI.stateTemplete", "YarvGame.UI.FightGiantHpStateUI.type",
      "YarvGame.UI.FightGiantHpStateUI.units", "YarvGame.UI.FightGiantHpStateUI.xuanyuneffect",
      "YarvGame.UI.FightStateUI.Attach", "YarvGame.UI.FightStateUI.AttachSkill",
      "YarvGame.UI.FightStateUI.EnableFade", "YarvGame.UI.FightStateUI",
      "YarvGame.UI.FightStateUI.SetRepeatCount", "YarvGame.UI.FightStateUI.SetRoundLeft",
      "YarvGame.UI.FightStateUI.StateID", "YarvGame.UI.FightStateUI.bInFade", "YarvGame.UI.FightStateUI.desc",
      "YarvGame.UI.FightStateUI.effect", "YarvGame.UI.FightStateUI.roundLeft",
      "YarvGame.UI.FightStateUI.stateCount", "YarvGame.UI.FightGiantInfosPanel.AttachGiant_A",
      "YarvGame.UI.FightGiantInfosPanel.Clear", "YarvGame.UI.FightGiantInfosPanel.DisplayOrHideInfoPanels",
      "YarvGame.UI.FightGiantInfosPanel", "YarvGame.UI.FightGiantInfosPanel.GetUunitSkillCountDown",
      "YarvGame.UI.FightGiantInfosPanel.OnGorunLock", "YarvGame.UI.FightGiantInfosPanel.RegsiterEventListener",
      "YarvGame.UI.FightGiantInfosPanel.UdpateFightStateInfo",
      "YarvGame.UI.FightGiantInfosPanel.UnRegsiterEventListener",
      "YarvGame.UI.FightGiantInfosPanel.enemyInfos", "YarvGame.UI.FightGiantInfosPanel.isRegEvent",
      "YarvGame.UI.FightGiantInfosPanel.m_NewStateTemplate", "YarvGame.UI.FightGiantInfosPanel.m_NotifyUI"};
  // UnboundScriptNames() hands back the listed names it could not find. Comparing with an empty
  // vector, instead of asking for empty(), makes a failure print those names: if
  // FightCombo.SetCombo were renamed, the old name would appear here. The check runs one way only,
  // so a new binding that nobody adds to the list goes unnoticed.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The panels: the main panel's commands, the teammate panel, the unit description panel.
TEST(HudScriptNames, PanelsAreBound) {
  // Fields are listed one by one, so losing a single one, say "lifeNum", fails with just that name
  // even while its class and the other members stay bound. FightMonsterDesc has its buff and skill
  // nodes twice, plain and with a "boss" prefix; a change to one set usually needs the same look
  // at the other. FightUI and FightTeamInfoPanel appear here with methods only.
  const std::vector<std::string> names = {
      "YarvGame.UI.FightUI.OnAuthFightButtonOpenTips", "YarvGame.UI.FightUI.OnBackMaincity",
      "YarvGame.UI.FightUI.OnReplay", "YarvGame.UI.FightUI.ShowOrHideUI",
      "YarvGame.UI.FightTeamInfoPanel.Attach", "YarvGame.UI.FightTeamInfoPanel.CacheTrnas",
      "YarvGame.UI.FightTeamInfoPanel.CloseWindow", "YarvGame.UI.FightTeamInfoPanel.IsNeedShow",
      "YarvGame.UI.FightTeamInfoPanel.OnClickToggle", "YarvGame.UI.FightTeamInfoPanel.OnHeroBodyBreak",
      "YarvGame.UI.FightTeamInfoPanel.OnRefreshPlayerInfo", "YarvGame.UI.FightTeamInfoPanel.OpenWindow",
      "YarvGame.UI.FightTeamInfoPanel.RefreshPlayerInfo", "YarvGame.UI.FightMonsterDesc.AttachActorData",
      "YarvGame.UI.FightMonsterDesc.boss", "YarvGame.UI.FightMonsterDesc.bossbuffDesc",
      "YarvGame.UI.FightMonsterDesc.bossbuffGroupContent", "YarvGame.UI.FightMonsterDesc.bossbuffGroupView",
      "YarvGame.UI.FightMonsterDesc.bossbuffTemplate", "YarvGame.UI.FightMonsterDesc.bossnode",
      "YarvGame.UI.FightMonsterDesc.bossnodebutton", "YarvGame.UI.FightMonsterDesc.bossnodeclose",
      "YarvGame.UI.FightMonsterDesc.bossskillDesc", "YarvGame.UI.FightMonsterDesc.bossskillGroupContent",
      "YarvGame.UI.FightMonsterDesc.bossskillGroupView", "YarvGame.UI.FightMonsterDesc.bossskillTemplate",
      "YarvGame.UI.FightMonsterDesc.buffDesc", "YarvGame.UI.FightMonsterDesc.buffGroupContent",
      "YarvGame.UI.FightMonsterDesc.buffGroupView", "YarvGame.UI.FightMonsterDesc.buffTemplate",
      "YarvGame.UI.FightMonsterDesc.close", "YarvGame.UI.FightMonsterDesc.hongBossDi",
      "YarvGame.UI.FightMonsterDesc.honghp", "YarvGame.UI.FightMonsterDesc.imgBoss",
      "YarvGame.UI.FightMonsterDesc.imgLife", "YarvGame.UI.FightMonsterDesc.imgPower",
      "YarvGame.UI.FightMonsterDesc.imgPowerPool", "YarvGame.UI.FightMonsterDesc.lifeInfo",
      "YarvGame.UI.FightMonsterDesc.lifeNum", "YarvGame.UI.FightMonsterDesc.lvBossDi",
      "YarvGame.UI.FightMonsterDesc.lvhp", "YarvGame.UI.FightMonsterDesc.monsterDesc",
      "YarvGame.UI.FightMonsterDesc.monsterName", "YarvGame.UI.FightMonsterDesc.powerMaxEffect",
      "YarvGame.UI.FightMonsterDesc.powerParent", "YarvGame.UI.FightMonsterDesc.skillDesc",
      "YarvGame.UI.FightMonsterDesc.skillGroupContent", "YarvGame.UI.FightMonsterDesc.skillGroupView",
      "YarvGame.UI.FightMonsterDesc.skillTemplate", "YarvGame.UI.FightMonsterDesc.stateGrid",
      "YarvGame.UI.FightMonsterDesc.stateTemplete", "YarvGame.UI.FightMonsterDesc.tagGroupContent",
      "YarvGame.UI.FightMonsterDesc.tagGroupView", "YarvGame.UI.FightMonsterDesc.tagTemplate",
      "YarvGame.UI.FightMonsterDesc.top"};
  // EXPECT and not ASSERT, in a test of its own: a gap in the unit widgets does not hide one in
  // the panels, and the name of the failing test already tells which group lost a binding.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The support heroes' fly line and its helpers.
TEST(HudScriptNames, FlyLineIsBound) {
  // "BezierLine" is a bare type without a namespace, while the helpers that set up, reset, aim and
  // start the line are bound under UIComponents. Both parts are needed, so moving a helper to
  // another class breaks this list even if its own name stays the same.
  const std::vector<std::string> names = {
      "BezierLine", "UIComponents.InitBezier", "UIComponents.ResetBezier", "UIComponents.SetBezierToPos",
      "UIComponents.StartMoveBezier"};
  // Like the two tests above, this is a plain TEST without the HUD fixture: no scripts are added
  // and no card is built by the test. The names therefore have to be registered without help from
  // any HUD set-up, and a binding made only while a view is running would be reported as missing.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

}  // namespace
}  // namespace yarv::testing
