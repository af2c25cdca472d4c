/*
 * Runs a fight card's per-frame work and turns battle events into changes on the card. Handlers
 * compare the unit index carried by the event with the record's own index and then read the
 * current values from the record. An added state travels through stateShowQueue, which the frame
 * update empties one fly-in at a time, with isCurStateShowFinish as the gate. When a fly-in ends,
 * the gate opens and the icon row is rebuilt from the record.
 */
#include "hud/FightHeroGrid.h"

#include <memory>
#include <optional>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/TweenCanvas.h"
#include "engine/UI.h"
#include "fight/FightStateManager.h"
#include "hud/FightStateUI.h"
#include "hud/HudRefs.h"
#include "tables/FightTables.h"

namespace yarv {

void FightHeroGrid::OnUpdate() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnUpdate", this);
  // Without a record nothing below runs, so states already queued stay queued until a record is
  // attached.
  if (!data) return;
  UpdateActorState();
  DragCheck();
  StateShowQueueUpdate();
}

void FightHeroGrid::StateShowQueueUpdate() {
  YARV_HOTFIX_VOID("FightHeroGrid.StateShowQueueUpdate", this);
  if (!isCurStateShowFinish || stateShowQueue.empty()) return;
  const int32_t id = stateShowQueue.front();
  stateShowQueue.pop_front();
  // The gate closes before the call because PlayNextFlyIn can open it again itself. With 7 and 9
  // queued, 7 starts and 9 waits until the callback for 7 has run.
  isCurStateShowFinish = false;
  PlayNextFlyIn(id);
}

void FightHeroGrid::PlayNextFlyIn(int32_t stateId) {
  YARV_HOTFIX_VOID("FightHeroGrid.PlayNextFlyIn", this, stateId);
  YarvGame::UI::StateEntranceNodes nodes;
  nodes.flyTemplate = newStateTemplete.get();
  nodes.after = qualityShowText.get();
  nodes.buffGlow = buffEffect.get();
  nodes.debuffGlow = debuffEffect.get();
  nodes.owner = Object();
  nodes.effectAt = icon ? icon->GetTransform()->Position() : GetTransform()->Position();
  // The callback can run after the card is gone, so it holds a Ref and tests it before touching
  // any member.
  engine::Ref<FightHeroGrid> self(this);
  const auto played = YarvGame::UI::PlayStateEntrance(nodes, stateId, [self] {
    if (!self) return;
    self->isCurStateShowFinish = true;
    self->UpdateFightStates(self->data);
  });
  // Without a template the queue is not taken up again.
  if (played == YarvGame::UI::StateEntrance::NoRow) isCurStateShowFinish = true;
}

void FightHeroGrid::onCastSkill(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.onCastSkill", this, values);
  if (!data) return;
  bool casting = false;
  // Each argument is the index of a casting unit. With {2, 5} the cards of units 2 and 5 grow to
  // 1.2, a card enlarged earlier returns to 1, and the others stay as they are.
  for (size_t i = 0; i < values.size(); ++i) casting |= hud::IntArg(values, i) == data->Index();
  const float to = casting ? 1.2f : 1.f;
  if (!casting && !isCurrent) return;
  engine::DOScale(GetTransform(), {to, to, to}, 0.5f);
  // The backing is an object of its own, so it needs the same tween to keep in step with the card.
  if (itemBg) engine::DOScale(itemBg->GetTransform(), {to, to, to}, 0.5f);
  isCurrent = casting;
}

void FightHeroGrid::OnGetHurt(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnGetHurt", this, values);
  if (!data || values.size() < 5 || hud::IntArg(values, 4) != data->Index()) return;
  // The bar takes its life from the record, so the record must be up to date before the event is
  // sent. The amount in the event just picks the effect: -120 plays the hurt one, 120 the healing
  // one, 0 neither.
  SetHp(data->Life(), data->MaxLife(), true);
  const int32_t shown = hud::IntArg(values, 0);
  const bool overTime = hud::BoolArg(values, 3);
  if (shown < 0) OnHurt(overTime);
  else if (shown > 0) OnHealth(overTime);
}

void FightHeroGrid::OnPowerChange(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnPowerChange", this, values);
  if (!data || values.size() < 5 || hud::IntArg(values, 4) != data->Index()) return;
  SetPower(data->Power(), data->MaxPower());
}

