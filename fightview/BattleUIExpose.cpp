// Script exposure of the fight's QTE layer, its triggers and the count-down object. Grading
// windows travel as lists of {grade, from, to, withHead, withTail} in window order.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "fight/LSAction.h"
#include "fightview/BattleUI.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

using Trigger = BattleUI::QTETrigger;
using GuideStatus = QuickTimeEventDefine::QTEGuideStatusInfo;
using TimeGapSetting = QuickTimeEventDefine::TimeGapSetting;

// One grading window of a set.
struct GradeWindow {
  int32_t grade = 0;
  float from = 0;
  float to = 0;
  bool withHead = true;
  bool withTail = true;
  // A member missing from this list is not described to the Lua conversion. A new one also needs a
  // line in SettingOf and a place in WindowsOf, which fills the struct by position, so the member
  // order above matters too.
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(GradeWindow, grade), ENGINE_LUA_FIELD(GradeWindow, from),
                          ENGINE_LUA_FIELD(GradeWindow, to), ENGINE_LUA_FIELD(GradeWindow, withHead),
                          ENGINE_LUA_FIELD(GradeWindow, withTail));
};

// Copies a window set into a list. A null set gives nullopt while an empty set gives an empty
// list, so the two stay distinct. The windows are copied by value, so editing the list changes
// nothing in the set until it goes back through SettingOf.
std::optional<std::vector<GradeWindow>> WindowsOf(const std::shared_ptr<TimeGapSetting>& set) {
  if (!set) return std::nullopt;
  std::vector<GradeWindow> out;
  for (int32_t i = 0; i < set->Count(); ++i) {
    // Keys and Values are read as parallel lists: index i names the grade in one and its window in
    // the other.
    const auto& gap = set->Values()[i];
    // A grade without a window object is left out, so the list can be shorter than Count().
    if (!gap) continue;
    out.push_back({static_cast<int32_t>(set->Keys()[i]), gap->from, gap->to, gap->withHead, gap->withTail});
  }
  return out;
}

// Reverse of WindowsOf: nullopt becomes a null set and an empty list an empty set. Set and windows
// are newly allocated per call, so a trigger given the result shares no window object with the
// defaults or with another trigger.
std::shared_ptr<TimeGapSetting> SettingOf(const std::optional<std::vector<GradeWindow>>& windows) {
  if (!windows) return nullptr;
  auto set = std::make_shared<TimeGapSetting>();
  for (const auto& w : *windows) {
    auto gap = std::make_shared<MathLib::TimeGap>();
    gap->from = w.from;
    gap->to = w.to;
    gap->withHead = w.withHead;
    gap->withTail = w.withTail;
    set->Set(static_cast<PerformanceType>(w.grade), gap);
  }
  return set;
}

// The nine start values of a QTE in their payload order.
std::vector<Value> StartValues(int32_t qteType, int32_t happenType, float playTime, engine::Vec3 offset, float angle,
                               std::optional<std::vector<GradeWindow>> windows, bool byTimeScale, int32_t id,
                               int32_t clickCount) {
  // Position is the contract here: the id sits at index 7, the slot ListenStartQTE also fills, and
  // the click count follows at 8. The first two numbers are wrapped as their enum types, not as
  // int32_t. With nullopt windows, slot 5 still exists and boxes a null set, so later slots do not
  // shift.
  return {Value(static_cast<QuickTimeEventDefine::QuickTimeEventType>(qteType)),
          Value(static_cast<QuickTimeEventDefine::QTEHappenTimeType>(happenType)),
          Value(playTime),
          Value::Boxed(offset),
          Value(angle),
          Value::Boxed(SettingOf(windows)),
          Value(byTimeScale),
          Value(id),
          Value(clickCount)};
}

