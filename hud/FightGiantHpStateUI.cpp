/*
 * Shows one giant's life, power, states, warnings and death on a HUD panel. Attach_A puts the
 * record in units[0] and SetInfo paints everything from it. From then on fight events move the
 * bars and queue new states, while OnUpdate polls for death, plays the queue and switches the
 * warning effects. The last shown fractions are kept, both to skip redraws and to tell a gain from
 * a loss. OnCreate subscribes to the events and OnDestroyed must undo it, because the handlers are
 * bound to this object.
 */
#include "hud/FightGiantHpStateUI.h"

#include <algorithm>
#include <string>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/TweenCanvas.h"
#include "engine/UI.h"
#include "fight/FightStateManager.h"
#include "ui/FightUI.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "hud/HudRefs.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightGiantHpStateUI);

namespace {
constexpr float kFillTime = 0.5f;
// A trailing layer settles 1.5 seconds after the change: this delay and then the 0.5 second fill.
constexpr float kFillDelay = 1.0f;

bool InGiantChallenge() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  // No run state machine, or one without a current state, counts as not being in the challenge.
  const auto* runState = runFsm ? runFsm->CurrentState() : nullptr;
  return runState && runState->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState);
}

void Fill(engine::Image* image, float f) {
  if (image) image->SetFillAmount(f);
}

void FillTo(engine::Image* image, float to, float delay) {
  if (!image) return;
  // The tween outlives this call and the image may be destroyed before it ends, so both callbacks
  // test the reference first. The image is also the tween's target, which lets Kill stop it later.
  engine::Ref<engine::Image> ref(image);
  engine::TweenRunner::Of(image->Object()->GetEngine())
      .To(image, [ref] { return ref ? ref->FillAmount() : 0.f; },
          [ref](float v) {
            if (ref) ref->SetFillAmount(v);
          },
          to, kFillTime)
      ->SetDelay(delay);
}

void Kill(engine::Image* image) {
  if (image) engine::DOKill(image);
}
}  // namespace

// Copies just the node references. Units, queue, timer and flags are left to their defaults, so a
// clone starts without a giant and registers for events itself. The copied references still name
// the source's nodes until RemapReferences runs, so a new node field has to be added in both
// places.
FightGiantHpStateUI::FightGiantHpStateUI(const FightGiantHpStateUI& other)
    : Cloneable(other), close(other.close), icon(other.icon), qualityShowInIcon(other.qualityShowInIcon),
      qualityShowInType(other.qualityShowInType), type(other.type), qualityShowText(other.qualityShowText),
      lvValue(other.lvValue), hpDecLayer(other.hpDecLayer), hpIncLayer(other.hpIncLayer), hp(other.hp),
      power(other.power), deadFlag(other.deadFlag), attacker(other.attacker), DOTEffect(other.DOTEffect),
      powerMaxEffect(other.powerMaxEffect), castSkillEffect(other.castSkillEffect),
      comboSkillEffect(other.comboSkillEffect), hurtEffect(other.hurtEffect), reActionEffect(other.reActionEffect),
      lowLifeEffect(other.lowLifeEffect), buffEffect(other.buffEffect), debuffEffect(other.debuffEffect),
      mExecuteStateHintEffect(other.mExecuteStateHintEffect), mDeadTouXiangPoSui(other.mDeadTouXiangPoSui),
      selectedArrow(other.selectedArrow), baonueffect(other.baonueffect), chaofengeffect(other.chaofengeffect),
      xuanyuneffect(other.xuanyuneffect), powerParent(other.powerParent), stateGrid(other.stateGrid),
      stateTemplete(other.stateTemplete), newStateTemplete(other.newStateTemplete) {}

#define YARV_BIND(method) EventCenter::EventHandler::Bind<&FightGiantHpStateUI::method>(this)

void FightGiantHpStateUI::Register(bool on) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.Register", this, on);
  // Makes repeated calls harmless: a second Register(true) does not add the handlers again.
  if (on == m_registered) return;
  m_registered = on;
  // At teardown the bus may already be gone; this returns before Instance() is called on it. The
  // flag above is already updated by then.
  if (!on && !EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  // Both directions go through one list of events, so a handler added below is also removed.
  auto apply = [bus, on](EEventKey key, const EventCenter::EventHandler& h) {
    if (on) bus->Register(key, h);
    else bus->UnRegister(key, h);
  };
  apply(EEventKey::CSE_Fight_GorunCastSkillForUI, YARV_BIND(onCastSkill));
  apply(EEventKey::CSE_Fight_Add_State, YARV_BIND(OnAddState));
  apply(EEventKey::CSE_Fight_Damage, YARV_BIND(OnGetHurt));
  apply(EEventKey::CSE_Fight_Power, YARV_BIND(OnPowerChange));
}

