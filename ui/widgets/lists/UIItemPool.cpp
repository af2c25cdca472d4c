/*
 * Keeps cell objects in one list per kind and hands them out again stripped of their former cell
 * components. Lookups go through Find, which never creates a list; AddItemToLoopList does. Entries
 * can turn null when their objects die elsewhere, so the code tests each before use. The script
 * forms parse a kind name and forward to the typed methods.
 */
#include "ui/widgets/lists/UIItemPool.h"

#include <optional>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

YARV_REGISTER_TYPE(UIItemPool);

std::optional<EnumCenter::LoopListType> UIItemPool::ParseLoopListType(std::string_view name) {
  auto type = EnumTraits<EnumCenter::LoopListType>::Parse(name);
  // Parse may accept text other than a member name, such as a number, so the result's own name is
  // compared with the input.
  if (!type || EnumTraits<EnumCenter::LoopListType>::Name(*type) != name) {
    LogUtils::LogError("UIItemPool", "no loop list type named " + std::string(name));
    return std::nullopt;
  }
  return type;
}

// The pointer stays valid when other kinds are added, because std::map does not move its elements.
std::vector<engine::Ref<engine::SceneObject>>* UIItemPool::Find(LoopListType type) {
  auto it = mLoopItemList.find(type);
  return it == mLoopItemList.end() ? nullptr : &it->second;
}

void UIItemPool::AddItemToLoopList(LoopListType type, engine::SceneObject* item) {
  mLoopItemList[type].emplace_back(item);
}

engine::SceneObject* UIItemPool::GetItemLoopList(LoopListType type, int32_t index) {
  auto* list = Find(type);
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
  engine::SceneObject* obj = (*list)[index].get();
  if (!obj) return nullptr;
  engine::Engine& engine = obj->GetEngine();
  // Removed immediately, since a deferred destruction would leave the old components beside any
  // that the next user adds in the same frame.
  for (BaseLoopListItem* renderer : obj->GetComponents<BaseLoopListItem>()) engine.DestroyImmediate(renderer);
  for (UGUIClickHandler* handler : obj->GetComponents<UGUIClickHandler>()) engine.DestroyImmediate(handler);
  return obj;
}

int32_t UIItemPool::GetItemLoopListCount(LoopListType type) {
  auto* list = Find(type);
  return list ? static_cast<int32_t>(list->size()) : 0;
}

void UIItemPool::ShowItemLoopList(LoopListType type) {
  // Gone entries are skipped but kept, so indices do not change here, unlike in the hide sweep.
  if (auto* list = Find(type))
    for (auto& obj : *list)
      if (obj) obj->SetActive(true);
}

void UIItemPool::HideItemLoopList(LoopListType type) {
  auto* list = Find(type);
  if (!list) return;
  // Going backwards keeps an erase from shifting entries still to be visited. For live, gone,
  // live: entry 2 is deactivated, entry 1 erased, entry 0 deactivated, and the old entry 2 is now
  // at index 1.
  for (size_t i = list->size(); i-- > 0;) {
    if (!(*list)[i]) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    else (*list)[i]->SetActive(false);
  }
}

void UIItemPool::ShowItemLoopList_Lua(const std::string& luaType) {
  if (auto type = ParseLoopListType(luaType)) ShowItemLoopList(*type);
}

void UIItemPool::HideItemLoopList_Lua(const std::string& luaType) {
  if (auto type = ParseLoopListType(luaType)) HideItemLoopList(*type);
}

void UIItemPool::DestroyItem(LoopListType type, int32_t index) {
  auto* list = Find(type);
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return;
  // Only the branch for a gone object moves later entries down by one.
  if (engine::SceneObject* obj = (*list)[index].get()) obj->GetEngine().Destroy(obj);
  else list->erase(list->begin() + index);
}

void UIItemPool::DestroySpecifyItem(LoopListType type) {
  auto* list = Find(type);
  if (!list) return;
  for (size_t i = list->size(); i-- > 0;) {
    if (engine::SceneObject* obj = (*list)[i].get()) obj->GetEngine().Destroy(obj);
    // The erased entry is the last one each time, so nothing shifts. The kind itself stays in the
    // map with an empty list.
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace yarv
