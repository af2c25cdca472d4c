/*
 * Turns a window kind into a data request, a count of open requests and, on the answer, an opened
 * window. StartRequestData keeps the caller's arguments, raises the mask, counts the request and
 * hands over to SendRequest. Results come in through one thin handler per kind and meet in
 * OnResult, which lets Answer settle the count before anything opens. The row table, the handler
 * list and mWaiting share the kind's number as index. Initialize must run before the first
 * request, because it fills in the result keys and handlers.
 */
#include "ui/RequestCommonProtocolManater.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "heroes/ClientCardsData.h"
#include "session/ClientPlayerData.h"
#include "session/TextArgs.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/MaskTool.h"

namespace yarv {

YARV_REGISTER_TYPE(RequestCommonProtocolManater);

namespace {

constexpr std::string_view kTag = "RequestCommonProtocolManater";

// What sets one kind apart when its answer comes: the event that carries the result and the window
// to open for it. A row's position is its kind's number, so a new kind needs its row, its handler
// in Initialize and kKinds to grow together.
struct KindRow {
  EEventKey resultKey;
  const char* window;
};

// By UINameType number.
constexpr KindRow kRows[] = {
    {EEventKey::OnSignInInfoResult, "SignInUI"},
    {EEventKey::OnEndlessTowerInfoResult, "EndlessTowerUI"},
    {EEventKey::OnGetSearchInfoResult, "SurveyUI"},
    {EEventKey::OnGetGuildListResult, "GuildCreateUI"},
    {EEventKey::OnGetMyGuildInfoResult, "GuildUI"},
    {EEventKey::OnGetMailList, "MailUI"},
    {EEventKey::CS2CSE_GetAllFriendInfoResult, "FriendUI"},
    {EEventKey::OnGetBuyCommoditiesNumInfo, "GemsToSellUI"},
    {EEventKey::SC_GetSuperGiantRank, "SuperGiantChallengeUI"},
    {EEventKey::OnGorunTeamGot, "GorunUI"},
    {EEventKey::OnTeamSlotInfoGot, "RoleUI"},
};

// Call only after InRange has accepted the kind: the cast checks nothing, and the result indexes
// kRows and mWaiting directly.
size_t Slot(UINameType type) { return static_cast<size_t>(type); }

// Compares as a signed number, so negative kinds are refused too: with eleven rows 0 and 10 pass,
// -1 and 11 do not. The bound comes from kRows while mWaiting is sized by kKinds, so the two must
// stay equal.
bool InRange(UINameType type) {
  const auto n = static_cast<int32_t>(type);
  return n >= 0 && n < static_cast<int32_t>(std::size(kRows));
}

void SendAction(RequestCommonProtocolManater::ActivityAction& action, std::string_view name,
                const std::string& activity) {
  // Calling an empty std::function throws std::bad_function_call, so an unfilled slot is logged by
  // name instead.
  if (!action) {
    LogUtils::LogError(kTag, std::string(name) + " is not set: nothing sent");
    return;
  }
  action(activity, "info");
}

void Notice(int32_t descriptionId) {
  if (auto* m = Message::Instance()) m->sendNotice(UIComponents::GetDescription(descriptionId));
}

}  // namespace

RequestCommonProtocolManater::ActivityAction& RequestCommonProtocolManater::SignInAction() {
  // A function-local static is built on the first call, so a feature can fill the slot during
  // program load whatever the order of static initialisation. Callers get a reference, and
  // assigning to it is how the slot is filled.
  static ActivityAction slot;
  YARV_HOTFIX_AS(ActivityAction&, "RequestCommonProtocolManater.SignInAction");
  return slot;
}

RequestCommonProtocolManater::ActivityAction& RequestCommonProtocolManater::EndlessTowerAction() {
  static ActivityAction slot;
  YARV_HOTFIX_AS(ActivityAction&, "RequestCommonProtocolManater.EndlessTowerAction");
  return slot;
}

// Bind takes the method as a template argument and the event brings only its values, so each kind
// needs a method of its own that adds the kind. OnOnGetMailListResult, for example, does nothing
// but call OnResult with MailUI.
#define YARV_RESULT_HANDLER(Name, Kind)                                  \
  void RequestCommonProtocolManater::Name(Values values) {               \
    YARV_HOTFIX_VOID("RequestCommonProtocolManater." #Name, this, values); \
    OnResult(UINameType::Kind, values);                                   \
  }
YARV_RESULT_HANDLER(OnSignInInfoResult, SignInUI)
YARV_RESULT_HANDLER(OnEndlessTowerInfoResult, EndlessTowerUI)
YARV_RESULT_HANDLER(OnGetSearchInfoResult, SurveyUI)
YARV_RESULT_HANDLER(OnGetGuildListResult, GuildCreateUI)
YARV_RESULT_HANDLER(OnGetMyGuildInfoResult, GuildUI)
YARV_RESULT_HANDLER(OnOnGetMailListResult, MailUI)
YARV_RESULT_HANDLER(OnOnGetFriendInfoResult, FriendUI)
YARV_RESULT_HANDLER(OnGetBuyCommoditiesNumInfo, GemsToSellUI)
YARV_RESULT_HANDLER(GetSuperGiantRank, SuperGiant)
YARV_RESULT_HANDLER(onGorunTeamGot, GoRun)
YARV_RESULT_HANDLER(onTeamSlotInfoGot, Role)
#undef YARV_RESULT_HANDLER

void RequestCommonProtocolManater::Initialize() {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.Initialize", this);
  using H = EventCenter::EventHandler;
  // Must stand in the order of kRows, since the loop below pairs them by index: entry 5 joins the
  // OnGetMailList event, OnOnGetMailListResult and the window MailUI. A swapped pair would still
  // compile but would settle the wrong kind's count.
  const H handlers[kKinds] = {
      H::Bind<&RequestCommonProtocolManater::OnSignInInfoResult>(this),
      H::Bind<&RequestCommonProtocolManater::OnEndlessTowerInfoResult>(this),
      H::Bind<&RequestCommonProtocolManater::OnGetSearchInfoResult>(this),
      H::Bind<&RequestCommonProtocolManater::OnGetGuildListResult>(this),
      H::Bind<&RequestCommonProtocolManater::OnGetMyGuildInfoResult>(this),
      H::Bind<&RequestCommonProtocolManater::OnOnGetMailListResult>(this),
      H::Bind<&RequestCommonProtocolManater::OnOnGetFriendInfoResult>(this),
      H::Bind<&RequestCommonProtocolManater::OnGetBuyCommoditiesNumInfo>(this),
      H::Bind<&RequestCommonProtocolManater::GetSuperGiantRank>(this),
      H::Bind<&RequestCommonProtocolManater::onGorunTeamGot>(this),
      H::Bind<&RequestCommonProtocolManater::onTeamSlotInfoGot>(this),
  };
  // The handler is kept beside its key so that the same one given to Register can later be given
  // to UnRegister. Nothing goes on the bus yet.
  for (size_t i = 0; i < kKinds; ++i) mWaiting[i] = Waiting{kRows[i].resultKey, handlers[i], 0};
}

void RequestCommonProtocolManater::Shutdown() {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.Shutdown", this);
  for (size_t i = 0; i < kKinds; ++i) Cancel(static_cast<UINameType>(i));
}

int32_t RequestCommonProtocolManater::PendingCount(UINameType type) {
  YARV_HOTFIX("RequestCommonProtocolManater.PendingCount", this, type);
  return InRange(type) ? mWaiting[Slot(type)].pending : 0;
}

const std::vector<Value>* RequestCommonProtocolManater::GetOpenUIParams(UINameType type) {
  YARV_HOTFIX_AS(const std::vector<Value>*, "RequestCommonProtocolManater.GetOpenUIParams", this, type);
  // Looks up with find, because operator[] would create an empty entry and null would no longer
  // mean "nothing stored". The pointer leads into the map, so it ends with RemoveOpenUIParams for
  // that kind, and a later request with arguments changes what it points to.
  auto it = mOpenUIParams.find(type);
  return it != mOpenUIParams.end() ? &it->second : nullptr;
}

void RequestCommonProtocolManater::RemoveOpenUIParams(UINameType type) {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.RemoveOpenUIParams", this, type);
  mOpenUIParams.erase(type);
}

void RequestCommonProtocolManater::StartRequestData(UINameType type, std::vector<Value> values) {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.StartRequestData", this, type);
  // Runs before the range check, so a kind without a row can still have its arguments stored and
  // read back. An empty list leaves arguments from an earlier call in place.
  if (!values.empty()) mOpenUIParams[type] = std::move(values);
  if (!InRange(type)) return;
  // Checked before the mask and the count, so leaving here needs no undoing; the arguments stored
  // above stay.
  if (type == UINameType::GuildUI && !ClientPlayerData::Instance()->PlayerData()) {
    LogUtils::LogError(kTag, "GuildUI: no player record, so no guild to ask for");
    return;
  }
  // The callback captures nothing and looks the singleton up when it fires, so an expiry after the
  // singleton is gone does nothing.
  MaskTool::Instance()->Show(static_cast<MaskNameType>(type), type,
                             [](const std::string& key) {
                               if (RequestCommonProtocolManater::Inited())
                                 RequestCommonProtocolManater::Instance()->OnAutoCloseMaskUIAction(key);
                             }, kMaskSeconds);
  Waiting& w = mWaiting[Slot(type)];
  // Only the step from 0 to 1 registers. Two requests in a row make the count 2 with one
  // registration; the first answer brings it to 1 and keeps the handler, the second brings it to 0
  // and removes it. Registering comes before sending, so a result raised during the send finds its
  // handler.
  if (w.pending++ == 0) EventCenter::Instance()->Register(w.resultKey, w.handler);
  SendRequest(type);
}

void RequestCommonProtocolManater::SendRequest(UINameType type) {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.SendRequest", this, type);
  auto* bus = EventCenter::Instance();
  switch (type) {
    case UINameType::SignInUI:
      SendAction(SignInAction(), "RequestCommonProtocolManater.SignInAction", "SignIn");
      break;
    case UINameType::EndlessTowerUI:
      SendAction(EndlessTowerAction(), "RequestCommonProtocolManater.EndlessTowerAction", "EndlessTower");
      break;
    case UINameType::SurveyUI:
      // Sends seven stronghold requests, numbered 1 to 7, ahead of the search request. Only the
      // result of the search request is waited for and opens the window.
      for (int32_t i = 1; i <= kStrongholdCount; ++i) bus->SendNotify(EEventKey::GetStrongholdInfo, {Value(i)});
      bus->SendNotify(EEventKey::GetSearchInfo);
      break;
    case UINameType::GuildCreateUI:
      bus->SendNotify(EEventKey::GetGuildListInfo, {Value(int32_t{1})});
      break;
    case UINameType::GuildUI: {
      auto player = ClientPlayerData::Instance()->PlayerData();
      bus->SendNotify(EEventKey::GetMyGuildInfo, {Value(player ? player->GuildUUID : std::string())});
      break;
    }
    case UINameType::MailUI:
      bus->SendNotify(EEventKey::RequireMailList);
      break;
    case UINameType::FriendUI:
      bus->SendNotify(EEventKey::L2CSE_GetAllFriendInfo);
      break;
    case UINameType::GemsToSellUI: {
      const std::vector<Value>* stored = GetOpenUIParams(type);
      bus->SendNotify(EEventKey::GetBuyCommoditiesNumInfo,
                      stored ? Values(stored->data(), stored->size()) : Values());
      break;
    }
    // Two requests go out, but only the rank result is in kRows, so the window opens on the rank
    // without waiting for the info.
    case UINameType::SuperGiant:
      bus->SendNotify(EEventKey::CS_GetSuperGiantInfo);
      bus->SendNotify(EEventKey::CS_GetSuperGiantRank);
      break;
    case UINameType::GoRun:
      bus->SendNotify(EEventKey::RequireGorunTeam, {Value("ETT_Arena"), Value(int32_t{0})});
      break;
    case UINameType::Role:
      bus->SendNotify(EEventKey::RequireTeamSlotInfo);
      break;
    default:
      break;
  }
}

bool RequestCommonProtocolManater::Answer(UINameType type) {
  YARV_HOTFIX("RequestCommonProtocolManater.Answer", this, type);
  if (!InRange(type)) return false;
  Waiting& w = mWaiting[Slot(type)];
  // A result with nothing outstanding, such as one arriving after Cancel, is turned away here,
  // which also keeps the count from going below zero.
  if (w.pending == 0) return false;
  if (--w.pending == 0 && EventCenter::Inited()) EventCenter::Instance()->UnRegister(w.resultKey, w.handler);
  return true;
}

void RequestCommonProtocolManater::Cancel(UINameType type) {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.Cancel", this, type);
  if (!InRange(type)) return;
  Waiting& w = mWaiting[Slot(type)];
  // One UnRegister is enough for any count, since only the first request registered. The Inited
  // check lets Shutdown run when the event bus is already gone.
  if (w.pending > 0 && EventCenter::Inited()) EventCenter::Instance()->UnRegister(w.resultKey, w.handler);
  w.pending = 0;
}

void RequestCommonProtocolManater::OpenWindow(const std::string& name, std::vector<Value> args) {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.OpenWindow", this, name, args);
  if (auto* ui = UIManager::Instance()) ui->GetAsync(name, nullptr, true, false, std::move(args));
}

void RequestCommonProtocolManater::OnResult(UINameType type, Values values) {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.OnResult", this, type, values);
  if (!Answer(type)) return;
  MaskTool::Instance()->Hide(static_cast<MaskNameType>(type));
  const std::string window = kRows[Slot(type)].window;
  switch (type) {
    case UINameType::GuildUI: {
      const std::vector<Value>* stored = GetOpenUIParams(type);
      if (!stored) return;  // nothing to open without a guild argument
      // The number is copied out before RemoveOpenUIParams, because `stored` points into the entry
      // being erased. The arguments are used up even when they hold no number.
      const std::optional<int32_t> guild = stored->empty() ? std::nullopt : ParseIntArg((*stored)[0]);
      RemoveOpenUIParams(type);
      if (!guild) {
        LogUtils::LogError(kTag, "GuildUI: the stored guild argument is no number; the window stays closed");
        return;
      }
      OpenWindow(window, {Value(), Value(*guild)});
      return;
    }
    case UINameType::GemsToSellUI: {
      if (values.empty()) return;
      if (values.size() < 5) {
        LogUtils::LogError(kTag, "GemsToSellUI: the buy-count result carries fewer than five values");
        return;
      }
      // The fifth value is read here, hence the size check above. A value below 1, or one that is
      // no number, brings up the notice, and the window still opens.
      const std::optional<double> maxTimes = values[4].AsNumber();
      if (!maxTimes || *maxTimes < 1) Notice(kNoBuyTimesText);
      const std::vector<Value>* stored = GetOpenUIParams(type);
      const Value first = stored && !stored->empty() ? (*stored)[0] : Value();
      Value result = Value::Boxed(std::vector<Value>(values.begin(), values.end()));
      // The boxed result always goes last, so its position depends on what was stored: {a, b}
      // gives {empty, a, b, result}, {a} gives {empty, a, result}, and nothing stored gives
      // {empty, empty, result}. The stored arguments are not removed here.
      if (stored && stored->size() > 1) OpenWindow(window, {Value(), first, (*stored)[1], std::move(result)});
      else OpenWindow(window, {Value(), first, std::move(result)});
      return;
    }
    case UINameType::GoRun: {
      auto* cards = ClientCardsData::Instance();
      OpenWindow(window, {Value(), Value::Boxed(cards ? cards->GetGorunCardsID() : std::vector<int32_t>())});
      return;
    }
    default:
      // No arguments are passed for these kinds; any that were stored remain readable through
      // GetOpenUIParams.
      OpenWindow(window, {});
      return;
  }
}

void RequestCommonProtocolManater::OnAutoCloseMaskUIAction(const std::string& key) {
  YARV_HOTFIX_VOID("RequestCommonProtocolManater.OnAutoCloseMaskUIAction", this, key);
  const std::optional<MaskNameType> mask = ParseMaskNameType(key);
  if (!mask) {
    LogUtils::LogError(kTag, "OnAutoCloseMaskUIAction: no mask kind named " + key);
    return;
  }
  // Cancel clears the whole count, so with two sign-in requests outstanding a single expiry drops
  // both, along with their stored arguments.
  if (*mask == MaskNameType::SendSignInInfo) {
    Cancel(UINameType::SignInUI);
    RemoveOpenUIParams(UINameType::SignInUI);
  }
  Notice(kMaskExpiredText);
}

}  // namespace yarv
