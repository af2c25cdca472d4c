/*
 * Holds the client side of three activities: a slot-machine draw, a festival card draw and a month
 * card. Info replies become shared records kept by activity id, while state replies fill a single
 * set of values per cache. OnAction parses a reply into locals and assigns the cached data only
 * once everything has been read, so a malformed reply returns false and leaves that data as it
 * was. The draw, refresh and gift requests first compare what the player owns with the cached
 * prices. Results reach the player through events or through ClientActivityData's reward display.
 */
#include "profile/activities/DrawCaches.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "profile/activities/ClientActivityData.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientTigerDrawRewadsData);
YARV_REGISTER_TYPE(ClientFestivalCardDrawData);
YARV_REGISTER_TYPE(ClientMonthCardData);
YARV_ACTIVITY_CACHE(ClientTigerDrawRewadsData, 31);
YARV_ACTIVITY_CACHE(ClientFestivalCardDrawData, 28);
YARV_ACTIVITY_CACHE(ClientMonthCardData, 33);

namespace {

void Toast(int32_t description) {
  if (auto* box = LiveInstance<Message>()) box->sendNotice(UIComponents::GetDescription(description));
}

void RaiseKey(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, values);
}

// Every element two numbers at least; false at the first that is not.
bool StrictRewards(const ActJson& list, std::vector<Reward>& out) {
  // Rejected pairs are counted in `bad`. `out` may already hold pairs when the result is false, so
  // callers fill a local and drop it on failure. An empty list is valid.
  int bad = 0;
  out.clear();
  for (const auto& [type, value] : list.Pairs(ActJson::ShortPair::Skip, &bad)) out.emplace_back(type, value);
  return bad == 0;
}

std::string PairsOf(std::string_view name) { return std::string(name) + " reward pairs of two numbers"; }

}  // namespace

// Reads an integer sent either as a number or as text. Text must be used up to its last character:
// "120" gives 120, while "12a" and an empty text give none, so a damaged price is never taken for
// a smaller one.
std::optional<int32_t> IntText(const ActJson& value) {
  YARV_HOTFIX("DrawCaches.IntText");
  if (value.IsNumber()) return value.Int();
  if (!value.IsString()) return std::nullopt;
  const std::string text = value.Text();
  int32_t out = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = InvariantFromChars(text.data(), end, out);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return out;
}

// --- slot-machine draw ---

void TigerDrawStateInfo::Clear() {
  YARV_HOTFIX_VOID("TigerDrawStateInfo.Clear", this);
  lisFinalRewards.clear();
  lisGridState.clear();
  lisCurGetRewards.clear();
}

void ClientTigerDrawRewadsData::Initialize() { YARV_HOTFIX_VOID("ClientTigerDrawRewadsData.Initialize", this); }

// Only an info reply adds a record, so a state reply alone leaves this false.
bool ClientTigerDrawRewadsData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientTigerDrawRewadsData.HasCfgData", this, actID);
  return m_dicTDRcfg.contains(actID);
}

// Drops the records and the item flag only. Prices, prizes, progress and the current choice stay
// until a later reply replaces them, and a record still held through a shared pointer stays alive
// for its holder.
void ClientTigerDrawRewadsData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientTigerDrawRewadsData.ClearCfgData", this);
  m_dicTDRcfg.clear();
  m_isUseItem = false;
}

// Chooses the item when the player owns enough of it, otherwise gems at drawCost, and records the
// choice in m_isUseItem, so the flag describes the latest call. With an item cost of 2, one owned
// and drawCost 50, the result is 50 gems and the flag is false.
Reward ClientTigerDrawRewadsData::GetDrawCostItem() {
  YARV_HOTFIX("ClientTigerDrawRewadsData.GetDrawCostItem", this);
  if (drawcostItem && UIComponents::GetPlayerMaterialNum(drawcostItem->Type, false) >= drawcostItem->Value) {
    m_isUseItem = true;
    return *drawcostItem;
  }
  m_isUseItem = false;
  return Reward(kGems, drawCost);
}

bool ClientTigerDrawRewadsData::OnSendDrawReward(int32_t actID) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.OnSendDrawReward", this, actID);
  const Reward cost = GetDrawCostItem();
  // GetDrawCostItem returns the gem price without checking that the player can pay it, so the
  // check is made here. For the item it merely passes again. The return value tells the caller
  // whether a request went out.
  if (UIComponents::GetPlayerMaterialNum(cost.Type, false) < cost.Value) {
    Toast(313);
    return false;
  }
  SpActivitySystem::SendSpAction(actID, "draw");
  return true;
}

