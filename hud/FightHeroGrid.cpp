/*
 * Draws one hero's card in the fight: life and power bars, state icons, effects for hits, heals,
 * death and revival, and the gestures by which the player acts with the hero. The card reads the
 * fight through the view record in data and answers with notifications on the event bus.
 * UpdateActorInfo fills the card from the record and registers the fight handlers,
 * UpdateActorState follows death, revival and readiness, and CastSkillCheck turns a swipe on the
 * card into a cast request. The list of besieged positions, FightHerosInfoPanel::hasTDindex, is
 * shared between cards; UpdateFightStates and OnDead keep this hero's entry in step.
 */
#include "hud/FightHeroGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/TweenCanvas.h"
#include "engine/UI.h"
#include "fight/FightStateManager.h"
#include "ui/FightUI.h"
#include "frame/Global.h"
#include "hud/FightHerosInfoPanel.h"
#include "hud/HudRefs.h"
#include "profile/GuideManager.h"
#include "tables/FightTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(FightHeroGrid);

using YarvGame::UI::FightStateUI;

namespace {
// A following layer waits 1 s and then moves for 0.5 s, so it settles 1.5 s after the change.
constexpr float kLayerDelay = 1.0f;
constexpr float kLayerTime = 0.5f;
constexpr float kEffectTime = 1.0f;
const engine::Color kActedTint{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};

bool operator!=(const engine::Color& a, const engine::Color& b) {
  return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

void Fill(engine::Image* image, float f) {
  if (image) image->SetFillAmount(f);
}

// The fill of an image as a tween of the image, after `delay`.
std::shared_ptr<engine::Tween> TweenFill(engine::Image* image, float to, float delay) {
  if (!image) return nullptr;
  // Both callbacks hold a reference instead of the raw pointer and test it on each call, so a
  // destroyed image reads as 0 and is not written.
  engine::Ref<engine::Image> ref(image);
  auto t = engine::TweenRunner::Of(image->Object()->GetEngine())
               .To(image, [ref] { return ref ? ref->FillAmount() : 0.f; },
                   [ref](float v) {
                     if (ref) ref->SetFillAmount(v);
                   },
                   to, kLayerTime);
  t->SetDelay(delay);
  return t;
}

}  // namespace

// Members of this class that are missing from the list are not taken from the source, and data is
// cleared so that the copy does not show the source's hero.
FightHeroGrid::FightHeroGrid(const FightHeroGrid& other)
    : Cloneable(other),
      qualityShowInIcon(other.qualityShowInIcon), qualityShowInType(other.qualityShowInType),
      qualityShowText(other.qualityShowText), type(other.type), lvValue(other.lvValue),
      hpDecLayer(other.hpDecLayer), hpIncLayer(other.hpIncLayer), hp(other.hp), power(other.power),
      powerpool(other.powerpool), RestoreLifeEffect(other.RestoreLifeEffect), DOTEffect(other.DOTEffect),
      hurtEffect(other.hurtEffect), reActionEffect(other.reActionEffect), castSkillEffect(other.castSkillEffect),
      powerMaxEffect(other.powerMaxEffect), powerMaxEffect2(other.powerMaxEffect2),
      comboSkillEffect(other.comboSkillEffect), xuruoEffect(other.xuruoEffect), lowLifeEffect(other.lowLifeEffect),
      buffEffect(other.buffEffect), debuffEffect(other.debuffEffect), chaofengEffect(other.chaofengEffect),
      liuxueEffect(other.liuxueEffect), selectedArrow(other.selectedArrow), deadFlag(other.deadFlag),
      locked(other.locked), reseiged(other.reseiged), hanhuaimg(other.hanhuaimg),
      mExecuteStateHintEffect(other.mExecuteStateHintEffect), itemBg(other.itemBg), hanhuatxt(other.hanhuatxt),
      stateGrid(other.stateGrid), stateTemplete(other.stateTemplete), newStateTemplete(other.newStateTemplete) {
  data = nullptr;
}

#define YARV_BIND(method) EventCenter::EventHandler::Bind<&FightHeroGrid::method>(this)

void FightHeroGrid::OnCreate() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnCreate", this);
  // This handler lives as long as the card and has its own flag, while the others wait for
  // RegEvent, which runs when a hero is filled in.
  EventCenter::Instance()->Register(EEventKey::CSE_Fight_CastSkillForUI, YARV_BIND(onCastSkill));
  m_castRegistered = true;
  UIComponents::SetClick(GetTransform(), UIComponents::ClickCall::Lambda([this](engine::SceneObject*, Value) {
                           OnClickItem();
                         }),
                         Value());
}

