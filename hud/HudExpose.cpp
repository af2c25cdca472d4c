// Script exposure of the fight HUD's widgets: their public fields and operations. Enumerations
// travel as their numbers; event arrays as lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "hud/ActorDataOfUI.h"
#include "hud/FightGiantHpStateUI.h"
#include "hud/FightGiantInfosPanel.h"
#include "hud/FightHeroGrid.h"
#include "hud/FightHerosInfoPanel.h"
#include "hud/FightOverlays.h"
#include "hud/FightStateUI.h"
#include "hud/FightUIPlayerInfo.h"

namespace yarv {
namespace {

using YarvGame::UI::FightGiantHpStateUI;
using YarvGame::UI::FightGiantInfosPanel;
using YarvGame::UI::FightStateUI;

// A free function whose first parameter is the object can be bound like a member, which is how
// this one replaces ActorDataOfUI::BodyPart below. Scripts get the bare number behind the
// enumeration.
int32_t BodyPart(const ActorDataOfUI& d) { return static_cast<int32_t>(d.BodyPart()); }
// The optional list is flattened: a missing one reaches scripts as an empty list, so they need no
// nil check but cannot tell "no value" from "no skills".
std::vector<int32_t> PassiveSkill(const ActorDataOfUI& d) { return d.PassiveSkill().value_or(std::vector<int32_t>{}); }
// The cast takes the number as it is, so a script must pass one that GorunBody defines. The second
// argument is fixed to a default-built value here, which leaves the part as the only thing a
// script chooses.
void NotifyBreak(YarvGame::UI::FightNotifyUI& n, int32_t part) { n.NotifyBreak(static_cast<GorunBody>(part), {}); }
// ChatHintType is nested in the item class, so scripts pass its number. The same rule holds as for
// NotifyBreak: the number must be one the enumeration defines, because nothing on the way checks
// it.
void ShowChatHintInfo(YarvGame::UI::FightUIPlayerInfoItem& item, int32_t type, const std::string& text) {
  item.ShowChatHintInfo(static_cast<YarvGame::UI::FightUIPlayerInfoItem::ChatHintType>(type), text);
}
// One grid takes no target list from scripts. The null is passed here so that the script method
// has the state as its single argument, while the row's version below also takes targets.
void ExecuteHint(FightHeroGrid& g, int32_t state) { g.ShowOrHideExecuteStateEffect(state, nullptr); }
void RowExecuteHint(FightHerosInfoPanel& p, int32_t state, const std::vector<int32_t>& targets) {
  // An empty list becomes a null pointer, so the panel never sees a list without entries from
  // here: {} arrives as null, {3, 5} as a pointer to two numbers. The pointer refers to the
  // caller's vector, which is only sure to live until this call returns; the panel must copy
  // whatever it wants to keep.
  p.ShowOrHideExecuteStateEffect(state, targets.empty() ? nullptr : &targets);
}
// Read-only for scripts: the flag guards the panel's own registration.
bool GiantPanelRegistered(const FightGiantInfosPanel& p) { return p.isRegEvent; }
// Spells out the list type the binding works with: a script's list of ActorDataOfUI objects
// arrives as shared pointers, so the vector keeps each of them alive while the panel reads it.
void InitFightInfo(FightHerosInfoPanel& p, const std::vector<std::shared_ptr<ActorDataOfUI>>& heroes) {
  p.InitFightInfo(heroes);
}

// Constructing this constant during static initialisation is what hands the bindings over; no
// other code here refers to it. If the file goes into a static library, the linker may leave it
// out for that reason, and the script classes with it. Each entry ties a C++ member, checked by
// the compiler, to a quoted name, which is not checked. Renaming a member therefore breaks the
// build here, while changing a quoted name breaks only the scripts that use it, at run time.
const engine::lua::Registration kHudExposed([] {
  // Each entry here is a method, so a script calls ID() or Life() and gets no field to assign.
  // BodyPart and PassiveSkill go through the free functions above because their own return types
  // do not travel as they are.
  yarv::lua::Class<ActorDataOfUI>("ActorDataOfUI")
      .Method<&ActorDataOfUI::ID>("ID")
      .Method<&ActorDataOfUI::Index>("Index")
      .Method<&ActorDataOfUI::GroupID>("GroupID")
      .Method<&ActorDataOfUI::unitName>("unitName")
      .Method<&ActorDataOfUI::UniqueID>("UniqueID")
      .Method<&ActorDataOfUI::Life>("Life")
      .Method<&ActorDataOfUI::MaxLife>("MaxLife")
      .Method<&ActorDataOfUI::Power>("Power")
      .Method<&ActorDataOfUI::MaxPower>("MaxPower")
      .Method<&BodyPart>("BodyPart")
      .Method<&ActorDataOfUI::PowerPool>("PowerPool")
      .Method<&ActorDataOfUI::PowerSkill>("PowerSkill")
      .Method<&PassiveSkill>("PassiveSkill")
      .Method<&ActorDataOfUI::Level>("Level")
      .Method<&ActorDataOfUI::PosIndex>("PosIndex")
      .Method<&ActorDataOfUI::CardType>("CardType")
      .Method<&ActorDataOfUI::SubType>("SubType")
      .Method<&ActorDataOfUI::Star>("Star")
      .Method<&ActorDataOfUI::GorunName>("GorunName")
      .Method<&ActorDataOfUI::IsPowerEnoughCastSkill>("IsPowerEnoughCastSkill")
      .Method<&ActorDataOfUI::IsPowerSkillCanCast>("IsPowerSkillCanCast")
      .Method<&ActorDataOfUI::IsComboPowerEnoughCastSkill>("IsComboPowerEnoughCastSkill")
      .Method<&ActorDataOfUI::IsActionCompleted>("IsActionCompleted")
      .Method<&ActorDataOfUI::CastSkillCountDown>("CastSkillCountDown");
  // StateID and EnableFade are bound as getter and setter pairs, so assigning one from a script
  // runs its setter. The Field entries reach the member directly: access to stateCount or
  // roundLeft goes past SetRepeatCount and SetRoundLeft.
  yarv::lua::Class<FightStateUI>("YarvGame.UI.FightStateUI")
      .Method<&FightStateUI::Attach>("Attach")
      .Method<&FightStateUI::AttachSkill>("AttachSkill")
      .Method<&FightStateUI::SetRepeatCount>("SetRepeatCount")
      .Method<&FightStateUI::SetRoundLeft>("SetRoundLeft")
      .Property<&FightStateUI::StateID, &FightStateUI::SetStateID>("StateID")
      .Property<&FightStateUI::EnableFade, &FightStateUI::SetEnableFade>("EnableFade")
      .Field<&FightStateUI::bInFade>("bInFade")
      .Field<&FightStateUI::desc>("desc")
      .Field<&FightStateUI::stateCount>("stateCount")
      .Field<&FightStateUI::roundLeft>("roundLeft")
      .Field<&FightStateUI::effect>("effect");
  // Registered without a prefix, since the class sits outside YarvGame::UI; the dotted names in
  // this function follow that namespace. ShowOrHideExecuteStateEffect is bound to ExecuteHint, so
  // it takes the state alone.
  yarv::lua::Class<FightHeroGrid>("FightHeroGrid")
      .Method<&FightHeroGrid::Attach>("Attach")
      .Method<&FightHeroGrid::SetStar>("SetStar")
      .Method<&FightHeroGrid::SetType>("SetType")
      .Method<&FightHeroGrid::UpdateActorInfo>("UpdateActorInfo")
      .Method<&FightHeroGrid::SetHp>("SetHp")
      .Method<&FightHeroGrid::SetPower>("SetPower")
      .Method<&FightHeroGrid::SetPowerPool>("SetPowerPool")
      .Method<&FightHeroGrid::SetQualityTextShow>("SetQualityTextShow")
      .Method<&FightHeroGrid::UpdateSelfFightStates>("UpdateSelfFightStates")
      .Method<&ExecuteHint>("ShowOrHideExecuteStateEffect")
      .Method<&FightHeroGrid::PushToStateShowQueue>("PushToStateShowQueue")
      .Method<&FightHeroGrid::DoShake>("DoShake")
      .Method<&FightHeroGrid::OnHurt>("OnHurt")
      .Method<&FightHeroGrid::OnHealth>("OnHealth")
      .Method<&FightHeroGrid::OnDead>("OnDead")
      .Method<&FightHeroGrid::Revive>("Revive")
      .Method<&FightHeroGrid::OnReActive>("OnReActive")
      .Method<&FightHeroGrid::OnStateTakeEffect>("OnStateTakeEffect")
      .Method<&FightHeroGrid::OnSpecialState>("OnSpecialState")
      .Field<&FightHeroGrid::data>("data")
      .Field<&FightHeroGrid::isCurrent>("isCurrent")
      .Field<&FightHeroGrid::isDead>("isDead")
      .Field<&FightHeroGrid::hanhuaimg>("hanhuaimg")
      .Field<&FightHeroGrid::hanhuatxt>("hanhuatxt");
  // Shares the name ShowOrHideExecuteStateEffect with the grid but not the arguments: here a
  // target list follows the state. The spelling of UdpateHerosFightStateInfo is what scripts look
  // up, so it can only change together with them.
  yarv::lua::Class<FightHerosInfoPanel>("FightHerosInfoPanel")
      .Method<&InitFightInfo>("InitFightInfo")
      .Method<&FightHerosInfoPanel::ForbidHerosReFormation>("ForbidHerosReFormation")
      .Method<&FightHerosInfoPanel::UdpateHerosFightStateInfo>("UdpateHerosFightStateInfo")
      .Method<&RowExecuteHint>("ShowOrHideExecuteStateEffect")
      .Method<&FightHerosInfoPanel::DetectSkillGuide>("DetectSkillGuide")
      .Method<&FightHerosInfoPanel::IsHero>("IsHero")
      .Method<&FightHerosInfoPanel::SetTDHanhua>("SetTDHanhua")
      .Method<&FightHerosInfoPanel::CloseTDhanhua>("CloseTDhanhua")
      .Field<&FightHerosInfoPanel::hasTDhanhua>("hasTDhanhua");
  // Lua names are case-sensitive, so the capitals of POPLifeAdd and PopLifeHurt matter to callers.
  yarv::lua::Class<FightHeroHpUp>("FightHeroHpUp")
      .Method<&FightHeroHpUp::POPLifeAdd>("POPLifeAdd")
      .Method<&FightHeroHpUp::PopLifeHurt>("PopLifeHurt");
  // The methods need no wrapper, and the widget's parts are bound as plain members so that scripts
  // can reach them one by one. A new part becomes visible to scripts through this binding only
  // once it gets its own Field line.
  yarv::lua::Class<FightGiantHpStateUI>("YarvGame.UI.FightGiantHpStateUI")
      .Method<&FightGiantHpStateUI::Attach_A>("Attach_A")
      .Method<&FightGiantHpStateUI::AttachOne>("AttachOne")
      .Method<&FightGiantHpStateUI::SelectOn>("SelectOn")
      .Method<&FightGiantHpStateUI::IsHaveUnit>("IsHaveUnit")
      .Method<&FightGiantHpStateUI::IsSaveGroup>("IsSaveGroup")
      .Method<&FightGiantHpStateUI::OnSelect>("OnSelect")
      .Method<&FightGiantHpStateUI::UpdateSelfFightStates>("UpdateSelfFightStates")
      .Method<&FightGiantHpStateUI::OnStateTakeEffect>("OnStateTakeEffect")
      .Field<&FightGiantHpStateUI::close>("close")
      .Field<&FightGiantHpStateUI::icon>("icon")
      .Field<&FightGiantHpStateUI::qualityShowInIcon>("qualityShowInIcon")
      .Field<&FightGiantHpStateUI::qualityShowInType>("qualityShowInType")
      .Field<&FightGiantHpStateUI::type>("type")
      .Field<&FightGiantHpStateUI::qualityShowText>("qualityShowText")
      .Field<&FightGiantHpStateUI::lvValue>("lvValue")
      .Field<&FightGiantHpStateUI::hpDecLayer>("hpDecLayer")
      .Field<&FightGiantHpStateUI::hpIncLayer>("hpIncLayer")
      .Field<&FightGiantHpStateUI::hp>("hp")
      .Field<&FightGiantHpStateUI::power>("power")
      .Field<&FightGiantHpStateUI::deadFlag>("deadFlag")
      .Field<&FightGiantHpStateUI::attacker>("attacker")
      .Field<&FightGiantHpStateUI::DOTEffect>("DOTEffect")
      .Field<&FightGiantHpStateUI::powerMaxEffect>("powerMaxEffect")
      .Field<&FightGiantHpStateUI::castSkillEffect>("castSkillEffect")
      .Field<&FightGiantHpStateUI::comboSkillEffect>("comboSkillEffect")
      .Field<&FightGiantHpStateUI::hurtEffect>("hurtEffect")
      .Field<&FightGiantHpStateUI::reActionEffect>("reActionEffect")
      .Field<&FightGiantHpStateUI::lowLifeEffect>("lowLifeEffect")
      .Field<&FightGiantHpStateUI::buffEffect>("buffEffect")
      .Field<&FightGiantHpStateUI::debuffEffect>("debuffEffect")
      .Field<&FightGiantHpStateUI::mExecuteStateHintEffect>("mExecuteStateHintEffect")
      .Field<&FightGiantHpStateUI::mDeadTouXiangPoSui>("mDeadTouXiangPoSui")
      .Field<&FightGiantHpStateUI::selectedArrow>("selectedArrow")
      .Field<&FightGiantHpStateUI::baonueffect>("baonueffect")
      .Field<&FightGiantHpStateUI::chaofengeffect>("chaofengeffect")
      .Field<&FightGiantHpStateUI::xuanyuneffect>("xuanyuneffect")
      .Field<&FightGiantHpStateUI::powerParent>("powerParent")
      .Field<&FightGiantHpStateUI::stateGrid>("stateGrid")
      .Field<&FightGiantHpStateUI::stateTemplete>("stateTemplete")
      .Field<&FightGiantHpStateUI::newStateTemplete>("newStateTemplete")
      .Field<&FightGiantHpStateUI::units>("units");
  // isRegEvent is a Property with a getter alone. As a Field it could be set from a script without
  // the listeners being registered or removed, and the flag would then no longer match them.
  yarv::lua::Class<FightGiantInfosPanel>("YarvGame.UI.FightGiantInfosPanel")
      .Method<&FightGiantInfosPanel::RegsiterEventListener>("RegsiterEventListener")
      .Method<&FightGiantInfosPanel::UnRegsiterEventListener>("UnRegsiterEventListener")
      .Method<&FightGiantInfosPanel::DisplayOrHideInfoPanels>("DisplayOrHideInfoPanels")
      .Method<&FightGiantInfosPanel::Clear>("Clear")
      .Method<&FightGiantInfosPanel::OnGorunLock>("OnGorunLock")
      .Method<&FightGiantInfosPanel::AttachGiant_A>("AttachGiant_A")
      .Method<&FightGiantInfosPanel::GetUunitSkillCountDown>("GetUunitSkillCountDown")
      .Method<&FightGiantInfosPanel::UdpateFightStateInfo>("UdpateFightStateInfo")
      .Field<&FightGiantInfosPanel::m_NotifyUI>("m_NotifyUI")
      .Field<&FightGiantInfosPanel::enemyInfos>("enemyInfos")
      .Property<&GiantPanelRegistered>("isRegEvent")
      .Field<&FightGiantInfosPanel::m_NewStateTemplate>("m_NewStateTemplate");
  yarv::lua::Class<YarvGame::UI::FightCombo>("YarvGame.UI.FightCombo").Method<&YarvGame::UI::FightCombo::SetCombo>("SetCombo");
  // Bound to the free function above, so a script passes the part's number and nothing else.
  yarv::lua::Class<YarvGame::UI::FightNotifyUI>("YarvGame.UI.FightNotifyUI").Method<&NotifyBreak>("NotifyBreak");
  yarv::lua::Class<YarvGame::UI::FightClickPanel>("YarvGame.UI.FightClickPanel")
      .Method<&YarvGame::UI::FightClickPanel::Init>("Init");
  yarv::lua::Class<YarvGame::UI::FightUIPlayerInfo>("YarvGame.UI.FightUIPlayerInfo")
      .Method<&YarvGame::UI::FightUIPlayerInfo::Attach>("Attach")
      .Method<&YarvGame::UI::FightUIPlayerInfo::ClearData>("ClearData")
      .Method<&YarvGame::UI::FightUIPlayerInfo::SetTargetPlayerState>("SetTargetPlayerState");
  // ShowChatHintInfo comes from the wrapper above and takes the hint type as a number, then the
  // text; the other methods are the item's own.
  yarv::lua::Class<YarvGame::UI::FightUIPlayerInfoItem>("YarvGame.UI.FightUIPlayerInfoItem")
      .Method<&YarvGame::UI::FightUIPlayerInfoItem::Attach>("Attach")
      .Method<&YarvGame::UI::FightUIPlayerInfoItem::SetSelfDisplayState>("SetSelfDisplayState")
      .Method<&ShowChatHintInfo>("ShowChatHintInfo")
      .Method<&YarvGame::UI::FightUIPlayerInfoItem::SetAttackCountDown>("SetAttackCountDown");
  yarv::lua::Class<YarvGame::UI::FightUIGorunInfo>("YarvGame.UI.FightUIGorunInfo")
      .Method<&YarvGame::UI::FightUIGorunInfo::SetGorunPartInfo>("SetGorunPartInfo");
});

}  // namespace
}  // namespace yarv
