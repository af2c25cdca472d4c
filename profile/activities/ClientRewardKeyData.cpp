/*
 * Sends the player's reward code and acts on the answer. OnSendGetReward passes the code to the
 * event bus, and Deserialize later turns the result code into a message box, a success event or a
 * temporary block on further submissions. The block is a flag plus the time it was set, which both
 * methods share. The picture also serves as the mark that definitions are held, so an empty one
 * makes the cache want "info" again.
 */
#include "profile/activities/ClientRewardKeyData.h"

#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "net/SysError.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRewardKeyData);
YARV_ACTIVITY_CACHE(ClientRewardKeyData, 38);

namespace {

double RewardKeyUnscaledNow() {
  const engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? engine->Time().unscaledTime : 0.0;
}

void RewardKeyVerdictBox(int32_t description) {
  if (auto* box = LiveInstance<Message>()) box->Show("Notice", UIComponents::GetDescription(description), nullptr);
}

}  // namespace

void ClientRewardKeyData::Initialize() { YARV_HOTFIX_VOID("ClientRewardKeyData.Initialize", this); }

// The activity id plays no part, because one picture and text serve the whole type.
bool ClientRewardKeyData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientRewardKeyData.HasCfgData", this, actID);
  return !m_BgPic.empty();
}

bool ClientRewardKeyData::WantInfo(int32_t actID) const {
  YARV_HOTFIX("ClientRewardKeyData.WantInfo", this, actID);
  return m_BgPic.empty();
}

void ClientRewardKeyData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientRewardKeyData.ClearCfgData", this);
  m_BgPic.clear();
  m_Desc.clear();
  m_isInProgress = false;
  m_needShowRedDot.clear();
}

void ClientRewardKeyData::OnSendGetReward(int32_t actID, const std::string& key) {
  YARV_HOTFIX_VOID("ClientRewardKeyData.OnSendGetReward", this, actID, key);
  // The block needs both the flag and a recent time. With an answer at 100.0 s, a submission at
  // 129.9 s is refused with a toast, while one at 130.0 s passes.
  if (m_isInProgress && RewardKeyUnscaledNow() - m_inProgressSince < kCheckWait) {
    if (auto* box = LiveInstance<Message>()) box->sendNotice(UIComponents::GetDescription(491));
    return;
  }
  m_isInProgress = false;
  const std::string text = ActJsonWriter().Add("ActID", actID).Add("Action", "getReward").Add("Param", key).Text();
  if (EventCenter* bus = LiveInstance<EventCenter>())
    bus->SendNotify(EEventKey::DoSpActivityAction, {Value(actID), Value(text)});
}

// Judges the result code only once the action is known, because a non-zero code rejects an "info"
// but is an ordinary verdict for "getReward".
ActivityCache::ReplyResult ClientRewardKeyData::Deserialize(const ActJson& reply) {
  YARV_HOTFIX_AS(ReplyResult, "ClientRewardKeyData.Deserialize", this);
  const std::string entry(EntryName());
  const auto malformed = [&](const std::string& why) {
    LogCacheError(entry + ": " + why + "; the reply is dropped");
    return ReplyResult::Malformed;
  };
  // Comes before any member is read, so a number too wide for 32 bits drops the whole reply.
  if (const std::string wide = reply.FirstWideNumber(); !wide.empty())
    return malformed("the number at \"" + wide + "\" lies outside the 32-bit range");
  const ActJson result = reply["Result"];
  if (result.IsNone()) {
    LogCacheError(entry + " result error!!!!!!");
    return ReplyResult::NoResult;
  }
  const auto code = result.Int();
  if (!code) return malformed("\"Result\" is no number");
  const ActJson word = reply["Action"];
  if (word.IsNone()) {
    LogCacheError(entry + " action is null!!!");
    return ReplyResult::NoAction;
  }
  const auto action = EnumTraits<ActionType>::Parse(word.Text());
  if (!action) return ReplyResult::UnknownAction;
  if (*action == ActionType::info) {
    if (*code != 0) {
      LogUtils::LogWarning(entry + " error!!!   " + std::to_string(*code));
      // Returns before the notification at the end, so the held picture and text stay and no
      // listener is told.
      return ReplyResult::ServerError;
    }
    const ActJson info = reply["info"];
    if (!info.IsObject()) return malformed("the \"info\" reply lacks \"info\"");
    m_BgPic = info["pic"].Text();
    m_Desc = info["desc"].Text();
  } else if (*action == ActionType::getReward) {
    // Cleared ahead of the switch, so that only E_InProgress sets it again; any other code, known
    // or not, leaves the player free to submit.
    m_isInProgress = false;
    switch (static_cast<SysError>(*code)) {
      case SysError::E_Ok:
        RewardKeyVerdictBox(492);
        if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::OnCDKeyCheckOK, {});
        break;
      case SysError::E_Used: RewardKeyVerdictBox(489); break;
      case SysError::E_InProgress:
        m_isInProgress = true;
        // Taken anew with each such answer, so the 30 seconds count from the latest one.
        m_inProgressSince = RewardKeyUnscaledNow();
        break;
      case SysError::E_NotExist: RewardKeyVerdictBox(490); break;
      default: LogUtils::LogWarning(entry + " error!!!   " + ToText(static_cast<SysError>(*code))); break;
    }
  }
  // Also reached by failed codes of "getReward", and by other known actions, which change nothing
  // here.
  SpActivitySystem::SendNotifyLua(static_cast<int32_t>(*action));
  return ReplyResult::Handled;
}

}  // namespace yarv