void FightHeroGrid::OnDestroyed() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnDestroyed", this);
  if (m_castRegistered && EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_CastSkillForUI, YARV_BIND(onCastSkill));
  m_castRegistered = false;
  UnRegEvent();
}

void FightHeroGrid::RegEvent() {
  YARV_HOTFIX_VOID("FightHeroGrid.RegEvent", this);
  // UpdateActorInfo calls this on each refresh, so the flag keeps the handlers from being
  // registered twice. A handler added below needs its counterpart in UnRegEvent.
  if (isRegEvent) return;
  isRegEvent = true;
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::CSE_Fight_Damage, YARV_BIND(OnGetHurt));
  bus->Register(EEventKey::CSE_Fight_Power, YARV_BIND(OnPowerChange));
  bus->Register(EEventKey::CSE_Fight_PowerPool, YARV_BIND(OnPowerPoolChange));
  bus->Register(EEventKey::CSE_Fight_State_Effect, YARV_BIND(OnStateEffect));
  bus->Register(EEventKey::CSE_Fight_Add_State, YARV_BIND(OnAddState));
  bus->Register(EEventKey::CSE_Fight_FightStateChange, YARV_BIND(OnFightStateChange));
  bus->Register(EEventKey::NotifyUI_FightHeroGridLongPressed, YARV_BIND(OnFightHeroGridLongPressedNofity));
  bus->Register(EEventKey::CSE_FromUI_FighterDescClose, YARV_BIND(OnFighterDescClose));
  bus->Register(EEventKey::CSE_Fight_Round_Change, YARV_BIND(FightNewRound));
}

void FightHeroGrid::UnRegEvent() {
  YARV_HOTFIX_VOID("FightHeroGrid.UnRegEvent", this);
  if (!isRegEvent) return;
  isRegEvent = false;
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::CSE_Fight_Damage, YARV_BIND(OnGetHurt));
  bus->UnRegister(EEventKey::CSE_Fight_Power, YARV_BIND(OnPowerChange));
  bus->UnRegister(EEventKey::CSE_Fight_PowerPool, YARV_BIND(OnPowerPoolChange));
  bus->UnRegister(EEventKey::CSE_Fight_State_Effect, YARV_BIND(OnStateEffect));
  bus->UnRegister(EEventKey::CSE_Fight_Add_State, YARV_BIND(OnAddState));
  bus->UnRegister(EEventKey::CSE_Fight_FightStateChange, YARV_BIND(OnFightStateChange));
  bus->UnRegister(EEventKey::NotifyUI_FightHeroGridLongPressed, YARV_BIND(OnFightHeroGridLongPressedNofity));
  bus->UnRegister(EEventKey::CSE_FromUI_FighterDescClose, YARV_BIND(OnFighterDescClose));
  bus->UnRegister(EEventKey::CSE_Fight_Round_Change, YARV_BIND(FightNewRound));
}

#undef YARV_BIND