void ClientTigerDrawRewadsData::OnSendRefresh(int32_t actID) {
  YARV_HOTFIX_VOID("ClientTigerDrawRewadsData.OnSendRefresh", this, actID);
  if (UIComponents::GetPlayerMaterialNum(kGems, false) >= refreshCost)
    SpActivitySystem::SendSpAction(actID, "refresh");
  else
    Toast(96);
}

// Sends the choice without touching curRewardChoice, which changes when a choice or state reply
// brings the server's value.
void ClientTigerDrawRewadsData::OnSendChoice(int32_t actID, int32_t choice) {
  YARV_HOTFIX_VOID("ClientTigerDrawRewadsData.OnSendChoice", this, actID, choice);
  const std::string text = ActJsonWriter().Add("ActID", actID).Add("Action", "choice").Add("curchoice", choice).Text();
  RaiseKey(EEventKey::DoSpActivityAction, {Value(actID), Value(text)});
}

void ClientTigerDrawRewadsData::OnSendReset(int32_t actID) {
  YARV_HOTFIX_VOID("ClientTigerDrawRewadsData.OnSendReset", this, actID);
  SpActivitySystem::SendSpAction(actID, "reset");
}

void ClientTigerDrawRewadsData::OnSendGetProgReward(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("ClientTigerDrawRewadsData.OnSendGetProgReward", this, actID, id);
  SpActivitySystem::SendParameAction(actID, "getProgReward", id, -1);
}

// ReadChoices leaves out entries without rewards, so this counts usable prizes and not the entries
// the server sent.
bool ClientTigerDrawRewadsData::CanRefresh() const {
  YARV_HOTFIX("ClientTigerDrawRewadsData.CanRefresh", this);
  return m_SateInfo.lisFinalRewards.size() > 1;
}

// Returns the cached record itself, not a copy. A later info reply for the same activity rewrites
// that object, so a holder sees its contents change.
std::shared_ptr<TigerDrawRewadsActData> ClientTigerDrawRewadsData::GetTDRCfgData(int32_t actID) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.GetTDRCfgData", this, actID);
  const auto it = m_dicTDRcfg.find(actID);
  return it == m_dicTDRcfg.end() ? nullptr : it->second;
}

// An id absent from the last progress list reads as 0, the same as an id whose state is 0.
int32_t ClientTigerDrawRewadsData::GetExRewardInfoState(int32_t id) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.GetExRewardInfoState", this, id);
  const auto it = m_dicCurTDRExstate.find(id);
  return it == m_dicCurTDRExstate.end() ? 0 : it->second;
}

int32_t ClientTigerDrawRewadsData::GetMaxTimes(int32_t actID) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.GetMaxTimes", this, actID);
  const auto data = GetTDRCfgData(actID);
  if (!data || data->_ExInfos.empty()) return -1;
  // Starting from the first entry makes the result independent of the order: needs of 10, 50 and
  // 30 give 50. The -1 above keeps "no entries" apart from a need of 0.
  int32_t most = data->_ExInfos.front().needValue;
  for (const auto& info : data->_ExInfos) most = std::max(most, info.needValue);
  return most;
}

// Looks the current choice up among the prizes on the board. There is no result when the board
// lacks that id, which can happen after a refresh has replaced the prizes but not the choice.
std::optional<TigerDrawFinalRewad> ClientTigerDrawRewadsData::GetFinalReward() {
  YARV_HOTFIX("ClientTigerDrawRewadsData.GetFinalReward", this);
  return GetRewardByID(curRewardChoice);
}

std::optional<TigerDrawFinalRewad> ClientTigerDrawRewadsData::GetRewardByID(int32_t id) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.GetRewardByID", this, id);
  for (const auto& prize : m_SateInfo.lisFinalRewards)
    if (prize.id == id) return prize;
  return std::nullopt;
}

// The second half of getReward: the reply only stores its rewards, and they appear when this is
// called. The list stays until the next getReward reply replaces it.
void ClientTigerDrawRewadsData::ShowRewards() {
  YARV_HOTFIX_VOID("ClientTigerDrawRewadsData.ShowRewards", this);
  if (!lisRewardsWaitToShow.empty()) ClientActivityData::Instance()->ShowRewards(lisRewardsWaitToShow, true);
}

