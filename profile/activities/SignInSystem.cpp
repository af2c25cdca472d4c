/*
 * Builds the sign-in requests and takes in their replies. A request is turned into JSON text by
 * ActionText or ParameActionText and raised on the event center. A reply enters at
 * DeserializeBase, which checks it, matches its action word to the enum, replaces a record in
 * ClientSignInData and ends in SendNotifyLua. Records are stored before the event goes out, so a
 * listener reads the new values. The event center, the cache and the red-dot data are looked up on
 * every call, and a step whose object is absent is skipped.
 */
#include "profile/activities/SignInSystem.h"

#include <array>
#include <memory>
#include <optional>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientRedDotData.h"
#include "profile/activities/ActivityCache.h"
#include "session/ClientSignInData.h"
#include "ui/RequestCommonProtocolManater.h"

namespace yarv {

namespace {

// Indexed by ActionType: ParseWord casts the position found to the enum, so the order here must
// stay that of the enum's values.
constexpr std::array<std::string_view, 4> kWords = {"info", "signin", "acc", "vip"};

// Fills the request slot during static initialization, before any code here is called; the bool
// exists only to run the lambda.
[[maybe_unused]] const bool kSignInSystemSlotFilled = [] {
  RequestCommonProtocolManater::SignInAction() = [](const std::string& activity, const std::string& action) {
    SignInSystem::SendAction(activity, action);
  };
  return true;
}();

// The match is exact and case-sensitive: "acc" is found at index 2 and becomes ActionType::acc.
std::optional<SignInSystem::ActionType> ParseWord(const std::string& word) {
  for (size_t i = 0; i < kWords.size(); ++i)
    if (kWords[i] == word) return static_cast<SignInSystem::ActionType>(i);
  return std::nullopt;
}

void SignInRaise(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, values);
}

// Builds a whole new record from the reply, so nothing of the previous calendar carries over,
// including steps marked as taken by an acc claim. Integers absent from the reply become 0.
std::shared_ptr<SignIn::SignInInfoData> ReadCalendar(const ActJson& json) {
  auto info = std::make_shared<SignIn::SignInInfoData>();
  for (const ActJson& step : json["acc"].Elements()) {
    SignIn::SignInInfoData::InfoAcc acc;
    acc.Index = step["index"].IntOr(0);
    acc.State = step["state"].Flag();
    acc.Times = step["times"].IntOr(0);
    acc.Rewards = ActivityCache::ReadRewards(step["rewards"]);
    info->InfoAccs.push_back(std::move(acc));
  }
  for (const ActJson& day : json["si"].Elements()) {
    SignIn::SignInInfoData::InfoSignEveryDay every;
    every.VipLevel = day["vip"].IntOr(0);
    every.Mark = day["mark"].Flag() ? 1 : 0;
    every.State = day["state"].Flag();
    every.VipState = day["vstate"].Flag();
    every.Day = day["day"].IntOr(0);
    every.Rewards = ActivityCache::ReadRewards(day["rewards"]);
    info->InfoSignEveryDays.push_back(std::move(every));
  }
  info->CurDay = json["CurDay"].IntOr(0);
  info->RepairNum = json["rt"].IntOr(0);
  // RepairDay is the first unsigned day in list order that is not later than CurDay, with 0
  // meaning none found yet. With CurDay 3 and days 1 and 3 signed, TotalSignNum is 2 and RepairDay
  // is 2. A CurDay below 1 sets no upper limit, so the first unsigned day is taken.
  for (const auto& day : info->InfoSignEveryDays) {
    if (day.State) {
      ++info->TotalSignNum;
    } else if (info->RepairDay == 0 && (info->CurDay < 1 || day.Day <= info->CurDay)) {
      info->RepairDay = day.Day;
    }
  }
  return info;
}

}  // namespace

std::string SignInSystem::ActionText(const std::string& action) {
  YARV_HOTFIX("SignInSystem.ActionText", action);
  return ActJsonWriter().Add("Action", action).Text();
}

