// Script exposure of the content helpers: names, quality colours and paths, rewards, costs and
// previews; the image helper, the sprite manager and the effects inside panels. Scripts reach
// the one-object form of SetHeroNameWithQuality and the text form of ShowTipsRewards. Rewards
// cross the bridge as shared Reward objects: lists taken are lists of Reward objects, lists
// handed out are new objects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "frame/LuaValue.h"
#include "heroes/Item.h"
#include "tables/ItemTables.h"
#include "ui/SpriteManager.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/cells/CommonCells.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {
namespace {

using RewardRefs = std::vector<Reward*>;
using SharedRewards = std::vector<std::shared_ptr<Reward>>;

// Null entries are dropped here, so the result can be shorter than the input and later entries
// move up: {a, null, b} becomes {a, b}. The pointers are only read during the call; what goes on
// to UIComponents are copies, so changes made there do not reach the script's objects.
std::vector<Reward> RewardValues(const RewardRefs& refs) {
  std::vector<Reward> out;
  for (const Reward* r : refs)
    if (r) out.push_back(*r);
  return out;
}
// Gives each value its own Reward object and keeps the order. The new objects share nothing with
// the source list, so a holder may change one without affecting the others. An empty list stays
// empty.
SharedRewards Shared(const std::vector<Reward>& rewards) {
  SharedRewards out;
  for (const Reward& r : rewards) out.push_back(std::make_shared<Reward>(r));
  return out;
}
// The UIComponents qualifier in the body matters: this wrapper has the same name and parameters,
// so an unqualified call would call itself without end.
std::shared_ptr<Reward> GetReward(int32_t type, int32_t value) {
  return std::make_shared<Reward>(UIComponents::GetReward(type, value));
}
// Returns by value, so no list is shared between two calls.
SharedRewards CreateEmptyRewardList() { return {}; }
std::shared_ptr<Reward> ChangeLuaRewardStrToReward(const std::vector<std::string>& rewardStr) {
  return std::make_shared<Reward>(UIComponents::ChangeLuaRewardStrToReward(rewardStr));
}
// The parsed values are wrapped one by one, so the script gets as many objects as the parser
// returned, in the same order.
SharedRewards ChangeLuaRewardStrToRewardList(const std::vector<std::string>& rewardStr, const std::string& flag) {
  return Shared(UIComponents::ChangeLuaRewardStrToRewardList(rewardStr, flag));
}
// Converts in both directions: nulls are dropped and the rest copied, the copies are merged, and
// the merged values are wrapped as new objects. The rewards passed in keep their amounts.
SharedRewards RewardMerger(const RewardRefs& rewards) { return Shared(UIComponents::RewardMerger(RewardValues(rewards))); }
// A list holding nothing but nulls reaches the check as an empty list, because RewardValues drops
// them first.
bool MaterialIsSufficient(const RewardRefs& rewards) { return UIComponents::MaterialIsSufficient(RewardValues(rewards)); }
void ShowTipsRewards(const RewardRefs& rewards) { UIComponents::ShowTipsRewards(RewardValues(rewards)); }
void BuildRewardItems(UIHelper* helper, engine::Transform* base, engine::Transform* grid, engine::Transform* tpl,
                      const RewardRefs& rewards) {
  UIComponents::BuildRewardItems(helper, base, grid, tpl, RewardValues(rewards));
}
// The cell callback gets the icon's parent (the cell) and a copy of the reward.
UIComponents::RewardCall ScriptCall(std::function<void(engine::Transform*, std::shared_ptr<Reward>)> call) {
  // An empty function has to become a null RewardCall. Wrapped in the lambda below, it would look
  // like a callback that is set, and invoking it would throw std::bad_function_call.
  if (!call) return nullptr;
  // The function is moved into the closure, so the callback stays usable after this wrapper has
  // returned. Each invocation makes a fresh Reward, so a script may keep or change the one it gets
  // without touching the cell's data.
  return [call = std::move(call)](engine::Transform* t, const Reward& r) { call(t, std::make_shared<Reward>(r)); };
}
// Adapts two arguments for the UIComponents function of the same name: the nullable reward pointer
// and the script callback. The others pass through unchanged.
void SetCommonRewardItem(engine::Transform* trans, engine::Transform* canvas, Reward* reward, bool first,
                         const std::string& qualityType, float scale,
                         std::function<void(engine::Transform*, std::shared_ptr<Reward>)> call, bool showCount) {
  // A null reward is replaced by a default-constructed Reward, because the pointer is dereferenced
  // here. The call still goes ahead in that case instead of being skipped.
  UIComponents::SetCommonRewardItem(trans, canvas, reward ? *reward : Reward(), first, qualityType, scale,
                                    ScriptCall(std::move(call)), showCount);
}
void SetCommonCostItem(engine::Transform* trans, engine::Transform* canvas, Reward* reward, bool first,
                       const std::string& qualityType, float scale,
                       std::function<void(engine::Transform*, std::shared_ptr<Reward>)> call, bool showCount) {
  // Follows the same rules as SetCommonRewardItem: null turns into a default Reward, and an empty
  // callback turns into a null one. Keep the two wrappers in step when the conversion changes.
  UIComponents::SetCommonCostItem(trans, canvas, reward ? *reward : Reward(), first, qualityType, scale,
                                  ScriptCall(std::move(call)), showCount);
}
// Takes an item id instead of a Reward, so there is no null case to map here; only the callback
// needs converting.
void SetCommonShowItem(engine::Transform* trans, engine::Transform* canvas, int32_t itemid, bool first,
                       const std::string& qualityType, float scale,
                       std::function<void(engine::Transform*, std::shared_ptr<Reward>)> call, bool check,
                       int32_t subItemNum) {
  UIComponents::SetCommonShowItem(trans, canvas, itemid, first, qualityType, scale, ScriptCall(std::move(call)), check,
                                  subItemNum);
}

// The aliases spell out one signature for each overloaded function, since the address of an
// overloaded name cannot be a template argument until a cast has picked the overload. HeroName,
// for example, picks the form of SetHeroNameWithQuality that takes one Transform and an int32_t.
const engine::lua::Registration kContentComponentsExposed([] {
  using U = UIComponents;
  using HeroName = void (*)(engine::Transform*, int32_t);
  using TipsText = void (*)(const std::string&);
  using SyncPath = std::shared_ptr<engine::Sprite> (SpriteManager::*)(const std::string&);
  using UnloadPath = void (SpriteManager::*)(const std::string&);
  // Entries written &U:: bind the UIComponents function directly, while bare names such as
  // &RewardMerger bind the wrappers above, which convert between Reward objects and values. A
  // function that takes or returns Reward values in a list belongs in the second group.
  // SetItemImage is registered with Method because it needs an instance. The two ShowTipsRewards
  // overloads get separate script names, the text form being ShowTipsRewardsByText. The quoted
  // strings are what scripts look up, so changing one breaks its callers even though the C++ still
  // compiles.
  lua::Class<U>("UIComponents")
      .Static<&U::GetItemNameByType>("GetItemNameByType")
      .Static<&U::GetItemQuality>("GetItemQuality")
      .Static<&U::GetItemNameWithQuality>("GetItemNameWithQuality")
      .Static<&U::GetCardNameWithUpgradeLevel>("GetCardNameWithUpgradeLevel")
      .Static<&U::GetCardNameByUpGradeLevel>("GetCardNameByUpGradeLevel")
      .Static<&U::GetItemNameWithUpgradeLevel>("GetItemNameWithUpgradeLevel")
      .Static<&U::GetItemHexColor>("GetItemHexColor")
      .Static<&U::GetTipsColor>("GetTipsColor")
      .Static<&U::GetTipsColorLine>("GetTipsColorLine")
      .Static<&U::GetAttributeString>("GetAttributeString")
      .Static<&U::GetQualityPathByUpgradeLevel>("GetQualityPathByUpgradeLevel")
      .Static<&U::GetItemQualityPath>("GetItemQualityPath")
      .Static<&U::GetImagePathByID>("GetImagePathByID")
      .Static<&U::GetCardTypeImageName>("GetCardTypeImageName")
      .Static<&U::ConvertQualityToQualifications>("ConvertQualityToQualifications")
      .Static<&U::ConvertQualificationsToQuality>("ConvertQualificationsToQuality")
      .Static<static_cast<HeroName>(&U::SetHeroNameWithQuality)>("SetHeroNameWithQuality")
      .Static<&U::SetSpecialEquipQuality>("SetSpecialEquipQuality")
      .Static<&U::SetImageName>("SetImageName")
      .Method<&U::SetItemImage>("SetItemImage")
      .Static<&U::SetItemFragmentSSR>("SetItemFragmentSSR")
      .Static<&U::SetStateImageIndex>("SetStateImageIndex")
      .Static<&U::SetItemPushInfo>("SetItemPushInfo")
      .Static<&GetReward>("GetReward")
      .Static<&CreateEmptyRewardList>("CreateEmptyRewardList")
      .Static<&ChangeLuaRewardStrToReward>("ChangeLuaRewardStrToReward")
      .Static<&ChangeLuaRewardStrToRewardList>("ChangeLuaRewardStrToRewardList")
      .Static<&RewardMerger>("RewardMerger")
      .Static<&U::GetRewardType>("GetRewardType")
      .Static<&U::GetRewardName>("GetRewardName")
      .Static<&U::GetRewardQualityIconPath>("GetRewardQualityIconPath")
      .Static<&U::GetRewardQualityConfig>("GetRewardQualityConfig")
      .Static<&U::GetRewardItemEffectPath>("GetRewardItemEffectPath")
      .Static<&U::GetPlayerMaterialNum>("GetPlayerMaterialNum")
      .Static<&MaterialIsSufficient>("MaterialIsSufficient")
      .Static<&SetCommonRewardItem>("SetCommonRewardItem")
      .Static<&SetCommonCostItem>("SetCommonCostItem")
      .Static<&SetCommonShowItem>("SetCommonShowItem")
      .Static<&BuildRewardItems>("BuildRewardItems")
      .Static<&ShowTipsRewards>("ShowTipsRewards")
      .Static<static_cast<TipsText>(&U::ShowTipsRewards)>("ShowTipsRewardsByText")
      .Static<&U::SortItemByQuality>("SortItemByQuality")
      .Static<&U::GetPreviewName>("GetPreviewName")
      .Static<&U::GetPreviewList>("GetPreviewList");
  // All entries are instance methods, so a script needs a UIHelper object before it can call them.
  lua::Class<UIHelper>("UIHelper")
      .Method<&UIHelper::SetImageByName>("SetImageByName")
      .Method<&UIHelper::SetImageByNameASync>("SetImageByNameASync")
      .Method<&UIHelper::SetImageOverrideSpriteNull>("SetImageOverrideSpriteNull")
      .Method<&UIHelper::SetImageByID>("SetImageByID")
      .Method<&UIHelper::SetPlayerAvatar>("SetPlayerAvatar")
      .Method<&UIHelper::SetCustomFont>("SetCustomFont")
      .Method<&UIHelper::SetCustomFontForBig>("SetCustomFontForBig")
      .Method<&UIHelper::SetStageCustomFont>("SetStageCustomFont")
      .Method<&UIHelper::UnloadImages>("UnloadImages");
  // Scripts get the manager through Instance and call the two methods on it. The casts choose the
  // overloads that take a single string.
  lua::Class<SpriteManager>("SpriteManager")
      .Static<&SpriteManager::Instance>("Instance")
      .Method<static_cast<SyncPath>(&SpriteManager::LoadResourceSync)>("LoadResourceSync")
      .Method<static_cast<UnloadPath>(&SpriteManager::UnloadResource)>("UnloadResource");
  // Only static functions are exposed, so scripts call them on the class without holding a
  // DynamicEffect.
  lua::Class<DynamicEffect>("DynamicEffect")
      .Static<&DynamicEffect::LoadEffectToChild>("LoadEffectToChild")
      .Static<&DynamicEffect::BindEffect>("BindEffect")
      .Static<&DynamicEffect::PlayEffect>("PlayEffect");
  lua::Class<DynamicImage>("DynamicImage").Method<&DynamicImage::LoadImage>("LoadImage");
  // The scale is exposed as a field beside the method, so a script can reach the value without
  // going through ScaleParticleSystem.
  lua::Class<NewScaleParticleSystem>("NewScaleParticleSystem")
      .Method<&NewScaleParticleSystem::ScaleParticleSystem>("ScaleParticleSystem")
      .Field<&NewScaleParticleSystem::mScale>("mScale");
  lua::Class<NewAutoScaleParticle>("NewAutoScaleParticle").Method<&NewAutoScaleParticle::SetScale>("SetScale");
  // The quoted names match the C++ members letter for letter, including InitParticlySystem;
  // scripts must use that same spelling.
  lua::Class<NewScale3DParticleSystem>("NewScale3DParticleSystem")
      .Method<&NewScale3DParticleSystem::SetParticleSystem>("SetParticleSystem")
      .Method<&NewScale3DParticleSystem::InitParticlySystem>("InitParticlySystem")
      .Method<&NewScale3DParticleSystem::ScaleParticleSystem>("ScaleParticleSystem")
      .Field<&NewScale3DParticleSystem::mScale>("mScale")
      .Field<&NewScale3DParticleSystem::mNeedRotation>("mNeedRotation");
  lua::Class<StateImage>("StateImage").Method<&StateImage::ChangeState>("ChangeState");
  // Two entry points with distinct names: ScrollCellIndex works on an item instance,
  // Static_ScrollCellIndex is called on the class.
  lua::Class<LuaUIItem>("LuaUIItem")
      .Method<&LuaUIItem::ScrollCellIndex>("ScrollCellIndex")
      .Static<&LuaUIItem::Static_ScrollCellIndex>("Static_ScrollCellIndex");
});

}  // namespace
}  // namespace yarv
