/*
 * Shows a runner stretch's quick-time grades and pickup totals by listening to two events while
 * the window is open. Both handlers update plain counters first and the texts afterwards. A grade
 * is written at once, while a pickup total waits for a flying copy of an effect to arrive. Text
 * lookup is delayed and shared, so every path that writes a text first goes through the binding
 * step or uses a reference bound by it.
 */
#include "runner/ParkourUI.h"

#include <string>

#include "containers/MathLib.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "fightview/QuickTimeEventDefine.h"
#include "fightview/SceneCamera.h"
#include "frame/EventCenter.h"
#include "states/modes/DungeonStateSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ParkourUI);

namespace {

// The panel base's fields first, then the panel's own.
[[maybe_unused]] const bool kParkourUIFieldsRegistered = [] {
  engine::RegisterTemplateFields<ParkourUI>("ParkourUI", "UIBase");
  return true;
}();

// Fills the dungeon states' slot during static initialisation, so its callers can clear the panel
// through a UIBase pointer. The cast gives null for a null pointer or another window, and the call
// then does nothing.
[[maybe_unused]] const bool kParkourUISlotFilled = [] {
  DungeonStateSlots::Get().ClearParkourUI = [](UIBase* ui) {
    if (auto* panel = dynamic_cast<ParkourUI*>(ui)) panel->ClearData();
  };
  return true;
}();

engine::Text* TextAt(engine::Transform* root, std::string_view name) {
  engine::Transform* t = root ? root->Find(name) : nullptr;
  return t ? t->Object()->GetComponent<engine::Text>() : nullptr;
}

// A text set by the template wins over the child of the same name.
void BindIfUnset(engine::Ref<engine::Text>& text, engine::Transform* root, std::string_view name) {
  if (!text) text = TextAt(root, name);
}

// Points a reference at the clone of its old target. A target that is not in the map was not
// cloned with the panel, so the reference keeps it.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = engine::Ref<T>(static_cast<T*>(it->second));
}

// A transform sent as a reference or as a pointer.
engine::Transform* TransformIn(const Value& v) {
  if (auto r = v.Get<engine::Ref<engine::Transform>>()) return r->get();
  return v.Get<engine::Transform*>().value_or(nullptr);
}

// "1,234,567"
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Works from the right so that earlier insertions do not shift later ones: 1234567 becomes
  // "1234,567" at i = 7, then "1,234,567" at i = 4, and i = 1 ends the loop.
  for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

void ParkourUI::OnStart() {
  YARV_HOTFIX_VOID("ParkourUI.OnStart", this);
  UIBase::OnStart();
  BindTexts();
}

void ParkourUI::BindTexts() {
  YARV_HOTFIX_VOID("ParkourUI.BindTexts", this);
  // The lookup runs once. A child that is missing at that moment is not searched for again, and
  // its text stays unset.
  if (m_textsBound) return;
  m_textsBound = true;
  engine::Transform* t = GetTransform();
  BindIfUnset(attackText, t, "attackText");
  BindIfUnset(defenseText, t, "defenseText");
  BindIfUnset(goldText, t, "goldText");
  BindIfUnset(perfectText, t, "perfectText");
  BindIfUnset(greatText, t, "greatText");
  BindIfUnset(goodText, t, "goodText");
  BindIfUnset(badText, t, "badText");
}

void ParkourUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("ParkourUI.OpenWindow", this, args);
  // The effects serve as templates for the flying copies, so they must not be visible themselves.
  for (engine::SceneObject* effect : {attackeEffect.get(), defenseEffect.get(), goldEffect.get()})
    if (effect && !effect->IsDestroyed()) effect->SetActive(false);
  UIBase::OpenWindow({});
  if (auto* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::NotifyUIParkourEatItemEvent, EventCenter::EventHandler::Bind<&ParkourUI::OnUIParkourEatItem>(this));
    bus->Register(EEventKey::NotifyParkourQTE, EventCenter::EventHandler::Bind<&ParkourUI::OnNotifyParkour2DQTEResult>(this));
  }
}

void ParkourUI::CloseWindow() {
  YARV_HOTFIX_VOID("ParkourUI.CloseWindow", this);
  UIBase::CloseWindow();
  if (auto* bus = EventCenter::Instance()) {
    // The bindings name the same methods and object as in OpenWindow, which is how the bus finds
    // the entries to remove.
    bus->UnRegister(EEventKey::NotifyUIParkourEatItemEvent, EventCenter::EventHandler::Bind<&ParkourUI::OnUIParkourEatItem>(this));
    bus->UnRegister(EEventKey::NotifyParkourQTE, EventCenter::EventHandler::Bind<&ParkourUI::OnNotifyParkour2DQTEResult>(this));
  }
}

void ParkourUI::ClearData() {
  YARV_HOTFIX_VOID("ParkourUI.ClearData", this);
  // A clear can arrive before OnStart has bound the texts, so binding comes first here.
  BindTexts();
  attack = defense = gold = 0;
  perfect = great = good = bad = 0;
  for (engine::Text* text : {badText.get(), greatText.get(), goodText.get(), perfectText.get()})
    if (text) text->SetText("0");
}