bool ClientTigerDrawRewadsData::ReadProgState(const ActJson& list, std::map<int32_t, int32_t>& out) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.ReadProgState", this);
  out.clear();
  for (const ActJson& item : list.Elements()) {
    if (!Need(item, {"id", "state"})) return false;
    // emplace does not overwrite, so for id 5 sent with state 1 and then with state 2, the state
    // stays 1. The repeat is logged but does not make the reply malformed.
    if (!out.emplace(item["id"].IntOr(0), item["state"].IntOr(0)).second)
      LogCacheError(std::string(EntryName()) + ": \"progstate\" repeats id " + std::to_string(item["id"].IntOr(0)) +
                    "; the first is kept");
  }
  return true;
}

// Reward serves here as a plain pair of numbers: Type holds the grid and Value its current value.
// On failure `out` is partly filled, so it has to be a local of the caller.
bool ClientTigerDrawRewadsData::ReadGrid(const ActJson& list, std::vector<Reward>& out) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.ReadGrid", this);
  out.clear();
  for (const ActJson& item : list.Elements()) {
    if (!Need(item, {"grid", "curvalue"})) return false;
    out.emplace_back(item["grid"].IntOr(0), item["curvalue"].IntOr(0));
  }
  return true;
}

bool ClientTigerDrawRewadsData::ReadChoices(const ActJson& list, std::vector<TigerDrawFinalRewad>& out) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.ReadChoices", this);
  out.clear();
  for (const ActJson& item : list.Elements()) {
    if (!Need(item, {"id", "rewards"})) return false;
    std::vector<Reward> rewards;
    if (!StrictRewards(item["rewards"], rewards)) {
      // A reason already recorded is kept, so m_lacking names the first problem and not the last.
      if (m_lacking.empty()) m_lacking = PairsOf("choicelist");
      return false;
    }
    // Only the first reward of an entry becomes the prize, and an entry with an empty list is left
    // out without failing the reply.
    if (!rewards.empty()) out.push_back({item["id"].IntOr(0), rewards.front()});
  }
  return true;
}

