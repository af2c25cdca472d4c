/*
 * Shares an activity's link through the platform bridge and claims the reward when the share
 * succeeds. OnShare looks up the entry, checks its address, remembers activity and entry id, and
 * calls the bridge; the bridge's event then comes back to OnShareOK, which compares the remembered
 * id with the current state and requests the reward if it is open. The subscription follows the
 * bridge instance, which may appear or be replaced after the cache is set up. OnAction fills the
 * entries and the current state from the replies.
 */
#include "profile/activities/ClientSDKShareData.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Physics.h"
#include "frame/KvModule.h"
#include "frame/LiveInstance.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSDKShareData);
YARV_ACTIVITY_CACHE(ClientSDKShareData, 27);

namespace {

using ShareLinkHandler = engine::Delegate<bool>;

// An http or https address with something after the scheme, the scheme in any case.
bool ShareAddressIsWeb(const std::string& url) {
  const auto starts = [&url](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  // Control characters such as line breaks are refused anywhere in the address. The cast is needed
  // because iscntrl is undefined for negative char values.
  return std::none_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void ClientSDKShareData::Initialize() {
  YARV_HOTFIX_VOID("ClientSDKShareData.Initialize", this);
  SubscribeShareResult();
}

// May be called any number of times: the handler is added once per bridge instance, since an
// unchanged pointer returns early. A second handler on the same bridge would run OnShareOK twice
// for one share.
void ClientSDKShareData::SubscribeShareResult() {
  YARV_HOTFIX_VOID("ClientSDKShareData.SubscribeShareResult", this);
  // A bridge other than the one subscribed to replaced it; the old one took its event with it.
  if (m_kv == KvModule::Instance) return;
  // Can become null when the bridge is gone; a later call then subscribes to the next one.
  m_kv = KvModule::Instance;
  if (m_kv) m_kv->OnShareLink.Add(ShareLinkHandler::Bind<&ClientSDKShareData::OnShareOK>(this));
}

// Removes the handler because it is bound to this object and must not outlive it. The stored
// pointer is used only while it still equals the live instance.
void ClientSDKShareData::Shutdown() {
  YARV_HOTFIX_VOID("ClientSDKShareData.Shutdown", this);
  // A bridge destroyed since took its event with it.
  if (m_kv && KvModule::Instance == m_kv)
    m_kv->OnShareLink.Remove(ShareLinkHandler::Bind<&ClientSDKShareData::OnShareOK>(this));
  m_kv = nullptr;
}

bool ClientSDKShareData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientSDKShareData.HasCfgData", this, actID);
  return m_dicSScfg.contains(actID);
}

void ClientSDKShareData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientSDKShareData.ClearCfgData", this);
  m_dicSScfg.clear();
}

void ClientSDKShareData::OnSendGetReward(int32_t actID) {
  YARV_HOTFIX_VOID("ClientSDKShareData.OnSendGetReward", this, actID);
  SpActivitySystem::SendSpAction(actID, "getReward");
}

// Returns a copy. No value means no definitions are held, which differs from an empty list sent by
// the server.
std::optional<std::vector<SDKShareDetailInfo>> ClientSDKShareData::GetRCCfgData(int32_t actID) {
  YARV_HOTFIX("ClientSDKShareData.GetRCCfgData", this, actID);
  const auto it = m_dicSScfg.find(actID);
  if (it == m_dicSScfg.end()) return std::nullopt;
  return it->second;
}

std::optional<Reward> ClientSDKShareData::GetRewardState() {
  YARV_HOTFIX("ClientSDKShareData.GetRewardState", this);
  return m_CurSSstate;
}

// The entry ids serve as days: ids 1, 3 and 2 give 3. An unknown activity or an empty list gives
// -1.
int32_t ClientSDKShareData::GetMaxDay(int32_t actID) {
  YARV_HOTFIX("ClientSDKShareData.GetMaxDay", this, actID);
  int32_t max = -1;
  if (const auto it = m_dicSScfg.find(actID); it != m_dicSScfg.end())
    for (const auto& entry : it->second) max = std::max(max, entry.id);
  return max;
}

int32_t ClientSDKShareData::GetBgRandom() {
  YARV_HOTFIX("ClientSDKShareData.GetBgRandom", this);
  // A generator set in bgRandom takes precedence over the shared one, which makes the choice
  // repeatable if it is seeded.
  engine::Random& random = bgRandom ? *bgRandom : engine::Random::Shared();
  return picArray[static_cast<size_t>(random.Range(0, static_cast<int32_t>(picArray.size())))];
}

// Each check returns before the remembered ids change, so a refused share leaves those of the
// previous one in place.
void ClientSDKShareData::OnShare(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("ClientSDKShareData.OnShare", this, actID, id);
  const auto it = m_dicSScfg.find(actID);
  if (it == m_dicSScfg.end()) return;
  const auto entry = std::find_if(it->second.begin(), it->second.end(),
                                  [id](const SDKShareDetailInfo& e) { return e.id == id; });
  if (entry == it->second.end()) return;
  if (!ShareAddressIsWeb(entry->url)) {
    LogCacheError("the share address of entry " + std::to_string(id) + " of activity " + std::to_string(actID) +
                  " is not an http or https address; nothing is shared");
    return;
  }
  SubscribeShareResult();  // the bridge may have come after the cache
  KvModule* kv = KvModule::Instance;
  if (!kv) {
    LogCacheError("no platform bridge to share entry " + std::to_string(id) + " of activity " + std::to_string(actID));
    return;
  }
  // Set before the bridge is called, because the result event carries only a bool and OnShareOK
  // reads these two to know what was shared.
  shareActID = actID;
  shareDay = id;
  kv->shareLink(entry->title, "", entry->url, "");
}

void ClientSDKShareData::OnShareOK(bool isOK) {
  YARV_HOTFIX_VOID("ClientSDKShareData.OnShareOK", this, isOK);
  if (!isOK) return;
  // The state is held as a Reward: Type is the current entry id and Value its state. With Type 3
  // and Value 1, sharing entry 3 requests the reward, while sharing entry 2 only brings message
  // 486.
  const bool open = m_CurSSstate && m_CurSSstate->Type == shareDay && m_CurSSstate->Value == 1;
  if (auto* box = LiveInstance<Message>()) box->sendNotice(UIComponents::GetDescription(open ? 485 : 486));
  if (open) OnSendGetReward(shareActID);
}

bool ClientSDKShareData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientSDKShareData.OnAction", this, action, actID);
  switch (action) {
    case ActionType::info: {
      if (!Need(reply, {"ActID", "info"})) return false;
      std::vector<SDKShareDetailInfo> entries;
      for (const ActJson& item : reply["info"].Elements()) {
        if (!Need(item, {"id", "url"})) return false;
        // "title" and "rewards" are not among the required members, so an entry lacking them is
        // still kept.
        entries.push_back({actID, item["id"].IntOr(0), item["title"].Text(), item["url"].Text(), RewardsOf(item["rewards"])});
      }
      // Stored only after the whole list has passed, so one malformed entry leaves the former list
      // in place.
      m_dicSScfg[actID] = std::move(entries);
      break;
    }
    case ActionType::state: {
      // Only the first object counts.
      const auto states = reply["state"].Elements();
      if (states.empty()) {
        // An empty list means no current entry: a share still succeeds afterwards but claims
        // nothing.
        m_CurSSstate.reset();
        break;
      }
      const ActJson& first = states.front();
      if (!Need(first, {"curid", "state"})) return false;
      m_CurSSstate = Reward(first["curid"].IntOr(0), first["state"].IntOr(0));
      break;
    }
    // Only shows the rewards; the current state stays as it is until a "state" reply replaces it.
    case ActionType::getReward: ShowClaimRewards(reply); break;
    default: break;
  }
  return true;
}

}  // namespace yarv