void FightHeroGrid::UpdateActorInfo() {
  YARV_HOTFIX_VOID("FightHeroGrid.UpdateActorInfo", this);
  if (!data) return;
  SetHp(data->Life(), data->MaxLife(), true);
  SetPower(data->Power(), data->MaxPower());
  SetPowerPool(data->PowerPool(), data->MaxPower());
  if (auto row = DataBase::cards::Instance()->GetData(data->ID())) {
    LoadImage(row->CardIcon);
    for (NewImageBank* bank : {qualityShowInIcon.get(), qualityShowInType.get()})
      if (bank) {
        bank->Init();
        // Qualifications and CardType are lowered by one to get an image index: Qualifications 3
        // selects image 2 and the text child named 2.
        bank->SetImageByIndex(row->Qualifications - 1);
      }
    SetQualityTextShow(row->Qualifications - 1);
    if (type) type->SetImageByIndex(data->CardType() - 1);
    if (auto* digits = lvValue ? lvValue->Object()->GetComponent<ImageNumTextHelper>() : nullptr)
      digits->SetText(std::to_string(data->Level()));
  }
  UpdateSelfFightStates();
  RegEvent();
}

// Shows the effect for a living hero under a quarter of life: 24 of 100 shows it, 25 of 100 does
// not. Life is read when the call runs, so a delayed call for a hero who has died meanwhile hides
// the effect.
void FightHeroGrid::ApplyLowLife(float p) {
  YARV_HOTFIX_VOID("FightHeroGrid.ApplyLowLife", this, p);
  hud::Show(lowLifeEffect.get(), data && data->Life() >= 1 && p < 0.25f);
}

void FightHeroGrid::SetHp(int32_t life, int32_t maxLife, bool useEffect) {
  YARV_HOTFIX_VOID("FightHeroGrid.SetHp", this, life, maxLife, useEffect);
  const float p = static_cast<float>(life) / static_cast<float>(maxLife);
  // The same life and maximum give the same quotient, so this exact comparison keeps repeated
  // refreshes from restarting the tweens.
  if (p == hpPercent) return;
  const float old = hpPercent;
  // With an animated change the low life mark waits until the slow layer has arrived. The card may
  // be destroyed by then, so the callback holds a reference and tests it.
  engine::Ref<FightHeroGrid> self(this);
  auto lowLifeAfter = [self, p] {
    if (self) self->ApplyLowLife(p);
  };
  if (!useEffect) {
    for (engine::Image* layer : {hpDecLayer.get(), hpIncLayer.get(), hp.get()})
      if (layer) engine::DOKill(layer);
    Fill(hpDecLayer.get(), p);
    Fill(hpIncLayer.get(), p);
    Fill(hp.get(), p);
    ApplyLowLife(p);
  } else if (p > old) {
    // Healing from 0.5 to 0.8: the increase layer jumps to 0.8 and, after the delay, hp grows to
    // meet it. The decrease layer is emptied because nothing was lost.
    Fill(hpDecLayer.get(), 0);
    Fill(hpIncLayer.get(), p);
    if (hp) {
      engine::DOKill(hp.get());
      TweenFill(hp.get(), p, kLayerDelay)->OnComplete(lowLifeAfter);
    } else {
      ApplyLowLife(p);
    }
  } else {
    if (hpDecLayer) {
      // Damage from 0.8 to 0.5: hp drops to 0.5 at once, while this layer is set to 0.8 and
      // shrinks to 0.5 after the delay, so the lost part stays visible for a moment. A second hit
      // replaces the running tween.
      engine::DOKill(hpDecLayer.get());
      Fill(hpDecLayer.get(), old);
      TweenFill(hpDecLayer.get(), p, kLayerDelay)->OnComplete(lowLifeAfter);
    } else {
      ApplyLowLife(p);
    }
    Fill(hpIncLayer.get(), 0);
    if (hp) {
      // A heal may still be growing this bar; its tween would pull the fill back up if it went on.
      engine::DOKill(hp.get());
      Fill(hp.get(), p);
    }
  }
  hpPercent = p;
}