// False means the reply was malformed. Actions without a case of their own return true and change
// nothing.
bool ClientTigerDrawRewadsData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientTigerDrawRewadsData.OnAction", this, action, actID);
  const auto badPairs = [this](std::string_view name) {
    if (m_lacking.empty()) m_lacking = PairsOf(name);
    return false;
  };
  switch (action) {
    case ActionType::info: {
      if (!Need(reply, {"ActID", "proginfo"})) return false;
      std::vector<TigerDrawRewadsExInfo> infos;
      for (const ActJson& item : reply["proginfo"].Elements()) {
        if (!Need(item, {"id", "req", "rewards"})) return false;
        TigerDrawRewadsExInfo info{item["id"].IntOr(0), item["req"].IntOr(0), {}};
        if (!StrictRewards(item["rewards"], info.lisRewards)) return badPairs("proginfo");
        infos.push_back(std::move(info));
      }
      // Reached only after every entry has been read. An existing record is reused rather than
      // replaced, so pointers handed out by GetTDRCfgData show the new entries.
      auto& record = m_dicTDRcfg[actID];
      if (!record) record = std::make_shared<TigerDrawRewadsActData>();
      record->actID = actID;
      record->_ExInfos = std::move(infos);
      break;
    }
    case ActionType::state: {
      if (!Need(reply, {"curtimes", "curchoice", "refreshcost", "drawcost", "drawcostitem", "progstate",
                        "bestrewardrecord", "choicelist", "gridstate", "curreward"}))
        return false;
      // Starts from the known item, so an empty "drawcostitem" keeps the previous one instead of
      // removing it. Otherwise the first pair counts, with both parts as numbers or integer texts:
      // ["700", "1"] gives type 700 and value 1.
      std::optional<Reward> item = drawcostItem;
      if (const auto items = reply["drawcostitem"].Elements(); !items.empty()) {
        const auto pair = items.front().Elements();
        const auto type = pair.size() >= 2 ? IntText(pair[0]) : std::nullopt;
        const auto value = pair.size() >= 2 ? IntText(pair[1]) : std::nullopt;
        if (!type || !value) return badPairs("drawcostitem");
        item = Reward(*type, *value);
      }
      std::map<int32_t, int32_t> progress;
      TigerDrawStateInfo board;
      if (!ReadProgState(reply["progstate"], progress) || !ReadChoices(reply["choicelist"], board.lisFinalRewards) ||
          !ReadGrid(reply["gridstate"], board.lisGridState))
        return false;
      if (!StrictRewards(reply["curreward"], board.lisCurGetRewards)) return badPairs("curreward");
      std::vector<std::string> records;
      // Kept as JSON text, unlike the festival card records, which are stored with Text().
      for (const ActJson& record : reply["bestrewardrecord"].Elements()) records.push_back(record.JsonText());
      // No step from here on can reject the reply, so progress, prices and board change together.
      // New checks belong above this line.
      m_dicCurTDRExstate = std::move(progress);
      m_lisRewardRecords = std::move(records);
      curAchNum = reply["curtimes"].IntOr(0);
      curRewardChoice = reply["curchoice"].IntOr(0);
      refreshCost = reply["refreshcost"].IntOr(0);
      drawCost = reply["drawcost"].IntOr(0);
      drawcostItem = item;
      m_SateInfo = std::move(board);
      break;
    }
    case ActionType::getReward: {
      if (!Need(reply, {"Rewards"})) return false;
      std::vector<Reward> rewards;
      if (!StrictRewards(reply["Rewards"], rewards)) return badPairs("Rewards");
      // Nothing is displayed here; ShowRewards does that when it is called.
      lisRewardsWaitToShow = std::move(rewards);
      break;
    }
    case ActionType::draw: {
      if (!Need(reply, {"curtimes", "progstate", "gridstate", "curreward"})) return false;
      std::map<int32_t, int32_t> progress;
      std::vector<Reward> grid, won;
      if (!ReadProgState(reply["progstate"], progress) || !ReadGrid(reply["gridstate"], grid)) return false;
      if (!StrictRewards(reply["curreward"], won)) return badPairs("curreward");
      m_dicCurTDRExstate = std::move(progress);
      curAchNum = reply["curtimes"].IntOr(0);
      // A draw reply carries neither prizes nor prices, so only these two lists of the board are
      // replaced. They are set before the event is raised, because the event has no arguments and
      // listeners have to read the result from the cache.
      m_SateInfo.lisGridState = std::move(grid);
      m_SateInfo.lisCurGetRewards = std::move(won);
      RaiseKey(EEventKey::OnSpActDrawRewardResult);
      break;
    }
    case ActionType::getProgReward: {
      if (!Need(reply, {"Param", "Rewards"})) return false;
      std::vector<Reward> rewards;
      if (!StrictRewards(reply["Rewards"], rewards)) return badPairs("Rewards");
      // Marks the claimed entry with 2 at once, without waiting for a state reply. find is used
      // rather than operator[], so an unknown id does not create an entry.
      if (auto it = m_dicCurTDRExstate.find(reply["Param"].IntOr(0)); it != m_dicCurTDRExstate.end()) it->second = 2;
      if (!rewards.empty()) ClientActivityData::Instance()->ShowRewards(rewards, true);
      break;
    }
    case ActionType::choice:
      if (!Need(reply, {"curchoice"})) return false;
      curRewardChoice = reply["curchoice"].IntOr(0);
      break;
    case ActionType::refresh: {
      if (!Need(reply, {"refreshcost", "choicelist"})) return false;
      std::vector<TigerDrawFinalRewad> prizes;
      if (!ReadChoices(reply["choicelist"], prizes)) return false;
      refreshCost = reply["refreshcost"].IntOr(0);
      // The choice is left alone, as this reply does not carry it.
      m_SateInfo.lisFinalRewards = std::move(prizes);
      break;
    }
    case ActionType::reset:
      if (!Need(reply, {"ActID"})) return false;
      // The reply brings no new board, so the activity is handed to GetActData and the cached
      // values stay until state arrives.
      GetActData(actID);
      break;
    default: break;
  }
  return true;
}

// --- festival card draw ---

int32_t FestivalCardDrawActData::GetCurOneCost() const {
  YARV_HOTFIX("FestivalCardDrawActData.GetCurOneCost", this);
  // The discounted price holds while at least one discounted draw is left: with prices 100 and 80,
  // one left gives 80 and none left gives 100.
  return discountTimesLeft < 1 ? oneCost : onediscountCost;
}

// Uses the same counter as the single draw, so one discounted draw left is enough for the
// discounted price of ten.
int32_t FestivalCardDrawActData::GetCurTenCost() const {
  YARV_HOTFIX("FestivalCardDrawActData.GetCurTenCost", this);
  return discountTimesLeft < 1 ? tenCost : tendiscountCost;
}

void ClientFestivalCardDrawData::Initialize() { YARV_HOTFIX_VOID("ClientFestivalCardDrawData.Initialize", this); }

bool ClientFestivalCardDrawData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientFestivalCardDrawData.HasCfgData", this, actID);
  return m_dicFCDcfg.contains(actID);
}

// The prices and progress of the last state reply stay, along with the id of the activity they
// belong to.
void ClientFestivalCardDrawData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientFestivalCardDrawData.ClearCfgData", this);
  m_dicFCDcfg.clear();
}

