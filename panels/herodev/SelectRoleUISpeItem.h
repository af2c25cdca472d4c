#pragma once
// The hero selection screen's cell of a special-equipment suit: the suit picture and name by
// quality, the quality frames, and one slot per part (quality frame, icon, owned count; grey when
// none is owned, the picture grey when no part is). A tap on a part's icon opens "EquipInfo".
// SetupFake shows a card back alone. One image loader serves every fill: each fill first gives
// back the images of the one before. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"
#include "tables/ItemTables.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class SelectRoleUISpeItem : public engine::Cloneable<SelectRoleUISpeItem, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "SelectRoleUISpeItem";
  // Part slots "item1" and "item2".
  static constexpr int32_t kSlotCount = 2;
  using SuitRow = std::shared_ptr<DataBase::itemsuit_LocalDataTable>;
  using PartRow = std::shared_ptr<DataBase::itemspecequip_LocalDataTable>;

  engine::Ref<engine::Transform> m_self, m_nameTxt, m_heroImg, m_quality, m_qualityDi, m_quality0;
  std::map<int32_t, DataBase::qualitycolor::Row> m_itemQualityColorTable;
  std::map<std::string, engine::Ref<engine::Transform>> m_children;
  std::unique_ptr<UIHelper> m_uiHelper;
  bool m_init = false;
  bool hasnoparts = true;

  SelectRoleUISpeItem() = default;
  // A copy finds its own children and makes its own loader.
  SelectRoleUISpeItem(const SelectRoleUISpeItem& other) : Cloneable(other) {}

  // Once per cell (also when its object is created): the loader, the "item" quality colours and
  // the five children; later calls do nothing.
  void Init();
  // The child at `path`, looked up once; null when there is none.
  engine::Transform* GetChild(const std::string& path);
  // Fills the cell with a suit, its quality index 0 to 4 (another index draws no quality frame)
  // and its parts (those beyond the two slots are logged and left out). The name and the frames
  // hidden by an earlier SetupFake or bad index show again.
  void Setup(const SuitRow& suit, int32_t q, const std::vector<PartRow>& parts);
  // The card back alone: name, frames, part slots and "subType" hidden.
  void SetupFake();

  // A part icon's tap: "EquipInfo" with [none, item id, none, none, false].
  void OnPartClicked(engine::SceneObject* go, Value id);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace yarv
