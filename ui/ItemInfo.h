#pragma once
// The item tip panel's component (on "ItemInfoUI" and the partner tip): one fill per tip kind.
// Each fill remembers the pressed cell as mRewardItem and places the panel's "Tips" rectangle
// beside it; what a fill showed last is kept in `shown` (kind and arguments). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv {

class UIHelper;

class ItemInfo : public engine::Cloneable<ItemInfo> {
 public:
  static constexpr std::string_view kTypeName = "ItemInfo";

  // The last fill: its operation name and its int arguments in call order.
  struct Shown {
    std::string kind;
    std::vector<int32_t> args;
  };

  engine::Ref<engine::Transform> mRewardItem;
  Shown shown;

  void SetItemPush(engine::Transform* trans, int32_t type, int32_t value, UIHelper* uiHelper);
  void SetRoleTypePushInfo(engine::Transform* trans, int32_t type, UIHelper* uiHelper);
  void SetStEquipPush(engine::Transform* trans, int32_t type, int32_t pos, UIHelper* uiHelper);
  void SetStItemUseablePush(engine::Transform* trans, int32_t type, int32_t index, UIHelper* uiHelper);
  void SetOutBattleStatePushInfo(engine::Transform* trans, int32_t _targetCardIndex, int32_t _StateID,
                                 UIHelper* uiHelper);

 private:
  void Fill(engine::Transform* trans, std::string kind, std::vector<int32_t> args);
};

}  // namespace yarv