#undef YARV_BIND

void FightGiantHpStateUI::OnCreate() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  m_uiHelper = std::make_shared<UIHelper>();
  Register(true);
  UIComponents::SetClick(GetTransform(), UIComponents::ClickCall::Lambda([this](engine::SceneObject*, Value) {
                           OnClickItem();
                         }),
                         Value());
}

void FightGiantHpStateUI::OnDestroyed() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnDestroyed", this);
  // The bus holds handlers bound to `this`, so they have to go before the object does.
  Register(false);
  if (m_uiHelper) m_uiHelper->UnloadImages();
  if (mHideThisTimer) mHideThisTimer->Kill();
  mHideThisTimer = nullptr;
}

void FightGiantHpStateUI::Attach_A(std::shared_ptr<ActorDataOfUI> record) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.Attach_A", this, record);
  // A hide timer left from the previous giant's death would otherwise switch the panel off under
  // the new one.
  if (mHideThisTimer) mHideThisTimer->Kill();
  mHideThisTimer = nullptr;
  if (record && record->Life() > 0) {
    // Replaces the whole list, dropping units added through AttachOne.
    units = {std::move(record)};
    // Painted before the object is activated, so the panel does not appear with the former giant's
    // data.
    SetInfo();
    Object()->SetName(std::to_string(units[0]->Index()));
    Object()->SetActive(true);
  } else {
    Object()->SetActive(false);
    Object()->SetName("NoGorun");
  }
}

void FightGiantHpStateUI::AttachOne(std::shared_ptr<ActorDataOfUI> record) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.AttachOne", this, record);
  // Does not repaint. Units after the first count for IsHaveUnit, IsSaveGroup and clicks, while
  // the drawing code reads units[0].
  units.push_back(std::move(record));
}

void FightGiantHpStateUI::SelectOn(bool on) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.SelectOn", this, on);
  engine::Transform* t = GetTransform();
  // Stops a move still under way, so quick changes of selection do not leave two tweens pulling on
  // the same axis.
  engine::DOKill(t);
  engine::DOLocalMoveAxis(t, 1, on ? kSelectedY : 0.f, 0.1f);
}

bool FightGiantHpStateUI::IsHaveUnit(int32_t index) const {
  YARV_HOTFIX("FightGiantHpStateUI.IsHaveUnit", this, index);
  for (const auto& u : units)
    if (u && u->Index() == index) return true;
  return false;
}

bool FightGiantHpStateUI::IsSaveGroup(int32_t group) const {
  YARV_HOTFIX("FightGiantHpStateUI.IsSaveGroup", this, group);
  for (const auto& u : units)
    if (u && u->GroupID() == group) return true;
  return false;
}

void FightGiantHpStateUI::OnSelect() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnSelect", this);
  // Clicks are ignored only while a fight is running with auto-fight on; either flag alone does
  // not block them.
  if ((Global::_CurFightAutoFightState && Global::_IsFightingState) || units.empty()) return;
  const auto step = static_cast<FightUI::EState>(FightUI::currentState);
  for (const auto& u : units) {
    // Dead units are passed over, so a panel with several units sends one event for each living
    // one.
    if (!u || u->Life() < 1) continue;
    if (step == FightUI::EState::Stage || step == FightUI::EState::LockTarget)
      EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ClickOtherGorun, {Value(u->GroupID()), Value(u->Index())});
  }
}

void FightGiantHpStateUI::OnClickItem() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnClickItem", this);
  OnSelect();
}

