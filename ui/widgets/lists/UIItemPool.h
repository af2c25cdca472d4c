#pragma once
// The cell objects of the recycling loop grids, kept per list kind for the whole run: object i
// of a kind is the object of slot i of whichever grid of that kind bound its slot i last. The
// pool never parents, frees or counts objects by itself: an entry whose object died with its
// panel stays (and counts) until a hide sweep removes it. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

class UIItemPool : public Singleton<UIItemPool> {
 public:
  static constexpr std::string_view kTypeName = "UIItemPool";
  using LoopListType = EnumCenter::LoopListType;

  std::map<LoopListType, std::vector<engine::Ref<engine::SceneObject>>> mLoopItemList;

  // The kind of that exact member name; anything else (a number too) is logged, empty.
  static std::optional<LoopListType> ParseLoopListType(std::string_view name);

  void Initialize() override {}
  void Shutdown() override {}

  // Appends the object to the kind's list.
  void AddItemToLoopList(LoopListType type, engine::SceneObject* item);
  // Object `index` of the kind with its cell renderer and click handler removed at once; null
  // for a kind never used, an index outside the list or an object that is gone.
  engine::SceneObject* GetItemLoopList(LoopListType type, int32_t index);
  // Entries of the kind, gone ones included; 0 for a kind never used.
  [[nodiscard]] int32_t GetItemLoopListCount(LoopListType type);
  // Activates every live object of the kind.
  void ShowItemLoopList(LoopListType type);
  // From the last entry to the first: gone entries removed, the others deactivated.
  void HideItemLoopList(LoopListType type);
  // Script forms by kind name; a name that is no kind is logged and changes nothing.
  void ShowItemLoopList_Lua(const std::string& luaType);
  void HideItemLoopList_Lua(const std::string& luaType);
  // A live object is destroyed at the end of the frame, its entry left for the next hide sweep;
  // a gone one's entry is removed at once. Outside the list: nothing.
  void DestroyItem(LoopListType type, int32_t index);
  // Every object of the kind destroyed at the end of the frame and its entry removed.
  void DestroySpecifyItem(LoopListType type);

 private:
  std::vector<engine::Ref<engine::SceneObject>>* Find(LoopListType type);
};

}  // namespace yarv
