/*
 * Turns server replies into gift lists and purchase requests into server messages. A state reply
 * is parsed whole into a fresh list, which then replaces the gifts in the activity's shared
 * record. OnSendBuyGift looks the gift up in that record, so a state reply has to arrive before a
 * purchase can be sent. The buyGift reply shows the rewards and changes no count itself; the
 * counts are renewed by the state that is asked for next.
 */
#include "profile/activities/ClientDirectlyBuyGiftData.h"

#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "session/ServerTimeManager.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientDirectlyBuyGiftData);
YARV_ACTIVITY_CACHE(ClientDirectlyBuyGiftData, 36);

namespace {

// The server's wall clock as seconds since 1970 in its own zone, less that zone's offset: the
// scale of the sale windows.
int64_t WindowNow() {
  // Without a live ServerTimeManager the time is 0, so a gift with a positive beginTime counts as
  // not yet on sale.
  auto* clock = LiveInstance<ServerTimeManager>();
  return clock ? clock->GetServerNowTime().seconds - clock->mServerOffsetUTCTime : 0;
}

}  // namespace

bool DirectlyBuyGiftsReward::InRunningTime() const {
  YARV_HOTFIX("DirectlyBuyGiftsReward.InRunningTime", this);
  // The reply may leave out begintime and endtime; OnAction then stores 0 for both and the gift
  // has no window.
  if (beginTime == 0 && endTime == 0) return true;
  const int64_t now = WindowNow();
  // Both ends are excluded: in a window from 1000 to 2000 the gift is on sale from 1001 to 1999.
  return now > beginTime && now < endTime;
}

std::string DirectlyBuyGiftsReward::GetOpenLastTime() const {
  YARV_HOTFIX("DirectlyBuyGiftsReward.GetOpenLastTime", this);
  const int64_t left = endTime - WindowNow();
  // Part days count as a further day: 200000 seconds left give 200000 / 86400 = 2, plus 1, so "3
  // days". Exactly 86400 is not above the limit and goes to FormatTime.
  if (left > 86400) return std::to_string(left / 86400 + 1) + " days";
  return ServerTimeManager::FormatTime(static_cast<float>(left), "hh");
}

void ClientDirectlyBuyGiftData::Initialize() { YARV_HOTFIX_VOID("ClientDirectlyBuyGiftData.Initialize", this); }

bool ClientDirectlyBuyGiftData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientDirectlyBuyGiftData.HasCfgData", this, actID);
  return m_dicDBGcfg.contains(actID);
}

void ClientDirectlyBuyGiftData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientDirectlyBuyGiftData.ClearCfgData", this);
  m_dicDBGcfg.clear();
  m_needShowRedDot.clear();
}

std::shared_ptr<DirectlyBuyGiftsActData> ClientDirectlyBuyGiftData::GetDBGData(int32_t actID) {
  YARV_HOTFIX("ClientDirectlyBuyGiftData.GetDBGData", this, actID);
  const auto it = m_dicDBGcfg.find(actID);
  return it == m_dicDBGcfg.end() ? nullptr : it->second;
}

void ClientDirectlyBuyGiftData::OnSendBuyGift(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("ClientDirectlyBuyGiftData.OnSendBuyGift", this, actID, id);
  // This shared_ptr keeps the record that `gift` points into alive until the method ends.
  const auto data = GetDBGData(actID);
  if (!data) {
    LogUtils::LogError(std::string(kTypeName), "m_dicDBGcfg not find ActID = " + std::to_string(actID));
    return;
  }
  const DirectlyBuyGiftsReward* gift = nullptr;
  for (const auto& g : data->dbgRewards)
    if (g.id == id) {
      gift = &g;
      break;
    }
  // An empty price list has to stop here, because front() below needs at least one element.
  if (!gift || gift->lisCosts.empty()) {
    LogCacheError("buyGift of gift " + std::to_string(id) + " in activity " + std::to_string(actID) +
                  (gift ? ", which has no price" : ", which the activity does not list") + "; nothing is sent");
    return;
  }
  const Reward& cost = gift->lisCosts.front();
  // Owning exactly the price is enough: for a cost of 50, 50 passes, while 49 brings the notice
  // and sends nothing.
  if (UIComponents::GetPlayerMaterialNum(cost.Type, false) < cost.Value) {
    if (auto* box = LiveInstance<Message>()) box->sendNotice(UIComponents::GetDescription(96));
    return;
  }
  const std::string text = ActJsonWriter().Add("ActID", actID).Add("Action", "buyGift").Add("ID", id).Text();
  if (EventCenter* bus = LiveInstance<EventCenter>())
    bus->SendNotify(EEventKey::DoSpActivityAction, {Value(actID), Value(text)});
}

bool ClientDirectlyBuyGiftData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientDirectlyBuyGiftData.OnAction", this, action, actID);
  if (action == ActionType::state) {
    if (!Need(reply, {"ActID", "state"})) return false;
    // Gifts gather in a local list, so an item that fails its check halfway leaves the stored
    // record as it was.
    std::vector<DirectlyBuyGiftsReward> gifts;
    for (const ActJson& item : reply["state"].Elements()) {
      if (!Need(item, {"id", "rewards", "tag", "timeslimit", "curtimes", "refreshtime"})) return false;
      DirectlyBuyGiftsReward gift;
      gift.id = item["id"].IntOr(0);
      for (const Reward& r : RewardsOf(item["rewards"])) {
        // VIP experience goes into its own number instead of the reward list. Values are not added
        // up: of two such rewards the later one stays.
        if (r.Type == DirectlyBuyGiftsReward::kVipExp)
          gift.VipExpNum = r.Value;
        else
          gift.lisRewards.push_back(r);
      }
      gift.lisCosts = RewardsOf(item["costs"]);
      gift.tag = item["tag"].Text();
      gift.timeLimit = item["timeslimit"].IntOr(0);
      gift.curTimes = item["curtimes"].IntOr(0);
      gift.refreshTime = item["refreshtime"].IntOr(0);
      gift.beginTime = item["begintime"].IntOr(0);
      gift.endTime = item["endtime"].IntOr(0);
      gifts.push_back(std::move(gift));
    }
    // An existing record is refilled, not replaced, so holders of a pointer from GetDBGData see
    // the new list. References to single gifts of the old list become invalid.
    auto& record = m_dicDBGcfg[actID];
    if (!record) record = std::make_shared<DirectlyBuyGiftsActData>();
    record->act_id = actID;
    record->dbgRewards = std::move(gifts);
  } else if (action == ActionType::buyGift) {
    if (!Need(reply, {"ActID", "Rewards"})) return false;
    ShowClaimRewards(reply);
    GetActData(actID);
  }
  return true;
}

}  // namespace yarv