bool ClientFestivalCardDrawData::OnSendDrawReward(int32_t actID, int32_t type) {
  YARV_HOTFIX("ClientFestivalCardDrawData.OnSendDrawReward", this, actID, type);
  const auto data = GetFCDfgData(actID);
  const int32_t gems = UIComponents::GetPlayerMaterialNum(kGems, false);
  bool go = false;
  // Type 0 is a single draw and 1 a draw of ten. Another type, or an activity without an info
  // record, keeps `go` false and ends in the same toast as too few gems.
  if (data && (type == 0 || type == 1)) {
    // The latest state reply of this activity knows the discounted draws left; the static part
    // only what was left when it was read.
    FestivalCardDrawActData prices = *data;
    // There is one set of state prices for the whole cache, so it applies only to the activity
    // that sent it; others keep their info prices. The changes go into a copy, which leaves the
    // shared record untouched.
    if (m_stateActID == actID) {
      prices.oneCost = curoneCost;
      prices.onediscountCost = curonediscountCost;
      prices.tenCost = curtenCost;
      prices.tendiscountCost = curtendiscountCost;
      prices.discountTimesLeft = curdiscountTimesLeft;
    }
    // If info had one discounted draw left at 80 and the newer state has none left at a price of
    // 100, a player with 90 gems is refused.
    go = gems >= (type == 1 ? prices.GetCurTenCost() : prices.GetCurOneCost());
  }
  if (!go) {
    Toast(313);
    return false;
  }
  SpActivitySystem::SendParameAction(actID, "draw", -1, type);
  return true;
}

void ClientFestivalCardDrawData::OnSendGetReward(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("ClientFestivalCardDrawData.OnSendGetReward", this, actID, id);
  SpActivitySystem::SendParameAction(actID, "getProgReward", id, -1);
}

// Gives out the shared record, which the next info reply for this activity overwrites in place.
std::shared_ptr<FestivalCardDrawActData> ClientFestivalCardDrawData::GetFCDfgData(int32_t actID) {
  YARV_HOTFIX("ClientFestivalCardDrawData.GetFCDfgData", this, actID);
  const auto it = m_dicFCDcfg.find(actID);
  return it == m_dicFCDcfg.end() ? nullptr : it->second;
}

int32_t ClientFestivalCardDrawData::GetExRewardInfoState(int32_t id) {
  YARV_HOTFIX("ClientFestivalCardDrawData.GetExRewardInfoState", this, id);
  const auto it = m_dicCurFCDExstate.find(id);
  return it == m_dicCurFCDExstate.end() ? 0 : it->second;
}

// Gives -1 when the activity has no record or its record has no extra entries.
int32_t ClientFestivalCardDrawData::GetMaxTimes(int32_t actID) {
  YARV_HOTFIX("ClientFestivalCardDrawData.GetMaxTimes", this, actID);
  const auto data = GetFCDfgData(actID);
  if (!data || data->_ExInfos.empty()) return -1;
  int32_t most = data->_ExInfos.front().needValue;
  for (const auto& info : data->_ExInfos) most = std::max(most, info.needValue);
  return most;
}

// Reads the normal price first and the discounted one second, so ["100", "80"] gives 100 and 80.
// Neither output is written unless both parts parse; elements after the second are ignored.
bool ClientFestivalCardDrawData::ReadPrice(const ActJson& reply, std::string_view name, int32_t& normal,
                                           int32_t& discounted) {
  YARV_HOTFIX("ClientFestivalCardDrawData.ReadPrice", this);
  const auto pair = reply[name].Elements();
  const auto first = pair.size() >= 2 ? IntText(pair[0]) : std::nullopt;
  const auto second = pair.size() >= 2 ? IntText(pair[1]) : std::nullopt;
  if (!first || !second) {
    if (m_lacking.empty()) m_lacking = std::string(name) + " as two integer texts";
    return false;
  }
  normal = *first;
  discounted = *second;
  return true;
}

