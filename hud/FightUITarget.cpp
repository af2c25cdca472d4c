// The main fight panel's target lock on a giant, its click panel, the tap on the scene and the
// floating damage numbers.
#include <cmath>
#include <numbers>
#include <string>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "hud/FightOverlays.h"
#include "hud/FightUI.h"
#include "hud/HudRefs.h"
#include "tables/HeroTables.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

namespace {
using EState = ::yarv::FightUI::EState;

// False as well while there is no running state machine or it has no current state.
bool InGiantChallenge() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* state = runFsm ? runFsm->CurrentState() : nullptr;
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState);
}

// Switches the direct children only; the node itself keeps its state, and a null node is ignored.
void ShowChildren(engine::Transform* t, bool on) {
  if (!t) return;
  for (size_t i = 0; i < t->ChildCount(); ++i) t->Child(i)->Object()->SetActive(on);
}

// Overshoots and rings down to 1: 2^(-10 t) sin((10 t - 0.75) 2 pi / 3) + 1.
float OutElastic(float t) {
  if (t <= 0) return 0;
  // Pins the end value: at t = 1 the formula gives about 1.0005, not 1. On the way it overshoots,
  // to about 1.35 at t = 0.15.
  if (t >= 1) return 1;
  return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * std::numbers::pi_v<float> / 3)) + 1;
}

// Each number flies for kNumberTime. The k-th one drained in the same call starts k times
// kNumberStagger later and travels kNumberRise plus k times kNumberStep, so that numbers spread
// out instead of covering each other.
constexpr float kNumberTime = 1.4f;
constexpr float kNumberStagger = 0.25f;
constexpr float kNumberRise = 25.f;
constexpr float kNumberStep = 20.f;
}  // namespace

// Decides whether the head can be targeted. A single record is enough by itself; otherwise the
// head must have the Expose state or every other part must be dead. The scan stops at the first
// record that decides, so order counts: an exposed head wins over living parts only when it comes
// before them. An empty list gives true, so the callers here make sure that there are records
// first.
bool FightUI::IsGorunNeckExposed(const std::vector<std::shared_ptr<ActorDataOfUI>>* list) {
  YARV_HOTFIX("FightUI.IsGorunNeckExposed", list);
  if (!list) return false;
  if (list->size() == 1) return true;
  for (const auto& record : *list) {
    if (!record) continue;
    if (record->BodyPart() == GorunBody::HeadAndNeck) {
      if (FightStateManagerClient::Instance()->IsHaveState(record->Index(), FightStateFlag::Expose)) return true;
    } else if (record->Life() > 0) {
      return false;
    }
  }
  return true;
}

// Returns nullptr for an index that is not in the current list, and callers hand that on to the
// description panel as it is.
std::shared_ptr<ActorDataOfUI> FightUI::MonsterOf(int32_t index) const {
  YARV_HOTFIX("FightUI.MonsterOf", this, index);
  for (const auto& m : monsters)
    if (m && m->Index() == index) return m;
  return nullptr;
}

// The marker node's name is the store for the target's index; LockGiant writes it. The result 0
// also covers a missing marker and a name that is not a number.
int32_t FightUI::HeadTargetIndex() const {
  YARV_HOTFIX("FightUI.HeadTargetIndex", this);
  if (!headTarget) return 0;
  const auto n = hud::ParseInt(headTarget->Object()->Name());
  return n ? *n : 0;
}