void ParkourUI::OnNotifyParkour2DQTEResult(Values values) {
  YARV_HOTFIX_VOID("ParkourUI.OnNotifyParkour2DQTEResult", this, values);
  using Result = QuickTimeEventDefine::EQuickTimeEventResult;
  // An empty event or a first value that is not a grade gives no grade, and the event is dropped.
  const auto grade = values.empty() ? std::nullopt : ValueCast<Result>(values[0]);
  if (!grade) return;
  BindTexts();
  int32_t* count = nullptr;
  engine::Text* text = nullptr;
  switch (*grade) {
    case Result::QTE_Faild: count = &bad, text = badText.get(); break;
    case Result::QTE_Good: count = &good, text = goodText.get(); break;
    case Result::QTE_Great: count = &great, text = greatText.get(); break;
    case Result::QTE_Perfect: count = &perfect, text = perfectText.get(); break;
    default: return;
  }
  // The counter rises even when its text is missing, so the count does not depend on the template.
  ++*count;
  if (text) text->SetText(std::to_string(*count));
}

void ParkourUI::OnUIParkourEatItem(Values values) {
  YARV_HOTFIX_VOID("ParkourUI.OnUIParkourEatItem", this, values);
  if (values.size() < 2) return;
  const auto kind = ValueCast<int32_t>(values[0]);
  const auto amount = ValueCast<int32_t>(values[1]);
  // Both values must convert and the kind must be 0, 1 or 2; otherwise no total changes.
  if (!kind || !amount || *kind < 0 || *kind > 2) return;
  BindTexts();
  int32_t* total = nullptr;
  engine::SceneObject* effect = nullptr;
  engine::Ref<engine::Text> text;
  switch (*kind) {
    case 1: total = &attack, effect = attackeEffect.get(), text = attackText; break;
    case 2: total = &defense, effect = defenseEffect.get(), text = defenseText; break;
    default: total = &gold, effect = goldEffect.get(), text = goldText; break;
  }
  *total += *amount;
  // Shown when the flight ends: the total of that moment.
  // Held by reference: the panel may be gone when a flight ends.
  auto show = [self = engine::Ref<ParkourUI>(this), kind = *kind, text] {
    // The total is read at landing, not at pickup. With gold at 0, pickups of 100 and 50 in quick
    // succession make it 150, and the first copy to land already shows "150".
    ParkourUI* panel = self.get();
    engine::Text* t = text.get();
    if (!panel || panel->IsDestroyed() || !t || t->IsDestroyed()) return;
    // Attack and defence are hundredths of a percent, cut off by the integer division: 1500 and
    // 1599 both show "15%".
    t->SetText(kind == 0 ? Grouped(panel->gold) : std::to_string((kind == 1 ? panel->attack : panel->defense) / 100) + "%");
  };
  // With no effect to fly, the total is shown immediately, so the text does not lag behind the
  // counter.
  if (!effect || effect->IsDestroyed()) {
    show();
    return;
  }
  engine::Transform* from = effect->GetTransform();
  // The copy goes under the template's parent, so the local position, rotation and scale taken
  // over below mean the same for both. Having one copy per pickup lets several flights overlap.
  engine::SceneObject* copy = Object()->GetEngine().Instantiate(*effect, from->Parent());
  if (!copy) {
    show();
    return;
  }
  engine::Transform* c = copy->GetTransform();
  c->SetLocalPosition(from->LocalPosition());
  c->SetLocalRotation(from->LocalRotation());
  c->SetLocalScale(from->LocalScale());
  copy->SetActive(true);
  // The item's transform is optional. Without a live one the copy starts from the template's
  // place.
  engine::Transform* item = values.size() > 2 ? TransformIn(values[2]) : nullptr;
  if (item && !item->IsDestroyed()) {
    SceneCamera* scene = SceneCamera::sceneCamera();
    const auto at = MathLib::WorldPosToScreenPos_2D(scene ? scene->mCamera : engine::Ref<engine::Camera>(), item->Position());
    c->SetLocalPosition({at.x, at.y, 0});
  }
  // If there is no text the tween still runs its time, so that its completion can remove the copy.
  const engine::Vec3 to = text && !text->IsDestroyed() ? text->GetTransform()->Position() : c->Position();
  auto tween = *kind == 0 ? engine::DOMove(c, to, kFlightSeconds) : engine::DOLocalMove(c, to, kFlightSeconds);
  // The completion holds a reference instead of the raw pointer, because the copy may be destroyed
  // before the flight ends.
  engine::Ref<engine::SceneObject> flying(copy);
  tween->SetUpdate(true).OnComplete([show, flying] {
    show();
    if (engine::SceneObject* o = flying.get(); o && !o->IsDestroyed()) o->GetEngine().Destroy(o);
  });
}

void ParkourUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ParkourUI.RemapReferences", this);
  UIBase::RemapReferences(map);
  // All seven texts and, below, all three effects must be listed; one left out would make a cloned
  // panel write to the original's widgets.
  for (auto* text : {&attackText, &defenseText, &goldText, &perfectText, &greatText, &goodText, &badText}) Remap(*text, map);
  for (auto* effect : {&attackeEffect, &defenseEffect, &goldEffect}) Remap(*effect, map);
}

}  // namespace yarv
