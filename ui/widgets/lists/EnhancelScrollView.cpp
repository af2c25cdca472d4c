#include "ui/widgets/lists/EnhancelScrollView.h"

#include <string>

#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv {

YARV_REGISTER_TYPE(EnhanceItem);
YARV_REGISTER_TYPE(EnhancelScrollView);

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
  isRunning = true;
}

}  // namespace yarv
