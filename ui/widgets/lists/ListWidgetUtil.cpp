/*
 * Shared helpers with which list widgets obtain, retire, measure and animate their children. A
 * child moves between the caller's list and its cache queue: TakeOrCopy prefers the front of the
 * queue to a new copy, while TakeBack and HideAllInto hide children and queue them at the back.
 * TakeOrCopy does not touch the list, so adding the returned child is up to the caller. Lists and
 * queues hold Refs that turn empty when an object is destroyed, hence the checks before use.
 * Several animation helpers start work that outlives the call, so their callbacks own what they
 * capture.
 */
#include "ui/widgets/lists/ListWidgetUtil.h"

#include <algorithm>
#include <cmath>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "frame/CoroutineTool.h"
#include "ui/UIComponents.h"
#include "ui/widgets/animation/CurvePlayers.h"
#include "ui/widgets/lists/NewLayoutElement.h"

namespace yarv::YarvGame::UI::lists {

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

void LogNoTemplate() { LogUtils::LogError("UI", "this transform you want to append is null"); }

engine::RectTransform* ContentRect(engine::Transform* content) {
  engine::RectTransform* rect = Live(content) ? engine::RectTransform::Of(content->Object()) : nullptr;
  if (!rect) LogUtils::LogError("UI", "cant get this recttransform");
  return rect;
}

// Null means no child could be had. A reused child is always shown and stays under the parent it
// already has; showCopy and the move under the content concern new copies only.
engine::Transform* TakeOrCopy(std::deque<engine::Ref<engine::Transform>>& cache, engine::Transform* content,
                              engine::Transform* temp, bool showCopy, bool sizeFromTemplate) {
  while (!cache.empty() && !cache.front()) cache.pop_front();  // destroyed by other code
  if (!Live(content)) {
    // Called only for the error it logs; its result is not needed.
    ContentRect(content);
    return nullptr;
  }
  if (!cache.empty()) {
    engine::RectTransform* from = Live(temp) ? engine::RectTransform::Of(temp->Object()) : nullptr;
    // Returns before the pop, so the waiting child stays in the queue for a later call.
    if (sizeFromTemplate && !Live(temp)) return nullptr;
    engine::Transform* child = cache.front().get();
    cache.pop_front();
    child->Object()->SetActive(true);
    engine::RectTransform* rect = engine::RectTransform::Of(child->Object());
    if (sizeFromTemplate && from && rect) rect->SetSizeDelta(from->sizeDelta);
    return child;
  }
  if (!Live(temp)) return nullptr;
  engine::Transform* copy = UIComponents::CopyObject(temp);
  if (!copy) return nullptr;
  copy->SetParent(content, false);
  if (showCopy) copy->Object()->SetActive(true);
  return copy;
}

// False when the item is not in the list. That also keeps a child from being queued twice: after
// the first call it is no longer found among the children.
bool TakeBack(Children& children, std::deque<engine::Ref<engine::Transform>>& cache, engine::Transform* item) {
  if (!Live(item)) return false;
  auto it = std::find_if(children.begin(), children.end(), [item](const auto& c) { return c.get() == item; });
  if (it == children.end()) return false;
  children.erase(it);
  cache.emplace_back(item);
  item->Object()->SetActive(false);
  return true;
}

// The index must not exceed the number of children. Hidden or destroyed children add no size but
// still count for spacing: for index 3, sizes 100, hidden and 50 with spacing 10 give 150 + 30 =
// 180.
float OffsetBefore(const Children& children, size_t index, engine::Axis axis, float spacing) {
  float sum = 0;
  for (size_t i = 0; i < index; ++i) {
    engine::Transform* child = children[i].get();
    if (child && child->Object()->ActiveSelf()) sum += ChildPreferredSize(child, axis);
  }
  return sum + static_cast<float>(index) * spacing;
}

// Queues the children in list order, so the first child is also the first to be reused. Destroyed
// ones are dropped rather than queued.
void HideAllInto(Children& children, std::deque<engine::Ref<engine::Transform>>& cache) {
  for (auto& child : children) {
    if (!child) continue;
    child->Object()->SetActive(false);
    cache.push_back(child);
  }
  children.clear();
}

// The resize runs even without a rectangle to restore. It must not destroy the content, because
// the rectangle found beforehand is used again afterwards.
void KeepPosition(engine::Transform* content, const std::function<void()>& resize) {
  engine::RectTransform* rect = Live(content) ? engine::RectTransform::Of(content->Object()) : nullptr;
  const engine::Vec3 pos = rect ? rect->anchoredPosition3D : engine::Vec3{};
  resize();
  // Writing an unchanged position would still re-place every child.
  if (rect && !(rect->anchoredPosition3D == pos)) rect->SetAnchoredPosition3D(pos);
}

// A null curve leaves that kind of player untouched on every child, so a caller can pass just the
// curves it has.
void ApplyCurveTemplates(const Children& children, const std::shared_ptr<engine::AnimationCurve>& color,
                         const std::shared_ptr<engine::AnimationCurve>& scale,
                         const std::shared_ptr<engine::AnimationCurve>& euler) {
  for (const auto& ref : children) {
    engine::Transform* child = ref.get();
    if (!child) continue;
    if (color) Ensure<NewColorCurve>(child)->SetAnimationCurve(color);
    if (scale) Ensure<NewScaleCurve>(child)->SetAnimationCurve(scale);
    if (euler) Ensure<NewEulerAngleCurve>(child)->SetAnimationCurve(euler);
  }
}

// Plays only the players a child already has and adds none. The position player is left to
// PlayPositionPlayer, so it can be started separately.
void PlayCurvePlayers(engine::Transform* child) {
  if (!Live(child)) return;
  if (auto* c = child->Object()->GetComponent<NewColorCurve>()) c->Play();
  if (auto* c = child->Object()->GetComponent<NewScaleCurve>()) c->Play();
  if (auto* c = child->Object()->GetComponent<NewEulerAngleCurve>()) c->Play();
}

void PlayPositionPlayer(engine::Transform* child) {
  if (!Live(child)) return;
  if (auto* c = child->Object()->GetComponent<NewPositionCurve>()) c->Play();
}

void GrowOpen(const Children& children) {
  for (const auto& ref : children) {
    engine::Transform* child = ref.get();
    if (!child) continue;
    engine::LayoutElement* element = Ensure<engine::LayoutElement>(child);
    // The target has to be read before the height is zeroed below, or the tween would end at 0.
    // The width is the same at both ends and so stays constant while the height grows.
    const engine::Vec3 to{element->preferredWidth, element->preferredHeight, 0};
    element->preferredHeight = 0;
    element->SetDirty();
    // The child may be destroyed during the one second of the tween; the Ref then yields null and
    // the callback does nothing.
    engine::Ref<engine::LayoutElement> target(element);
    engine::TweenRunner::Of(child->Object()->GetEngine())
        .To(element, engine::Vec3{to.x, 0, 0}, to, 1.0f, [target](engine::Vec3 v) {
          if (engine::LayoutElement* e = target.get()) {
            e->preferredWidth = v.x;
            e->preferredHeight = v.y;
            e->SetDirty();
          }
        });
  }
}

void TurnBackOneByOne(const Children& children, std::function<bool()> gone) {
  Children turned;
  engine::Engine* engine = nullptr;
  for (const auto& ref : children) {
    engine::Transform* child = ref.get();
    if (!child) continue;
    // The quarter turn comes on top of the child's present rotation, but the tween later ends at
    // zero rotation whatever the child had before.
    child->SetLocalRotation(child->LocalRotation() * engine::Quat::Euler({90, 0, 0}));
    turned.push_back(ref);
    engine = &child->Object()->GetEngine();
  }
  if (!engine) engine = engine::Engine::TryCurrent();
  struct Run {
    Children children;
    size_t i = 0;
    float t = 0;
  };
  // Shared because the progress has to survive from one coroutine step to the next, after this
  // function has returned.
  auto run = std::make_shared<Run>(Run{std::move(turned), 0, 0});
  CoroutineTool::Instance()->StartCoroutine([] {}, [run, gone = std::move(gone), engine]() {
    // Asked before the children are touched, so a caller that has gone away ends the run; an empty
    // function means no such check.
    if (gone && gone()) return true;
    if (run->t > 0.05f) {
      // With three children the index reaches 3, one more step turns nothing and moves it on to 4,
      // and the next step ends the run. The loop bound below covers that extra step.
      if (run->i > run->children.size()) return true;
      // One child per 0.05 s of gathered time, so a slow frame turns several at once: 0.12 s gives
      // 2.
      const size_t n = static_cast<size_t>(std::floor(run->t / 0.05f));
      for (size_t k = run->i; k < run->i + n && k < run->children.size(); ++k)
        if (engine::Transform* child = run->children[k].get()) engine::DOLocalRotate(child, {0, 0, 0}, 0.3f);
      run->i += n;
      run->t -= 0.05f;
    }
    run->t += engine ? engine->Time().deltaTime : 0;
    return false;
  });
}

void TurnContentIn(engine::Transform* content) {
  if (!Live(content)) return;
  // Set at once, so the content starts edge-on, a quarter turn about y, before the tween swings it
  // to face front.
  content->SetLocalRotation(engine::Quat::Euler({0, -90, 0}));
  engine::DOLocalRotate(content, {0, 0, 0}, 1.5f);
}

}  // namespace yarv::YarvGame::UI::lists
