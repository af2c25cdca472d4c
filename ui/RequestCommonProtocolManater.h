#pragma once
// Opens the windows that must not show before their server data has arrived: covers the screen
// with a wait mask that gives up after 5 seconds, sends the window's data request (on the event
// bus or through a feature's action), and opens the window when the result event arrives,
// passing on the arguments the caller stored.
//
// Each request waits for its answer with one one-shot handler on the result key: two requests
// of a kind get two answers, each answer opens the window once, and no handler runs twice. The
// handler of a kind is on the bus only while requests of that kind are outstanding. When a mask
// expires the notice of description text 300 is shown; the sign-in kind then stops waiting,
// the others still open on a late answer. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Singleton.h"
#include "ui/UINameType.h"

namespace yarv {

class RequestCommonProtocolManater : public Singleton<RequestCommonProtocolManater> {
 public:
  static constexpr std::string_view kTypeName = "RequestCommonProtocolManater";
  static constexpr float kMaskSeconds = 5.0f;
  static constexpr int32_t kMaskExpiredText = 300;
  static constexpr int32_t kNoBuyTimesText = 120;
  static constexpr int32_t kStrongholdCount = 7;

  // A feature's activity action (activity, action): the sign-in feature (profile/) and the
  // endless tower (modes/) fill these when the program loads. An empty one logs and sends
  // nothing.
  using ActivityAction = std::function<void(const std::string& activity, const std::string& action)>;
  static ActivityAction& SignInAction();
  static ActivityAction& EndlessTowerAction();

  void Initialize() override;
  void Shutdown() override;

  // Stores non-empty `values` under `type`, then (for a kind in 0 to 10) shows the mask,
  // waits for the result and sends the request.
  void StartRequestData(UINameType type, std::vector<Value> values);
  // The stored arguments of a kind; null when there are none.
  [[nodiscard]] const std::vector<Value>* GetOpenUIParams(UINameType type);
  void RemoveOpenUIParams(UINameType type);
  // The mask's expiry answer; `key` is the MaskNameType member name.
  void OnAutoCloseMaskUIAction(const std::string& key);
  // Requests of a kind still waiting for their answer.
  [[nodiscard]] int32_t PendingCount(UINameType type);

  // The result handlers, one per kind.
  void OnSignInInfoResult(Values values);
  void OnEndlessTowerInfoResult(Values values);
  void OnGetSearchInfoResult(Values values);
  void OnGetGuildListResult(Values values);
  void OnGetMyGuildInfoResult(Values values);
  void OnOnGetMailListResult(Values values);
  void OnOnGetFriendInfoResult(Values values);
  void OnGetBuyCommoditiesNumInfo(Values values);
  void GetSuperGiantRank(Values values);
  void onGorunTeamGot(Values values);
  void onTeamSlotInfoGot(Values values);

  // Opens a window by name (load if missing) with its open arguments.
  void OpenWindow(const std::string& name, std::vector<Value> args);

 private:
  static constexpr size_t kKinds = 11;
  struct Waiting {
    EEventKey resultKey{};
    EventCenter::EventHandler handler;
    int32_t pending = 0;
  };

  void SendRequest(UINameType type);
  // Answers one outstanding request of the kind; false when none was outstanding.
  bool Answer(UINameType type);
  void Cancel(UINameType type);
  void OnResult(UINameType type, Values values);

  std::map<UINameType, std::vector<Value>> mOpenUIParams;
  std::array<Waiting, kKinds> mWaiting;
};

}  // namespace yarv
