/*
 * Drives the on-screen panel of the runner race: both line-ups, the progress markers, the prop
 * icons, the warnings and the notices. OpenWindow wires the buttons and measures the course,
 * InitPlayerInfo then fills the line-ups, and after that the panel reacts to race events while
 * OnUpdate moves the markers. Clicks are only passed on as events. The prop slots belong to
 * ClinetAIParkourData and the runner list to AIParkourMapBuild, so changes made here are seen by
 * their other users. Timer steps carry m_generation, which UnRegisterEvent raises to make the
 * steps still pending do nothing.
 */
#include "runner/AIParkourFightUI.h"

#include <algorithm>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourDefine.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkerObject.h"
#include "runner/TriggerObject.h"
#include "session/ClientPlayerData.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(AIParkourFightUI);

namespace {

// The constant exists for its initializer, which registers the template fields during static
// initialization; its value is not read.
[[maybe_unused]] const bool kFieldsRegistered = [] {
  engine::RegisterTemplateFields<AIParkourFightUI>("AIParkourFightUI", "UIBase");
  return true;
}();

using TT = TriggerObject::TriggerType;

// An event may carry the runner as an engine reference or as a plain pointer, so both forms are
// tried. A missing or differently typed value gives null, which the handlers have to test.
ParkerObject* RunnerIn(Values v, size_t i) {
  if (v.size() <= i) return nullptr;
  if (auto r = v[i].Get<engine::Ref<ParkerObject>>()) return r->get();
  return v[i].Get<ParkerObject*>().value_or(nullptr);
}

// A number, or a trigger type as the releases send it.
std::optional<int32_t> IntIn(Values v, size_t i) {
  if (v.size() <= i) return std::nullopt;
  // The enum is tried before the plain number, so both forms of a trigger type end up as the same
  // integer. An empty result means that the value is absent or of another type, which differs from
  // a real 0.
  if (auto t = v[i].Get<TriggerObject::TriggerType>()) return static_cast<int32_t>(*t);
  if (auto n = v[i].AsNumber()) return static_cast<int32_t>(*n);
  return std::nullopt;
}

// Gives null for an empty reference, so a caller needs one test to cover a widget that is not set.
engine::Transform* T(const engine::Ref<engine::SceneObject>& o) { return o.get() ? o.get()->GetTransform() : nullptr; }

template <class C>
engine::Transform* T(const engine::Ref<C>& c) {
  return c.get() ? c.get()->GetTransform() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* obj = o.get()) obj->SetActive(on);
}

YarvGame::TimeInvokeManager* Timers() {
  return YarvGame::TimeInvokeManager::Inited() && !YarvGame::TimeInvokeManager::Destroyed()
             ? YarvGame::TimeInvokeManager::Instance()
             : nullptr;
}

template <class R>
void Remap(R& ref, const engine::CloneMap& map) {
  using Target = std::remove_pointer_t<decltype(ref.get())>;
  // A reference whose target is not in the clone map keeps pointing where it did. The map holds a
  // less specific pointer type, and the cast relies on a clone having the same type as its source.
  if (auto it = map.find(ref.get()); it != map.end()) ref = R(static_cast<Target*>(it->second));
}

}  // namespace

// The distance from the first road piece to the last one, which is one piece less than the count.
// The first 999 ends the course and is itself counted: {1, 2, 999, 5} counts 3 pieces and gives (3
// - 1) * 32 = 64. A single piece gives 0, which RefreshParkourProgressBar tests before it divides.
float AIParkourFightUI::CourseLength(const std::vector<int32_t>& roads) {
  YARV_HOTFIX("AIParkourFightUI.CourseLength");
  size_t count = roads.size();
  if (auto it = std::find(roads.begin(), roads.end(), 999); it != roads.end())
    count = static_cast<size_t>(it - roads.begin()) + 1;
  return (static_cast<float>(count) - 1) * AIParkourDefine::Instance()->TitleSize();
}

bool AIParkourFightUI::RaceOver() {
  YARV_HOTFIX("AIParkourFightUI.RaceOver");
  // The singleton is touched only while it is alive; without a battle manager the race counts as
  // not over.
  return AIParkourBattleManager::Inited() && !AIParkourBattleManager::Destroyed() &&
         AIParkourBattleManager::Instance()->isGameOver;
}