// ---- the layer ----
void StartQTE(BattleUI& ui, int32_t qteType, int32_t happenType, float playTime, engine::Vec3 offset, float angle,
              std::optional<std::vector<GradeWindow>> windows, bool byTimeScale, int32_t id, int32_t clickCount) {
  // The list is a named local so that it lives until StartQTE returns, whatever Values keeps of
  // it.
  const auto v = StartValues(qteType, happenType, playTime, offset, angle, std::move(windows), byTimeScale, id, clickCount);
  ui.StartQTE(Values(v));
}
std::shared_ptr<Trigger> GenQTETrigger(BattleUI& ui, int32_t qteType, int32_t happenType, float playTime,
                                       engine::Vec3 offset, float angle,
                                       std::optional<std::vector<GradeWindow>> windows, bool byTimeScale, int32_t id,
                                       int32_t clickCount) {
  const auto v = StartValues(qteType, happenType, playTime, offset, angle, std::move(windows), byTimeScale, id, clickCount);
  return ui.GenQTETrigger(Values(v));
}
void StopQTE(BattleUI& ui, int32_t id) {
  const Value v[] = {Value(id)};
  ui.StopQTE(Values(v));
}
void PlayPerformanceEffect(BattleUI& ui, int32_t grade) {
  const Value v[] = {Value(static_cast<PerformanceType>(grade))};
  ui.PlayPerformanceEffect(Values(v));
}
void OnFightOperationAuthorityUUID(BattleUI& ui, int32_t heroCardID, std::vector<std::string> uuids) {
  // Slot 0 is the hero card id and slot 1 the whole uuid list as one boxed vector, not one slot
  // per uuid.
  const Value v[] = {Value(heroCardID), Value::Boxed(std::move(uuids))};
  ui.OnFightOperationAuthorityUUID(Values(v));
}
void OnProcessQTEOperationResult(BattleUI& ui, std::shared_ptr<QTEOperationResultLSAction> action) {
  // A null action is sent as an empty Value, not as a Value wrapping a null pointer; the payload
  // has one slot in both cases.
  const Value v[] = {action ? Value(std::move(action)) : Value()};
  ui.OnProcessQTEOperationResult(Values(v));
}
void OnPauseGame(BattleUI& ui) { ui.onPauseGame({}); }
void OnContinueGame(BattleUI& ui) { ui.onContinueGame({}); }
void OnGuideQTEStatus(BattleUI& ui, std::string key, std::string grade) {
  const Value v[] = {Value(std::move(key)), Value(std::move(grade))};
  ui.OnGuideQTEStatus(Values(v));
}
void OnFightCombo(BattleUI& ui, int32_t count) {
  const Value v[] = {Value(count)};
  ui.OnFightCombo(Values(v));
}
void FightNewRound(BattleUI& ui, std::string round) {
  const Value v[] = {Value(std::move(round))};
  ui.fightNewRound(Values(v));
}
// The null test comes first, so a nil trigger gives false without reaching BattleUI::TriggerTick.
bool TriggerTick(int32_t id, std::shared_ptr<Trigger> trigger) { return trigger && BattleUI::TriggerTick(id, trigger); }

std::string ClickEffectLoadPath() { return BattleUI::ClickEffectLoadPath; }
std::string PerfectClickEffectLoadPath() { return BattleUI::PerfectClickEffectLoadPath; }
std::string SliderEffectLoadPath() { return BattleUI::SliderEffectLoadPath; }
std::string PerfectSliderEffectLoadPath() { return BattleUI::PerfectSliderEffectLoadPath; }
float SwipeTolerateAngle() { return BattleUI::SwipeTolerateAngle; }
float EffectBasePlayTime() { return BattleUI::EffectBasePlayTime; }
std::vector<float> BaseNum() { return {BattleUI::_BaseNum.begin(), BattleUI::_BaseNum.end()}; }
// Hands out the live object, not a copy: a script that edits its fields changes what the next
// ShowQTEResult compares and applies.
std::shared_ptr<GuideStatus> PendingGuideStatus() { return BattleUI::_QTEGuideStatusInfo(); }
// Nil clears the pending status. ShowQTEResult resets it once a trigger matches its key; while one
// is set, matching or not, that method skips its auto-fight upgrade to Perfect.
void SetPendingGuideStatus(std::shared_ptr<GuideStatus> status) { BattleUI::_QTEGuideStatusInfo() = std::move(status); }
// Snapshot of the waiting results as plain numbers. Being a std::map, it is sorted by key, not in
// the dictionary's own order, and writes to it do not reach the layer.
std::map<int32_t, int32_t> WaitingGrades() {
  std::map<int32_t, int32_t> out;
  auto& waiting = BattleUI::mWaitForProcessQTEResultDict();
  for (int32_t i = 0; i < waiting.Count(); ++i) out[waiting.Keys()[i]] = static_cast<int32_t>(waiting.Values()[i]);
  return out;
}
// The map is a copy but the triggers in it are the live ones: setting a field on one acts on the
// running QTE, while adding or removing an entry does nothing to m_qteTriggers.
std::map<int32_t, std::shared_ptr<Trigger>> LiveTriggers(BattleUI& ui) {
  std::map<int32_t, std::shared_ptr<Trigger>> out;
  for (int32_t i = 0; i < ui.m_qteTriggers.Count(); ++i) out[ui.m_qteTriggers.Keys()[i]] = ui.m_qteTriggers.Values()[i];
  return out;
}
// The feedback entries, as copies.
std::vector<std::shared_ptr<BattleUI::EffectImage>> FeedbackEntries(BattleUI& ui) {
  std::vector<std::shared_ptr<BattleUI::EffectImage>> out;
  // Each entry gets its own heap copy, so a reference the script keeps does not depend on the
  // storage of Performances.
  for (const auto& e : ui.Performances) out.push_back(std::make_shared<BattleUI::EffectImage>(e));
  return out;
}
bool FeedbackIsSprite(BattleUI::EffectImage& e) { return e.isSprite; }
std::shared_ptr<engine::Sprite> FeedbackSprite(BattleUI::EffectImage& e) { return e.sprite; }
engine::SceneObject* FeedbackEffect(BattleUI::EffectImage& e) { return e.effect.get(); }

