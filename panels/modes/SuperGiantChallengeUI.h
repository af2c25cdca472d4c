#pragma once
// The giant challenge screen (window "SuperGiantChallengeUI"): the giant of the moment, alive
// (life left in percent and the time it stays) or escaped (the time until it returns), its two
// buffs and its weakness, the ten best damage dealers and the player's own place, the heroes
// recommended against it (grey when the dungeon team lacks them) and the attempts left. From
// it the player opens the formation, buys attempts, opens the ranking, the damage rewards and
// the rules, and starts a fight.
//
// The panel keeps no data: it draws ClientSuperGiantChallengeData and the dungeon team as they
// are when a fill runs. The first opening of an instance draws the cache at once (the
// request-then-open service fetched it); later openings and every countdown end in the game
// request info and ranking again. Requests are paced: at most one pair is in flight (a pair
// unanswered after kInFlightTimeout seconds no longer counts), and while the info keeps
// reporting no time left the next pair waits kBackOffFirst seconds, doubled at each such answer
// up to kBackOffMost (unscaled time); an answer with time left ends the back-off.
//
// A rank row's name and damage come from the one record whose `rank` is the row's place.
// Names are other players': cut to 8 UTF-16 units and "..." from 10 units, then escaped
// (EscapeRichText, nothing kept). Main thread only.
//
// Template fields: `mScreenEffects`, the names (under DynamicEffect::kEffectKey) of the three
// screen effects that every opening loads, in order, under "Effect1", "Effect2" and
// "Effect3/Effect"; a name left empty or out leaves its parent hidden.
//
// Template children: "Effect1", "Effect2", "Effect3/Effect", "bg", "Panel" (canvas-group alpha 0 until the first ranking fill),
// "Panel/Alive" with "Again/Des/Time" (countdown) and "Again/Des/ProccessBar/Item" and
// "/Value", "Panel/Escaped" with "Again/Des/time", "Panel/Right/bg/di/" + "Buff/Buff1",
// "Buff/Buff2" (each with "di/Name"), "Weakness/Text", "HurtList/1" to "HurtList/10" (each
// "name", "box/Text"), "HurtList/My/My/rank", "HurtList/My/My/box" ("Text"),
// "Recommend/team/heroItem1" to "heroItem4" ("qualityDi", "quality", "quality1",
// "quality1/type", "hero", "stars", "ssr"), "Remain/Times", "Challenge"; "Panel/Reward" with
// "RedDot", "Panel/array", "Panel/VIPAddTimes", "Panel/Rank", "Panel/Rules", "Panel/Close/close".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv::YarvGame::UI {

class SuperGiantChallengeUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.SuperGiantChallengeUI";
  static constexpr std::string_view kWindowName = "SuperGiantChallengeUI";
  static constexpr int32_t kRankRows = 10;
  static constexpr int32_t kTeamSlots = 4;
  static constexpr int32_t kAttemptsCommodity = 13;  // EnumCenter::BuyType::T_BrennorGorunChallengeNum
  static constexpr int32_t kDescNoAttempts = 328;
  static constexpr int32_t kRankingKind = 4;
  static constexpr int32_t kRulesId = 17;
  static constexpr std::string_view kOutOfRank = "Out of Rank";
  static constexpr std::string_view kNoOne = "No one";
  // Pacing of the re-requests, seconds of unscaled time.
  static constexpr float kInFlightTimeout = 10;
  static constexpr float kBackOffFirst = 2;
  static constexpr float kBackOffMost = 60;

  static constexpr std::array<std::string_view, 3> kScreenEffectParents = {"Effect1", "Effect2", "Effect3/Effect"};

  static constexpr std::array<std::string_view, 4> colorDi = {"baise", "lanse", "zise", "chengse"};
  static constexpr std::array<std::string_view, 4> colorKuang = {"baisekuang", "lansekuang", "zisekuang", "chengsekuang"};
  static constexpr std::array<std::string_view, 4> ssrArray = {"N", "R", "SR", "SSR"};
  static constexpr std::array<std::string_view, 4> qualityArray = {"baise", "lanse", "zise", "chengse"};

  float mRemainTime = -1;
  bool isFirstOpen = true;
  UIHelper m_uiHelper;
  std::vector<std::string> mScreenEffects;  // set on the template

  static constexpr auto JsonFields() {
    return std::tuple_cat(UIBase::JsonFields(),
                          std::make_tuple(engine::JsonField("mScreenEffects", &SuperGiantChallengeUI::mScreenEffects)));
  }

  // The base's, then the first opening's fills from the cache or, later, the requests; the
  // reward dot. The arguments are not read.
  void OpenWindow(Values args) override;
  // The base's, then the images are released.
  void CloseWindow() override;

  // Bus handlers.
  void onGetSuperGiantInfoFinish(Values values);
  void onGetSuperGiantRank(Values values);
  // [result]: a result other than 0 shows its error toast.
  void onStartSuperGiant(Values values);
  // [commodity type, count]: type 13 adds count to the cached attempts and redraws them.
  void onBuyAttackNumSuccess(Values values);
  // Any countdown's end: info and ranking requested again (paced), the reward dot re-checked.
  void OnTimeCountEnd(Values values);

  // Clicks.
  void SetTeam(engine::SceneObject* go, Value param);
  void AndVIPTimes(engine::SceneObject* go, Value param);
  void ShowRankList(engine::SceneObject* go, Value param);
  void ShowReward(engine::SceneObject* go, Value param);
  void explainPanel(engine::SceneObject* go, Value param);
  void closeSelf(engine::SceneObject* go, Value param);
  void Challenge(engine::SceneObject* go, Value param);

  // Fills, each reading the cache when it runs.
  void SetAlive();
  void SetEscaped();
  void SetTeamInfo();
  void SetTeamItem(engine::Transform* slot, bool have, const std::string& heroId);
  void SetRank();
  void SetTimes();
  void ShowBuffInfo(engine::Transform* buff, int32_t index);
  void ShowWeaknessDescription();
  // The damage of the record whose rank is `place`; empty when none.
  void SetDamage(engine::Transform* text, int32_t place);
  void SetOnceNextFreeDownTime();
  void OnCheckRedDotActive();
  // The three screen effects, loaded asynchronously one sorting order above the panel.
  void LoadScreenEffects();

  // A rank name as shown: cut to 8 units and "..." from 10 UTF-16 units, then escaped.
  [[nodiscard]] static std::string RankName(const std::string& name);
  // The life percentage with two decimals; bars of no count or no life read as 0.
  [[nodiscard]] static std::string LifeText(int32_t hp, int32_t hpNum, int32_t totalHpNum, int32_t perTotalHp);

  // Whether a pair of requests is awaited; the current pause before the next (0: none).
  [[nodiscard]] bool RequestsInFlight() const { return mInfoInFlight || mRankInFlight; }
  [[nodiscard]] float BackOff() const { return mBackOff; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void CacheComponents();
  void RegisterRewardDot(bool on);
  // Sends the pair now, later (backing off) or not at all (one pair in flight).
  void RequestFresh();
  void SendPair();
  void OnBackOffOver();
  void OnInFlightTimeout();
  void CancelTimers();
  static void OpenPanel(std::string_view window, std::vector<Value> args);

  engine::Ref<engine::Transform> mPanel, mBg, mAlive, mEscaped, mAliveTime, mAliveBar, mAliveValue, mEscapedTime;
  engine::Ref<engine::Transform> mBuff1, mBuff2, mWeakness, mMyRank, mMyBox, mTimes, mChallenge, mReward, mRedDot;
  std::array<engine::Ref<engine::Transform>, kRankRows> mDamages;
  std::array<engine::Ref<engine::Transform>, kTeamSlots> mTeam;
  std::array<engine::Ref<engine::Transform>, kScreenEffectParents.size()> mEffectParents;
  bool mCached = false;
  bool mDotRegistered = false;
  bool mInfoInFlight = false;
  bool mRankInFlight = false;
  bool mBackOffWaiting = false;
  float mBackOff = 0;
};

}  // namespace yarv::YarvGame::UI