// Expects the unit list, the index of the locked part and, optionally, the word "fightbut". Any
// other third entry drops the whole event.
void FightUI::LockGiant(Values values) {
  YARV_HOTFIX_VOID("FightUI.LockGiant", this, values);
  const auto third = [&values] {
    auto s = values.size() > 2 ? values[2].Get<std::string>() : std::nullopt;
    return s && *s == "fightbut";
  };
  if (values.size() < 2 || (values.size() > 2 && !third())) return;
  const bool fightbut = values.size() == 3 && third();
  auto units = values[0].Get<std::vector<std::shared_ptr<FightUnit>>>();
  // The list is replaced before it is checked, so a missing or empty one clears the old monsters
  // and ends the lock here.
  monsters = units ? Convert(*units) : std::vector<std::shared_ptr<ActorDataOfUI>>();
  if (monsters.empty() || !monsters[0]) return;
  const int32_t index = hud::IntArg(values, 1);
  if (giantInfosPanel) giantInfosPanel->OnGorunLock(index);
  if (!headTarget) return;
  headTarget->Object()->SetActive(false);
  // The name has to be set before HeadTargetIndex reads it below; OnSelectTarget and
  // UpdateMonsterInfo rely on it later.
  headTarget->Object()->SetName(std::to_string(monsters[0]->Index()));
  // For an index other than the first record's, curSelectPart stays as it was; if nothing was ever
  // selected, the lock stops at the next line.
  if (index == monsters[0]->Index()) curSelectPart = headTarget;
  if (!curSelectPart) return;
  engine::Transform* listen = headTarget->Find("ClickListen");
  // Removes the handler of an earlier lock even when the neck is not exposed now and no new one is
  // bound.
  if (listen) UIComponents::ClearClick(listen);
  const int32_t marker = HeadTargetIndex();
  if (IsGorunNeckExposed(&monsters) && currentState != static_cast<int32_t>(EState::Spectetor)) {
    headTarget->Object()->SetActive(true);
    if (listen) {
      UIComponents::SetClick(listen, UIComponents::ClickCall::Bind<&FightUI::OnSelectTarget>(this), Value(marker));
      if (units && !units->empty() && (*units)[0])
        if (auto row = DataBase::cards::Instance()->GetData((*units)[0]->ID)) {
          // The listener's height follows the card's Stature: 1 and 4 give -35, 2 gives -55, 3
          // gives -75. Any other value gives 1, which fails the test below and leaves the position
          // alone.
          const float y = row->Stature == 1 || row->Stature == 4 ? -35.f : row->Stature == 2 ? -55.f : row->Stature == 3 ? -75.f : 1.f;
          if (y < 0) listen->SetLocalPosition({0, y, 0});
        }
    }
  }
  EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ClickSelectTarget, {Value(marker)});
  if (monsterDescOnClickPanel) monsterDescOnClickPanel->Attach(MonsterOf(marker));
  // Only a "fightbut" lock outside the giant challenge hides the description panel; otherwise the
  // panel is shown and bossNode gives way to it.
  if (fightbut && !InGiantChallenge()) {
    if (monsterDescOnClickPanel) monsterDescOnClickPanel->Object()->SetActive(false);
  } else {
    if (monsterDescOnClickPanel) monsterDescOnClickPanel->Object()->SetActive(true);
    if (bossNode) bossNode->Object()->SetActive(false);
  }
  UpdateMonsterInfo();
}

void FightUI::UpdateMonsterInfo() {
  YARV_HOTFIX_VOID("FightUI.UpdateMonsterInfo", this);
  // Each living record sets the same result, since the test looks at the whole list. With no
  // living record the marker keeps its present state.
  for (const auto& m : monsters)
    if (m && m->Life() > 0 && headTarget) headTarget->Object()->SetActive(IsGorunNeckExposed(&monsters));
  if (monsterDescOnClickPanel) monsterDescOnClickPanel->Attach(MonsterOf(HeadTargetIndex()));
}

void FightUI::UpdateMonsterInfo(Values values) {
  YARV_HOTFIX_VOID("FightUI.UpdateMonsterInfo", this, values);
  if (values.size() != 1) return;
  auto units = values[0].Get<std::vector<std::shared_ptr<FightUnit>>>();
  if (!units) return;
  monsters = Convert(*units);
  UpdateMonsterInfo();
}

void FightUI::SetSelectPanel(Values values) {
  YARV_HOTFIX_VOID("FightUI.SetSelectPanel", this, values);
  if (values.size() != 1) return;
  SetClickPanel(hud::BoolArg(values, 0));
  // The panel's data is refreshed only while this component is enabled and visible in the
  // hierarchy.
  if (Object()->ActiveInHierarchy() && Enabled() && monsterDescOnClickPanel) monsterDescOnClickPanel->UpdateData();
}