// Once, at the first opening: the template's references are resolved only after the panel's
// own creation step.
void AIParkourFightUI::BindWidgets() {
  YARV_HOTFIX_VOID("AIParkourFightUI.BindWidgets", this);
  // Later openings keep the click calls and the bar width of the first one. A bar resized
  // afterwards would therefore still be measured with its old width.
  if (m_bound) return;
  m_bound = true;
  const auto wireJump = [this](const engine::Ref<engine::SceneObject>& button, const char* direction) {
    // The click call captures a reference instead of the bare pointer and tests it on each click,
    // so a click that comes after the panel is gone does nothing. The direction travels as the
    // click's parameter and goes unchanged into the AIParkourJump event.
    if (engine::Transform* t = T(button))
      UIComponents::SetClick(t, UIComponents::ClickCall::Lambda([self = engine::Ref<AIParkourFightUI>(this)](
                                                                    engine::SceneObject*, Value p) {
                               if (AIParkourFightUI* s = self.get()) s->OnJumpClick(p.Get<std::string>().value_or(""));
                             }),
                             Value(std::string(direction)));
  };
  const auto wireProp = [this](const engine::Ref<engine::SceneObject>& button, int32_t slot) {
    if (engine::Transform* t = T(button))
      UIComponents::SetClick(t, UIComponents::ClickCall::Lambda([self = engine::Ref<AIParkourFightUI>(this)](
                                                                    engine::SceneObject*, Value p) {
                               if (AIParkourFightUI* s = self.get()) s->OnPropClick(p.Get<int32_t>().value_or(0));
                             }),
                             Value(slot));
  };
  wireJump(turnLeft, "left");
  wireJump(turnRight, "right");
  wireJump(jump, "middle");
  // The number is the slot index shared by mMyPropPos and mPropTran, not a prop type; the type is
  // looked up at the time of the click.
  wireProp(Prop1, 0);
  wireProp(Prop2, 1);
  if (engine::RectTransform* bar = _RunwayProgressBarBG.get()) _ParkourViewRunwayBGLenght = bar->GetRect().width;
}

void AIParkourFightUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OpenWindow", this, args);
  BindWidgets();
  UIBase::OpenWindow({});
  // The map builder is found by its object name. If the scene has none, the reference stays empty
  // and OnUpdate leaves the markers where they are.
  engine::SceneObject* holder = Object()->GetEngine().Find(AIParkourMapBuild::kObjectName);
  aiParkourMapBuild = engine::Ref<AIParkourMapBuild>(holder ? holder->GetComponent<AIParkourMapBuild>() : nullptr);
  DataBase::AIParkour::Instance();
  _ParkourRunwayMaxLenght = CourseLength(aiParkourMapBuild.get() ? aiParkourMapBuild.get()->Roads() : std::vector<int32_t>{});
  // InitPlayerInfo tells the player's side from the opponent's by this id, so the window has to be
  // opened before the race data is handed in.
  _PlayerUUID = ClientPlayerData::Instance()->PlayerUUID();
}