// ---- a trigger ----
std::shared_ptr<Trigger> NewTrigger() { return std::make_shared<Trigger>(); }
// Grading is not a plain query: on an untriggered trigger it shows and broadcasts the result and
// marks the trigger as triggered. A later call returns Performance_Bad and broadcasts nothing.
int32_t ShowGrade(Trigger& t, float time) { return static_cast<int32_t>(t.CheckResult(time)); }
// Goes past the time windows and the triggered test that CheckResult makes, so calling it twice
// broadcasts twice.
void ShowQTEResult(Trigger& t, int32_t grade) { t.ShowQTEResult(static_cast<PerformanceType>(grade)); }
void BroadCastPerformance(Trigger& t, int32_t grade) { t.BroadCastPerformance(static_cast<PerformanceType>(grade)); }
void CreateLSAction(Trigger& t, int32_t grade) { t.CreateLSActionAndAddtoQueue(static_cast<PerformanceType>(grade)); }
// Runs the same path as a player's swipe, so the direction test against uiAngle still applies and
// a swipe off the angle grades nothing.
void FingerSwipe(Trigger& t, engine::Vec2 swipeVector) { t.FingerSwipe(engine::SwipeGesture{swipeVector}); }
void OnClickListen(Trigger& t, engine::SceneObject* clicked, std::optional<Value> parameter) {
  t.OnClickListen(clicked, parameter.value_or(Value()));
}
// Reading playerAccess from a script gives a bool that tells whether a callback is set; writing it
// takes the function itself.
bool HasPlayerAccess(Trigger& t) { return static_cast<bool>(t.playerAccess); }
void SetPlayerAccess(Trigger& t, std::function<void(int32_t, engine::SceneObject*)> f) { t.playerAccess = std::move(f); }
std::optional<std::vector<GradeWindow>> TriggerWindows(Trigger& t) { return WindowsOf(t.currentTimeGapSetting); }
void SetTriggerWindows(Trigger& t, std::optional<std::vector<GradeWindow>> windows) {
  // Nil leaves the trigger with a null set, which CheckResult hands to the evaluation as a null
  // pointer.
  t.currentTimeGapSetting = SettingOf(windows);
}

