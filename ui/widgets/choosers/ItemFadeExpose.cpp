// Script exposure of the item fade and the placement sync.
#include "frame/LuaValue.h"
#include "ui/widgets/choosers/ItemFadeAndSync.h"

namespace yarv::YarvGame::UI {
namespace {

// The strings are the names scripts use, so they must stay when a C++ member is renamed. Fade
// takes its wait and step by value: a script's change to them affects the next fade, not a running
// one.
const engine::lua::Registration kItemFadeExposed([] {
  lua::Class<NewItemAlpha>("YarvGame.UI.NewItemAlpha")
      .Method<&NewItemAlpha::PlayAlpha>("PlayAlpha")
      .Method<&NewItemAlpha::BackAlpha>("BackAlpha")
      .Field<&NewItemAlpha::mGroup>("mGroup")
      .Field<&NewItemAlpha::mShowWaitTime>("mShowWaitTime")
      .Field<&NewItemAlpha::mShowAddTime>("mShowAddTime")
      .Field<&NewItemAlpha::mHideWaitTime>("mHideWaitTime")
      .Field<&NewItemAlpha::mHideLesTime>("mHideLesTime");
  // OnUpdate reads these lists afresh, so a script's edit shows at the next update.
  lua::Class<NewItemSynTransInfo>("YarvGame.UI.NewItemSynTransInfo")
      .Field<&NewItemSynTransInfo::mSynItems>("mSynItems")
      .Field<&NewItemSynTransInfo::mTargtItems>("mTargtItems")
      .Field<&NewItemSynTransInfo::mSynPoss>("mSynPoss")
      .Field<&NewItemSynTransInfo::mSynRotations>("mSynRotations")
      .Field<&NewItemSynTransInfo::mSynScales>("mSynScales");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
