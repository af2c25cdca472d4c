#include "ui/ItemInfo.h"

#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

YARV_REGISTER_TYPE(ItemInfo);

void ItemInfo::SetItemPush(engine::Transform* trans, int32_t type, int32_t value, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetItemPush", this, trans, type, value, uiHelper);
  Fill(trans, "SetItemPush", {type, value});
}

void ItemInfo::SetRoleTypePushInfo(engine::Transform* trans, int32_t type, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetRoleTypePushInfo", this, trans, type, uiHelper);
  Fill(trans, "SetRoleTypePushInfo", {type});
}

void ItemInfo::SetStEquipPush(engine::Transform* trans, int32_t type, int32_t pos, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetStEquipPush", this, trans, type, pos, uiHelper);
  Fill(trans, "SetStEquipPush", {type, pos});
}

void ItemInfo::SetStItemUseablePush(engine::Transform* trans, int32_t type, int32_t index, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetStItemUseablePush", this, trans, type, index, uiHelper);
  Fill(trans, "SetStItemUseablePush", {type, index});
}

void ItemInfo::SetOutBattleStatePushInfo(engine::Transform* trans, int32_t _targetCardIndex, int32_t _StateID,
                                         UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("ItemInfo.SetOutBattleStatePushInfo", this, trans, _targetCardIndex, _StateID, uiHelper);
  Fill(trans, "SetOutBattleStatePushInfo", {_targetCardIndex, _StateID});
}

void ItemInfo::Fill(engine::Transform* trans, std::string kind, std::vector<int32_t> args) {
  YARV_HOTFIX_VOID("ItemInfo.Fill", this, trans);
  shown = Shown{std::move(kind), std::move(args)};
  mRewardItem = engine::Ref<engine::Transform>(trans);
  engine::Transform* tips = Object() ? Object()->GetTransform()->Find("Tips") : nullptr;
  if (trans && tips) UIComponents::SetCommonTipsItemPos(trans, tips);
}

}  // namespace yarv
