/*
 * Builds a scrolling list for a script and hands each cell's entry back out as an index. The
 * five-argument Init hides the pooled cells of a kind, stores its arguments and calls Show, which
 * swaps in a new LoopListGrid whose entries are plain index strings. A LoopListItem given such an
 * entry turns the text back into a number, resolves the kind and passes both to
 * UIComponents::SetLoopListItem.
 */
#include "ui/widgets/lists/LoopListInit.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/LoopListGrid.h"
#include "ui/widgets/lists/UIItemPool.h"

namespace yarv {

YARV_REGISTER_TYPE(LoopListItem);
YARV_REGISTER_TYPE(LoopListInit);

void LoopListItem::Awake() { YARV_HOTFIX_VOID("LoopListItem.Awake", this); }

void LoopListItem::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("LoopListItem.OnSetData", this, datas);
  if (datas.size() < 2) return;
  const std::string text = ToText(datas[0]);
  int32_t index = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = InvariantFromChars(text.data(), end, index);
  // The whole text has to be consumed, so a number followed by other characters is refused even
  // though its leading digits parse.
  if (text.empty() || ec != std::errc() || ptr != end) {
    LogUtils::LogError("LoopListItem", "entry is not a decimal integer: " + text);
    return;
  }
  // A grid passes its type boxed; a script passes the type's name.
  std::optional<EnumCenter::LoopListType> type = datas[1].Get<EnumCenter::LoopListType>();
  // A boxed value that matches no named enumerator is treated like a missing one and gets a second
  // try as text.
  if (!type || EnumTraits<EnumCenter::LoopListType>::Name(*type).empty())
    type = UIItemPool::ParseLoopListType(ToText(datas[1]));
  if (!type) return;
  SetData(index, *type);
}

void LoopListItem::SetData(int32_t index, EnumCenter::LoopListType type) {
  YARV_HOTFIX_VOID("LoopListItem.SetData", this, index, type);
  mIndex = index;
  mType = type;
  UIComponents::SetLoopListItem(Object(), index, type);
}

void LoopListInit::Init() { YARV_HOTFIX_VOID("LoopListInit.Init", this); }

void LoopListInit::Init(engine::SceneObject* rectTrans, engine::SceneObject* content, engine::SceneObject* item,
                        int32_t count, EnumCenter::LoopListType type) {
  YARV_HOTFIX_VOID("LoopListInit.Init_5", this, rectTrans, content, item, count, type);
  // Runs before the count check, so a count of 0 still hides the cells of this kind while the
  // stored fields and the existing grid stay as they were.
  if (UIItemPool* pool = UIItemPool::Instance()) pool->HideItemLoopList(type);
  if (count <= 0) return;
  auto* contentRect = content ? engine::RectTransform::Of(content) : nullptr;
  if (mIsInit) {
    // Taken on the first call with a positive count; later calls return the content to this
    // position instead of recording a new one.
    if (contentRect) mBeginPos = contentRect->anchoredPosition3D;
    mIsInit = false;
  }
  mScrollRectObj = rectTrans;
  mItem = item;
  mItemCount = count;
  mLoopType = type;
  if (contentRect) contentRect->SetAnchoredPosition3D(mBeginPos);
  Show();
}

void LoopListInit::Show() {
  YARV_HOTFIX_VOID("LoopListInit.Show", this);
  if (!mScrollRectObj) return;
  engine::SceneObject* scroll = mScrollRectObj.get();
  for (LoopListGrid* old : scroll->GetComponents<LoopListGrid>()) scroll->GetEngine().DestroyImmediate(old);
  auto* grid = scroll->AddComponent<LoopListGrid>();
  mLoopListGrid = grid;
  grid->SetItemRender(mItem.get(), LoopListGrid::KindOf<LoopListItem>(), mLoopType);
  grid->mUseLoopItems = true;
  std::vector<Value> entries;
  entries.reserve(static_cast<size_t>(mItemCount));
  // A count of 3 gives "0", "1", "2", the form that LoopListItem::OnSetData parses.
  for (int32_t i = 0; i < mItemCount; ++i) entries.emplace_back(std::to_string(i));
  grid->set_Data(std::move(entries));
}

}  // namespace yarv