void FightHeroGrid::SetPower(int32_t cur, int32_t max) {
  YARV_HOTFIX_VOID("FightHeroGrid.SetPower", this, cur, max);
  const float f = static_cast<float>(cur) / static_cast<float>(max);
  // The early return ties the full sound to the change: reaching 100 of 100 plays it, and a
  // refresh with the same values stays silent. SetPowerPool works the same way.
  if (f == powerPercent) return;
  if (f == 1.0f) UIComponents::PlayClickSound(kPowerFullSound);
  Fill(power.get(), f);
  powerPercent = f;
}

void FightHeroGrid::SetPowerPool(int32_t cur, int32_t max) {
  YARV_HOTFIX_VOID("FightHeroGrid.SetPowerPool", this, cur, max);
  const float f = static_cast<float>(cur) / static_cast<float>(max);
  if (f == powerpoolPercent) return;
  if (f == 1.0f) UIComponents::PlayClickSound(kPowerFullSound);
  Fill(powerpool.get(), f);
  powerpoolPercent = f;
}

void FightHeroGrid::SetQualityTextShow(int32_t q) {
  YARV_HOTFIX_VOID("FightHeroGrid.SetQualityTextShow", this, q);
  if (!qualityShowText) return;
  // The nodes are matched by name, so an index outside 0 to 3 hides all four.
  const std::string name = std::to_string(q);
  for (const char* child : {"0", "1", "2", "3"})
    if (engine::Transform* t = qualityShowText->GetTransform()->Find(child)) t->Object()->SetActive(name == child);
}

void FightHeroGrid::UpdateSelfFightStates() {
  YARV_HOTFIX_VOID("FightHeroGrid.UpdateSelfFightStates", this);
  if (data) UpdateFightStates(data);
}

// Old icons are destroyed before the record is looked at. Passing null, as OnDead does, therefore
// clears the grid and returns, leaving the marks and the besieged list to the caller.
void FightHeroGrid::UpdateFightStates(const std::shared_ptr<ActorDataOfUI>& record) {
  YARV_HOTFIX_VOID("FightHeroGrid.UpdateFightStates", this, record);
  fightStateUIList.clear();
  if (stateGrid) {
    std::vector<engine::SceneObject*> shown;
    for (size_t i = 0; i < stateGrid->ChildCount(); ++i) {
      engine::SceneObject* child = stateGrid->Child(i)->Object();
      const bool isTemplate = (stateTemplete && child == stateTemplete->Object()) ||
                              (newStateTemplete && child == newStateTemplete->Object());
      if (!isTemplate && child->ActiveSelf()) shown.push_back(child);
    }
    // The icons were gathered first so that the child list is not changed while it is walked.
    // Hiding each one takes it out of view at once and keeps the next rebuild from picking it up
    // again.
    for (engine::SceneObject* child : shown) {
      child->SetActive(false);
      child->GetEngine().Destroy(child);
    }
  }
  if (!record || record->Life() < 1) return;

  const FightStateList states = FightStateManagerClient::Instance()->GetStateByUnitIndex(record->Index());
  // Repeats of a state share one icon. With shown states 5, 5 and 7 the counts are 2 for state 5
  // and 1 for state 7. Passive states and those not meant for display get no count and so no icon.
  std::map<int32_t, int32_t> counts;
  for (const auto& s : states)
    if (s && s->IsDisplayOnUI && !record->IsPassive(s->StateID)) ++counts[s->StateID];
  bool hasLocked = false, hasBesieged = false, hasTaunt = false, hasBlood = false;
  for (const auto& s : states) {
    if (!s) continue;
    // The marks are read before the icon test, so a state that has no icon can still switch one
    // on.
    hasLocked |= s->StateID == kLockedState;
    hasBesieged |= s->StateID == kBesiegedState;
    hasTaunt |= s->IsHaveStateFlag(FightStateFlag::Taunt);
    hasBlood |= s->IsHaveStateFlag(FightStateFlag::Blood);
    auto it = counts.find(s->StateID);
    if (it == counts.end() || !stateTemplete) continue;
    engine::SceneObject* src = stateTemplete->Object();
    engine::SceneObject* copy = src->GetEngine().Instantiate(*src, src->GetTransform()->Parent());
    copy->GetTransform()->SetLocalPosition(src->GetTransform()->LocalPosition());
    copy->GetTransform()->SetLocalScale(src->GetTransform()->LocalScale());
    copy->SetActive(true);
    if (auto* icon = copy->GetComponent<FightStateUI>()) {
      icon->Attach(s->StateID);
      icon->SetRepeatCount(it->second);
      icon->SetRoundLeft(s->LifeCounter());
      icon->SetEnableFade(true);
      fightStateUIList[s->StateID] = icon;
    }
    // With the count gone, later repeats of this id make no second icon; the first instance has
    // supplied the rounds left.
    counts.erase(it);
  }
  hud::Show(locked.get(), hasLocked);
  hud::Show(reseiged.get(), hasBesieged);
  auto& besieged = FightHerosInfoPanel::hasTDindex;
  const int32_t pos = record->PosIndex();
  if (hasBesieged) {
    if (icon) UIComponents::ImageToGray(icon->GetTransform(), true);
    if (std::find(besieged.begin(), besieged.end(), pos) == besieged.end()) besieged.push_back(pos);
  } else {
    if (icon) UIComponents::RecorverImageFromGray(icon->GetTransform());
    besieged.erase(std::remove(besieged.begin(), besieged.end(), pos), besieged.end());
  }
  hud::Show(chaofengEffect.get(), hasTaunt);
  hud::Show(liuxueEffect.get(), hasBlood);
}

