// Script exposure of the press tips of UIComponents and of the item tip panel. A reward crosses
// the bridge as a shared Reward object; nil wires nothing.
#include <cstdint>

#include "engine/SceneObject.h"
#include "frame/LuaValue.h"
#include "session/Reward.h"
#include "ui/ItemInfo.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIHelper.h"

namespace yarv {
namespace {

// Puts a null check in front of the UIComponents function of the same name, which takes the Reward
// by reference and so cannot be handed a missing one.
void SetRewardPushInfo(engine::Transform* trans, Reward* reward, UIHelper* uiHelper) {
  if (reward) UIComponents::SetRewardPushInfo(trans, *reward, uiHelper);
}

// A constant at namespace scope, so it is built without any call from other code; its constructor
// takes the lambda that lists the bindings.
const engine::lua::Registration kUIComponentsTipsExposed([] {
  using U = UIComponents;
  // The quoted strings are the names scripts use, so renaming a C++ member means changing only the
  // pointer beside it, while changing a string breaks the scripts that call it.
  lua::Class<ItemInfo>("ItemInfo")
      .Method<&ItemInfo::SetItemPush>("SetItemPush")
      .Method<&ItemInfo::SetRoleTypePushInfo>("SetRoleTypePushInfo")
      .Method<&ItemInfo::SetStEquipPush>("SetStEquipPush")
      .Method<&ItemInfo::SetStItemUseablePush>("SetStItemUseablePush")
      .Method<&ItemInfo::SetOutBattleStatePushInfo>("SetOutBattleStatePushInfo")
      .Field<&ItemInfo::mRewardItem>("mRewardItem");
  // Entries written with U:: bind the class function directly. SetRewardPushInfo has no U:: and so
  // picks the local wrapper; adding the prefix would bypass its null check.
  lua::Class<UIComponents>("UIComponents")
      .Static<&U::SetRoleTypePushInfo>("SetRoleTypePushInfo")
      .Static<&U::SetSTEquipPushInfo>("SetSTEquipPushInfo")
      .Static<&U::SetSTItemUseablePushInfo>("SetSTItemUseablePushInfo")
      .Static<&U::SetOutBattleStatePushInfo>("SetOutBattleStatePushInfo")
      .Static<&U::SetCardPushInfo>("SetCardPushInfo")
      .Static<&U::SetCardBrotherPushInfo>("SetCardBrotherPushInfo")
      .Static<&U::SetSkillItemPushInfo>("SetSkillItemPushInfo")
      .Static<&U::RemovePushInfo>("RemovePushInfo")
      .Static<&U::ClearCardBrotherPushInfo>("ClearCardBrotherPushInfo")
      .Static<&SetRewardPushInfo>("SetRewardPushInfo")
      .Static<&U::SetRewardPushInfoWithIDAndNUM>("SetRewardPushInfoWithIDAndNUM")
      .Static<&U::SetCommonTipsItemPos>("SetCommonTipsItemPos");
});

}  // namespace
}  // namespace yarv
