/*
 * Turns the records of the shops, the handbook and the achievements into display text, builds
 * achievements from their protobuf messages, and lists the packet handlers of this group. Each
 * ToString passes through its hotfix hook before the C++ body produces the text, so the hook's
 * name string must stay in step with the method. The constructors copy the scalar fields first and
 * then append the rewards in message order.
 */
#include "legacy/ShopSystems.h"

#include "core/HotFix.h"
#include "legacy/TemplateSets.h"

namespace yarv {

std::string VipShop::Commodity::ToString() const {
  YARV_HOTFIX("VipShop.Commodity.ToString", this);
  return Reward.ToString();
}

std::string DisposableShop::Commodity::ToString() const {
  YARV_HOTFIX("DisposableShop.Commodity.ToString", this);
  return std::to_string(ID) + ". " + Reward.ToString() + " （价格：" + Price.ToString() + "）";
}

std::string Handbook::CardInfo::ToString() const {
  YARV_HOTFIX("Handbook.CardInfo.ToString", this);
  std::string name;
  if (const auto set = ClientCore::CardTemplateSet::Instance()) {
    name = set->getCardTemplate(CardID)->Name;
  } else {
    // A missing set is logged but does not stop the text: name stays empty, so 3 owned of 10 gives
    // " 3/10" with its leading space.
    LogUtils::LogError("Handbook.CardInfo.ToString", "no legacy card template set has been made");
  }
  return name + " " + std::to_string(ItemNumOwned) + "/" + std::to_string(ItemNum);
}

std::string Handbook::ItemInfo::ToString() const {
  YARV_HOTFIX("Handbook.ItemInfo.ToString", this);
  return ClientCore::LegacyItemName(ItemID, "Handbook.ItemInfo.ToString");
}

Achievement::DailyActiveReward::DailyActiveReward(const gorun::protobuf::AchiDailyRewardInfo& info)
    : Point(info.point()), BoxIndex(info.box_index()), Status(info.status()) {
  for (const auto& r : info.rewards()) Rewards.push_back(yarv::Reward::build(r));
}

Achievement::Achievement(const gorun::protobuf::AchievementInfo& info)
    : ID(info.achi_id()),
      Name(info.name()),
      Description(info.desc()),
      Icon(info.icon()),
      AchiType(static_cast<Type>(info.achi_type())),
      AchiValue(info.achi_value()),
      Level(info.need_level()),
      CanFinish(info.can_finish()),
      Finished(info.is_finish()) {
  // One Reward is appended per message entry, so an empty list in the message leaves Rewards
  // empty.
  for (const auto& r : info.rewards()) Rewards.push_back(yarv::Reward::build(r));
}

std::string Achievement::ToString() const {
  YARV_HOTFIX("Achievement.ToString", this);
  return Description + " " + (Finished ? "完成" : "未完成");
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> ShopHandlers() {
  // The array is static so that the span returned below stays valid after the call; a plain local
  // array would leave it dangling. A handler declared in the header joins this span only through a
  // row here.
  static constexpr LegacyHandlerRow kShopHandlerRows[] = {
      LegacyRow<PGetResShopInfo>(),    LegacyRow<PBuyRes>(),
      LegacyRow<PGetVipCommodities>(), LegacyRow<PBuyVipCommodity>(),
      LegacyRow<PGetDisposableCommodities>(), LegacyRow<PBuyDisposableCommodity>(),
      LegacyRow<PGetHandbook>(),       LegacyRow<PAtlasLoot>(),
  };
  return kShopHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
