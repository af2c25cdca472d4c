#include "hud/FightHeroGrid.h"

#include <memory>
#include <optional>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/TweenCanvas.h"
#include "engine/UI.h"
#include "fight/FightStateManager.h"
#include "hud/HudRefs.h"
#include "tables/FightTables.h"

namespace yarv {

using YarvGame::UI::FightStateUI;

namespace {
constexpr float kFlyInTime = 1.3f;
}  // namespace

void FightHeroGrid::OnUpdate() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnUpdate", this);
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
  isCurStateShowFinish = false;
  PlayNextFlyIn(id);
}

void FightHeroGrid::PlayNextFlyIn(int32_t stateId) {
  YARV_HOTFIX_VOID("FightHeroGrid.PlayNextFlyIn", this, stateId);
  auto row = DataBase::states::Instance()->GetData(stateId);
  if (!row) {
    isCurStateShowFinish = true;
    return;
  }
  if (!row->Effect.empty() && CommonEffect::CommonEffectManager::Inited()) {
    const engine::Vec3 at = icon ? icon->GetTransform()->Position() : GetTransform()->Position();
    const int effectId = CommonEffect::CommonEffectManager::Instance()->PlayEffect(row->Effect, std::nullopt, nullptr, std::nullopt,
                                                                     std::nullopt, nullptr, at, true);
    if (effectId > 0)
      hud::After(Object(), kFlyInTime, [effectId] {
        if (CommonEffect::CommonEffectManager::Inited()) (void)CommonEffect::CommonEffectManager::Instance()->StopEffect(effectId);
      });
  }
  if (!newStateTemplete) return;  // the queue is not taken up again
  const float sign = DataBase::states::Instance()->IsDeBuff(row->Type) ? -1.f : 1.f;
  engine::SceneObject* src = newStateTemplete->Object();
  engine::SceneObject* copy = src->GetEngine().Instantiate(*src, src->GetTransform()->Parent());
  if (qualityShowText) copy->GetTransform()->SetSiblingIndex(qualityShowText->GetTransform()->GetSiblingIndex() + 1);
  copy->SetActive(true);
  m_flyIn = copy;
  auto* flying = copy->GetComponent<FightStateUI>();
  engine::Image* image = flying ? flying->icon.get() : nullptr;
  engine::Transform* it = image ? image->GetTransform() : copy->GetTransform();
  it->SetLocalPosition({0, -kFlyInOffset * sign, 0});
  if (flying) flying->LoadImage(row->Icon);
  engine::SceneObject* flash = sign < 0 ? debuffEffect.get() : buffEffect.get();
  m_flyInEffect = flash;

  auto& runner = engine::TweenRunner::Of(copy->GetEngine());
  auto seq = runner.MakeSequence();
  seq->Insert(0, engine::DOLocalMove(it, {0, 0, 0}, 0.2f));
  if (image) {
    image->SetColor({image->color.r, image->color.g, image->color.b, 0});
    auto fadeIn = engine::DOFade(image, 1, 0.2f);
    engine::Ref<engine::SceneObject> flashRef(flash);
    fadeIn->OnComplete([flashRef] {
      if (flashRef) flashRef->SetActive(true);
    });
    seq->Insert(0, fadeIn);
    seq->Insert(1.0f, engine::DOFade(image, 0, 0.2f));
  }
  seq->Insert(1.0f, engine::DOLocalMove(it, {0, kFlyInOffset * sign, 0}, 0.3f));
  engine::Ref<FightHeroGrid> self(this);
  seq->OnComplete([self] {
    if (!self) return;
    hud::Show(self->m_flyInEffect.get(), false);
    self->isCurStateShowFinish = true;
    if (engine::SceneObject* done = self->m_flyIn.get()) done->GetEngine().Destroy(done);
    self->m_flyIn = nullptr;
    self->UpdateFightStates(self->data);
  });
}

void FightHeroGrid::onCastSkill(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.onCastSkill", this, values);
  if (!data) return;
  bool casting = false;
  for (size_t i = 0; i < values.size(); ++i) casting |= hud::IntArg(values, i) == data->Index();
  const float to = casting ? 1.2f : 1.f;
  if (!casting && !isCurrent) return;
  engine::DOScale(GetTransform(), {to, to, to}, 0.5f);
  if (itemBg) engine::DOScale(itemBg->GetTransform(), {to, to, to}, 0.5f);
  isCurrent = casting;
}

void FightHeroGrid::OnGetHurt(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnGetHurt", this, values);
  if (!data || values.size() < 5 || hud::IntArg(values, 4) != data->Index()) return;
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
    if (child == stateTemplete->Object()) continue;
    auto* s = child->GetComponent<FightStateUI>();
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
  if (hud::BoolArg(values, 2) && !data->IsPassive(stateId)) PushToStateShowQueue(stateId);
}

void FightHeroGrid::OnFightStateChange(Values values) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnFightStateChange", this, values);
  if (!data || values.empty()) return;
  int32_t unit = 0, stateId = 0, counter = 0;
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
