/*
 * Sends a series of copies of one picture across the screen from right to left. OpenWindow hides
 * the picture, which from then on serves as the source, and starts a routine; the routine picks a
 * random start and duration, and CreateCopy clones the picture, places it and gives it a tween
 * that destroys it at the end.
 */
#include "panels/hub/WaringUI.h"

#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "frame/Global.h"

namespace yarv {

YARV_REGISTER_TYPE(WaringUI);
[[maybe_unused]] static const bool kWaringUIFields = [] {
  engine::RegisterTemplateFields<WaringUI>(std::string(TypeRegistry::FullNameOf<WaringUI>()), "UIBase");
  return true;
}();

namespace {

// A float in [lo, hi], both ends reachable.
float Between(float lo, float hi) { return lo + (hi - lo) * engine::Random::Shared().ValueInclusive(); }

}  // namespace

void WaringUI::OpenWindow(Values) {
  YARV_HOTFIX_VOID("WaringUI.OpenWindow", this);
  // The arguments are dropped: the base class gets an empty list.
  UIBase::OpenWindow({});
  if (engine::Image* picture = waringImg.get()) {
    picture->Object()->SetActive(false);
  } else {
    LogUtils::LogError("WaringUI", "the template sets no waringImg; nothing flies by");
    return;
  }
  Object()->GetEngine().Routines().Start(this, RandomShowUI());
}

// The routine's steps carry no hot-fix check of their own: the method that starts it does.
engine::Routine WaringUI::RandomShowUI() {
  for (int32_t i = 0; i < kCopies; ++i) {
    // The screen size is read for each copy, so a change of resolution affects the copies still to
    // come.
    const float w = Global::screenWidth, h = Global::screenHeight;
    const float x = Between(w + kMinX, w + kMaxX);
    // The range is symmetric about 0: for a height of 900 and a share of 3 it would run from -300
    // to 300.
    const float y = Between(-(h / kHeightShare), h / kHeightShare);
    const float duration = Between(kMinSeconds, kMaxSeconds);
    CreateCopy({x, y, 0}, duration);
    co_yield engine::WaitForSeconds{kInterval};
  }
}

engine::Transform* WaringUI::CreateCopy(engine::Vec3 position, float duration) {
  YARV_HOTFIX_AS(engine::Transform*, "WaringUI.CreateCopy", this, position, duration);
  engine::Image* picture = waringImg.get();
  // Checked again for each copy, since the routine waits between them and the picture may be
  // destroyed meanwhile.
  if (!picture) return nullptr;
  engine::SceneObject* source = picture->Object();
  engine::Transform* from = source->GetTransform();
  engine::Engine& engine = source->GetEngine();
  engine::SceneObject* copy = engine.Instantiate(*source, from->Parent());
  engine::Transform* t = copy->GetTransform();
  t->SetParent(from->Parent(), false);
  t->SetLocalRotation(from->LocalRotation());
  t->SetLocalScale(from->LocalScale());
  // The source is hidden, so its copy has to be switched on.
  copy->SetActive(true);
  // A rectangle's anchored position is moved with it: the canvas update would otherwise put the
  // copy back where its rectangle says.
  if (auto* rect = engine::RectTransform::Of(copy)) {
    // The offset between local and anchored position. With local (150, 20) and anchored (100, 0)
    // it is (50, 20); a wanted (1200, 100) then needs the anchored position (1150, 80).
    const engine::Vec3 ref = rect->LocalPositionFromRect() - rect->anchoredPosition3D;
    rect->SetAnchoredPosition3D(position - ref);
  } else {
    t->SetLocalPosition(position);
  }
  // The copy can be destroyed before its tween ends, for example along with its parent, so the
  // completion callback checks a Ref.
  engine::Ref<engine::SceneObject> clone(copy);
  // The end lies kTravelWidths screen widths to the left at the same height: from x 1100, two
  // widths of 1000 would lead to -900.
  engine::DOLocalMove(t, {position.x - kTravelWidths * Global::screenWidth, position.y, position.z}, duration)
      ->OnComplete([clone] {
        if (engine::SceneObject* o = clone.get()) o->GetEngine().Destroy(o);
      });
  return t;
}

}  // namespace yarv