void FightHeroGrid::OnPowerPoolChange(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnPowerPoolChange", this, values);
  if (!data || values.size() < 5 || hud::IntArg(values, 4) != data->Index()) return;
  SetPowerPool(data->PowerPool(), data->MaxPower());
}

void FightHeroGrid::OnStateEffect(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnStateEffect", this, values);
  if (!data || values.size() < 3 || !stateTemplete || hud::IntArg(values, 0) != data->Index()) return;
  const int32_t stateId = hud::IntArg(values, 1);
  engine::Transform* parent = stateTemplete->GetTransform()->Parent();
  if (!parent) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::SceneObject* child = parent->Child(i)->Object();
    // The template sits under the same parent as the icons made from it and must not be matched as
    // one of them.
    if (child == stateTemplete->Object()) continue;
    auto* s = child->GetComponent<YarvGame::UI::FightStateUI>();
    if (s && s->StateID() == stateId) {
      OnBuffEffect(s, hud::IntArg(values, 2));
      return;
    }
  }
}

void FightHeroGrid::OnAddState(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnAddState", this, values);
  if (!data || values.size() < 3 || !stateTemplete || hud::IntArg(values, 0) != data->Index()) return;
  const int32_t stateId = hud::IntArg(values, 1);
  // A state gets a fly-in if the third argument is true and the record does not count it as
  // passive.
  if (hud::BoolArg(values, 2) && !data->IsPassive(stateId)) PushToStateShowQueue(stateId);
}

void FightHeroGrid::OnFightStateChange(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnFightStateChange", this, values);
  if (!data || values.empty()) return;
  int32_t unit = 0, stateId = 0, counter = 0;
  // The event carries either a shared state record or a boxed team dungeon record. A null shared
  // record fails both tests and ends at the return.
  if (auto rec = values[0].Get<std::shared_ptr<FightState>>(); rec && *rec) {
    unit = (*rec)->FightUnitIndex;
    stateId = (*rec)->StateID;
    counter = (*rec)->LifeCounter();
  } else if (auto boxed = values[0].Get<FightStateTeamDungeonRecord>()) {
    unit = boxed->FightUnitIndex;
    stateId = boxed->StateID;
    counter = boxed->LifeCounter;
  } else {
    return;
  }
  if (unit != data->Index()) return;
  auto it = fightStateUIList.find(stateId);
  // This refreshes the counter of an icon already in the list; a state without an icon is ignored
  // and gets none here.
  if (it != fightStateUIList.end() && it->second) it->second->SetRoundLeft(counter);
}

void FightHeroGrid::OnFightHeroGridLongPressedNofity(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnFightHeroGridLongPressedNofity", this, values);
}
void FightHeroGrid::OnFighterDescClose(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnFighterDescClose", this, values);
}
void FightHeroGrid::FightNewRound(Values values) { YARV_HOTFIX_VOID("FightHeroGrid.FightNewRound", this, values); }

void FightHeroGrid::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightHeroGrid.RemapReferences", this);
  // The base class maps its own references first. A new Ref field that points into the card's tree
  // needs an entry below as well as in TemplateFields.
  HeroGrid::RemapReferences(map);
  for (auto* r : {&qualityShowInIcon, &qualityShowInType, &type}) hud::Remap(*r, map);
  hud::Remap(lvValue, map);
  for (auto* r : {&hpDecLayer, &hpIncLayer, &hp, &power, &powerpool}) hud::Remap(*r, map);
  for (auto* r : {&qualityShowText, &RestoreLifeEffect, &DOTEffect, &hurtEffect, &reActionEffect, &castSkillEffect,
                  &powerMaxEffect, &powerMaxEffect2, &comboSkillEffect, &xuruoEffect, &lowLifeEffect, &buffEffect,
                  &debuffEffect, &chaofengEffect, &liuxueEffect, &selectedArrow, &deadFlag, &locked, &reseiged,
                  &hanhuaimg, &mExecuteStateHintEffect, &itemBg})
    hud::Remap(*r, map);
  hud::Remap(hanhuatxt, map);
  hud::Remap(stateGrid, map);
  hud::Remap(stateTemplete, map);
  hud::Remap(newStateTemplete, map);
}

}  // namespace yarv