// State 0 hides the hint. Another state shows it for a living hero who is not stunned and is among
// the targets; a null list accepts any hero, an empty one accepts none. A hero who is turned down
// keeps the hint as it was.
void FightHeroGrid::ShowOrHideExecuteStateEffect(int32_t theState, const std::vector<int32_t>* targetHerosIndex) {
  YARV_HOTFIX_VOID("FightHeroGrid.ShowOrHideExecuteStateEffect", this, theState);
  if (!data || !mExecuteStateHintEffect) return;
  if (theState == 0) {
    mExecuteStateHintEffect->SetActive(false);
    return;
  }
  if (data->Life() < 1) return;
  if (FightStateManagerClient::Instance()->IsHaveState(data->Index(), FightStateFlag::Stun)) return;
  if (targetHerosIndex &&
      std::find(targetHerosIndex->begin(), targetHerosIndex->end(), data->Index()) == targetHerosIndex->end())
    return;
  mExecuteStateHintEffect->SetActive(true);
}

void FightHeroGrid::PushToStateShowQueue(int32_t stateId) {
  YARV_HOTFIX_VOID("FightHeroGrid.PushToStateShowQueue", this, stateId);
  stateShowQueue.push_back(stateId);
}

void FightHeroGrid::PlayOnceEffect(engine::SceneObject* effect, float delay) {
  YARV_HOTFIX_VOID("FightHeroGrid.PlayOnceEffect", this, delay);
  hud::PlayOnce(effect, delay);
}

void FightHeroGrid::DoShake() {
  YARV_HOTFIX_VOID("FightHeroGrid.DoShake", this);
  engine::Transform* t = GetTransform();
  // The running shake is completed, not just stopped, so the card is back at its rest position
  // before the next one starts. Otherwise quick hits would shift it step by step.
  engine::DOKill(t, true);
  if (auto tween = engine::DOShakePosition(t, 0.5f, {5, 5, 5}, 50, 90, true, false)) tween->SetEase(engine::Ease::Linear);
}

void FightHeroGrid::OnHurt(bool overTime) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnHurt", this, overTime);
  if (isDead) return;
  PlayOnceEffect(overTime ? DOTEffect.get() : hurtEffect.get(), kEffectTime);
  DoShake();
}