void AIParkourFightUI::CloseWindow() {
  YARV_HOTFIX_VOID("AIParkourFightUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

// Each registration here has its counterpart in UnRegisterEvent with the same key and handler. An
// event added to one list must be added to the other, or the bus keeps a handler bound to this
// panel.
void AIParkourFightUI::RegisterEvent() {
  YARV_HOTFIX_VOID("AIParkourFightUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  auto* bus = EventCenter::Instance();
  using H = EventCenter::EventHandler;
  bus->Register(EEventKey::ChangeActor, H::Bind<&AIParkourFightUI::OnChangeActor>(this));
  bus->Register(EEventKey::AIParkourGetProp, H::Bind<&AIParkourFightUI::OnAIParkourGetProp>(this));
  bus->Register(EEventKey::AIParkourArriveEnd, H::Bind<&AIParkourFightUI::OnAIParkourArriveEnd>(this));
  bus->Register(EEventKey::AIParkourStartCountDown, H::Bind<&AIParkourFightUI::OnAIParkourStartCountDown>(this));
  bus->Register(EEventKey::AIParkourUsePropSuccess, H::Bind<&AIParkourFightUI::OnAIParkourUsePropSuccess>(this));
  bus->Register(EEventKey::AIParkourGameover, H::Bind<&AIParkourFightUI::OnAIParkourGameover>(this));
  bus->Register(EEventKey::AIParkourShowFlashBoom, H::Bind<&AIParkourFightUI::OnAIParkourShowFlashBoom>(this));
  bus->Register(EEventKey::AIParkourPropWarning, H::Bind<&AIParkourFightUI::OnAIParkourPropWarning>(this));
  bus->Register(EEventKey::AIParkourShowBegin, H::Bind<&AIParkourFightUI::OnAIParkourShowBegin>(this));
  bus->Register(EEventKey::AIParkourEnemyEnter, H::Bind<&AIParkourFightUI::OnAIParkourEnemyEnter>(this));
  bus->Register(EEventKey::AIParkourDrop, H::Bind<&AIParkourFightUI::OnAIParkourDrop>(this));
}

void AIParkourFightUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("AIParkourFightUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  ++m_generation;  // cancels the pending hero changes and blinks
  // The generation is raised before this return, so pending timer steps are cancelled even when
  // there is no event center to unregister from.
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  using H = EventCenter::EventHandler;
  bus->UnRegister(EEventKey::ChangeActor, H::Bind<&AIParkourFightUI::OnChangeActor>(this));
  bus->UnRegister(EEventKey::AIParkourGetProp, H::Bind<&AIParkourFightUI::OnAIParkourGetProp>(this));
  bus->UnRegister(EEventKey::AIParkourArriveEnd, H::Bind<&AIParkourFightUI::OnAIParkourArriveEnd>(this));
  bus->UnRegister(EEventKey::AIParkourStartCountDown, H::Bind<&AIParkourFightUI::OnAIParkourStartCountDown>(this));
  bus->UnRegister(EEventKey::AIParkourUsePropSuccess, H::Bind<&AIParkourFightUI::OnAIParkourUsePropSuccess>(this));
  bus->UnRegister(EEventKey::AIParkourGameover, H::Bind<&AIParkourFightUI::OnAIParkourGameover>(this));
  bus->UnRegister(EEventKey::AIParkourShowFlashBoom, H::Bind<&AIParkourFightUI::OnAIParkourShowFlashBoom>(this));
  bus->UnRegister(EEventKey::AIParkourPropWarning, H::Bind<&AIParkourFightUI::OnAIParkourPropWarning>(this));
  bus->UnRegister(EEventKey::AIParkourShowBegin, H::Bind<&AIParkourFightUI::OnAIParkourShowBegin>(this));
  bus->UnRegister(EEventKey::AIParkourEnemyEnter, H::Bind<&AIParkourFightUI::OnAIParkourEnemyEnter>(this));
  bus->UnRegister(EEventKey::AIParkourDrop, H::Bind<&AIParkourFightUI::OnAIParkourDrop>(this));
}

// The result points into the data held by mBattleInfo. Use it at once and do not store it, since
// the next InitPlayerInfo can replace that data.
const BattleGame::ParkourPlayerBattleData::BattleInfo* AIParkourFightUI::GetMyBattleInfo(const std::string& uuid) const {
  YARV_HOTFIX_AS(const BattleGame::ParkourPlayerBattleData::BattleInfo*, "AIParkourFightUI.GetMyBattleInfo", this, uuid);
  if (!mBattleInfo) return nullptr;
  for (const auto& p : mBattleInfo->GamePlayerBattleInfo)
    if (p.PlayerUUID == uuid) return &p;
  return nullptr;
}

const BattleGame::ParkourPlayerBattleData::BattleInfo* AIParkourFightUI::GetAIBattleInfo(const std::string& uuid) const {
  YARV_HOTFIX_AS(const BattleGame::ParkourPlayerBattleData::BattleInfo*, "AIParkourFightUI.GetAIBattleInfo", this, uuid);
  if (!mBattleInfo) return nullptr;
  // The opponent is simply the first entry with another id, so this fits a race of two sides; with
  // more entries the order of the list would decide.
  for (const auto& p : mBattleInfo->GamePlayerBattleInfo)
    if (p.PlayerUUID != uuid) return &p;
  return nullptr;
}

// Resets the panel for a new race and may be called again for the next one. The prop icons are
// hidden here and the slots behind them cleared by InitProp, so that pictures and data start out
// in agreement.
void AIParkourFightUI::InitPlayerInfo(const std::shared_ptr<BattleGame::ParkourPlayerBattleData>& battleInfo) {
  YARV_HOTFIX_VOID("AIParkourFightUI.InitPlayerInfo", this);
  mBattleInfo = battleInfo;
  curMyIndex = curEnemyIndex = 0;
  mMyActorData.clear();
  mEnemyActorData.clear();
  for (const auto& icon : mPropTran) Show(icon, false);
  const auto fill = [](std::vector<PlayerActorData>& out, const BattleGame::ParkourPlayerBattleData::BattleInfo* info) {
    // A side that is missing from the data leaves its line-up empty, and UpdateCombatActor returns
    // early for an empty line-up.
    if (!info) return;
    for (const auto& card : info->Cards) out.push_back({card.id(), card.level()});
  };
  fill(mMyActorData, GetMyBattleInfo(_PlayerUUID));
  fill(mEnemyActorData, GetAIBattleInfo(_PlayerUUID));
  if (!GetMyBattleInfo(_PlayerUUID) || !GetAIBattleInfo(_PlayerUUID))
    LogUtils::LogError("AIParkourFightUI", "the race data lacks the player or the opponent; that line-up stays empty");
  UpdateCombatActor(true, 0);
  UpdateCombatActor(false, 0);
  InitProp();
}

void AIParkourFightUI::InitProp() {
  YARV_HOTFIX_VOID("AIParkourFightUI.InitProp", this);
  auto* data = ClinetAIParkourData::Instance();
  // Each slot gets a fresh entry rather than none. Readers still test both that the entry exists
  // and that its have flag is set.
  for (auto& slot : data->mMyPropPos) slot = ClinetAIParkourData::PropPos{};
  for (auto& slot : data->mAIPropPos) slot = ClinetAIParkourData::PropPos{};
}

// Shows one side's current hero in the large cell and the others as a queue next to it. The index
// counts the heroes already lost, so it may run past the end of the line-up.
void AIParkourFightUI::UpdateCombatActor(bool isMy, int32_t index) {
  YARV_HOTFIX_VOID("AIParkourFightUI.UpdateCombatActor", this, isMy, index);
  const std::vector<PlayerActorData>& line = isMy ? mMyActorData : mEnemyActorData;
  CommonHeroGrid* cell = (isMy ? mMyCurItem : mAICurItem).get();
  UIComponents::RecorverImageFromGray(T(mMyCurItem));
  UIComponents::RecorverImageFromGray(T(mAICurItem));
  if (line.empty() || index < 0) return;
  const size_t size = line.size();
  // All heroes are out: the last one stays in the cell, greyed, and the queue is left as it was.
  // For three heroes this happens at index 3.
  if (static_cast<size_t>(index) >= size) {
    if (cell) {
      cell->Attach(line.back().mCardID, line.back().mActorLevel);
      UIComponents::ImageToGray(cell->GetTransform(), false);
    }
    return;
  }
  size_t at = static_cast<size_t>(index);
  const auto& hero = line[at];
  if (const auto row = DataBase::cards::Instance()->GetData(hero.mCardID))
    m_uiHelper.SetImageByName(T(isMy ? myImage : enemyImage), row->HeadIcon);
  if (cell) cell->Attach(hero.mCardID, hero.mActorLevel);
  engine::Transform* grid = T(isMy ? mMyTeamGrid : mAITeamGrid);
  engine::Transform* item = T(isMy ? mMyTeamItem : mAITeamItem);
  if (!grid || !item) return;
  // One copy fewer than the line-up is requested, because the current hero already has the large
  // cell.
  const auto copies = UIComponents::CreateSpecifyItemToChild(grid, item, static_cast<int32_t>(size) - 1, true);
  bool wrapped = false;
  for (engine::Transform* copy : copies) {
    // The queue starts after the current hero and wraps round, so the lost heroes come last. With
    // three heroes and index 1 the copies show hero 2 and then hero 0, and only hero 0, reached
    // after the wrap, is greyed.
    if (++at >= size) {
      at = 0;
      wrapped = true;
    }
    if (auto* copyCell = copy->Object()->GetComponent<CommonHeroGrid>()) copyCell->Attach(line[at].mCardID, line[at].mActorLevel);
    // The grey is taken off before the wrapped test, so a copy that was greyed in an earlier
    // update does not stay grey for a hero still waiting.
    UIComponents::RecorverImageFromGray(copy);
    if (wrapped) {
      if (engine::Transform* out = copy->Find("out")) out->Object()->SetActive(false);
      UIComponents::ImageToGray(copy, false);
    }
  }
}

void AIParkourFightUI::OnUpdate() {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnUpdate", this);
  UIBase::OnUpdate();
  AIParkourMapBuild* build = aiParkourMapBuild.get();
  if (!build) return;
  auto& runners = build->ParkerObjectList;
  const engine::Vec3 dir = AIParkourDefine::Instance()->StartDirct();
  for (size_t i = 0; i < runners.size(); ++i) {
    ParkerObject* runner = runners[i].get();
    if (!runner) {
      // The list belongs to the map builder, so the dead entry disappears there too. Erasing
      // shifts the entries behind it, so this pass ends here and the remaining markers move on the
      // next update.
      runners.erase(runners.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    engine::Vec3 c = runner->Center();
    c.y = 0;
    // Projects the position on the running direction. As that is (-1, 0, 0), a runner at x = -160
    // has covered 160, and height and lane do not count.
    const float distance = dir.x * c.x + dir.y * c.y + dir.z * c.z;
    // Marker 0 is the opponent's and marker 1 the player's; the order of the runner list does not
    // matter.
    const size_t marker = runner->isAi ? 0 : 1;
    RefreshParkourProgressBar(marker < _ProgressBarActors.size() ? _ProgressBarActors[marker].get() : nullptr, distance);
  }
}

void AIParkourFightUI::RefreshParkourProgressBar(engine::SceneObject* marker, float distance) {
  YARV_HOTFIX_VOID("AIParkourFightUI.RefreshParkourProgressBar", this, marker, distance);
  // A course of length zero has no scale, and the division below would give no usable position.
  if (!marker || _ParkourRunwayMaxLenght == 0) return;
  engine::Transform* t = marker->GetTransform();
  engine::Vec3 p = t->LocalPosition();
  // Scales course distance to bar width. With a bar 400 wide and a course of 320, a distance of
  // 160 puts the marker at 400 * (160 / 320) = 200. The result is not clamped, so a distance
  // beyond the course goes beyond the bar.
  p.x = _ParkourViewRunwayBGLenght * (distance / _ParkourRunwayMaxLenght);
  t->SetLocalPosition(p);
}

// Notices appear where the countdown text stands, so moving that text in the layout moves them as
// well. Without the text they are placed at the origin.
engine::Vec3 AIParkourFightUI::NoticePosition() const {
  YARV_HOTFIX("AIParkourFightUI.NoticePosition", this);
  engine::Text* text = mCutDown.get();
  return text ? text->GetTransform()->Position() : engine::Vec3{};
}

void AIParkourFightUI::PlayNotice(const std::string& effect, float despawn) {
  YARV_HOTFIX_VOID("AIParkourFightUI.PlayNotice", this, effect, despawn);
  if (!CommonEffectManager::Inited() || CommonEffectManager::Destroyed()) return;
  std::optional<float> life;
  // Zero or less means that no lifetime is passed on, not a lifetime of zero.
  if (despawn > 0) life = despawn;
  CommonEffectManager::Instance()->PlayEffect(effect, life, nullptr, std::nullopt, std::nullopt, nullptr, NoticePosition(),
                                              true);
}

void AIParkourFightUI::OnAIParkourStartCountDown(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourStartCountDown", this, values);
  PlayNotice("ui/UIEffect/UI_Start", 0);
  // The race is not started here: SetGo sends AIParkourStart after the wait, which leaves the
  // start effect time to play.
  Object()->GetEngine().Routines().Start(this, SetGo(kStartWaitSeconds));
  UIComponents::PlayClickSound(10056);
}

// Routines carry no hot-fix check of their own.
engine::Routine AIParkourFightUI::SetGo(float wait) {
  // The wait comes first, so the sound and the start event fall together. CountDown passes 0
  // because its own count has already run.
  co_yield engine::WaitForSeconds{wait};
  UIComponents::PlayClickSound(10057);
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourStart);
}

// Shows the countdown text after the wait. Types 1 and 2 both count down from startTime and hide
// the text at the end, but only type 1 then starts the race through SetGo; another type just makes
// the text visible.
engine::Routine AIParkourFightUI::CountDown(float wait, int32_t type, int32_t startTime) {
  co_yield engine::WaitForSeconds{wait};
  // Fetched after the wait, because the text may have gone in the meantime.
  engine::Text* text = mCutDown.get();
  if (!text) co_return;
  text->Object()->SetActive(true);
  if (type == 1 || type == 2) {
    const auto tick = UIComponents::CountdownCall::Lambda([](engine::Transform* t, int32_t left) {
      if (auto* txt = t ? t->Object()->GetComponent<engine::Text>() : nullptr) txt->SetText(std::to_string(left));
    });
    // The end call holds a reference to the panel, so the text is still hidden if the panel is
    // gone, while the race start is skipped.
    const auto end = UIComponents::CountdownCall::Lambda([self = engine::Ref<AIParkourFightUI>(this), type](engine::Transform* t, int32_t) {
      if (t) t->Object()->SetActive(false);
      if (AIParkourFightUI* s = self.get(); s && type == 1) s->Object()->GetEngine().Routines().Start(s, s->SetGo(0));
    });
    UIComponents::SetCountdownText(text->GetTransform(), startTime, 0, 1, 1, tick, end);
  }
}

void AIParkourFightUI::HideParkourDrop() {
  YARV_HOTFIX_VOID("AIParkourFightUI.HideParkourDrop", this);
  Show(mDropEffect, false);
}

void AIParkourFightUI::OnJumpClick(const std::string& direction) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnJumpClick", this, direction);
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourJump, {Value(direction)});
}

void AIParkourFightUI::OnPropClick(int32_t slot) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnPropClick", this, slot);
  // The slot indexes a two-entry array below, so any other number has to be turned away first.
  if (slot < 0 || slot > 1) return;
  const auto& pos = ClinetAIParkourData::Instance()->mMyPropPos[static_cast<size_t>(slot)];
  // A slot without an entry sends type 0, and the receiver has to cope with that. The icon is not
  // touched here; it disappears only when AIParkourUsePropSuccess comes back.
  EventCenter::Instance()->SendNotify(EEventKey::AIParkourUseProp, {Value(pos ? pos->type : 0), Value(slot), Value(false)});
}

// The knock-out effect plays at once, while the line-up changes only after kKnockOutChangeSeconds,
// through ChangeActor.
void AIParkourFightUI::OnChangeActor(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnChangeActor", this, values);
  ParkerObject* runner = RunnerIn(values, 0);
  if (RaceOver() || !runner) return;
  OnAIParkourKnockOut(runner);
  // If the player's runner is knocked out while the first flash effect is showing, the closing
  // effect replaces it now instead of waiting for its timer.
  if (!runner->isAi && mFlashBoom1.get() && mFlashBoom1.get()->ActiveSelf()) ShowFlashBoom2();
  UIComponents::PlayClickSound(20016);
  if (YarvGame::TimeInvokeManager* timers = Timers())
    timers->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda(
                               [self = engine::Ref<AIParkourFightUI>(this), who = engine::Ref<ParkerObject>(runner),
                                ai = runner->isAi, generation = m_generation] {
                                 AIParkourFightUI* s = self.get();
                                 if (s && s->m_generation == generation) s->ChangeActor(ai, who.get());
                               }),
                           kKnockOutChangeSeconds);
}

