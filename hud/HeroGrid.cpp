/*
 * Fills a cell from a unit record: Attach sets the star strip and the badge and calls the virtual
 * UpdateActorInfo, which is empty here, before it shows the part, so the cell appears with its
 * values in place.
 */
#include "hud/HeroGrid.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/UI.h"
#include "hud/HudRefs.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(HeroGrid);

void HeroGrid::Attach(std::shared_ptr<ActorDataOfUI> record) {
  YARV_HOTFIX_VOID("HeroGrid.Attach", this, record);
  data = std::move(record);
  engine::SceneObject* part = itemTrnas ? itemTrnas.get() : Object();
  if (!data) {
    hud::Show(part, false);
    return;
  }
  SetStar(data->Star());
  SetType(data->CardType());
  UpdateActorInfo();
  hud::Show(part, true);
}

void HeroGrid::SetStar(int32_t n) {
  YARV_HOTFIX_VOID("HeroGrid.SetStar", this, n);
  if (!star) return;
  // The native size is restored first because the width is multiplied below: 3 stars and then 2
  // would otherwise give six widths instead of two.
  star->SetNativeSize();
  if (auto* rect = star->Object()->GetComponent<engine::RectTransform>()) {
    engine::Vec2 size = rect->sizeDelta;
    rect->SetSizeDelta({size.x * static_cast<float>(n), size.y});
  }
}

void HeroGrid::SetType(int32_t t) {
  YARV_HOTFIX_VOID("HeroGrid.SetType", this, t);
  // Types count from 1 and sprites from 0; a type out of range keeps the present badge.
  if (typeFlag && t >= 1 && t <= static_cast<int32_t>(typeFlag->sprites.size())) typeFlag->ChangeState(t - 1, false);
}

void HeroGrid::Clear() { YARV_HOTFIX_VOID("HeroGrid.Clear", this); }

void HeroGrid::UpdateActorInfo() { YARV_HOTFIX_VOID("HeroGrid.UpdateActorInfo", this); }

void HeroGrid::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("HeroGrid.RemapReferences", this);
  hud::Remap(icon, map);
  hud::Remap(typeFlag, map);
  hud::Remap(subTypeFlag, map);
  hud::Remap(star, map);
  hud::Remap(itemTrnas, map);
  hud::Remap(noInfoTrans, map);
}

}  // namespace yarv