std::string SignInSystem::ParameActionText(const std::string& action, int32_t param) {
  YARV_HOTFIX("SignInSystem.ParameActionText", action, param);
  return ActJsonWriter().Add("Action", action).Add("Param0", param).Text();
}

void SignInSystem::SendAction(const std::string& type, const std::string& action) {
  YARV_HOTFIX_VOID("SignInSystem.SendAction", type, action);
  SignInRaise(EEventKey::DoActivityAction, {Value(type), Value(ActionText(action))});
}

void SignInSystem::SendParameAction(const std::string& type, const std::string& action, int32_t param) {
  YARV_HOTFIX_VOID("SignInSystem.SendParameAction", type, action, param);
  SignInRaise(EEventKey::DoActivityAction, {Value(type), Value(ParameActionText(action, param))});
}

SignInSystem::ReplyResult SignInSystem::DeserializeBase(const ActJson& json) {
  YARV_HOTFIX_AS(ReplyResult, "SignInSystem.DeserializeBase");
  if (!json.Has("Action")) {
    LogUtils::LogError("DeserializeSignInData Error!!");
    return ReplyResult::NoAction;
  }
  // Runs before anything is stored, so a dropped reply leaves the records as they were and raises
  // no event. It also precedes the word lookup: an unknown word with such a number gives
  // Malformed, not UnknownAction.
  if (const std::string wide = json.FirstWideNumber(); !wide.empty()) {
    LogUtils::LogError("SignInSystem", "DeserializeBase: the number at \"" + wide +
                                           "\" lies outside the 32-bit range; the reply is dropped");
    return ReplyResult::Malformed;
  }
  const auto action = ParseWord(json["Action"].Text());
  if (!action) return ReplyResult::UnknownAction;
  auto* cache = LiveInstance<ClientSignInData>();
  bool claimed = true;
  if (*action == ActionType::info) {
    if (cache) cache->SignInInfoData = ReadCalendar(json);
  } else {
    // A reply without a readable "Result" counts as refused, since an empty optional never equals
    // 0.
    claimed = json["Result"].Int() == 0;
    if (claimed && cache) {
      auto answer = std::make_shared<SignIn::SignInData>();
      answer->VipDouble = json["Double"].Flag();
      answer->Rewards = ActivityCache::ReadRewards(json["rewards"]);
      cache->SignInData = std::move(answer);
      // Marks the step in the calendar already held, without waiting for a new info reply. Without
      // a calendar or a "Param0" nothing is marked, while the claim answer is still stored.
      if (*action == ActionType::acc && cache->SignInInfoData) {
        const auto index = json["Param0"].Int();
        for (auto& step : cache->SignInInfoData->InfoAccs)
          if (index && step.Index == *index) step.State = true;
      }
    }
  }
  SendNotifyLua(static_cast<int32_t>(*action), claimed);
  return claimed ? ReplyResult::Handled : ReplyResult::Refused;
}

void SignInSystem::SendNotifyLua(int32_t type, bool claimed) {
  YARV_HOTFIX_VOID("SignInSystem.SendNotifyLua", type, claimed);
  // Called before the event is raised, so listeners find the dot already off. Only signin and acc
  // use it; info and vip leave the dot alone.
  const auto dotOff = [claimed] {
    if (!claimed) return;
    if (auto* dots = LiveInstance<ClientRedDotData>()) dots->onNewNotifyRedDot(RedDotType::WCDT_SignIn, false);
  };
  switch (static_cast<ActionType>(type)) {
    case ActionType::info: SignInRaise(EEventKey::OnSignInInfoResult); break;
    case ActionType::signin:
      dotOff();
      SignInRaise(EEventKey::OnSignInResult);
      break;
    case ActionType::acc:
      dotOff();
      SignInRaise(EEventKey::OnAccSignInResult);
      break;
    case ActionType::vip: SignInRaise(EEventKey::OnVipSignInResult); break;
    default: break;
  }
}

}  // namespace yarv
