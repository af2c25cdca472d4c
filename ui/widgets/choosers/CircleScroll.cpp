/*
 * Arranges items on circles in two ways, with a third component that works out circle measures.
 * The scroll turns a drum of items: an item's angle is the state, 0 degrees is the front, and
 * setChilds derives height, scale, alpha and stacking from it. Items are added first and then
 * spread by PresetChilds or SetIndex; drags and the correction after a drag change the angles
 * through plusAngle and must be followed by setChilds to show. The layout controller instead
 * places a target's active children on evenly spaced places centred on angle 0.
 */
#include "ui/widgets/choosers/CircleScroll.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewCircleScroll);
YARV_REGISTER_TEMPLATE_FIELDS(NewCircleRadianScroll);
YARV_REGISTER_TEMPLATE_FIELDS(NewCircleLayoutController);

namespace {

constexpr double kPi = 3.14159265358979323846;

// Takes degrees, the unit in which angles are kept here.
double Cos(float degrees) { return std::cos(degrees * kPi / 180.0); }
double Sin(float degrees) { return std::sin(degrees * kPi / 180.0); }

// Gives null when the value holds no pointer event, which OnDrag takes as nothing to do.
const engine::PointerEventData* EventOf(const Value& v) {
  auto p = v.Get<const engine::PointerEventData*>();
  return p ? *p : nullptr;
}

}  // namespace

// ---- NewCircleScroll ----

NewCircleScroll::NewCircleScroll(const NewCircleScroll& other)
    : Cloneable(other),
      Radius(other.Radius),
      MaxScale(other.MaxScale),
      MinScale(other.MinScale),
      MaxAlpha(other.MaxAlpha),
      MinAlpha(other.MinAlpha),
      Sensitive(other.Sensitive),
      CorrectSpeed(other.CorrectSpeed),
      SpacedWithRadian(other.SpacedWithRadian),
      Radian(other.Radian) {}

void NewCircleScroll::Init() {
  YARV_HOTFIX_VOID("NewCircleScroll.Init", this);
  BaseNewComponent::Init();
  // The guard keeps a second call from emptying the item lists.
  if (isInited) return;
  isInited = true;
  if (DragListener* listener = DragListener::Get(GetTransform())) {
    listener->onBeginDrag = DragListener::VoidDelegate::Bind<&NewCircleScroll::OnBeginDrag>(this);
    listener->onDrag = DragListener::VoidDelegate::Bind<&NewCircleScroll::OnDrag>(this);
    listener->onEndDrag = DragListener::VoidDelegate::Bind<&NewCircleScroll::OnEndDrag>(this);
  }
  mChilds.clear();
  mChildsBuffer.clear();
}

void NewCircleScroll::AddChild(engine::Transform* childExample, SetData callback, Value param, OnSelect onselect) {
  YARV_HOTFIX_VOID("NewCircleScroll.AddChild", this, childExample, callback, param, onselect);
  engine::Transform* item = nullptr;
  // Skips queued objects destroyed in the meantime; a copy is made only when none is left.
  while (!item && !mChildsBuffer.empty()) {
    item = mChildsBuffer.front().get();
    mChildsBuffer.pop_front();
  }
  if (!item) item = UIComponents::CopyObject(childExample);
  if (!item) return;
  // Reused objects were switched off by ClearChilds and have to be shown again.
  item->Object()->SetActive(true);
  item->SetLocalPosition({0, 0, 0});
  auto pair = std::make_shared<ChildPair>();
  pair->trans = item;
  pair->onselect = onselect;
  pair->param = param;
  item->SetParent(GetTransform(), false);
  // Runs before the item joins mChilds, so the callback does not yet find it there. Its angle on
  // the drum is given by the next PresetChilds.
  if (callback) callback(item, param);
  mChilds.push_back(std::move(pair));
}