bool ClientFestivalCardDrawData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientFestivalCardDrawData.OnAction", this, action, actID);
  const auto badPairs = [this](std::string_view name) {
    if (m_lacking.empty()) m_lacking = PairsOf(name);
    return false;
  };
  switch (action) {
    case ActionType::info: {
      if (!Need(reply, {"ActID", "1cost", "10cost", "discounttimesleft", "url", "info", "exinfo"})) return false;
      FestivalCardDrawActData data;
      data.actID = actID;
      if (!ReadPrice(reply, "1cost", data.oneCost, data.onediscountCost) ||
          !ReadPrice(reply, "10cost", data.tenCost, data.tendiscountCost))
        return false;
      data.discountTimesLeft = reply["discounttimesleft"].IntOr(0);
      data.url = reply["url"].Text();
      for (const ActJson& item : reply["info"].Elements()) {
        if (!Need(item, {"id", "rewards"})) return false;
        // A short pair in this list does not reject the reply, as ReadRewards runs in placeholder
        // mode and its result is not checked. The "exinfo" rewards below are strict.
        data._infos.push_back({item["id"].IntOr(0), ReadRewards(item["rewards"], ActJson::ShortPair::Placeholder)});
      }
      for (const ActJson& item : reply["exinfo"].Elements()) {
        if (!Need(item, {"id", "req", "rewards"})) return false;
        FestivalCardDrawExInfo info{item["id"].IntOr(0), item["req"].IntOr(0), {}};
        if (!StrictRewards(item["rewards"], info.lisRewards)) return badPairs("exinfo");
        data._ExInfos.push_back(std::move(info));
      }
      auto& record = m_dicFCDcfg[actID];
      // The whole record is then overwritten through the pointer, so a holder of the old pointer
      // sees the new data and no field of the earlier reply survives.
      if (!record) record = std::make_shared<FestivalCardDrawActData>();
      *record = std::move(data);
      break;
    }
    case ActionType::state: {
      if (!Need(reply, {"ActID", "curtimes", "exstate", "bestrewardrecord", "1cost", "10cost", "discounttimesleft"}))
        return false;
      // Both prices are read into locals first, so a bad "10cost" cannot leave a new single price
      // beside an old price of ten.
      int32_t one = 0, oneOff = 0, ten = 0, tenOff = 0;
      if (!ReadPrice(reply, "1cost", one, oneOff) || !ReadPrice(reply, "10cost", ten, tenOff)) return false;
      std::map<int32_t, int32_t> states;
      for (const ActJson& item : reply["exstate"].Elements()) {
        if (!Need(item, {"id", "state"})) return false;
        if (!states.emplace(item["id"].IntOr(0), item["state"].IntOr(0)).second)
          LogCacheError(std::string(EntryName()) + ": \"exstate\" repeats id " + std::to_string(item["id"].IntOr(0)) +
                        "; the first is kept");
      }
      std::vector<std::string> records;
      for (const ActJson& record : reply["bestrewardrecord"].Elements()) records.push_back(record.Text());
      m_dicCurFCDExstate = std::move(states);
      m_lisRewardRecords = std::move(records);
      curAchNum = reply["curtimes"].IntOr(0);
      curoneCost = one;
      curonediscountCost = oneOff;
      curtenCost = ten;
      curtendiscountCost = tenOff;
      curdiscountTimesLeft = reply["discounttimesleft"].IntOr(0);
      // Ties the prices above to their activity. OnSendDrawReward compares this id before using
      // them, so it must be set together with them.
      m_stateActID = actID;
      break;
    }
    case ActionType::draw: {
      if (!Need(reply, {"Type", "ID", "Rewards"})) return false;
      std::vector<Reward> rewards;
      if (!StrictRewards(reply["Rewards"], rewards)) return badPairs("Rewards");
      // The result travels in the event and is not cached. Prices, discounted draws left and the
      // draw count keep their values until the next state reply.
      RaiseKey(EEventKey::OnSpActDrawRewardResult,
               {Value(reply["Type"].IntOr(0)), Value(reply["ID"].IntOr(0)), Value::Boxed(std::move(rewards))});
      break;
    }
    case ActionType::getProgReward: {
      if (!Need(reply, {"Param", "Rewards"})) return false;
      std::vector<Reward> rewards;
      if (!StrictRewards(reply["Rewards"], rewards)) return badPairs("Rewards");
      // As in the slot machine, a claimed entry becomes 2 right away and an unknown id adds
      // nothing.
      if (auto it = m_dicCurFCDExstate.find(reply["Param"].IntOr(0)); it != m_dicCurFCDExstate.end()) it->second = 2;
      if (!rewards.empty()) ClientActivityData::Instance()->ShowRewards(rewards, true);
      break;
    }
    default: break;
  }
  return true;
}

// --- month card ---

void ClientMonthCardData::Initialize() { YARV_HOTFIX_VOID("ClientMonthCardData.Initialize", this); }

bool ClientMonthCardData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientMonthCardData.HasCfgData", this, actID);
  return m_dicMCcfg.contains(actID);
}

void ClientMonthCardData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientMonthCardData.ClearCfgData", this);
  m_dicMCcfg.clear();
}