void AIParkourFightUI::OnAIParkourKnockOut(ParkerObject* runner) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourKnockOut", this, runner);
  PlayNotice(runner->isAi ? "ui/UIEffect/UI_KnockOut02" : "ui/UIEffect/UI_KnockOut01", 1);
  const auto& banner = runner->isAi ? mOut2 : mOut1;
  // Switched off and on again so that a banner still visible from the previous knock-out is
  // activated anew.
  Show(banner, false);
  Show(banner, true);
}

void AIParkourFightUI::ChangeActor(bool ai, ParkerObject* runner) {
  YARV_HOTFIX_VOID("AIParkourFightUI.ChangeActor", this, ai, runner);
  // Tested again because the race may have ended between the knock-out and this delayed call.
  if (RaceOver()) return;
  if (ai) {
    // The index is raised first, so the first knock-out shows hero 1. It is not limited here,
    // because UpdateCombatActor handles an index past the last hero.
    UpdateCombatActor(false, ++curEnemyIndex);
  } else {
    UpdateCombatActor(true, ++curMyIndex);
    // The flash effect stays only while the player's runner is still blinded; a runner that no
    // longer exists counts as not blinded.
    if (!runner || !runner->HasState(ParkerObject::ParkourState::Blindness)) Show(mFlashBoom1, false);
  }
}

