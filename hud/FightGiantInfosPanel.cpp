/*
 * Makes six enemy bars from one template and feeds them from the event bus. An enemy team
 * announcement brings a list of fight units; each is wrapped in a view record, which goes to the
 * bar numbered like the unit's place in the list. The bar array is filled by initHeros, which runs
 * on creation, at start if bar 0 is still empty, and on registration when a bar has been
 * destroyed. Bars can vanish through Clear while the panel lives on, so code that reaches one
 * tests its reference first.
 */
#include "hud/FightGiantInfosPanel.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "fight/FightUnit.h"
#include "hud/HudRefs.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightGiantInfosPanel);

namespace {
using UnitList = std::vector<std::shared_ptr<FightUnit>>;

// An empty place in the enemy list gives a null view, which makes Attach_A hide the bar of that
// position.
std::shared_ptr<ActorDataOfUI> ViewOf(std::shared_ptr<FightUnit> unit) {
  return unit ? std::make_shared<ActorDataOfUI>(std::move(unit)) : nullptr;
}
}  // namespace

FightGiantInfosPanel::FightGiantInfosPanel(const FightGiantInfosPanel& other)
    : Cloneable(other), m_GiantHpStateTemplate(other.m_GiantHpStateTemplate), m_NotifyUI(other.m_NotifyUI),
      m_NewStateTemplate(other.m_NewStateTemplate) {}

void FightGiantInfosPanel::OnCreate() {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  initHeros();
}

void FightGiantInfosPanel::OnStart() {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.OnStart", this);
  // When OnCreate ran without a template, initHeros returned early, so it gets a second try here.
  if (!_FightGiantHpStateUIs[0]) initHeros();
}

void FightGiantInfosPanel::OnDestroyed() {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.OnDestroyed", this);
  UnRegsiterEventListener();
}

void FightGiantInfosPanel::initHeros() {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.initHeros", this);
  FightGiantHpStateUI* first = m_GiantHpStateTemplate.get();
  if (!first && m_spare) {
    // The bars were destroyed: bar 0 is a fresh copy of the spare.
    engine::SceneObject* copy = m_spare->GetEngine().Instantiate(*m_spare, m_spare->GetTransform()->Parent());
    copy->SetName(m_spare->Name());
    copy->SetActive(true);
    first = copy->GetComponent<FightGiantHpStateUI>();
    m_GiantHpStateTemplate = first;
  }
  if (!first) return;
  engine::SceneObject* tmpl = first->Object();
  engine::Transform* parent = tmpl->GetTransform()->Parent();
  engine::Engine& engine = tmpl->GetEngine();
  // Made once, on the first build, before bar 0 enters the array and can be given a unit by
  // AttachGiant_A. Later rebuilds copy this same spare.
  if (!m_spare) {
    m_spare = engine.Instantiate(*tmpl, parent);
    m_spare->SetActive(false);
    m_spare->SetName(tmpl->Name());
  }
  _FightGiantHpStateUIs[0] = first;
  for (size_t k = 1; k < kBars; ++k) {
    engine::SceneObject* copy = engine.Instantiate(*tmpl, parent);
    engine::Transform* t = copy->GetTransform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quat::Identity());
    t->SetLocalScale(tmpl->GetTransform()->LocalScale());
    copy->SetActive(true);
    copy->SetName(Format("{0} ({1})", tmpl->Name(), static_cast<int32_t>(k)));
    _FightGiantHpStateUIs[k] = copy->GetComponent<FightGiantHpStateUI>();
  }
}

bool FightGiantInfosPanel::BarsGone() const {
  YARV_HOTFIX("FightGiantInfosPanel.BarsGone", this);
  for (const auto& bar : _FightGiantHpStateUIs)
    if (!bar) return true;
  return false;
}

#define YARV_BIND(method) EventCenter::EventHandler::Bind<&FightGiantInfosPanel::method>(this)

void FightGiantInfosPanel::RegsiterEventListener() {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.RegsiterEventListener", this);
  if (isRegEvent) return;
  // Clearing the template reference sends initHeros down its spare branch. The rebuild comes
  // before the registration so that the first announcement finds bars to fill.
  if (m_spare && BarsGone()) {
    m_GiantHpStateTemplate = nullptr;
    initHeros();
  }
  isRegEvent = true;
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::CSE_Fight_MonsterInfo, YARV_BIND(UpdateMonsterInfo));
  bus->Register(EEventKey::CSE_Fight_GorunBodyBreak, YARV_BIND(GorunBodyBreak));
  bus->Register(EEventKey::CSE_Fight_Revive, YARV_BIND(OnRevive));
}