std::shared_ptr<MonthCardActData> ClientMonthCardData::GetMCCfgData(int32_t actID) {
  YARV_HOTFIX("ClientMonthCardData.GetMCCfgData", this, actID);
  const auto it = m_dicMCcfg.find(actID);
  return it == m_dicMCcfg.end() ? nullptr : it->second;
}

// Returns the types in the order in which the server first named them, which the maps cannot give
// because they sort by type.
std::optional<std::vector<int32_t>> ClientMonthCardData::GetMCTypes(int32_t actID) {
  YARV_HOTFIX("ClientMonthCardData.GetMCTypes", this, actID);
  const auto data = GetMCCfgData(actID);
  if (!data) return std::nullopt;
  return data->typeOrder;
}

std::optional<MonthCardDetailInfo> ClientMonthCardData::GetDetailInfoByType(int32_t actID, int32_t type) {
  YARV_HOTFIX("ClientMonthCardData.GetDetailInfoByType", this, actID, type);
  const auto data = GetMCCfgData(actID);
  if (!data) return std::nullopt;
  const auto it = data->DetailInfoType.find(type);
  if (it == data->DetailInfoType.end()) return std::nullopt;
  return it->second;
}

// Returns a copy. A type the server sent with no gifts gives an empty list, while a type it did
// not send gives none.
std::optional<std::vector<MonthCardExInfo>> ClientMonthCardData::GetExInfoByType(int32_t actID, int32_t type) {
  YARV_HOTFIX("ClientMonthCardData.GetExInfoByType", this, actID, type);
  const auto data = GetMCCfgData(actID);
  if (!data) return std::nullopt;
  const auto it = data->ExInfoType.find(type);
  if (it == data->ExInfoType.end()) return std::nullopt;
  return it->second;
}

// The cache keeps one set of card states, so the type alone selects the entry.
std::optional<MonthCardStateInfo> ClientMonthCardData::GetCurStateInfo(int32_t actID, int32_t type) {
  YARV_HOTFIX("ClientMonthCardData.GetCurStateInfo", this, actID, type);
  const auto it = m_curStateNormalInfo.find(type);
  if (it == m_curStateNormalInfo.end()) return std::nullopt;
  return it->second;
}

// The counters are stored as pairs with the gift id in Type and the purchases left in Value. An
// unknown type or id gives -1, which keeps it apart from a gift with 0 left.
int32_t ClientMonthCardData::GetRewardStateByID(int32_t type, int32_t id) {
  YARV_HOTFIX("ClientMonthCardData.GetRewardStateByID", this, type, id);
  const auto it = m_curStateExInfo.find(type);
  if (it == m_curStateExInfo.end()) return -1;
  for (const Reward& counter : it->second)
    if (counter.Type == id) return counter.Value;
  return -1;
}

void ClientMonthCardData::OnSendGetReward(int32_t actID, int32_t type) {
  YARV_HOTFIX_VOID("ClientMonthCardData.OnSendGetReward", this, actID, type);
  SpActivitySystem::SendParameAction(actID, "getReward", 0, type);
}

void ClientMonthCardData::OnSendBuyGift(int32_t actID, int32_t type, int32_t id) {
  YARV_HOTFIX_VOID("ClientMonthCardData.OnSendBuyGift", this, actID, type, id);
  const auto data = GetMCCfgData(actID);
  if (!data) return;
  const auto gifts = data->ExInfoType.find(type);
  if (gifts == data->ExInfoType.end()) return;
  const auto gift = std::find_if(gifts->second.begin(), gifts->second.end(),
                                 [id](const MonthCardExInfo& g) { return g.id == id; });
  // An unknown gift, or one without a price, ends the call with no message; the check also guards
  // front() below. Only a player who cannot pay sees a toast.
  if (gift == gifts->second.end() || gift->lisCosts.empty()) return;
  // The reference points into the shared record, which `data` keeps alive for the rest of the
  // call. Further costs of the gift are not checked here.
  const Reward& cost = gift->lisCosts.front();
  if (UIComponents::GetPlayerMaterialNum(cost.Type, false) < cost.Value) {
    Toast(96);
    return;
  }
  const std::string text =
      ActJsonWriter().Add("ActID", actID).Add("Action", "buyGift").Add("Type", type).Add("ID", id).Text();
  RaiseKey(EEventKey::DoSpActivityAction, {Value(actID), Value(text)});
}