void AIParkourFightUI::OnAIParkourGetProp(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourGetProp", this, values);
  const std::optional<int32_t> type = IntIn(values, 0);
  ParkerObject* runner = RunnerIn(values, 1);
  // Both values are required: without the runner it would be unknown which side picked up the
  // prop.
  if (!type || !runner) return;
  auto* data = ClinetAIParkourData::Instance();
  // Turns the trigger type into a picture index that starts at AddSpeed: AddSpeed gives 0 and the
  // type after it 1. Adding or reordering trigger types therefore shifts the pictures in mProp.
  const int32_t k = *type - static_cast<int32_t>(TT::AddSpeed);
  if (!runner->isAi) {
    // Slot 0 is filled first. While it holds a prop, a new one goes to slot 1 and replaces
    // whatever that slot had.
    const size_t slot = (data->mMyPropPos[0] && data->mMyPropPos[0]->have) ? 1 : 0;
    ClinetAIParkourData::PropPos pos;
    pos.have = true;
    pos.type = *type;
    // A type outside the picture range is still stored and can be used, but its picture name stays
    // as constructed.
    if (k >= 0 && k < 5) pos.picName = mProp[static_cast<size_t>(k)];
    data->mMyPropPos[slot] = pos;
    if (slot < mPropTran.size())
      if (engine::Transform* icon = T(mPropTran[slot])) {
        m_uiHelper.SetImageByName(icon, pos.picName);
        icon->Object()->SetActive(true);
      }
    return;
  }
  for (auto& slot : data->mAIPropPos) {
    if (slot && slot->have) continue;
    ClinetAIParkourData::PropPos pos;
    pos.have = true;
    pos.type = *type;
    if (k >= 0 && k < 4) pos.picName = mProp[static_cast<size_t>(k)];
    slot = pos;
  }
}

