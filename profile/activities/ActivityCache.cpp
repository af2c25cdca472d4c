/*
 * Fetches an activity's data from the server and takes in the replies on behalf of the concrete
 * caches. GetActData picks the requests from Form(); an answer comes back through Deserialize,
 * which checks the envelope, hands the body to the virtual OnAction and notifies the scripts only
 * after that branch has accepted it. Need and Deserialize share m_lacking, so a branch can just
 * return false and the log still names the missing member. The red dots are a separate store with
 * its own rule: reading a dot creates it, and only a created dot can be changed.
 */
#include "profile/activities/ActivityCache.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "profile/activities/ClientActivityData.h"

namespace yarv {

bool ActivityCache::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ActivityCache.HasCfgData", this, actID);
  // Nothing in the base class inserts into m_cfgHeld: a cache that relies on this default has to
  // add its ids itself, or GetActData in the standard form asks for "info" on every call.
  return m_cfgHeld.contains(actID);
}

void ActivityCache::ClearCfgData() {
  YARV_HOTFIX_VOID("ActivityCache.ClearCfgData", this);
  m_cfgHeld.clear();
}

void ActivityCache::GetActData(int32_t actID) {
  YARV_HOTFIX_VOID("ActivityCache.GetActData", this, actID);
  switch (Form()) {
    case FetchForm::InfoWhenMissing:
      // HasCfgData is virtual, so a cache with its own record map decides here. It tells what has
      // been stored, not what has already been requested.
      if (!HasCfgData(actID)) SpActivitySystem::SendSpAction(actID, "info");
      SpActivitySystem::SendSpAction(actID, "state");
      break;
    case FetchForm::InfoAndState:
      SpActivitySystem::SendSpAction(actID, "info");
      SpActivitySystem::SendSpAction(actID, "state");
      break;
    case FetchForm::StateOnly: SpActivitySystem::SendSpAction(actID, "state"); break;
    case FetchForm::InfoOnly:
      if (WantInfo(actID)) SpActivitySystem::SendSpAction(actID, "info");
      break;
  }
}

ActivityCache::ReplyResult ActivityCache::Deserialize(const ActJson& reply) {
  YARV_HOTFIX_AS(ReplyResult, "ActivityCache.Deserialize", this);
  const std::string entry(EntryName());
  // Logs and yields the result in one expression, so each failed check can leave with a single
  // return.
  const auto malformed = [&](const std::string& why) {
    LogUtils::LogError(std::string(CacheName()), entry + ": " + why + "; the reply is dropped");
    return ReplyResult::Malformed;
  };
  // Runs before any member is read, because the branches take their numbers as 32-bit values.
  if (const std::string wide = reply.FirstWideNumber(); !wide.empty())
    return malformed("the number at \"" + wide + "\" lies outside the 32-bit range");
  const ActJson result = reply["Result"];
  if (result.IsNone()) {
    LogCacheError(entry + " result error!!!!!!");
    return ReplyResult::NoResult;
  }
  const auto code = result.Int();
  if (!code) return malformed("\"Result\" is no number");
  if (*code != 0) {
    LogUtils::LogWarning(entry + " error!!!   " + std::to_string(*code));
    return ReplyResult::ServerError;
  }
  const ActJson word = reply["Action"];
  if (word.IsNone()) {
    LogCacheError(entry + " action is null!!!");
    return ReplyResult::NoAction;
  }
  const auto action = EnumTraits<ActionType>::Parse(word.Text());
  if (!action) return ReplyResult::UnknownAction;
  // Need keeps the first name it notes, so a name left from an earlier malformed reply would be
  // blamed for this one.
  m_lacking.clear();
  // An absent "ActID" arrives in the branch as 0; a branch that stores by id must list "ActID" in
  // its Need call to refuse such a reply.
  if (!OnAction(*action, reply["ActID"].IntOr(0), reply))
    return malformed("the \"" + word.Text() + "\" reply lacks " +
                     (m_lacking.empty() ? std::string("what it should carry") : "\"" + m_lacking + "\""));
  SpActivitySystem::SendNotifyLua(static_cast<int32_t>(*action));
  return ReplyResult::Handled;
}

bool ActivityCache::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ActivityCache.OnAction", this, action, actID);
  (void)reply;
  // True means "not malformed", so a reply whose action the cache does not handle still reaches
  // the script notification.
  return true;
}

bool ActivityCache::GetActRedDotState(int32_t actID) {
  YARV_HOTFIX("ActivityCache.GetActRedDotState", this, actID);
  // try_emplace writes true only when the id is new; a dot set to false earlier is returned
  // unchanged.
  return m_needShowRedDot.try_emplace(actID, true).first->second;
}

void ActivityCache::SetActRedDotState(int32_t actID, bool show) {
  YARV_HOTFIX_VOID("ActivityCache.SetActRedDotState", this, actID, show);
  const auto it = m_needShowRedDot.find(actID);
  if (it == m_needShowRedDot.end()) return;
  // Stored before the hub is consulted, so the new value holds even when the hub is gone or does
  // not know the activity.
  it->second = show;
  auto* hub = LiveInstance<ClientActivityData>();
  const auto info = hub ? hub->GetActivityInfoByID(actID) : std::nullopt;
  if (!info) return;
  hub->CheckSpActivityRedDotByGroup(info->act_group());
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::OnSpActRedDotChange, {});
}

std::vector<Reward> ActivityCache::ReadRewards(const ActJson& list, ActJson::ShortPair shortPair) {
  YARV_HOTFIX("ActivityCache.ReadRewards");
  std::vector<Reward> out;
  for (const auto& [type, value] : list.Pairs(shortPair)) out.emplace_back(type, value);
  return out;
}

std::vector<Reward> ActivityCache::RewardsOf(const ActJson& list, ActJson::ShortPair shortPair) const {
  YARV_HOTFIX("ActivityCache.RewardsOf", this);
  // Pairs counts the short elements here, which gives one log line per list instead of one per
  // element.
  int bad = 0;
  std::vector<Reward> out;
  for (const auto& [type, value] : list.Pairs(shortPair, &bad)) out.emplace_back(type, value);
  if (bad > 0)
    LogCacheError(std::string(EntryName()) + ": " + std::to_string(bad) + " reward pair(s) of fewer than two numbers " +
                  (shortPair == ActJson::ShortPair::Placeholder ? "kept as (-2, -2)" : "skipped"));
  return out;
}

bool ActivityCache::Need(const ActJson& object, std::initializer_list<std::string_view> names) {
  YARV_HOTFIX("ActivityCache.Need", this);
  for (std::string_view name : names)
    if (!object.Has(name)) {
      if (m_lacking.empty()) m_lacking = std::string(name);
      return false;
    }
  return true;
}

void ActivityCache::LogCacheError(const std::string& text) const {
  YARV_HOTFIX_VOID("ActivityCache.LogCacheError", this, text);
  LogUtils::LogError(std::string(CacheName()), text);
}

void ActivityCache::ShowClaimRewards(const ActJson& reply) const {
  YARV_HOTFIX_VOID("ActivityCache.ShowClaimRewards", this);
  const auto rewards = RewardsOf(reply["Rewards"]);
  if (!rewards.empty()) ClientActivityData::Instance()->ShowRewards(rewards, true);
}

}  // namespace yarv