// ---- the guide status and the window sets ----
std::shared_ptr<GuideStatus> NewGuideStatus(std::string key, int32_t grade) {
  // The key is compared with BattleQTEStart for player attacks and OnMonsterDodgeQTEStart for
  // dodges; the grade stays a number until ShowQTEResult casts it to PerformanceType.
  return std::make_shared<GuideStatus>(std::move(key), grade);
}
std::optional<std::vector<GradeWindow>> TapWindows() { return WindowsOf(QuickTimeEventDefine::DefaultTimeGapSetting1()); }
std::optional<std::vector<GradeWindow>> SwipeWindows() {
  return WindowsOf(QuickTimeEventDefine::DefaultTimeGapSetting2());
}
std::map<int32_t, std::vector<GradeWindow>> DefaultTriggerWindows() {
  std::map<int32_t, std::vector<GradeWindow>> out;
  const auto& sets = QuickTimeEventDefine::DefaultQTETriggerSetting();
  for (int32_t i = 0; i < sets.Count(); ++i) {
    const auto kind = sets.Keys()[i];
    // A kind whose set is null gets no entry, while a kind with an empty set gets an empty list.
    if (auto w = WindowsOf(sets[kind])) out[static_cast<int32_t>(kind)] = std::move(*w);
  }
  return out;
}
// The grade of `time` against the windows; nil when no window holds it.
std::optional<int32_t> EvaluatePerformance(std::optional<std::vector<GradeWindow>> windows, float time) {
  // The list is turned into a temporary set that lives until the return. With one window of grade
  // g from 0.2 to 0.5, a time of 0.3 gives g and 0.9 gives nil, where a trigger's CheckResult
  // starts from Performance_Bad instead.
  const auto set = SettingOf(windows);
  PerformanceType grade = PerformanceType::Performance_None;
  if (!QuickTimeEventDefine::EvaluatePerformance(set.get(), time, grade)) return std::nullopt;
  return static_cast<int32_t>(grade);
}

// ---- the grade listener's bus handlers, with the payload's values ----
using Listener = QuickTimeEventDefine::QuickTimeEventTriggerListener;
void ListenStartQTE(Listener& l, int32_t id) {
  // The payload follows the start values up to the id: eight slots, with index 7 the last. The
  // seven before it stay empty Values, and there is no slot for the click count.
  std::vector<Value> v(8);
  v[7] = Value(id);
  l.ListenStartQTE(Values(v));
}
void PerformanceChanged(Listener& l, int32_t grade, int32_t id) {
  // Grade first, then id, the order in which BroadCastPerformance sends
  // BattleTimeLineEvent_PlayPerformance.
  const Value v[] = {Value(static_cast<PerformanceType>(grade)), Value(id)};
  l.PerformanceChanged(Values(v));
}

// ---- the count-down ----
void StartCountDown(BattleQTE& qte, engine::Transform* trans, engine::Vec3 dest, float playTime,
                    std::optional<std::function<void()>> onComplete) {
  // Without a callback an empty std::function is passed, which BattleQTE::Step tests before
  // calling. A null transform is accepted as well and gives a scale of 1.
  qte.Start(trans, dest, playTime, onComplete.value_or(nullptr));
}
float QteCount() { return BattleQTE::qteCount; }

