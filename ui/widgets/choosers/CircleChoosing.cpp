/*
 * Slides a ring of items along one axis and works out their offset, shade and scale from how far
 * they stand from 0, where the current item comes to rest. Items enter through PushChildCore or
 * DoSelf, and a reset then lays them out. From there drag events and the per-frame snap both go
 * through move, which shifts the items, picks the current one, rotates the ring when that changed
 * and refreshes the looks. Grids and currentIndex are the shared state and must agree before
 * positions are read. The row and column classes add their own drag input and highlight callbacks.
 */
#include "ui/widgets/choosers/CircleChoosing.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(CircleChoosingItem);
YARV_REGISTER_TEMPLATE_FIELDS(CircleChoosing);
YARV_REGISTER_TEMPLATE_FIELDS(CircleChoosingVertical);

namespace {

// Returns a reference so that SetPos and SetCross can change one coordinate in place; passing 1 -
// axis picks the cross coordinate.
float& Along(engine::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

CircleChoosingCore::CircleChoosingCore(const CircleChoosingCore& other)
    : BaseNewComponent(other),
      GridSize(other.GridSize),
      Sensitive(other.Sensitive),
      ColorSensitive(other.ColorSensitive),
      ScaleSensitive(other.ScaleSensitive),
      FirstIndex(other.FirstIndex),
      GridMax(other.GridMax),
      GridMin(other.GridMin),
      Force(other.Force),
      MaxView(other.MaxView),
      m_axis(other.m_axis) {}

float CircleChoosingCore::ItemDistance() {
  YARV_HOTFIX("CircleChoosingCore.ItemDistance", this);
  const float g = m_axis == 0 ? GridSize.x : GridSize.y;
  if (g == 0 && !m_reportedZeroDistance) {
    // The flag is set before logging because repos, black and rescale call this on every move and
    // would otherwise flood the log.
    m_reportedZeroDistance = true;
    LogUtils::LogError("CircleChoosing", "GridSize along the chooser's axis is 0: items are neither darkened nor shrunk");
  }
  return g;
}

float CircleChoosingCore::Pos(size_t i) const {
  YARV_HOTFIX("CircleChoosingCore.Pos", this, i);
  const engine::RectTransform* t = Grids[i].trans.get();
  if (!t) return 0;
  const engine::Vec2 p = t->AnchoredPosition();
  return m_axis == 0 ? p.x : p.y;
}

float CircleChoosingCore::Cross(size_t i) const {
  YARV_HOTFIX("CircleChoosingCore.Cross", this, i);
  const engine::RectTransform* t = Grids[i].trans.get();
  if (!t) return 0;
  const engine::Vec2 p = t->AnchoredPosition();
  return m_axis == 0 ? p.y : p.x;
}

void CircleChoosingCore::SetPos(size_t i, float along) {
  YARV_HOTFIX_VOID("CircleChoosingCore.SetPos", this, i, along);
  engine::RectTransform* t = Grids[i].trans.get();
  if (!t) return;
  // The whole position is read and written back so that the cross coordinate survives the change.
  engine::Vec2 p = t->AnchoredPosition();
  Along(p, m_axis) = along;
  t->SetAnchoredPosition(p);
}

void CircleChoosingCore::SetCross(size_t i, float cross) {
  YARV_HOTFIX_VOID("CircleChoosingCore.SetCross", this, i, cross);
  engine::RectTransform* t = Grids[i].trans.get();
  if (!t) return;
  engine::Vec2 p = t->AnchoredPosition();
  Along(p, 1 - m_axis) = cross;
  t->SetAnchoredPosition(p);
}

void CircleChoosingCore::reset() {
  YARV_HOTFIX_VOID("CircleChoosingCore.reset", this);
  std::vector<float>& points = Points();
  // Seven offsets: repos gives entry 3 to the item in the middle, entries 0 to 2 to the places
  // before it and 4 to 6 to those after. The list is the chooser's own, so the defaults stay in it
  // for later resets.
  if (points.empty()) points = {20, 0, 20, 0, -20, 0, -20};
  if (Grids.empty()) return;
  LayOut();
}

// Needs at least one item, since Grids[0] is read unchecked; reset and DoSelf test for that first.
// The order of steps matters: resortGrids settles currentIndex and the positions, which repos,
// black and rescale then read.
void CircleChoosingCore::LayOut() {
  YARV_HOTFIX_VOID("CircleChoosingCore.LayOut", this);
  if (engine::RectTransform* first = Grids[0].trans.get())
    first->SetAnchoredPosition({0, first->AnchoredPosition().y});
  // An index outside the list, for example 5 with 3 items, falls back to the first item and stays
  // changed for later resets.
  if (FirstIndex < 0 || FirstIndex >= static_cast<int32_t>(Grids.size())) FirstIndex = 0;
  currentIndex = FirstIndex;
  resortGrids();
  repos(true);
  black();
  rescale();
}

// An object without a RectTransform still takes a place in the ring with an empty reference, so
// code that walks Grids has to test the pointer.
void CircleChoosingCore::Adopt(engine::Transform* item, Value param) {
  YARV_HOTFIX_VOID("CircleChoosingCore.Adopt", this, item, param);
  Grids.push_back({engine::Ref<engine::RectTransform>(engine::RectTransform::Of(item->Object())), std::move(param)});
}

void CircleChoosingCore::PushChildCore(engine::Transform* childExample, SetData call, Value param, OnLight onLight,
                                       OnLight unlight) {
  YARV_HOTFIX_VOID("CircleChoosingCore.PushChildCore", this, childExample, call, param, onLight, unlight);
  engine::Transform* item = nullptr;
  // Queued references can outlive their objects. Those that come back null are dropped, and a copy
  // of childExample is made only when no live object is left.
  while (!item && !childCache.empty()) {
    item = childCache.front().get();
    childCache.pop_front();
  }
  if (!item) item = UIComponents::CopyObject(childExample);
  // When the copy fails nothing is added, and the highlight callbacks set earlier stay in force.
  if (!item) return;
  if (m_axis == 1)
    if (auto* rect = engine::RectTransform::Of(item->Object())) rect->SetAnchoredPosition({0, 0});
  childList.emplace_back(item);
  item->SetParent(GetTransform(), false);
  if (m_axis == 1) {
    // A reused object may already carry the holder, so it is looked up before one is added. The
    // column's Highlight reads the param from this holder, because it works from transforms and
    // not from Grids.
    auto* holder = item->Object()->GetComponent<CircleChoosingItem>();
    if (!holder) holder = item->Object()->AddComponent<CircleChoosingItem>();
    holder->Param = param;
  }
  Adopt(item, param);
  if (call) call(item, param);
  // The callbacks belong to the chooser, not the item: those of the latest push serve the whole
  // ring.
  mOnLight = onLight;
  mUnlight = unlight;
}

void CircleChoosingCore::ClearChildCore() {
  YARV_HOTFIX_VOID("CircleChoosingCore.ClearChildCore", this);
  // A column keeps only the items of the latest clearing for reuse, while a row's queue goes on
  // growing with each clearing. Items that DoSelf adopted are not in childList, so they are
  // forgotten without being queued. currentIndex keeps its value until LayOut sets it again.
  if (m_axis == 1) childCache.clear();
  for (const auto& child : childList) childCache.push_back(child);
  childList.clear();
  Grids.clear();
}

// Rotates Grids so that the current item lands at count / 2, then spaces the others at whole item
// distances from it. Items that left one end thereby reappear at the other without any object
// being created.
void CircleChoosingCore::resortGrids() {
  YARV_HOTFIX_VOID("CircleChoosingCore.resortGrids", this);
  const int32_t count = static_cast<int32_t>(Grids.size());
  if (count == 0) return;
  const int32_t m = count / 2;
  // With the current item already in the middle, order and positions stay as they are, but the
  // click state is still refreshed.
  if (currentIndex == m) {
    resetClickListener();
    return;
  }
  const int32_t d = currentIndex - m;
  std::vector<Grid> rotated(Grids.size());
  // Adding count before the second remainder keeps the index positive when d is negative. With 5
  // items and currentIndex 3, d is 1 and old items 1, 2, 3, 4, 0 fill places 0 to 4; with
  // currentIndex 0, d is -2 and place 0 takes old item 3.
  for (int32_t j = 0; j < count; ++j) rotated[j] = Grids[static_cast<size_t>(((j + d) % count + count) % count)];
  Grids = std::move(rotated);
  currentIndex = m;
  const float g = m_axis == 0 ? GridSize.x : GridSize.y;
  // Read after the rotation, so this is the new current item's position. Measuring from it, not
  // from 0, keeps the item under the pointer from jumping in mid-drag.
  const float current = Pos(static_cast<size_t>(m));
  for (int32_t i = 0; i < count; ++i) SetPos(static_cast<size_t>(i), current + g * static_cast<float>(i - m));
  resibling();
  resetClickListener();
}

void CircleChoosingCore::resibling() {
  YARV_HOTFIX_VOID("CircleChoosingCore.resibling", this);
  const int32_t count = static_cast<int32_t>(Grids.size());
  const int32_t m = currentIndex;
  auto place = [this](int32_t i, size_t at) {
    if (engine::RectTransform* t = Grids[static_cast<size_t>(i)].trans.get()) t->GetTransform()->SetSiblingIndex(at);
  };
  // Orders the items from the middle outwards, then reverses all children so that the current item
  // ends up last among its siblings. Five items with the middle at 2 go 2, 1, 3, 0, 4 and after
  // the reversal 4, 0, 3, 1, 2. Children that are not in Grids end up before them.
  place(m, 0);
  size_t n = 1;
  for (int32_t k = 1; m - k >= 0 || m + k < count; ++k) {
    if (m - k >= 0) place(m - k, n++);
    if (m + k < count) place(m + k, n++);
  }
  engine::Transform* self = GetTransform();
  // The children are copied to a list first because SetAsFirstSibling changes the order being
  // walked.
  std::vector<engine::Transform*> children;
  for (size_t i = 0; i < self->ChildCount(); ++i) children.push_back(self->Child(i));
  for (engine::Transform* child : children) child->SetAsFirstSibling();
  // Has to follow the stacking, since both choosers find the current item as the last child.
  Highlight();
}

// Sets the cross offsets by blending neighbouring entries of the points table according to how far
// the ring stands between two places. The flag left tells whether the ring last moved towards
// negative positions.
void CircleChoosingCore::repos(bool left) {
  YARV_HOTFIX_VOID("CircleChoosingCore.repos", this, left);
  const std::vector<float>& p = Points();
  const int32_t n = static_cast<int32_t>(p.size());
  const int32_t count = static_cast<int32_t>(Grids.size());
  if (count == 0) return;
  // Index of the table entry for the base item b: 7 points give 3, 5 points give 2.
  const int32_t h = static_cast<int32_t>(std::ceil((n - 2) / 2.0));
  const float g = ItemDistance();
  const float currentPos = Pos(static_cast<size_t>(currentIndex));
  // The base item is the one on the side the ring moves to, so that its table neighbour in that
  // direction is the one to blend with. With G 150, moving left with the current item at 30, the
  // base is the item before it at -120.
  int32_t b = currentIndex;
  if (left && currentPos > 0 && currentPos < g / 2)
    b = currentIndex - 1;
  else if (!left && currentPos < 0 && currentPos > -g / 2)
    b = currentIndex + 1;
  if (b < 0 || b >= count) return;
  // Signed share of an item distance by which the base item is off its place; 0 also stands in
  // when the distance is 0, which gives the plain table values.
  const float f = g != 0 ? Pos(static_cast<size_t>(b)) / g : 0;
  auto set = [&](int32_t k, float value) {
    const int32_t i = b - h + k;
    if (i >= 0 && i < count) SetCross(static_cast<size_t>(i), value);
  };
  if (f == 0) {
    for (int32_t k = 0; k < n; ++k) set(k, p[k]);
  } else if (left) {
    // Starts at 1 because entry k - 1 is read. Continuing with the base at -120 and the default
    // points, f is -0.8: the base gets 0 + 0.8 * 20 = 16 and the current item gets -20 + 0.8 * 20
    // = -4.
    for (int32_t k = 1; k < n; ++k) set(k, p[k] + std::fabs(f) * (p[k - 1] - p[k]));
  } else {
    // The mirror case, which stops one short of the end because entry k + 1 is read.
    for (int32_t k = 0; k + 1 < n; ++k) set(k, p[k] + std::fabs(f) * (p[k + 1] - p[k]));
  }
}

void CircleChoosingCore::black() {
  YARV_HOTFIX_VOID("CircleChoosingCore.black", this);
  // With the default 6 and G 150 the range is 900, so an item at 150 gets grey 0.67, one at 300
  // gets 0.33, and 0 is reached at 450. Only images on an item's direct children are tinted.
  const float range = ColorSensitive * ItemDistance();
  for (size_t i = 0; i < Grids.size(); ++i) {
    engine::RectTransform* t = Grids[i].trans.get();
    if (!t) continue;
    const float grey = range != 0 ? 1 - std::fabs(2 * Pos(i) / range) : 1;
    engine::Transform* item = t->GetTransform();
    for (size_t c = 0; c < item->ChildCount(); ++c)
      if (auto* image = item->Child(c)->Object()->GetComponent<engine::Image>()) image->SetColor({grey, grey, grey, 1});
  }
}

void CircleChoosingCore::rescale() {
  YARV_HOTFIX_VOID("CircleChoosingCore.rescale", this);
  if (m_axis != 0) return;
  const float range = ScaleSensitive * ItemDistance();
  for (size_t i = 0; i < Grids.size(); ++i) {
    engine::RectTransform* t = Grids[i].trans.get();
    if (!t) continue;
    float scale = 0;
    // Items more than two places from the current one get scale 0 and vanish. Nearer ones shrink
    // slightly: with the default 14 and G 150 the range is 2100, so an item at 150 is scaled to
    // about 0.93.
    if (std::abs(static_cast<int32_t>(i) - currentIndex) <= 2)
      scale = range != 0 ? 1 - std::min(std::fabs(Pos(i)) / range, 1.0f) : 1;
    t->GetTransform()->SetLocalScale({scale, scale, scale});
  }
}

void CircleChoosingCore::resetClickListener() {
  YARV_HOTFIX_VOID("CircleChoosingCore.resetClickListener", this);
  for (size_t i = 0; i < Grids.size(); ++i) {
    engine::RectTransform* t = Grids[i].trans.get();
    if (!t) continue;
    const bool on = static_cast<int32_t>(i) == currentIndex;
    if (auto* button = t->Object()->GetComponent<engine::Button>()) button->SetEnabled(on);
    if (auto* click = t->Object()->GetComponent<ClickListener>()) click->SetEnabled(on);
  }
}

void CircleChoosingCore::move(float v) {
  YARV_HOTFIX_VOID("CircleChoosingCore.move", this, v);
  if (Grids.empty()) return;
  // Starts from the current item's distance before the shift, so a neighbour takes over only by
  // ending strictly nearer than that. With G 150 and the current item at -70, a move of -10 brings
  // the next item to 70, which is not enough; another -10 brings it to 60 against 80, and it
  // becomes current.
  float d = std::fabs(Pos(static_cast<size_t>(currentIndex)));
  int32_t candidate = currentIndex;
  for (size_t i = 0; i < Grids.size(); ++i) {
    const float moved = Pos(i) + v;
    SetPos(i, moved);
    if (std::fabs(moved) < d) {
      candidate = static_cast<int32_t>(i);
      d = std::fabs(moved);
    }
  }
  // The ring is rotated only on a change of item, which also keeps the highlight callbacks from
  // running on every move.
  if (candidate != currentIndex) {
    currentIndex = candidate;
    resortGrids();
  }
  repos(v < 0);
  black();
  rescale();
  AfterMove();
}

void CircleChoosingCore::autoCorrect() {
  YARV_HOTFIX_VOID("CircleChoosingCore.autoCorrect", this);
  if (isDrag || Grids.empty()) return;
  const float x = Pos(static_cast<size_t>(currentIndex));
  const float step = 10 * Sensitive;
  // Offsets within 0.02 count as settled, so an idle chooser does no work. The last step is cut to
  // land exactly on 0: with Sensitive 1, an item at 25 goes to 15, 5 and 0.
  if (x > 0.02f)
    move(x - step <= 0 ? -x : -step);
  else if (x < -0.02f)
    move(x + step >= 0 ? -x : step);
}

void CircleChoosingCore::BeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CircleChoosingCore.BeginDrag", this, &data);
  ReginalMousePos = data.position;
  isDrag = true;
}

void CircleChoosingCore::Drag(float delta) {
  YARV_HOTFIX_VOID("CircleChoosingCore.Drag", this, delta);
  if (Grids.empty()) return;
  // A delta within 0.2 leaves speed as it was, and the move below then repeats the last speed.
  if (delta > 0.2f || delta < -0.2f) speed = delta * Sensitive;
  move(speed);
}

void CircleChoosingCore::EndDrag() {
  YARV_HOTFIX_VOID("CircleChoosingCore.EndDrag", this);
  isDrag = false;
  ReginalMousePos = {};
}

// ---- CircleChoosing ----

void CircleChoosing::Init() {
  YARV_HOTFIX_VOID("CircleChoosing.Init", this);
  BaseNewComponent::Init();
  // Later calls must not reset again, as that would throw the user's choice back to FirstIndex.
  if (isInited) return;
  isInited = true;
  reset();
}

void CircleChoosing::PushChild(engine::Transform* childExample, SetData call, Value param, OnLight onLight,
                               OnLight unlight) {
  YARV_HOTFIX_VOID("CircleChoosing.PushChild", this, childExample, call, param, onLight, unlight);
  PushChildCore(childExample, call, std::move(param), onLight, unlight);
}

void CircleChoosing::StarEffect() {
  YARV_HOTFIX_VOID("CircleChoosing.StarEffect", this);
  reset();
}

void CircleChoosing::ClearChild() {
  YARV_HOTFIX_VOID("CircleChoosing.ClearChild", this);
  ClearChildCore();
}

void CircleChoosing::DoSelf() {
  YARV_HOTFIX_VOID("CircleChoosing.DoSelf", this);
  engine::Transform* self = GetTransform();
  std::vector<engine::Transform*> children;
  for (size_t i = 0; i < self->ChildCount(); ++i) children.push_back(self->Child(i));
  // Adopted children are appended after items already in Grids.
  for (engine::Transform* child : children) Adopt(child, Value());
  if (Grids.empty()) return;
  LayOut();
}

void CircleChoosing::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CircleChoosing.OnBeginDrag", this, &data);
  BeginDrag(data);
}