void AIParkourFightUI::OnAIParkourUsePropSuccess(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourUsePropSuccess", this, values);
  const std::optional<int32_t> slot = IntIn(values, 0);
  // Only the icon is hidden here; the slot's data in ClinetAIParkourData is left unchanged.
  if (slot && *slot >= 0 && static_cast<size_t>(*slot) < mPropTran.size()) Show(mPropTran[static_cast<size_t>(*slot)], false);
}

void AIParkourFightUI::OnAIParkourPropWarning(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourPropWarning", this, values);
  const int32_t type = IntIn(values, 0).value_or(0);
  // The two images are shared by all warnings, so the pictures have to be set before they are
  // shown.
  if (type == static_cast<int32_t>(TT::Flashbomb)) {
    m_uiHelper.SetImageByName(T(mPropWarning1), "ui/Common/jingao1");
    m_uiHelper.SetImageByName(T(mPropWarning2), "ui/Common/jingao2");
  } else if (type == static_cast<int32_t>(TT::ChainGun)) {
    std::optional<float> playerZ, opponentZ;
    if (AIParkourMapBuild* build = aiParkourMapBuild.get())
      for (const auto& r : build->ParkerObjectList) {
        ParkerObject* runner = r.get();
        if (!runner) return;
        (runner->isAi ? opponentZ : playerZ) = runner->Center().z;
      }
    // The chain gun warning depends on the lane axis and appears only if the player's z is
    // strictly greater than the opponent's. A player at 2 and an opponent at -2 give a warning,
    // while equal lanes give none.
    if (!playerZ || !opponentZ || !(*playerZ > *opponentZ)) return;
    m_uiHelper.SetImageByName(T(mPropWarning1), "ui/Common/CHAINGUN1");
    m_uiHelper.SetImageByName(T(mPropWarning2), "ui/Common/CHAINGUN2");
  }
  Show(mPropWarning1, true);
  Show(mPropWarning2, true);
  // The count of hides has to restart before the first step is scheduled, since BlinkStep ends the
  // blink by this count.
  warningIndex = 0;
  ScheduleBlink(m_generation, true);
}