void NewCircleScroll::ClearChilds() {
  YARV_HOTFIX_VOID("NewCircleScroll.ClearChilds", this);
  for (const auto& pair : mChilds) {
    if (engine::Transform* item = pair->trans.get()) {
      mChildsBuffer.push_back(pair->trans);
      item->Object()->SetActive(false);
    }
  }
  // mFirst may still hold a cleared pair and keep it alive, which is why OnUpdate looks it up in
  // mChilds before turning.
  mChilds.clear();
}

// Sorts a copy by rising cosine, so the item nearest the front comes last and mChilds keeps the
// order of adding. The sort is stable: of two items at -60 and 60 degrees, the later added counts
// as nearer. The result is empty without items, so callers that use back() must check for that
// first.
std::vector<std::shared_ptr<NewCircleScroll::ChildPair>> NewCircleScroll::ByFrontness() const {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<ChildPair>>, "NewCircleScroll.ByFrontness", this);
  std::vector<std::shared_ptr<ChildPair>> sorted = mChilds;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return Cos(a->angle) < Cos(b->angle); });
  return sorted;
}

void NewCircleScroll::PresetChilds() {
  YARV_HOTFIX_VOID("NewCircleScroll.PresetChilds", this);
  const size_t n = mChilds.size();
  if (n == 0) return;
  // Makes the circumference n * Radian, so items keep their spacing whatever their number: 8 items
  // at 100 give a radius of about 127.3. The Radius set before is overwritten.
  if (SpacedWithRadian) Radius = static_cast<float>(static_cast<double>(n) * Radian / (2 * kPi));
  for (size_t i = 0; i < n; ++i) {
    mChilds[i]->index = static_cast<int32_t>(i);
    // Four items get 0, 90, 180 and 270 degrees, so the first added stands at the front.
    mChilds[i]->angle = static_cast<float>(360.0 * static_cast<double>(i) / static_cast<double>(n));
  }
  setChilds(true);
  const std::shared_ptr<ChildPair> front = ByFrontness().back();
  if (front->onselect) {
    const OnSelect call = front->onselect;
    call(front->trans.get(), front->param);
  }
}

void NewCircleScroll::SetIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewCircleScroll.SetIndex", this, index);
  // Checked before anything is touched, so a bad index leaves the drum as it was.
  if (index < 0 || static_cast<size_t>(index) >= mChilds.size()) return;
  // Starts from the even spread again, so earlier drags do not add to the turn.
  PresetChilds();
  plusAngle(mChilds[static_cast<size_t>(index)]->angle);
  setChilds(false);
  setLight();
}

// Turns the whole drum and brings angles back into -180 to 180. The sign then tells on which side
// of the front an item stands, which the correction after a drag relies on: 350 becomes -10 and is
// turned back the short way.
void NewCircleScroll::plusAngle(float delta) {
  YARV_HOTFIX_VOID("NewCircleScroll.plusAngle", this, delta);
  for (const auto& pair : mChilds) {
    float a = pair->angle + delta;
    if (a >= 180)
      a -= 360 * std::floor((a + 180) / 360);
    else if (a <= -180)
      a += 360 * std::floor((180 - a) / 360);
    pair->angle = a;
  }
}

void NewCircleScroll::setChilds(bool keepX) {
  YARV_HOTFIX_VOID("NewCircleScroll.setChilds", this, keepX);
  for (const auto& pair : mChilds) {
    engine::Transform* item = pair->trans.get();
    if (!item) continue;
    // Turns the cosine into a share from 1 at the front through 0.5 at 90 degrees to 0 at the
    // back, used for both scale and alpha.
    const float c = static_cast<float>((1 + Cos(pair->angle)) / 2);
    const float scale = MinScale + (MaxScale - MinScale) * c;
    item->SetLocalScale({scale, scale, scale});
    const float alpha = MinAlpha + (MaxAlpha - MinAlpha) * c;
    // Every graphic under the item gets the same alpha, which replaces any alpha of its own.
    for (engine::Graphic* graphic : item->Object()->GetComponentsInChildren<engine::Graphic>()) {
      engine::Color color = graphic->color;
      color.a = alpha;
      graphic->SetColor(color);
    }
    if (auto* rect = engine::RectTransform::Of(item->Object())) {
      // PresetChilds keeps the items' own x; later turns pull them to x 0.
      const float x = keepX ? rect->AnchoredPosition().x : 0;
      rect->SetAnchoredPosition({x, static_cast<float>(Radius * Sin(pair->angle))});
    }
  }
  const auto sorted = ByFrontness();
  // The front item gets the highest index of the drum's items, so it is drawn over the others.
  for (size_t i = 0; i < sorted.size(); ++i)
    if (engine::Transform* item = sorted[i]->trans.get()) item->SetSiblingIndex(i);
}