void CircleChoosing::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CircleChoosing.OnDrag", this, &data);
  // ReginalMousePos holds the pointer position of the previous event, so it may be updated only
  // after the difference is taken.
  const float delta = data.position.x - ReginalMousePos.x;
  Drag(delta);
  ReginalMousePos = data.position;
}

void CircleChoosing::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CircleChoosing.OnEndDrag", this, &data);
  EndDrag();
}

void CircleChoosing::OnUpdate() {
  YARV_HOTFIX_VOID("CircleChoosing.Update", this);
  autoCorrect();
}

void CircleChoosing::Highlight() {
  YARV_HOTFIX_VOID("CircleChoosing.Highlight", this);
  // Rows of three items or fewer get no highlight callbacks, and without mOnLight the unlight
  // callback is not run either.
  if (!mOnLight || Grids.size() <= 3) return;
  engine::Transform* self = GetTransform();
  engine::Transform* last = self->ChildCount() ? self->Child(self->ChildCount() - 1) : nullptr;
  // The callbacks and the list are copied because a callback may push or clear items, which would
  // change the members while the loop runs.
  const OnLight onLight = mOnLight, unlight = mUnlight;
  const std::vector<Grid> grids = Grids;
  for (const Grid& grid : grids) {
    engine::RectTransform* t = grid.trans.get();
    if (!t) continue;
    if (t->GetTransform() == last)
      onLight(t->GetTransform(), grid.param);
    else if (unlight)
      unlight(t->GetTransform(), grid.param);
  }
}