void AIParkourFightUI::ScheduleBlink(int32_t generation, bool hideStep) {
  YARV_HOTFIX_VOID("AIParkourFightUI.ScheduleBlink", this, generation, hideStep);
  YarvGame::TimeInvokeManager* timers = Timers();
  if (!timers) return;
  // Each call schedules a single step, and BlinkStep schedules the next one, so not scheduling is
  // all it takes to stop the blink.
  timers->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda(
                             [self = engine::Ref<AIParkourFightUI>(this), generation, hideStep] {
                               if (AIParkourFightUI* s = self.get()) s->BlinkStep(generation, hideStep);
                             }),
                         kBlinkStepSeconds);
}

// One step of the warning blink: a hide step (or the end after six hides), then a show step,
// each 0.1 s of unscaled time after the one before, the first 0.1 s after the warning: 1.3 s in
// all.
void AIParkourFightUI::BlinkStep(int32_t generation, bool hideStep) {
  YARV_HOTFIX_VOID("AIParkourFightUI.BlinkStep", this, generation, hideStep);
  // A step from before UnRegisterEvent carries an older number and ends its chain here, without
  // touching the images.
  if (generation != m_generation) return;
  if (hideStep) {
    // Hides fall at 0.1, 0.3 and so on up to 1.1 s, shows at 0.2 up to 1.2 s. The hide step at 1.3
    // s finds the count at six and switches both images off for good.
    if (warningIndex == kBlinkHides) {
      Show(mPropWarning1, false);
      Show(mPropWarning2, false);
      return;
    }
    ++warningIndex;
    if (!mPropWarning2.get()) return;
    // Only the second image blinks; the first stays visible until the final step.
    Show(mPropWarning2, false);
  } else {
    Show(mPropWarning2, true);
  }
  ScheduleBlink(generation, !hideStep);
}