void FightGiantHpStateUI::SetInfo() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.SetInfo", this);
  if (units.empty() || !units[0]) return;
  const auto& u = units[0];
  // Without a row the icon, quality and type stay as they were, but level, bars and states are
  // still refreshed.
  if (auto row = DataBase::cards::Instance()->GetData(u->ID())) {
    const int32_t q = row->Qualifications;
    hud::Show(powerParent.get(), u->PowerSkill() != -1);
    if (icon && m_uiHelper) (void)m_uiHelper->SetImageByName(icon->GetTransform(), row->CardIcon);
    for (NewImageBank* bank : {qualityShowInIcon.get(), qualityShowInType.get()})
      if (bank) {
        bank->Init();
        // Qualities count from 1 and images from 0: quality 3 shows image 2 here and the child
        // named "2" below.
        bank->SetImageByIndex(q - 1);
      }
    if (qualityShowText) {
      const std::string name = std::to_string(q - 1);
      // Exactly the child whose name matches stays on. A quality of 5 gives "4", which matches
      // none, so all four are hidden.
      for (const char* child : {"0", "1", "2", "3"})
        if (engine::Transform* t = qualityShowText->GetTransform()->Find(child)) t->Object()->SetActive(name == child);
    }
    if (type) {
      type->Init();
      type->SetImageByIndex(u->CardType() - 1);
    }
  }
  if (auto* digits = lvValue ? lvValue->Object()->GetComponent<ImageNumTextHelper>() : nullptr) {
    digits->SetText(std::to_string(u->Level()));
    digits->DrawNow();
  }
  SetHp(true);
  SetPower();
  // A panel that showed a death gets its colours back when it now has a living unit. If the unit
  // is still dead the panel is hidden at once; a death not yet shown is left to UpdateInfo, which
  // plays it through AllDead.
  if (u->Life() > 0 && _CurDeadStatus) {
    _CurDeadStatus = false;
    UIComponents::RecorverImageFromGray(GetTransform());
  } else if (u->Life() < 1 && _CurDeadStatus) {
    Object()->SetActive(false);
  }
  hud::Show(mDeadTouXiangPoSui.get(), false);
  UpdateFightStates(u);
}

float FightGiantHpStateUI::LifeFraction() const {
  YARV_HOTFIX("FightGiantHpStateUI.LifeFraction", this);
  if (InGiantChallenge()) {
    auto info = ClientSuperGiantChallengeData::Instance()->GiantInfo;
    // Both totals are divisors, so if either is zero the unit's own life is used instead.
    if (info && info->TotalHPNum > 0 && info->PerTotalHp > 0) {
      const float bars = static_cast<float>(info->TotalHPNum);
      // Whole bars left plus the filled part of the current one, each bar being worth 1/bars. With
      // 10 bars, HpNum 4, Hp 250 and PerTotalHp 1000 this is 0.4 + 0.25 * 0.1 = 0.425.
      return static_cast<float>(info->HpNum) / bars +
             (static_cast<float>(info->Hp) / static_cast<float>(info->PerTotalHp)) * (1.f / bars);
    }
  }
  const auto& u = units[0];
  // Cast before dividing, since integer division would give 0 for a wounded giant. The caller must
  // have checked units[0].
  return static_cast<float>(u->Life()) / static_cast<float>(u->MaxLife());
}

void FightGiantHpStateUI::SetHp(bool animate) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.SetHp", this, animate);
  if (units.empty() || !units[0]) return;
  const float f = LifeFraction();
  // An unchanged fraction returns here, so events that do not move the bar do not restart its
  // running tweens.
  if (f == hpPercent) return;
  if (f > 0) hud::Show(deadFlag.get(), false);
  if (!animate) {
    Fill(hpIncLayer.get(), f);
    Fill(hpDecLayer.get(), f);
    Fill(hp.get(), f);
  } else {
    // A delayed tween from an earlier hit would otherwise still run and pull the bar to its old
    // target.
    Kill(hpIncLayer.get());
    Kill(hpDecLayer.get());
    Kill(hp.get());
    // On a gain the hpIncLayer jumps ahead and the others catch up. From 0.4 to 0.6 it shows 0.6
    // at once, while `hp` and hpDecLayer wait a second and then fill.
    if (f > hpPercent) {
      Fill(hpIncLayer.get(), f);
      FillTo(hpDecLayer.get(), f, kFillDelay);
      FillTo(hp.get(), f, kFillDelay);
    } else {
      // On a loss `hp` drops at once and hpDecLayer lingers to show what was lost. The hpIncLayer
      // is emptied, or an earlier gain would still stick out past the new value.
      Fill(hp.get(), f);
      Fill(hpIncLayer.get(), 0);
      FillTo(hpDecLayer.get(), f, kFillDelay);
    }
  }
  // Holds the target, not what the tweens show at the moment, so the next change is compared with
  // the true value.
  hpPercent = f;
}