void FightUI::UpdateSelectTogglePosition(Values values) {
  YARV_HOTFIX_VOID("FightUI.UpdateSelectTogglePosition", this, values);
  if (values.empty() || !headTarget) return;
  auto v = values[0].Get<engine::Vec2>();
  if (!v) return;
  if (auto* rect = headTarget->Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(*v);
}

void FightUI::OnAddState(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnAddState", this, values);
  if (values.size() <= 2 || !monsterDescOnClickPanel) return;
  monsterDescOnClickPanel->Attach(MonsterOf(hud::IntArg(values, 0)));
}

void FightUI::OnSelectTarget(engine::SceneObject* script, Value) {
  YARV_HOTFIX_VOID("FightUI.OnSelectTarget", this, script);
  if (Global::_CurFightAutoFightState) return;
  // The handler sits on ClickListen, whose parent is the marker, so the parent's name gives the
  // unit index. The attack event goes out even if that name is not a number; only the description
  // needs it.
  engine::Transform* parent = script ? script->GetTransform()->Parent() : nullptr;
  const auto index = parent ? hud::ParseInt(parent->Object()->Name()) : std::nullopt;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ClickAttackTarget, Values());
  if (monsterDescOnClickPanel && index) monsterDescOnClickPanel->Attach(MonsterOf(*index));
}

void FightUI::RayDetectChoiceGorun() {
  YARV_HOTFIX_VOID("FightUI.RayDetectChoiceGorun", this);
  if (Global::_CurFightAutoFightState) return;
  if (currentState != static_cast<int32_t>(EState::Stage) && currentState != static_cast<int32_t>(EState::LockTarget)) return;
  engine::Engine& e = Object()->GetEngine();
  const engine::Input& input = e.Inputs();
  if (input.TouchCount() < 1) return;
  const engine::Touch touch = input.GetTouch(0);
  // Only the first finger counts, and only as it touches down, so holding or dragging does not
  // send the event.
  if (touch.phase != engine::TouchPhase::Began) return;
  // A touch over the interface belongs to the widget there; without this test, pressing a button
  // would also count as a tap on the scene.
  if (auto* events = engine::EventSystem::Current(e); events && events->IsPointerOverGameObject(touch.fingerId)) return;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ClickScreen,
                                      {Value::Boxed(engine::Vec3{touch.position.x, touch.position.y, 0})});
}

// In the giant challenge the click panel stays active and isActive switches only its toggleGroup,
// with the listener's children hidden. Elsewhere isActive switches the whole panel and the
// children are shown.
void FightUI::SetClickPanel(bool isActive) {
  YARV_HOTFIX_VOID("FightUI.SetClickPanel", this, isActive);
  if (clickPanle) clickPanle->Object()->SetActive(isActive);
  engine::Transform* listen = headTarget ? headTarget->Find("ClickListen") : nullptr;
  if (InGiantChallenge()) {
    if (giantInfosPanel) giantInfosPanel->DisplayOrHideInfoPanels(false);
    if (clickPanle) {
      clickPanle->Object()->SetActive(true);
      if (engine::Transform* group = clickPanle->Find("toggleGroup")) group->Object()->SetActive(isActive);
    }
    ShowChildren(listen, false);
  } else {
    ShowChildren(listen, true);
  }
}

void FightUI::OpenClickPanel() {
  YARV_HOTFIX_VOID("FightUI.OpenClickPanel", this);
  // The flag lets one opening run at a time, so calls during the half second of delay are dropped.
  if (m_clickPanelRunning || !clickPanle) return;
  m_clickPanelRunning = true;
  engine::Ref<FightUI> self(this);
  hud::After(Object(), 0.5f, [self] {
    // The panel may be destroyed during the delay, hence the checked reference. The flag is
    // cleared before clickPanle is tested, so a missing node does not block later openings.
    if (!self) return;
    self->m_clickPanelRunning = false;
    if (!self->clickPanle) return;
    self->clickPanle->Object()->SetActive(true);
    if (auto* panel = self->clickPanle->Object()->GetComponent<FightClickPanel>()) panel->Init();
  });
}

