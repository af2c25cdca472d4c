#include "ui/widgets/lists/EnhancelScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv {

YARV_REGISTER_TYPE(EnhanceItem);
YARV_REGISTER_TEMPLATE_FIELDS(EnhancelScrollView);

namespace lists = YarvGame::UI::lists;

void EnhanceItem::Init() {
  YARV_HOTFIX_VOID("EnhanceItem.Init", this);
  BaseNewComponent::Init();
  isInited = true;
  if (dataSetting) {
    const DataSetting call = dataSetting;
    call(GetTransform(), data);
  }
}

void EnhanceItem::Init(engine::Vec2 cellSize) {
  YARV_HOTFIX_VOID("EnhanceItem.Init_CellSize", this, cellSize);
  m_CellSize = cellSize;
  const float place = static_cast<float>(index) + 1;
  m_OrgPos = {cellSize.x * place - cellSize.x * 0.5f, -cellSize.y * 0.5f, 0};
}

void EnhanceItem::UpdateScrollViewItems(float scale, float offsetX, float offsetY) {
  YARV_HOTFIX_VOID("EnhanceItem.UpdateScrollViewItems", this, scale, offsetX, offsetY);
  targetScale.x = scale;
  targetScale.y = scale;
  const float k = std::clamp(Object()->GetEngine().Time().deltaTime * 8, 0.0f, 1.0f);
  engine::Transform* t = GetTransform();
  const engine::Vec3 from = t->LocalScale();
  t->SetLocalScale(from + (targetScale - from) * k);
  if (auto* rect = engine::RectTransform::Of(Object())) {
    // Written past the setter: a cell's glide is no reason for the grid to lay the row out again.
    const engine::Vec3 at = rect->anchoredPosition3D;
    const engine::Vec2 to{m_OrgPos.x + offsetX, m_OrgPos.y + offsetY};
    rect->anchoredPosition3D = {at.x + (to.x - at.x) * k, at.y + (to.y - at.y) * k, at.z};
    rect->ApplyLocalPosition();
  }
}

void EnhancelScrollView::Init() {
  YARV_HOTFIX_VOID("EnhancelScrollView.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  engine::Transform* self = GetTransform();
  engine::Transform* found = self->Find("Viewport/Content");
  if (!found) found = self->Find("Content");
  content = found ? found : self;
}

engine::Transform* EnhancelScrollView::AddChild(engine::Transform* childExampleItem, EnhanceItem::DataSetting call,
                                                Value param) {
  YARV_HOTFIX("EnhancelScrollView.AddChild", this, childExampleItem, call, param);
  if (!lists::Live(childExampleItem)) lists::LogNoTemplate();
  if (!content) Init();
  engine::Transform* child = lists::TakeOrCopy(childCache, content.get(), childExampleItem, false, false);
  if (!child) return nullptr;
  child->Object()->SetActive(true);
  const auto place = static_cast<int32_t>(childItemList.size());
  childItemList.emplace_back(child);
  auto* item = lists::Ensure<EnhanceItem>(child);
  item->dataSetting = call;
  item->data = param;
  item->index = place;
  child->Object()->SetName(std::to_string(place));
  item->Init();
  const auto* grid = content->Object()->GetComponent<engine::GridLayoutGroup>();
  item->Init(grid ? grid->cellSize : engine::Vec2{});
  return child;
}

void EnhancelScrollView::Clear() {
  YARV_HOTFIX_VOID("EnhancelScrollView.Clear", this);
  isRunning = false;
  lists::HideAllInto(childItemList, childCache);
}

void EnhancelScrollView::StartEffect() {
  YARV_HOTFIX_VOID("EnhancelScrollView.StartEffect", this);
  if (!content) Init();
  int32_t active = 0;
  for (const auto& child : childItemList)
    if (child && child->Object()->ActiveSelf()) ++active;
  auto* grid = lists::Ensure<engine::GridLayoutGroup>(content.get());
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  itemsPerPage = active;
  centerOffset = active / 2;
  sideCount = active > 0 ? (active - 1) / 2 : 0;
  itemSize = grid->cellSize.x;
  int32_t countPerPage = 0;
  if (const auto* rect = engine::RectTransform::Of(Object()); rect && itemSize > 0) {
    const float cells = rect->GetRect().width / itemSize;
    if (std::isfinite(cells) && cells > 0 && cells < 1e6f) countPerPage = static_cast<int32_t>(cells);
  }
  centerOfsset = itemSize * std::ceil(static_cast<float>(countPerPage) * 0.5f) - itemSize * 0.5f;
  isRunning = true;
}

float EnhancelScrollView::DistanceFromCentre(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.DistanceFromCentre", this, contentX, itemX);
  return itemSize > 0 ? (centerOfsset - contentX - itemX) / itemSize : 0;
}

float EnhancelScrollView::CalculateScaleValue(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.CalculateScaleValue", this, contentX, itemX);
  return scaleCurve.length() > 0 ? scaleCurve.Evaluate(DistanceFromCentre(contentX, itemX)) : 1;
}

float EnhancelScrollView::CalculateOffsetXValue(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.CalculateOffsetXValue", this, contentX, itemX);
  return PosXCurve.length() > 0 ? PosXCurve.Evaluate(DistanceFromCentre(contentX, itemX)) : 0;
}

float EnhancelScrollView::CalculateOffsetYValue(float contentX, float itemX) const {
  YARV_HOTFIX("EnhancelScrollView.CalculateOffsetYValue", this, contentX, itemX);
  return PosYCurve.length() > 0 ? PosYCurve.Evaluate(DistanceFromCentre(contentX, itemX)) : 0;
}

void EnhancelScrollView::OnUpdate() {
  YARV_HOTFIX_VOID("EnhancelScrollView.OnUpdate", this);
  if (!isRunning || !content || content->IsDestroyed()) return;
  const float c = content->LocalPosition().x;
  for (const auto& child : childItemList) {
    if (!child || child->IsDestroyed() || !child->Object()->ActiveSelf()) continue;
    auto* item = child->Object()->GetComponent<EnhanceItem>();
    if (!item) continue;
    const float p = child->LocalPosition().x;
    item->UpdateScrollViewItems(CalculateScaleValue(c, p), CalculateOffsetXValue(c, p), CalculateOffsetYValue(c, p));
  }
}

}  // namespace yarv