void FightGiantHpStateUI::SetPower() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.SetPower", this);
  if (units.empty() || !units[0]) return;
  const auto& u = units[0];
  const float p = static_cast<float>(u->Power()) / static_cast<float>(u->MaxPower());
  if (p == powerPercent) return;
  // Reached only when the fraction changes, so AllDead has to hide this effect itself when the
  // giant dies at full power.
  hud::Show(powerMaxEffect.get(), p >= 1 && u->Life() > 0);
  if (power) {
    Kill(power.get());
    FillTo(power.get(), p, 0);
  }
  powerPercent = p;
}

void FightGiantHpStateUI::OnHurt(bool persistent) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnHurt", this, persistent);
  // A panel already showing its death neither flashes nor shakes.
  if (_CurDeadStatus) return;
  PlayOnceEffect(persistent ? DOTEffect.get() : hurtEffect.get(), 1);
  DoShake();
}

void FightGiantHpStateUI::OnHealth(bool persistent) { YARV_HOTFIX_VOID("FightGiantHpStateUI.OnHealth", this, persistent); }

void FightGiantHpStateUI::PlayOnceEffect(engine::SceneObject* effect, float seconds) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.PlayOnceEffect", this, seconds);
  hud::PlayOnce(effect, seconds);
}

void FightGiantHpStateUI::DoShake() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.DoShake", this);
  engine::Transform* t = GetTransform();
  if (t->ChildCount() == 0) return;
  // Shakes the first child, not the panel's own transform, which SelectOn moves; the two motions
  // therefore do not disturb each other.
  engine::Transform* first = t->Child(0);
  // Completes the running shake, which puts the child back at rest. Starting from a half-shaken
  // position would let the offset grow with every hit.
  engine::DOKill(first, true);
  if (auto tween = engine::DOShakePosition(first, 0.5f, {3, 3, 3}, 50, 90, true, false)) tween->SetEase(engine::Ease::Linear);
}

void FightGiantHpStateUI::UpdateSelfFightStates() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.UpdateSelfFightStates", this);
  if (!units.empty() && units[0]) UpdateFightStates(units[0]);
}

void FightGiantHpStateUI::UpdateFightStates(const std::shared_ptr<ActorDataOfUI>& record) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.UpdateFightStates", this, record);
  if (stateGrid) {
    // Collected first, so that destroying icons cannot disturb the walk over the children.
    // Inactive children are left out, which spares a template kept in the grid.
    std::vector<engine::SceneObject*> shown;
    for (size_t i = 0; i < stateGrid->ChildCount(); ++i)
      if (engine::SceneObject* c = stateGrid->Child(i)->Object(); c->ActiveSelf()) shown.push_back(c);
    for (engine::SceneObject* c : shown) {
      // Switched off right away, so the icon is out of sight and skipped by the next rebuild even
      // if the destruction takes effect later.
      c->SetActive(false);
      c->GetEngine().Destroy(c);
    }
  }
  if (!record || record->Life() < 1) return;
  const FightStateList states = FightStateManagerClient::Instance()->GetStateByUnitIndex(record->Index());
  std::map<int32_t, int32_t> counts;
  // Counts how often each shown, non-passive state occurs. States 7, 7, 9 give 7 twice and 9 once,
  // so two icons are built and the first carries a repeat count of 2.
  for (const auto& s : states)
    if (s && s->IsDisplayOnUI && !record->IsPassive(s->StateID)) ++counts[s->StateID];
  bool isAttacker = false;
  for (const auto& s : states) {
    if (!s) continue;
    // Tested before the display filters, so the attacker mark works even if its state has no icon.
    isAttacker |= s->StateID == kAttackerState;
    auto it = counts.find(s->StateID);
    if (it == counts.end() || !stateTemplete || !s->IsDisplayOnUI) continue;
    engine::SceneObject* src = stateTemplete->Object();
    engine::SceneObject* copy = src->GetEngine().Instantiate(*src, src->GetTransform()->Parent());
    engine::Transform* ct = copy->GetTransform();
    ct->SetLocalPosition(src->GetTransform()->LocalPosition());
    ct->SetLocalRotation(src->GetTransform()->LocalRotation());
    ct->SetLocalScale(src->GetTransform()->LocalScale());
    copy->SetActive(true);
    if (auto* ui = copy->GetComponent<FightStateUI>()) {
      ui->Attach(s->StateID);
      ui->SetRepeatCount(it->second);
      // The rounds shown are those of the first displayed state with this ID; later repeats add to
      // the count alone.
      ui->SetRoundLeft(s->LifeCounter());
      ui->SetEnableFade(true);
    }
    // Removing the entry makes later states with the same ID fail the lookup above, which keeps it
    // to one icon per ID.
    counts.erase(it);
  }
  hud::Show(attacker.get(), isAttacker);
}