void FightUI::ShowDamage(Values values) {
  YARV_HOTFIX_VOID("FightUI.ShowDamage", this, values);
  if (values.size() != 5) return;
  const int32_t value = hud::IntArg(values, 0);
  const bool critical = hud::BoolArg(values, 1);
  // Entry 2 is the parry flag; entry 3 (damage over time) is not a parry.
  const bool parry = hud::BoolArg(values, 2);
  const int32_t unit = hud::IntArg(values, 4);
  // Damage arrives as a negative number: -120 is queued, while 0 and 50 are ignored. Hits on
  // heroes are dropped next, before the team total is refreshed.
  if (value >= 0) return;
  if (fightHerosInfoPanel && fightHerosInfoPanel->IsHero(unit)) return;
  if (superGiantDamageText && DungeonFightRecord::Inited())
    superGiantDamageText->SetText(std::to_string(DungeonFightRecord::Instance()->GetTeamPlayerTotalDamage()));
  damageShowQueue.push_back({critical, value, parry});
}

void FightUI::ShowDamageUpdate() {
  YARV_HOTFIX_VOID("FightUI.ShowDamageUpdate", this);
  for (int32_t k = 0; !damageShowQueue.empty(); ++k) {
    const TempDamage entry = damageShowQueue.front();
    damageShowQueue.pop_front();
    int32_t shown = entry.damage;
    // Hits of 1 or 2 are shown as a larger random number; only the text changes, and -3 or
    // stronger is shown as it is.
    if (shown >= -2) shown = engine::Random::Shared().Range(-11, -3);
    // Parry is tested first, so a hit that is both parried and critical uses the parry look. An
    // entry without a template is dropped but still uses up its k.
    engine::Text* tmpl = entry.m_isParry ? m_parryTextlTemplate.get() : entry.isCritical ? criticaTextlTemplate.get() : damageTextTemplate.get();
    if (!tmpl) continue;
    const bool withParent = entry.m_isParry || entry.isCritical;
    // Parry and critical texts are copied together with their parent node, so the text must then
    // be found in the copy by its node name; the plain text is copied by itself.
    engine::Transform* source = withParent ? tmpl->GetTransform()->Parent() : tmpl->GetTransform();
    if (!source) continue;
    engine::SceneObject* copy = source->Object()->GetEngine().Instantiate(*source->Object(), source->Parent());
    engine::Transform* moving = copy->GetTransform();
    moving->SetLocalPosition(source->LocalPosition());
    moving->SetLocalRotation(source->LocalRotation());
    moving->SetLocalScale(source->LocalScale());
    copy->SetActive(true);
    engine::Transform* textNode = withParent ? moving->Find(entry.m_isParry ? "parryTemplate" : "criticalTemplate") : moving;
    if (auto* text = textNode ? textNode->Object()->GetComponent<engine::Text>() : nullptr) {
      textNode->Object()->SetActive(true);
      text->SetText(std::to_string(shown));
    }
    // Worked example: the third entry has k = 2, so it moves 25 + 40 = 65 along both x and y and
    // starts after 0.5.
    const float d = kNumberRise + kNumberStep * static_cast<float>(k);
    const engine::Vec3 from = moving->LocalPosition();
    engine::Ref<engine::SceneObject> ref(copy);
    auto tween = engine::TweenRunner::Of(copy->GetEngine()).To(copy, 0.f, 1.f, kNumberTime, [ref, from, d](float t) {
      const float e = OutElastic(t);
      if (engine::SceneObject* o = ref.get()) o->GetTransform()->SetLocalPosition({from.x + d * e, from.y + d * e, from.z});
    });
    // The tween runs linearly because OutElastic already shapes the movement.
    tween->SetEase(engine::Ease::Linear).SetDelay(kNumberStagger * static_cast<float>(k)).SetUpdate(true);
    tween->OnComplete([ref] {
      // Each copy lives for one flight and is destroyed at its end; the reference is checked
      // because the node may be gone by then.
      if (engine::SceneObject* o = ref.get()) o->GetEngine().Destroy(o);
    });
  }
}

}  // namespace yarv::YarvGame::UI