void FightHeroGrid::OnHealth(bool overTime) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnHealth", this, overTime);
  PlayOnceEffect(RestoreLifeEffect.get(), kEffectTime);
}

// Color 1 plays the buff effect, 0 the debuff effect, and other values play nothing. The effect is
// a copy placed over the icon, so several can play at once over different icons.
void FightHeroGrid::OnBuffEffect(FightStateUI* stateIcon, int32_t color) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnBuffEffect", this, color);
  if (isDead || (color != 0 && color != 1) || !stateIcon) return;
  engine::SceneObject* src = color == 1 ? buffEffect.get() : debuffEffect.get();
  if (!src) return;
  engine::SceneObject* copy = src->GetEngine().Instantiate(*src, src->GetTransform()->Parent());
  copy->GetTransform()->SetPosition(stateIcon->GetTransform()->Position());
  PlayOnceEffect(copy, kEffectTime);
}

void FightHeroGrid::SetGreyCard(bool grey) {
  YARV_HOTFIX_VOID("FightHeroGrid.SetGreyCard", this, grey);
  if (grey) UIComponents::ImageToGray(GetTransform(), false);
  else UIComponents::RecorverImageFromGray(GetTransform());
}

void FightHeroGrid::OnDead() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnDead", this);
  // UpdateActorState calls this as long as life is under 1, so the guard limits the grey look and
  // the notification to once per death.
  if (isDead) return;
  SetGreyCard(true);
  for (engine::SceneObject* n : {powerMaxEffect.get(), powerMaxEffect2.get(), comboSkillEffect.get(), lowLifeEffect.get(),
                                 liuxueEffect.get(), xuruoEffect.get(), chaofengEffect.get(), hanhuaimg.get()})
    hud::Show(n, false);
  hud::Show(deadFlag.get(), true);
  auto& besieged = FightHerosInfoPanel::hasTDindex;
  const int32_t pos = data ? data->PosIndex() : 0;
  // Removed here because UpdateFightStates(nullptr) returns before it reaches its own removal.
  besieged.erase(std::remove(besieged.begin(), besieged.end(), pos), besieged.end());
  UpdateFightStates(nullptr);  // destroys the shown icons and clears the list
  isDead = true;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_HeroBodyBreak, {Value(pos)});
}

// Undoes the grey look and the death flag. The two power effects that OnDead hid come back through
// UpdateActorState once the skill can be cast.
void FightHeroGrid::Revive() {
  YARV_HOTFIX_VOID("FightHeroGrid.Revive", this);
  if (!isDead) return;
  hud::Show(deadFlag.get(), false);
  SetGreyCard(false);
  isDead = false;
}

void FightHeroGrid::OnReActive() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnReActive", this);
  if (!isDead) PlayOnceEffect(reActionEffect.get(), kEffectTime);
}

void FightHeroGrid::OnStateTakeEffect(int32_t stateId) {
  YARV_HOTFIX_VOID("FightHeroGrid.OnStateTakeEffect", this, stateId);
  YarvGame::UI::FlashStateIcons(stateGrid.get(), stateId);
}

engine::Vec2 FightHeroGrid::GetStateIconPosition(int32_t stateId) {
  YARV_HOTFIX("FightHeroGrid.GetStateIconPosition", this, stateId);
  return {};
}

void FightHeroGrid::OnSpecialState(bool flag) { YARV_HOTFIX_VOID("FightHeroGrid.OnSpecialState", this, flag); }

void FightHeroGrid::OnClickItem() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnClickItem", this);
  // In the execute state a click sends the attack request for this hero. Otherwise it sends the
  // long press notification with the record, which this card also listens to after RegEvent.
  if (Global::_IsExecuteState) {
    OnClickHero();
    return;
  }
  EventCenter::Instance()->SendNotify(EEventKey::NotifyUI_FightHeroGridLongPressed, {Value(data)});
}