void NewCircleScroll::setLight() {
  YARV_HOTFIX_VOID("NewCircleScroll.setLight", this);
  if (mChilds.empty()) return;
  const std::shared_ptr<ChildPair> front = ByFrontness().back();
  // While the same item stays in front, further drag events do not call onselect again.
  if (front == mFirst) return;
  // Stored before the call so that a turn started from inside the callback compares with the new
  // front item. The local pointer and the copied delegate stay valid even if the callback clears
  // the drum.
  mFirst = front;
  if (front->onselect) {
    const OnSelect call = front->onselect;
    call(front->trans.get(), front->param);
  }
}

void NewCircleScroll::OnBeginDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewCircleScroll.OnBeginDrag", this, eventData);
}

void NewCircleScroll::OnDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewCircleScroll.OnDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  if (!data || mChilds.empty()) return;
  plusAngle(data->delta.y * Sensitive);
  setChilds(false);
  setLight();
}

void NewCircleScroll::OnEndDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewCircleScroll.OnEndDrag", this, eventData);
  if (mChilds.empty()) return;
  // Fixes which item is to be brought to the front; a negative angle means the drum has to turn by
  // positive steps.
  mFirst = ByFrontness().back();
  mNeedCorrect = mFirst->angle != 0;
  mToUp = mFirst->angle < 0;
}

void NewCircleScroll::OnUpdate() {
  YARV_HOTFIX_VOID("NewCircleScroll.Update", this);
  if (!mNeedCorrect || !mFirst) return;
  // A front item that has left the drum (cleared) can no longer be turned back.
  if (std::find(mChilds.begin(), mChilds.end(), mFirst) == mChilds.end()) {
    mNeedCorrect = false;
    return;
  }
  // Steps towards 0 until the sign changes, then takes off what is left. With CorrectSpeed 5, an
  // item at -12 goes to -7, -2 and 3, and the next frame sets it to 0 and ends the correction.
  const float angle = mFirst->angle;
  if (mToUp && angle < 0) {
    plusAngle(CorrectSpeed);
  } else if (!mToUp && angle > 0) {
    plusAngle(-CorrectSpeed);
  } else {
    plusAngle(-angle);
    mNeedCorrect = false;
  }
  setChilds(false);
}

// ---- NewCircleRadianScroll ----

NewCircleRadianScroll::NewCircleRadianScroll(const NewCircleRadianScroll& other)
    : Cloneable(other),
      Radius(other.Radius),
      PlaneAngle(other.PlaneAngle),
      PerAngle(other.PerAngle),
      Space(other.Space),
      CorrectSpeed(other.CorrectSpeed),
      Vertical(other.Vertical),
      ChildSize(other.ChildSize) {}

void NewCircleRadianScroll::Init() {
  YARV_HOTFIX_VOID("NewCircleRadianScroll.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  mChilds.clear();
  // The chord that PlaneAngle cuts from a circle of radius 1: 60 degrees give 1.
  mPlaneSize = static_cast<float>(2 * Sin(PlaneAngle / 2));
  // Length of the arc left beside PlaneAngle: with Radius 100 and 60 degrees, 300 degrees remain,
  // about 523.6.
  mCircleLength = static_cast<float>(Radius * (360.0 - PlaneAngle) * kPi / 180.0);
}

// ---- NewCircleLayoutController ----

NewCircleLayoutController::NewCircleLayoutController(const NewCircleLayoutController& other)
    : Cloneable(other),
      mTagetControllerTrans(other.mTagetControllerTrans),
      mCircleRadius(other.mCircleRadius),
      mPointNumAtCircle(other.mPointNumAtCircle) {}

void NewCircleLayoutController::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewCircleLayoutController.RemapReferences", this);
  // A target that was cloned along is swapped for its copy; one outside the cloned objects is not
  // in the map and stays shared.
  auto it = map.find(mTagetControllerTrans.get());
  if (it != map.end()) mTagetControllerTrans = static_cast<engine::Transform*>(it->second);
}