// A namespace-scope object, so the registration is set up by static initialization, with no
// explicit call here. The quoted strings are the names scripts use: changing one breaks scripts,
// while a C++ wrapper can be renamed together with its entry.
const engine::lua::Registration kBattleUIExposed([] {
  yarv::lua::Class<GuideStatus>("QuickTimeEventDefine.QTEGuideStatusInfo")
      .Static<&NewGuideStatus>("New")
      .Field<&GuideStatus::_QTEListenKey>("_QTEListenKey")
      .Field<&GuideStatus::_QTEResultType>("_QTEResultType");
  yarv::lua::Class<QuickTimeEventDefine>("QuickTimeEventDefine")
      .Static<&EvaluatePerformance>("EvaluatePerformance")
      .StaticProperty<&TapWindows>("DefaultTimeGapSetting1")
      .StaticProperty<&SwipeWindows>("DefaultTimeGapSetting2")
      .StaticProperty<&DefaultTriggerWindows>("DefaultQTETriggerSetting");

  yarv::lua::Class<Listener>("QuickTimeEventDefine.QuickTimeEventTriggerListener")
      .Method<&ListenStartQTE>("ListenStartQTE")
      .Method<&PerformanceChanged>("PerformanceChanged");

  yarv::lua::Class<BattleUI::EffectImage>("BattleUI.EffectImage")
      .Property<&FeedbackIsSprite>("isSprite")
      .Property<&FeedbackSprite>("sprite")
      .Property<&FeedbackEffect>("effect");
  // Entries that point at the free functions above convert payloads or enums; those that point at
  // BattleUI members go straight to the object. m_qteTriggers and Performances are properties that
  // return copied containers, whereas the Field entries name the members themselves.
  yarv::lua::Class<BattleUI>("BattleUI")
      .Method<&BattleUI::OpenWindow>("OpenWindow")
      .Method<&BattleUI::CloseWindow>("CloseWindow")
      .Method<&BattleUI::Execute>("Execute")
      .Method<&StartQTE>("StartQTE")
      .Method<&StopQTE>("StopQTE")
      .Method<&PlayPerformanceEffect>("PlayPerformanceEffect")
      .Method<&OnFightOperationAuthorityUUID>("OnFightOperationAuthorityUUID")
      .Method<&OnProcessQTEOperationResult>("OnProcessQTEOperationResult")
      .Method<&OnPauseGame>("onPauseGame")
      .Method<&OnContinueGame>("onContinueGame")
      .Method<&OnGuideQTEStatus>("OnGuideQTEStatus")
      .Method<&OnFightCombo>("OnFightCombo")
      .Method<&FightNewRound>("fightNewRound")
      .Method<&GenQTETrigger>("GenQTETrigger")
      .Method<&BattleUI::TestPlayPerformanceEffect>("TestPlayPerformanceEffect")
      .Method<&BattleUI::CalculateAutoFightTriggerQTETime>("CalculateAutoFightTriggerQTETime")
      .Property<&BattleUI::HasOperationAuthority>("HasOperationAuthority")
      .Static<&TriggerTick>("TriggerTick")
      .StaticProperty<&ClickEffectLoadPath>("ClickEffectLoadPath")
      .StaticProperty<&PerfectClickEffectLoadPath>("PerfectClickEffectLoadPath")
      .StaticProperty<&SliderEffectLoadPath>("SliderEffectLoadPath")
      .StaticProperty<&PerfectSliderEffectLoadPath>("PerfectSliderEffectLoadPath")
      .StaticProperty<&SwipeTolerateAngle>("SwipeTolerateAngle")
      .StaticProperty<&EffectBasePlayTime>("EffectBasePlayTime")
      .StaticProperty<&BaseNum>("_BaseNum")
      .StaticProperty<&PendingGuideStatus, &SetPendingGuideStatus>("_QTEGuideStatusInfo")
      .StaticProperty<&WaitingGrades>("mWaitForProcessQTEResultDict")
      .Property<&LiveTriggers>("m_qteTriggers")
      .Property<&FeedbackEntries>("Performances")
      .Field<&BattleUI::performance>("performance")
      .Field<&BattleUI::performanceMask>("performanceMask")
      .Field<&BattleUI::stateImages>("stateImages")
      .Field<&BattleUI::isRegEvent>("isRegEvent")
      .Field<&BattleUI::m_clickTemplate>("m_clickTemplate")
      .Field<&BattleUI::m_sliderTemplate>("m_sliderTemplate")
      .Field<&BattleUI::m_multiClickTemplate>("m_multiClickTemplate")
      .Field<&BattleUI::_FightQTEClickParticle>("_FightQTEClickParticle")
      .Field<&BattleUI::mOperationAuthorityUUIDList>("mOperationAuthorityUUIDList")
      .Field<&BattleUI::mOperationHeroCardID>("mOperationHeroCardID")
      .Field<&BattleUI::comboflyeffect>("comboflyeffect")
      .Field<&BattleUI::comboPanle>("comboPanle")
      .Field<&BattleUI::moralePanle>("moralePanle")
      .Field<&BattleUI::comboImage>("comboImage")
      .Field<&BattleUI::comboNumImage>("comboNumImage")
      .Field<&BattleUI::comboEffectText>("comboEffectText");

  // CheckResult runs ShowGrade and CreateLSActionAndAddtoQueue runs CreateLSAction, so that grades
  // cross as numbers. A trigger made with New has just the type's defaults: set its fields before
  // Start, which uses canoperation, qteType and the effect template right away.
  yarv::lua::Class<Trigger>("BattleUI.QTETrigger")
      .Static<&NewTrigger>("New")
      .Method<&Trigger::Start>("Start")
      .Method<&Trigger::Update>("Update")
      .Method<&ShowGrade>("CheckResult")
      .Method<&ShowQTEResult>("ShowQTEResult")
      .Method<&Trigger::Destroy>("Destroy")
      .Method<&Trigger::SetQTEShow>("SetQTEShow")
      .Method<&Trigger::RegisterCallBack>("RegisterCallBack")
      .Method<&Trigger::LoadEffect>("LoadEffect")
      .Method<&Trigger::SetUIOffset>("SetUIOffset")
      .Method<&BroadCastPerformance>("BroadCastPerformance")
      .Method<&CreateLSAction>("CreateLSActionAndAddtoQueue")
      .Method<&FingerSwipe>("FingerSwipe")
      .Method<&OnClickListen>("OnClickListen")
      .Method<&Trigger::OnClick>("OnClick")
      .Method<&Trigger::PauseGame>("PauseGame")
      .Method<&Trigger::ContinueGame>("ContinueGame")
      .Field<&Trigger::qteType>("qteType")
      .Field<&Trigger::qteHappenType>("qteHappenType")
      .Field<&Trigger::ID>("ID")
      .Field<&Trigger::qteTriggerEffectTemplate>("qteTriggerEffectTemplate")
      .Field<&Trigger::_FightQTEClickParticle>("_FightQTEClickParticle")
      .Field<&Trigger::m_qteTriggerEffectRoot>("m_qteTriggerEffectRoot")
      .Field<&Trigger::m_qteTriggerEffect>("m_qteTriggerEffect")
      .Field<&Trigger::qtePerfectEffectLoadPath>("qtePerfectEffectLoadPath")
      .Property<&HasPlayerAccess, &SetPlayerAccess>("playerAccess")
      .Field<&Trigger::uiOffset>("uiOffset")
      .Field<&Trigger::uiAngle>("uiAngle")
      .Field<&Trigger::totalPlayTime>("totalPlayTime")
      .Field<&Trigger::effectedByTimeScale>("effectedByTimeScale")
      .Field<&Trigger::qteElapsedTime>("qteElapsedTime")
      .Field<&Trigger::triggered>("triggered")
      .Field<&Trigger::clickCount>("clickCount")
      .Field<&Trigger::clickedCount>("clickedCount")
      .Field<&Trigger::canoperation>("canoperation")
      .Field<&Trigger::autofightqtetriggertime>("autofightqtetriggertime")
      .Field<&Trigger::_lasteffectedByTimeScale>("_lasteffectedByTimeScale")
      .Property<&TriggerWindows, &SetTriggerWindows>("currentTimeGapSetting")
      .Field<&Trigger::_ForceQTEResult>("_ForceQTEResult")
      .Field<&Trigger::_TriggerQTEGuideTime>("_TriggerQTEGuideTime");

  // There are two ways to end a count: setting ShouldQuit lets a later Step finish and run
  // onComplete, while Stop ends the routine and clears the listeners without calling it.
  yarv::lua::Class<BattleQTE>("BattleQTE")
      .Method<&StartCountDown>("Start")
      .Method<&BattleQTE::Stop>("Stop")
      .Method<&BattleQTE::GetQTEScale>("GetQTEScale")
      .Method<&BattleQTE::AddUpdateEvent>("AddUpdateEvent")
      .Method<&BattleQTE::RemoveUpdateEvent>("RemoveUpdateEvent")
      .Property<&BattleQTE::ShouldQuit, &BattleQTE::set_ShouldQuit>("ShouldQuit")
      .Property<&BattleQTE::QTEDistance>("QTEDistance")
      .StaticProperty<&QteCount>("qteCount")
      .Field<&BattleQTE::IsStop>("IsStop")
      .Event<&BattleQTE::UpdateEvent>("UpdateEvent")
      .Field<&BattleQTE::currTrans>("currTrans")
      .Field<&BattleQTE::destPos>("destPos")
      .Field<&BattleQTE::qteScale>("qteScale")
      .Field<&BattleQTE::mQTEPlayTime>("mQTEPlayTime")
      .Field<&BattleQTE::mQTEDistance>("mQTEDistance");
});

}  // namespace
}  // namespace yarv