void FightGiantInfosPanel::UnRegsiterEventListener() {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.UnRegsiterEventListener", this);
  if (!isRegEvent) return;
  // The flag drops before the bus is tested, so a panel torn down after the bus still counts as
  // unregistered.
  isRegEvent = false;
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::CSE_Fight_MonsterInfo, YARV_BIND(UpdateMonsterInfo));
  bus->UnRegister(EEventKey::CSE_Fight_GorunBodyBreak, YARV_BIND(GorunBodyBreak));
  bus->UnRegister(EEventKey::CSE_Fight_Revive, YARV_BIND(OnRevive));
}

#undef YARV_BIND

void FightGiantInfosPanel::DisplayOrHideInfoPanels(bool show) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.DisplayOrHideInfoPanels", this, show);
  // The flag outlasts the call: while it is set, UpdateMonsterInfo still fills the bars but does
  // not switch the panel back on.
  mIsExecuteState = !show;
  Object()->SetActive(show);
}

void FightGiantInfosPanel::Clear() {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.Clear", this);
  // The inactive spare is passed over, and RegsiterEventListener later rebuilds the bars from it.
  UIComponents::ClearNoActiveChildElmentByTransform(GetTransform());
}

void FightGiantInfosPanel::OnGorunLock(int32_t unitIndex) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.OnGorunLock", this, unitIndex);
  // One pass works both ways: a shown bar with the unit is lowered and the other shown bars are
  // raised. An index that no bar holds raises them all.
  for (const auto& bar : _FightGiantHpStateUIs)
    if (bar && bar->Object()->ActiveSelf()) bar->SelectOn(bar->IsHaveUnit(unitIndex));
}

void FightGiantInfosPanel::AttachGiant_A(int32_t posIndex, std::shared_ptr<ActorDataOfUI> record) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.AttachGiant_A", this, posIndex, record);
  // An enemy list longer than six is cut off here: entry 6 and later stay in enemyInfos without a
  // bar.
  if (posIndex < 0 || posIndex >= static_cast<int32_t>(kBars)) return;
  if (FightGiantHpStateUI* bar = _FightGiantHpStateUIs[static_cast<size_t>(posIndex)].get()) bar->Attach_A(std::move(record));
}

int32_t FightGiantInfosPanel::GetUunitSkillCountDown(int32_t unitIndex) const {
  YARV_HOTFIX("FightGiantInfosPanel.GetUunitSkillCountDown", this, unitIndex);
  for (const auto& info : enemyInfos)
    if (info && info->Index() == unitIndex) return info->CastSkillCountDown();
  return -1;
}

void FightGiantInfosPanel::UdpateFightStateInfo(int32_t unitIndex) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.UdpateFightStateInfo", this, unitIndex);
  for (const auto& bar : _FightGiantHpStateUIs) {
    // Attach_A makes a record the bar's only unit, so comparing the first one is enough.
    if (!bar || bar->units.empty() || !bar->units[0]) continue;
    if (unitIndex < 0 || bar->units[0]->Index() == unitIndex) bar->UpdateSelfFightStates();
  }
}

void FightGiantInfosPanel::UpdateMonsterInfo(Values values) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.UpdateMonsterInfo", this, values);
  if (values.empty()) return;
  auto list = values[0].Get<UnitList>();
  if (!list) return;
  enemyInfos.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    auto view = ViewOf((*list)[i]);
    // Null views are stored too, which is why GetUunitSkillCountDown tests each entry before
    // reading it.
    enemyInfos.push_back(view);
    AttachGiant_A(static_cast<int32_t>(i), view);
  }
  if (!mIsExecuteState) Object()->SetActive(true);
}

void FightGiantInfosPanel::GorunBodyBreak(Values values) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.GorunBodyBreak", this, values);
}

void FightGiantInfosPanel::OnRevive(Values values) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.OnRevive", this, values);
  if (values.size() != 2) return;
  auto unit = values[0].Get<std::shared_ptr<FightUnit>>();
  if (!unit || !*unit) return;
  auto view = ViewOf(*unit);
  // A revived unit is placed by its own position index, not by a place in a list as in
  // UpdateMonsterInfo.
  AttachGiant_A(view->PosIndex(), view);
}

// The bar array and the spare are left out because the copy constructor does not take them over; a
// copied panel makes its own in initHeros.
void FightGiantInfosPanel::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightGiantInfosPanel.RemapReferences", this);
  hud::Remap(m_GiantHpStateTemplate, map);
  hud::Remap(m_NotifyUI, map);
  hud::Remap(m_NewStateTemplate, map);
}

}  // namespace yarv::YarvGame::UI