void NewCircleLayoutController::InitLayout(engine::Transform* targetTrans, float circleRedius,
                                           int32_t pointNumAtcircle) {
  YARV_HOTFIX_VOID("NewCircleLayoutController.InitLayout", this, targetTrans, circleRedius, pointNumAtcircle);
  // A null target is refused before any field changes, so the former settings stay in force.
  if (!targetTrans) {
    LogUtils::LogError("NewCircleLayoutController", "Init is failure!");
    return;
  }
  mTagetControllerTrans = targetTrans;
  mCircleRadius = circleRedius;
  mPointNumAtCircle = pointNumAtcircle;
  Init();
}

void NewCircleLayoutController::Init() {
  YARV_HOTFIX_VOID("NewCircleLayoutController.Init", this);
  isInited = true;
}

// Returns k places next to each other, centred on angle 0, or an empty list when k is above the
// number of places.
std::vector<engine::Vec3> NewCircleLayoutController::GeneratePositions(int32_t k) {
  YARV_HOTFIX_AS(std::vector<engine::Vec3>, "NewCircleLayoutController.GeneratePositions", this, k);
  std::vector<engine::Vec3> points;
  if (k > mPointNumAtCircle) return points;
  // An even count has no middle item, so it is laid out in half steps to stay centred. With 12
  // places, 3 items stand at -30, 0 and 30 degrees, and 2 items at -15 and 15.
  const int32_t a = k % 2 == 1 ? 1 : 2;
  const int32_t total = a * mPointNumAtCircle;
  const double step = 2 * kPi / mPointNumAtCircle / a;
  // Counts back from a full turn so that the index never goes negative: 3 of 12 start at 11 and go
  // on to 0 and 1; 2 of 12 start at 23 of 24 half steps and go on to 1.
  const int32_t start = total - a * (k / 2) + (a - 1);
  for (int32_t i = 0; i < k; ++i) {
    const int32_t j = (start + a * i) % total;
    points.push_back({static_cast<float>(mCircleRadius * std::cos(j * step)),
                      static_cast<float>(mCircleRadius * std::sin(j * step)), 0});
  }
  return points;
}

void NewCircleLayoutController::UpdateCircleLayout() {
  YARV_HOTFIX_VOID("NewCircleLayoutController.UpdateCircleLayout", this);
  engine::Transform* target = mTagetControllerTrans.get();
  if (!target) {
    LogUtils::LogError("NewCircleLayoutController", "The option is error about layout!");
    return;
  }
  // Checked before GeneratePositions, which divides by this number.
  if (mPointNumAtCircle < 1) {
    LogUtils::LogError("NewCircleLayoutController", "the circle needs at least one place");
    return;
  }
  std::vector<engine::Transform*> children;
  for (size_t i = 0; i < target->ChildCount(); ++i)
    if (target->Child(i)->Object()->ActiveSelf()) children.push_back(target->Child(i));
  const std::vector<engine::Vec3> points = GeneratePositions(static_cast<int32_t>(children.size()));
  // Empty either because no child is active or because there are more of them than places; nothing
  // is moved then. Otherwise there is one point per child, which the loop below relies on.
  if (points.empty()) {
    LogUtils::LogError("NewCircleLayoutController", "Generate position error!");
    return;
  }
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetLocalPosition(points[i]);
}

}  // namespace yarv::YarvGame::UI