void FightGiantHpStateUI::PushToStateShowQueue(int32_t stateId) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.PushToStateShowQueue", this, stateId);
  stateShowQueue.push_back(stateId);
}

void FightGiantHpStateUI::StateShowQueueUpdate() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.StateShowQueueUpdate", this);
  // Entrances play one at a time; states that arrive meanwhile wait in order.
  if (!isCurStateShowFinish || stateShowQueue.empty()) return;
  const int32_t id = stateShowQueue.front();
  stateShowQueue.pop_front();
  // Set before the entrance starts, so a callback that sets it back is not overwritten afterwards.
  isCurStateShowFinish = false;
  StateEntranceNodes nodes;
  nodes.flyTemplate = newStateTemplete.get();
  nodes.after = qualityShowText.get();
  nodes.buffGlow = buffEffect.get();
  nodes.debuffGlow = debuffEffect.get();
  nodes.owner = Object();
  nodes.effectAt = icon ? icon->GetTransform()->Position() : GetTransform()->Position();
  nodes.effectOffset = engine::Vec3{};
  // The entrance may finish after the panel is destroyed, so the callback goes through a checked
  // reference.
  engine::Ref<FightGiantHpStateUI> self(this);
  const auto played = PlayStateEntrance(nodes, id, [self] {
    if (!self) return;
    self->isCurStateShowFinish = true;
    // The icons are rebuilt here, so a new state appears in the grid after its entrance has ended.
    self->UpdateSelfFightStates();
  });
  if (played != StateEntrance::Flying) isCurStateShowFinish = true;  // the queue moves on
}

void FightGiantHpStateUI::UpdateInfo() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.UpdateInfo", this);
  // AllDead sets _CurDeadStatus, so polling on each update still plays the death once.
  if (!_CurDeadStatus && units[0]->Life() < 1) AllDead();
}

void FightGiantHpStateUI::BaonuChange() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.BaonuChange", this);
  const auto& u = units[0];
  const int32_t skill = u->PowerSkill();
  if (skill != -1) {
    auto row = DataBase::skills::Instance()->GetData(skill);
    if (!row) {
      // This is polled on every update; remembering the ID logs a missing skill once instead of
      // each time. The effect is left as it was.
      if (m_missingSkillLogged != skill) {
        m_missingSkillLogged = skill;
        LogUtils::LogError("PowerSkill_Error:" + std::to_string(skill));
      }
      return;
    }
    // The skill's own warning comes first and needs a Power of exactly 100; otherwise a displayed
    // state whose row has WarningEffect 1 can still turn the effect on.
    if (u->Power() == 100 && row->WarningEffect == 1) {
      hud::Show(baonueffect.get(), true);
      return;
    }
  }
  bool warning = false;
  for (const auto& s : FightStateManagerClient::Instance()->GetStateByUnitIndex(u->Index())) {
    if (!s || !s->IsDisplayOnUI) continue;
    auto row = DataBase::states::Instance()->GetData(s->StateID);
    if (row && row->WarningEffect == 1) {
      warning = true;
      break;
    }
  }
  hud::Show(baonueffect.get(), warning);
}

void FightGiantHpStateUI::XuanyunChange() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.XuanyunChange", this);
  // Polled, because Register subscribes to no event for a state ending; the effect goes off on the
  // first update without the flag.
  hud::Show(xuanyuneffect.get(), FightStateManagerClient::Instance()->IsHaveState(units[0]->Index(), FightStateFlag::Stun));
}

void FightGiantHpStateUI::ChaofengChange() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.ChaofengChange", this);
  hud::Show(chaofengeffect.get(), FightStateManagerClient::Instance()->IsHaveState(units[0]->Index(), FightStateFlag::Taunt));
}

void FightGiantHpStateUI::AllDead() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.AllDead", this);
  // From here on OnHurt does nothing, and SetInfo knows that colours must be restored if the panel
  // gets a living unit.
  _CurDeadStatus = true;
  hud::Show(deadFlag.get(), true);
  UIComponents::ImageToGray(GetTransform(), false);
  // Must follow the gray pass over the whole panel, so that the death mark itself keeps its
  // colours.
  if (deadFlag) UIComponents::RecorverImageFromGray(deadFlag->GetTransform());
  hud::Show(powerMaxEffect.get(), false);
  hud::Show(mDeadTouXiangPoSui.get(), true);
  if (mHideThisTimer) mHideThisTimer->Kill();
  // The timer holds a checked reference, so it does nothing if the object is gone. Attach_A
  // cancels it when a new giant takes over the panel.
  engine::Ref<engine::SceneObject> self(Object());
  mHideThisTimer = hud::After(Object(), kHideAfterDeath, [self] {
    if (self) self->SetActive(false);
  });
}