// ---- CircleChoosingVertical ----

void CircleChoosingVertical::OnCreate() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.Awake", this);
  // No items exist at creation, so this only fills the default points; pushed items are laid out
  // by StarEffect or SetReset.
  Init();
}

void CircleChoosingVertical::Init() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  reset();
}

void CircleChoosingVertical::SetReset() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.SetReset", this);
  reset();
}

void CircleChoosingVertical::PushChild(engine::Transform* childExample, SetData call, Value param, OnLight onLight,
                                       OnLight unlight) {
  YARV_HOTFIX_VOID("CircleChoosingVertical.PushChild", this, childExample, call, param, onLight, unlight);
  PushChildCore(childExample, call, std::move(param), onLight, unlight);
}

void CircleChoosingVertical::StarEffect() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.StarEffect", this);
  reset();
}

void CircleChoosingVertical::ClearChild() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.ClearChild", this);
  ClearChildCore();
}

void CircleChoosingVertical::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CircleChoosingVertical.OnBeginDrag", this, &data);
  BeginDrag(data);
}

void CircleChoosingVertical::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CircleChoosingVertical.OnDrag", this, &data);
  // The column takes the event's own delta, so ReginalMousePos plays no part in its movement.
  Drag(data.delta.y);
  ReginalMousePos = data.position;
}