void FightHeroGrid::OnClickHero() {
  YARV_HOTFIX_VOID("FightHeroGrid.OnClickHero", this);
  if (Global::_CurFightAutoFightState || !data) return;
  EventCenter::Instance()->SendNotify(EEventKey::NotifyUINormalAttackEvent, {Value(data->Index())});
}

// Meant to run each frame, because a button press and its release are each reported for a single
// frame. The press stores the start point; the release decides whether the movement was a cast
// swipe, and the effect, sound and request follow only when all tests pass.
void FightHeroGrid::CastSkillCheck() {
  YARV_HOTFIX_VOID("FightHeroGrid.CastSkillCheck", this);
  if (!data) return;
  const bool uiReady = YarvGame::UIManager::Inited();
  if (uiReady && YarvGame::UIManager::Instance()->IsWinOpen("StoryUI")) return;
  const auto step = static_cast<FightUI::EState>(FightUI::currentState);
  if (step != FightUI::EState::Stage && step != FightUI::EState::LockTarget) return;
  if (!data->IsPowerSkillCanCast()) return;
  const engine::Input& input = Object()->GetEngine().Inputs();
  const engine::Vec2 at = input.PointerPosition();
  if (input.GetButtonDown(0)) startPosition = {at.x, at.y, 0};
  if (!input.GetButtonUp(0)) return;
  endPosition = {at.x, at.y, 0};
  const float dx = endPosition.x - startPosition.x, dy = endPosition.y - startPosition.y;
  if (std::sqrt(dx * dx + dy * dy) < kSwipeMinDistance) return;
  // The movement must go further along positive y than sideways: dx 30 with dy 80 passes, dx 80
  // with dy 30 fails, and so does dx 0 with dy -80.
  if (!(dy > dx && dy > -dx)) return;
  if (Global::_CurFightAutoFightState) return;
  auto* rect = Object()->GetComponent<engine::RectTransform>();
  const engine::Camera* camera = uiReady ? YarvGame::UIManager::Instance()->uiCamera.get() : nullptr;
  // The start point is tested, not the end point, because a swipe may well end outside the card.
  if (!rect || !engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, {startPosition.x, startPosition.y}, camera))
    return;
  int32_t lockId = 0;
  // The guide can limit casting to one card: a stored id other than 0 must equal this card's ID,
  // and no stored value means no limit.
  if (!GuideManager::Instance()->GetCachePram("LockCastSkillCardID", lockId)) lockId = 0;
  if (lockId != 0 && lockId != data->ID()) return;
  PlayOnceEffect(castSkillEffect.get(), kEffectTime);
  UIComponents::PlayClickSound(kCastSound);
  EventCenter::Instance()->SendNotify(EEventKey::NotifyUICastSkillEvent, {Value(data->Index())});
  GuideManager::Instance()->SetCachePram("IsSlide", true);
}

void FightHeroGrid::DragCheck() {
  YARV_HOTFIX_VOID("FightHeroGrid.DragCheck", this);
  CastSkillCheck();
}

void FightHeroGrid::UpdateActorState() {
  YARV_HOTFIX_VOID("FightHeroGrid.UpdateActorState", this);
  if (data->Life() < 1) {
    OnDead();
    return;
  }
  // Revival comes before the tint step because OnReActive plays nothing while isDead is set.
  if (isDead) Revive();
  if (icon) {
    if (data->IsActionCompleted()) {
      icon->SetColor(kActedTint);
    } else if (icon->color != kWhite) {
      // Plays on the change from the acted tint back to white. The icon is white afterwards, so
      // further calls do not repeat the effect.
      OnReActive();
      icon->SetColor(kWhite);
    }
  }
  const bool canCast = data->IsPowerSkillCanCast();
  hud::Show(powerMaxEffect.get(), canCast);
  hud::Show(powerMaxEffect2.get(), canCast);
}

}  // namespace yarv