void FightGiantHpStateUI::OnStateTakeEffect(int32_t stateId) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnStateTakeEffect", this, stateId);
  YarvGame::UI::FlashStateIcons(stateGrid.get(), stateId);
}

void FightGiantHpStateUI::OnUpdate() {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnUpdate", this);
  // UpdateInfo and the three warning checks below read units[0] without testing it, so this guard
  // has to stay ahead of them.
  if (units.empty() || !units[0]) return;
  UpdateInfo();
  StateShowQueueUpdate();
  BaonuChange();
  XuanyunChange();
  ChaofengChange();
}

void FightGiantHpStateUI::onCastSkill(Values values) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.onCastSkill", this, values);
  if (values.empty()) return;
  // Each panel gets the event: the one holding the casting unit rises and the others go back down.
  SelectOn(IsHaveUnit(hud::IntArg(values, 0)));
}

void FightGiantHpStateUI::OnAddState(Values values) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnAddState", this, values);
  // Argument 0 is the unit's index, 1 the state ID and 2 a flag that must be true for the state to
  // be shown.
  if (values.size() < 3 || !stateTemplete || units.empty() || !units[0] || hud::IntArg(values, 0) != units[0]->Index())
    return;
  const int32_t id = hud::IntArg(values, 1);
  // The state is only queued; OnUpdate plays its entrance later, when the previous one is done.
  if (hud::BoolArg(values, 2) && !units[0]->IsPassive(id)) PushToStateShowQueue(id);
}

void FightGiantHpStateUI::OnGetHurt(Values values) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnGetHurt", this, values);
  // Argument 4 is the unit's index, 0 the signed amount and 3 the persistent flag.
  if (values.size() < 5 || units.empty() || !units[0] || hud::IntArg(values, 4) != units[0]->Index()) return;
  // Runs whatever the amount: -120 moves the bar and plays the hurt effect, while 0 just refreshes
  // the bar.
  SetHp(true);
  const int32_t shown = hud::IntArg(values, 0);
  if (shown < 0) OnHurt(hud::BoolArg(values, 3));
  else if (shown > 0) OnHealth(hud::BoolArg(values, 3));
}

void FightGiantHpStateUI::OnPowerChange(Values values) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.OnPowerChange", this, values);
  // The unit's index sits at position 4, as in the damage event, so shorter argument lists are
  // ignored.
  if (values.size() < 5 || units.empty() || !units[0] || hud::IntArg(values, 4) != units[0]->Index()) return;
  SetPower();
}

bool FightGiantHpStateUI::CurDeadStatus() const {
  YARV_HOTFIX("FightGiantHpStateUI.CurDeadStatus", this);
  return _CurDeadStatus;
}

int32_t FightGiantHpStateUI::QueuedStates() const {
  YARV_HOTFIX("FightGiantHpStateUI.QueuedStates", this);
  // The state whose entrance is playing has already been taken off the queue and is not counted.
  return static_cast<int32_t>(stateShowQueue.size());
}

void FightGiantHpStateUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightGiantHpStateUI.RemapReferences", this);
  // Points the references copied by the constructor at the clone's own nodes. The loops are split
  // by field type because one braced list needs pointers of a single type.
  for (auto* r : {&close, &icon, &qualityShowText, &deadFlag, &attacker, &DOTEffect, &powerMaxEffect, &castSkillEffect,
                  &comboSkillEffect, &hurtEffect, &reActionEffect, &lowLifeEffect, &buffEffect, &debuffEffect,
                  &mExecuteStateHintEffect, &mDeadTouXiangPoSui, &selectedArrow, &baonueffect, &chaofengeffect,
                  &xuanyuneffect, &powerParent})
    hud::Remap(*r, map);
  for (auto* r : {&qualityShowInIcon, &qualityShowInType, &type}) hud::Remap(*r, map);
  hud::Remap(lvValue, map);
  for (auto* r : {&hpDecLayer, &hpIncLayer, &hp, &power}) hud::Remap(*r, map);
  hud::Remap(stateGrid, map);
  hud::Remap(stateTemplete, map);
  hud::Remap(newStateTemplete, map);
}

}  // namespace yarv::YarvGame::UI