void CircleChoosingVertical::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("CircleChoosingVertical.OnEndDrag", this, &data);
  EndDrag();
}

void CircleChoosingVertical::OnUpdate() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.Update", this);
  autoCorrect();
}

void CircleChoosingVertical::Highlight() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.Highlight", this);
  auto paramOf = [](engine::Transform* t) {
    auto* holder = t->Object()->GetComponent<CircleChoosingItem>();
    return holder ? holder->Param : Value();
  };
  // Only the item lit last is unlit, where the row unlights all others. mCurLight is a reference
  // that reads null once its object is destroyed, and such an item is skipped.
  if (engine::Transform* previous = mCurLight.get(); previous && mUnlight) {
    const OnLight unlight = mUnlight;
    unlight(previous, paramOf(previous));
  }
  if (!mOnLight) return;
  engine::Transform* self = GetTransform();
  if (self->ChildCount() == 0) return;
  engine::Transform* last = self->Child(self->ChildCount() - 1);
  // Recorded before the callback runs, so a highlight set off from inside it already sees this
  // item as the lit one.
  mCurLight = last;
  const OnLight onLight = mOnLight;
  onLight(last, paramOf(last));
}

void CircleChoosingVertical::AfterMove() {
  YARV_HOTFIX_VOID("CircleChoosingVertical.AfterMove", this);
  // Fires for drags and for snap steps alike, but not for a reset, which does not go through move.
  OnMove.Invoke();
}

}  // namespace yarv::YarvGame::UI