void AIParkourFightUI::OnAIParkourShowFlashBoom(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourShowFlashBoom", this, values);
  engine::SceneObject* first = mFlashBoom1.get();
  // A flash already showing is not restarted, so a second event neither replays the effect nor
  // adds another timer.
  if (!first || first->ActiveSelf()) return;
  first->SetActive(true);
  UIComponents::playParticleEffect(first->GetTransform());
  ParkerObject* player = nullptr;
  if (AIParkourMapBuild* build = aiParkourMapBuild.get())
    for (const auto& r : build->ParkerObjectList)
      if (ParkerObject* runner = r.get(); runner && !runner->isAi) {
        player = runner;
        break;
      }
  // Only a blinded player's runner gets the timed change to the second effect. Otherwise the first
  // effect remains until a hero change removes it.
  if (!player || !player->HasState(ParkerObject::ParkourState::Blindness)) return;
  if (YarvGame::TimeInvokeManager* timers = Timers())
    timers->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda(
                               [self = engine::Ref<AIParkourFightUI>(this), generation = m_generation] {
                                 AIParkourFightUI* s = self.get();
                                 if (s && s->m_generation == generation) s->ShowFlashBoom2();
                               }),
                           ClientParkour2DData::Instance()->GetPropAttr(6, false));
}

// Ends the flash by swapping the first effect for the second. It is reached from the timer or
// earlier from a knock-out.
void AIParkourFightUI::ShowFlashBoom2() {
  YARV_HOTFIX_VOID("AIParkourFightUI.ShowFlashBoom2", this);
  Show(mFlashBoom1, false);
  if (engine::SceneObject* second = mFlashBoom2.get()) {
    second->SetActive(true);
    UIComponents::playParticleEffect(second->GetTransform());
  }
}

void AIParkourFightUI::OnAIParkourEnemyEnter(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourEnemyEnter", this, values);
  int32_t id = 0;
  switch (static_cast<TT>(IntIn(values, 0).value_or(0))) {
    case TT::Flashbomb:
      id = 424;
      break;
    case TT::ChainGun:
      id = 425;
      break;
    case TT::MineBoom:
      id = 423;
      break;
    // Other trigger types give no notice; a missing value counts as 0 and goes through the same
    // switch.
    default:
      return;
  }
  Message::Instance()->sendNotice(UIComponents::GetDescription(id));
}

void AIParkourFightUI::OnAIParkourShowBegin(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourShowBegin", this, values);
  PlayNotice("ui/UIEffect/UI_Start_2", 1);
}

void AIParkourFightUI::OnAIParkourArriveEnd(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourArriveEnd", this, values);
  ParkerObject* runner = RunnerIn(values, 0);
  // The finish effect plays for either side and even without a runner; only the text needs to know
  // who arrived.
  PlayNotice("ui/UIEffect/UI_Finish_1", 1);
  if (runner)
    Message::Instance()->sendNotice(runner->isAi ? "The opponent has reached the end." : "You have reached the end.");
}

void AIParkourFightUI::OnAIParkourGameover(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourGameover", this, values);
  // The second value says whether it was the player's team that went out, so an event without it
  // shows nothing.
  if (values.size() < 2) return;
  PlayNotice("ui/UIEffect/UI_Finish_1", 1);
  const bool mineOut = values[1].Get<bool>().value_or(false);
  Message::Instance()->sendNotice(mineOut ? "Your team have all been knockout." : "Opponents have all been knockout.");
}

void AIParkourFightUI::OnAIParkourDrop(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightUI.OnAIParkourDrop", this, values);
  if (engine::SceneObject* drop = mDropEffect.get()) {
    // The effect object stays active after its particles have played; HideParkourDrop is what
    // switches it off.
    drop->SetActive(true);
    UIComponents::playParticleEffect(drop->GetTransform());
  }
}

// After cloning, this redirects the widget references from the template's objects to the copies. A
// newly added widget field has to be listed here as well, or the clone goes on driving the
// template's widget.
void AIParkourFightUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("AIParkourFightUI.RemapReferences", this);
  UIBase::RemapReferences(map);
  for (auto* r : {&turnLeft, &turnRight, &jump, &Prop1, &Prop2, &mMyTeamGrid, &mMyTeamItem, &mAITeamGrid, &mAITeamItem,
                  &myImage, &enemyImage, &mFlashBoom1, &mFlashBoom2, &mDropEffect, &mPropWarning1, &mPropWarning2, &mOut1,
                  &mOut2})
    Remap(*r, map);
  for (auto& r : _ProgressBarActors) Remap(r, map);
  for (auto& r : mPropTran) Remap(r, map);
  Remap(_RunwayProgressBarBG, map);
  Remap(mMyCurItem, map);
  Remap(mAICurItem, map);
  Remap(mCutDown, map);
}

}  // namespace yarv