bool ClientMonthCardData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientMonthCardData.OnAction", this, action, actID);
  const auto badPairs = [this](std::string_view name) {
    if (m_lacking.empty()) m_lacking = PairsOf(name);
    return false;
  };
  switch (action) {
    case ActionType::info: {
      if (!Need(reply, {"ActID", "info", "exinfo"})) return false;
      MonthCardActData data;
      data.actID = actID;
      for (const ActJson& item : reply["info"].Elements()) {
        if (!Need(item, {"type", "icon", "name", "describe", "discountdescribe", "rewards", "dailyrewards"}))
          return false;
        MonthCardDetailInfo card;
        card.type = item["type"].IntOr(0);
        card.icon = item["icon"].Text();
        card.name = item["name"].Text();
        card.midDes = item["describe"].Text();
        card.disDes = item["discountdescribe"].Text();
        if (!StrictRewards(item["rewards"], card.lisRewards) ||
            !StrictRewards(item["dailyrewards"], card.lisDailyRewards))
          return badPairs("info");
        // Tested before the card is stored, since afterwards the type would always be found. Types
        // 3, 1, 3 give the order 3, 1, and the card kept for 3 is the later one.
        if (!data.DetailInfoType.contains(card.type)) data.typeOrder.push_back(card.type);
        data.DetailInfoType[card.type] = std::move(card);
      }
      for (const ActJson& group : reply["exinfo"].Elements()) {
        if (!Need(group, {"type", "gift"})) return false;
        // Groups that repeat a type add their gifts to the same list. The list is created even
        // when the group holds no gifts.
        auto& list = data.ExInfoType[group["type"].IntOr(0)];
        for (const ActJson& item : group["gift"].Elements()) {
          if (!Need(item, {"id", "timeslimit", "rewards", "costs"})) return false;
          MonthCardExInfo gift{item["id"].IntOr(0), item["timeslimit"].IntOr(0), {}, {}};
          if (!StrictRewards(item["rewards"], gift.lisRewards) || !StrictRewards(item["costs"], gift.lisCosts))
            return badPairs("gift");
          list.push_back(std::move(gift));
        }
      }
      auto& record = m_dicMCcfg[actID];
      if (!record) record = std::make_shared<MonthCardActData>();
      *record = std::move(data);
      break;
    }
    case ActionType::state: {
      if (!Need(reply, {"state", "exstate"})) return false;
      std::map<int32_t, MonthCardStateInfo> states;
      std::map<int32_t, std::vector<Reward>> counters;
      for (const ActJson& item : reply["state"].Elements()) {
        if (!Need(item, {"type", "purchased", "rewardsstate", "dailyrewardsstate", "dayleft"})) return false;
        const MonthCardStateInfo state{item["type"].IntOr(0), item["purchased"].IntOr(0),
                                       item["rewardsstate"].IntOr(0), item["dailyrewardsstate"].IntOr(0),
                                       item["dayleft"].IntOr(0)};
        // For a repeated type the later entry wins, unlike the progress lists of the two draws,
        // which keep the first.
        states[state.type] = state;
      }
      for (const ActJson& group : reply["exstate"].Elements()) {
        if (!Need(group, {"type", "gift"})) return false;
        // Each pair holds the gift id in Type and "timesleft" in Value, the form
        // GetRewardStateByID and the buyGift case search.
        auto& list = counters[group["type"].IntOr(0)];
        for (const ActJson& item : group["gift"].Elements()) {
          if (!Need(item, {"id", "timesleft"})) return false;
          list.emplace_back(item["id"].IntOr(0), item["timesleft"].IntOr(0));
        }
      }
      m_curStateNormalInfo = std::move(states);
      m_curStateExInfo = std::move(counters);
      break;
    }
    case ActionType::getReward:
    case ActionType::buyGift: {
      const bool buy = action == ActionType::buyGift;
      // A purchase must also name its card type and gift id, because they locate the counter to
      // lower; a plain claim needs only its rewards.
      if (!Need(reply, {"Rewards"}) || (buy && !Need(reply, {"Type", "ID"}))) return false;
      std::vector<Reward> rewards;
      if (!StrictRewards(reply["Rewards"], rewards)) return badPairs("Rewards");
      if (buy) {
        const auto it = m_curStateExInfo.find(reply["Type"].IntOr(0));
        if (it != m_curStateExInfo.end()) {
          const int32_t id = reply["ID"].IntOr(0);
          const auto counter =
              std::find_if(it->second.begin(), it->second.end(), [id](const Reward& r) { return r.Type == id; });
          // Lowers the remaining purchases locally, for example from 3 to 2, so the count is right
          // before the next state reply replaces it. A gift without a counter is passed over, and
          // its rewards are still shown.
          if (counter != it->second.end()) counter->Value -= 1;
        }
      }
      if (!rewards.empty()) ClientActivityData::Instance()->ShowRewards(rewards, true);
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace yarv
