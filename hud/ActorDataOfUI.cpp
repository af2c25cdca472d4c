/*
 * Serves three kinds of read: fields of `unit`, columns of its `cards` row through RowOf, and
 * answers worked out from the fight core or the client's state manager. Nothing is cached, so two
 * reads can differ if the fight moves on between them. Apart from PassiveSkill and IsPassive, the
 * getters expect a non-null `unit`.
 */
#include "hud/ActorDataOfUI.h"

#include <algorithm>

#include "core/HotFix.h"
#include "fight/FightCore.h"
#include "fight/FightStateManager.h"

namespace yarv {

namespace {
// Lives as long as the program because PassiveSkill returns a reference; a local list would
// dangle.
const IdList kNoList;

DataBase::cards::Row RowOf(const FightUnit& unit) { return DataBase::cards::Instance()->GetData(unit.ID); }
}  // namespace


int32_t ActorDataOfUI::ID() const {
  YARV_HOTFIX("ActorDataOfUI.ID", this);
  return unit->ID;
}
int32_t ActorDataOfUI::Index() const {
  YARV_HOTFIX("ActorDataOfUI.Index", this);
  return unit->index;
}
int32_t ActorDataOfUI::GroupID() const {
  YARV_HOTFIX("ActorDataOfUI.GroupID", this);
  return unit->groupIndex;
}
std::string ActorDataOfUI::unitName() const {
  YARV_HOTFIX("ActorDataOfUI.unitName", this);
  return unit->unitName;
}
int32_t ActorDataOfUI::UniqueID() const {
  YARV_HOTFIX("ActorDataOfUI.UniqueID", this);
  return unit->UniqueID;
}
int32_t ActorDataOfUI::Life() const {
  YARV_HOTFIX("ActorDataOfUI.Life", this);
  return unit->life;
}
int32_t ActorDataOfUI::MaxLife() const {
  YARV_HOTFIX("ActorDataOfUI.MaxLife", this);
  return unit->GetBuffedAttribute(Attribute::MaxLife);
}
int32_t ActorDataOfUI::Power() const {
  YARV_HOTFIX("ActorDataOfUI.Power", this);
  return unit->power;
}
int32_t ActorDataOfUI::MaxPower() const {
  YARV_HOTFIX("ActorDataOfUI.MaxPower", this);
  return unit->maxPower;
}
GorunBody ActorDataOfUI::BodyPart() const {
  YARV_HOTFIX("ActorDataOfUI.BodyPart", this);
  return unit->bodyPart;
}
int32_t ActorDataOfUI::PowerPool() const {
  YARV_HOTFIX("ActorDataOfUI.PowerPool", this);
  return unit->powerPool;
}
int32_t ActorDataOfUI::PowerSkill() const {
  YARV_HOTFIX("ActorDataOfUI.PowerSkill", this);
  return unit->powerSkill;
}
// A reference to the unit's own list, which the hot-fix layer cannot hand back: no check here
// (scripts read the unit's field).
const IdList& ActorDataOfUI::PassiveSkill() const { return unit ? unit->passiveSkill : kNoList; }
int32_t ActorDataOfUI::Level() const {
  YARV_HOTFIX("ActorDataOfUI.Level", this);
  return unit->level;
}
int32_t ActorDataOfUI::PosIndex() const {
  YARV_HOTFIX("ActorDataOfUI.PosIndex", this);
  return unit->PosIndex;
}
int32_t ActorDataOfUI::CardType() const {
  YARV_HOTFIX("ActorDataOfUI.CardType", this);
  // Without a row the type is 0. FightGiantHpStateUI uses CardType() - 1 as an image index, and
  // does so only after finding the row itself.
  auto row = RowOf(*unit);
  return row ? row->Type : 0;
}
int32_t ActorDataOfUI::SubType() const {
  YARV_HOTFIX("ActorDataOfUI.SubType", this);
  auto row = RowOf(*unit);
  return row ? row->SubType : 0;
}
int32_t ActorDataOfUI::Star() const {
  YARV_HOTFIX("ActorDataOfUI.Star", this);
  auto row = RowOf(*unit);
  return row ? row->Star : 0;
}
std::string ActorDataOfUI::GorunName() const {
  YARV_HOTFIX("ActorDataOfUI.GorunName", this);
  auto row = RowOf(*unit);
  return row ? row->Name : std::string();
}
bool ActorDataOfUI::IsPowerEnoughCastSkill() const {
  YARV_HOTFIX("ActorDataOfUI.IsPowerEnoughCastSkill", this);
  return unit->IsPowerEnoughCastSkill();
}
bool ActorDataOfUI::IsPowerSkillCanCast() const {
  YARV_HOTFIX("ActorDataOfUI.IsPowerSkillCanCast", this);
  return unit->IsPowerSkillCanCast();
}
bool ActorDataOfUI::IsComboPowerEnoughCastSkill() const {
  YARV_HOTFIX("ActorDataOfUI.IsComboPowerEnoughCastSkill", this);
  auto row = RowOf(*unit);
  // A RageSkill of -1 means the unit has no such skill, so the combo counter is not even read.
  if (!row || row->RageSkill == -1) return false;
  // The unit refers to its core weakly, so an ended fight makes this false instead of keeping the
  // core alive. A counter of 99 is too low, 100 is enough.
  auto core = unit->core.lock();
  return core && core->GetTeamCombo(true) > 99;
}
bool ActorDataOfUI::IsActionCompleted() const {
  YARV_HOTFIX("ActorDataOfUI.IsActionCompleted", this);
  return unit->isActionCompleted;
}
int32_t ActorDataOfUI::CastSkillCountDown() const {
  YARV_HOTFIX("ActorDataOfUI.CastSkillCountDown", this);
  // States are found by the unit's `index`, not its UniqueID, and the script name must match
  // exactly.
  for (const auto& state : FightStateManagerClient::Instance()->GetStateByUnitIndex(unit->index))
    if (state && state->ScriptName == kCastCountdownScript) return state->LifeCounter();
  return 0;
}
bool ActorDataOfUI::IsPassive(int32_t id) const {
  YARV_HOTFIX("ActorDataOfUI.IsPassive", this, id);
  const IdList& list = PassiveSkill();
  // The first test keeps an absent list from being dereferenced. FightGiantHpStateUI passes state
  // IDs here to keep passive ones out of its icons and entrances.
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace yarv
