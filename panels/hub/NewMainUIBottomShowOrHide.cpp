#include "panels/hub/NewMainUIBottomShowOrHide.h"

#include <cmath>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/components/SocialPanelSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(NewMainUIBottomShowOrHide);

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  SocialPanelSlots::Get().refreshBottomWidth = [](engine::Transform* bar) {
    if (!bar || bar->IsDestroyed() || !bar->Object()) return;
    auto* widget = ComponentExtention::RequireComponent<NewMainUIBottomShowOrHide>(bar);
    if (!widget->mIsOn) widget->RefreshBgWidth();
  };
  return true;
}();

template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}

}  // namespace

int32_t NewMainUIBottomShowOrHide::CalculateBgWidth() {
  YARV_HOTFIX_AS(int32_t, "NewMainUIBottomShowOrHide.CalculateBgWidth", this);
  uint32_t count = 0;
  if (const engine::Transform* grid = mButGrid.get())
    for (size_t i = 0; i < grid->ChildCount(); ++i)
      if (grid->Child(i)->Object()->ActiveSelf()) ++count;
  const engine::GridLayoutGroup* layout = mGridGroup.get();
  const float sum = static_cast<float>(mAddWidth) + (layout ? layout->cellSize.x : 0);
  // A width no int holds (a broken template) counts 0.
  const auto per = static_cast<uint32_t>(std::isfinite(sum) && std::fabs(sum) < 2e9f ? static_cast<int32_t>(sum) : 0);
  return static_cast<int32_t>(static_cast<uint32_t>(mBgMinWidth) + per * count);
}

void NewMainUIBottomShowOrHide::RefreshBgWidth() {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.RefreshBgWidth", this);
  const engine::RectTransform* bg = mMoveBg.get();
  if (!bg) return;
  SetBgWidth({static_cast<float>(CalculateBgWidth()), bg->sizeDelta.y});
}

void NewMainUIBottomShowOrHide::SetBgWidth(engine::Vec2 size) {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.SetBgWidth", this, size);
  if (engine::RectTransform* bg = mMoveBg.get()) bg->SetSizeDelta(size);
}

void NewMainUIBottomShowOrHide::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewMainUIBottomShowOrHide.RemapReferences", this);
  Remap(mMoveBg, map);
  Remap(mButGrid, map);
  Remap(mGridGroup, map);
}

}  // namespace yarv
