#pragma once
// The survival-training manager: the control centre of a run. It owns the link to the survival
// server (STClient) and steps its connection state machine once per frame (a game module with
// EnableUpdate), writes every reply and push into ClientSurvivalTrainingData, raises the bus keys
// the survival windows redraw on and opens the windows a push asks for. Windows call its request
// operations; the game-server side (base info, start, exit, reset) goes through the bus keys
// that SurvivalTrainService handles, whose replies come back to the On... handlers here.
//
// Connection states: Disconnected 0 -> WaitingPlayerInfo 1 (address known, waits for the player
// record) -> Connecting 2 -> Connected 3 -> Logining 4 -> Logined 5. Offline in 4 or 5 goes back
// to 2; in 2 a retry (close and reconnect) fires once the unscaled frame time spent offline
// without a connect in flight adds up to more than 3.0 s.
//
// Replies: every request that expects a reply awaits it through a CountedOnce on the link's event
// (one handler per request sent, oldest first, none twice); pushes stay subscribed while the
// client exists. StopNetwork removes exactly the subscriptions the client's creation made.
//
// Outside input: the start reply's address is checked before any connect (a non-empty host and
// a port from 1 to 65535); a bad one is logged and counts as a failed start. A battle never
// gets more than the fight's six heroes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/EventCenter.h"
#include "frame/Singleton.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "session/Reward.h"

namespace yarv {
class UIBase;
namespace SurvivalTraining {
class STClient;
}

class SurvivalTrainingManager : public Singleton<SurvivalTrainingManager> {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTrainingManager";
  static constexpr std::string_view MapPath = "map203";  // __MAPPATH: the survival hub scene
  static constexpr float kReconnectSeconds = 3.0f;
  static constexpr size_t kFightSlots = 6;
  static constexpr int32_t kSurvivalResetTimesLimit = 108;  // E_SurvivalResetTimesLimit
  static constexpr int32_t kNoEnoughResource = 25;          // E_NoEnoughResource
  static constexpr int32_t kRelicTypeAbove = 90000000;
  static constexpr int32_t kResetLimitText = 328;
  static constexpr int kMoveRetryAfter = 5;

  enum class Status : int32_t {
    Disconnected = 0,
    WaitingPlayerInfo = 1,
    Connecting = 2,
    Connected = 3,
    Logining = 4,
    Logined = 5,
  };

  SurvivalTrainingManager();
  ~SurvivalTrainingManager() override;

  void Initialize() override;
  bool EnableUpdate() const override { return m_EnableUpdate; }
  // One step of the connection state machine (the deltas are not read: offline time is the
  // engine's unscaled frame time).
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;

  [[nodiscard]] Status CurrentState() const;
  [[nodiscard]] SurvivalTraining::STClient* Client() const;
  // Stores the address and moves to WaitingPlayerInfo; an earlier client is closed and
  // unsubscribed first. A bad address (empty host, port outside 1 to 65535) is logged, changes
  // nothing and answers false.
  bool GetSTClientInfo(const std::string& ip, int32_t port);
  // Ends the survival connection: the pushes and the two bus keys unsubscribed, the cache's
  // ClearData, the client closed and dropped, any survival wait window hidden.
  void StopNetwork();
  // The link events the manager's pushes are subscribed to (0 without a client).
  [[nodiscard]] size_t PushSubscriptionCount() const;

  // --- the game-server side ---
  // 1: base info whose reply opens the mode; any other value: base info stored only.
  void OnRequirSurvivalBaseInfo(int32_t needOpenUI);
  void OnGetSuvivalBaseInfoAndOpen(const gorun::protobuf::GSS2CGetSurvivalBaseInfo& info);
  void OnGetSuvivalBaseInfo(const gorun::protobuf::GSS2CGetSurvivalBaseInfo& info);
  void OnGetSuvivalBaseInfoAtArenaUI(const gorun::protobuf::GSS2CGetSurvivalBaseInfo& info);
  void OnRequirSurvivalStart();
  // Result 0 with a good address: the connection starts. Anything else closes the loading panel
  // the start opened (108 also shows description text 328).
  void OnReceiveSurvivalStart(const gorun::protobuf::GSS2CStartSurvival& msg);
  void OnRequirSurvivalExit();
  void OnExit(int32_t result);
  void OnRequirSurvivalReset();
  void OnReset(int32_t result);
  void onSTReset();

  // --- requests to the survival server (nothing is sent without a client) ---
  // Guarded: while an open is in flight a click sends nothing; the sixth click after an
  // unanswered one sends again.
  void OnMove(int32_t gridID);
  // Sent with the wait window that the caller shows; the push OnSTEnterEvent answers it. Not
  // sent (no link, a failed send), the wait window is hidden at once.
  void EnterEvent(int32_t gridid);
  void OnRequirSelectEvent(int32_t grid_id, int32_t event_id);
  void OnRequirEnterNextFloor(int32_t grid_id, int32_t event_id);
  void RequirSTSetTeam(const std::vector<int32_t>& team);
  // Shows the wait window after sending.
  void RequirSTBattleStart(int32_t grid_id, const std::vector<int32_t>& team);
  void RequirSTBattleFinish(int32_t battleResult, int32_t grid_id, int32_t dungeon_id,
                            const std::vector<gorun::protobuf::S_CardInfoForBattle>& ownCards,
                            const std::vector<gorun::protobuf::S_CardInfoForBattle>& enemyCards);
  // equip_index -1 takes the item off slot pos.
  void RequirSTEquipItem(int32_t pos, int32_t equip_index);
  void RequirGetChestReward(int32_t gridID);
  void RequirSTCardOpInfo(int32_t type, const std::vector<int32_t>& indexs);
  void RequirSTChooseRewardOpInfo(const std::vector<gorun::protobuf::S_RewardInfo>& rewards);
  void UseItem(int32_t index, int32_t num);
  void OnRequirCloseShop(int32_t grid);

  // --- reply and push handlers (called by the link's events) ---
  void onSTLogin(int32_t result);
  void OnGetCardsInfo(const gorun::protobuf::SurvivalS2CGetCards& msg);
  void OnGetPlayerData(const gorun::protobuf::SurvivalS2CGetPlayer& msg);
  void OnGetBagInfo(const gorun::protobuf::SurvivalS2CGetBag& msg);
  void OnMoveToGrid(const gorun::protobuf::SurvivalS2COpen& msg);
  void OnReceiveSelectEvent(const gorun::protobuf::SurvivalS2CSelectEvent& msg);
  void OnReceiveStartBattle(const gorun::protobuf::SurvivalS2CStartBattle& msg);
  void OnReceiveFinishBattle(const gorun::protobuf::SurvivalS2CFinishBattle& msg);
  void OnReceiveEquipItem(const gorun::protobuf::SurvivalS2CEquip& msg);
  void OnReceiveGetChest(const gorun::protobuf::SurvivalS2CGetChestAward& msg);
  void OnReceiveCardOpInfoRet(const gorun::protobuf::SurvivalS2cCardOpInfoRet& msg);
  void OnReceiveChooseRewardpInfoRet(const gorun::protobuf::SurvivalS2CChoiceRewardInfoRet& msg);
  void OnModifyResource(const gorun::protobuf::SurvivalS2CModifyResource& msg);
  void OnModifyItem(const gorun::protobuf::SurvivalS2CModifyItem& msg);
  void OnModifyCards(const gorun::protobuf::SurvivalS2CModifyCard& msg);
  void OnReceiveRewardShow(const gorun::protobuf::RewardInfos& msg);
  void OnReceiveGridStatusChange(const gorun::protobuf::S_MapGridInfo& msg);
  void OnReceiveCardOp(const gorun::protobuf::SurvivalS2CCardOp& msg);
  void OnReceiveChooseCardOp(const gorun::protobuf::SurvivalS2CChoiceReward& msg);
  void OnReceiveEnterNextFloor(const gorun::protobuf::SurvivalS2CEnterNextFloor& msg);
  void OnAddItem(const gorun::protobuf::S_ItemInfo& msg);
  void OnAddCard(const gorun::protobuf::S_CardInfoForBattle& msg);
  void OnSurvivalEnd(const gorun::protobuf::SurvivalS2CSurvivalEnd& msg);
  void OnAddState(const gorun::protobuf::S_State& msg);
  void OnRemoveState(const gorun::protobuf::S_State& msg);
  void OnModifyState(const gorun::protobuf::S_State& msg);
  void OnSTEnterEvent(const gorun::protobuf::SurvivalS2CEnterEvent& msg);
  void OnSTUseItem(const gorun::protobuf::SurvialS2CUseItem& msg);
  void OnAddOutBattleState(const gorun::protobuf::S_OutBattleState& msg);
  void OnRemoveOutBattleState(const gorun::protobuf::S_OutBattleState& msg);
  void OnModifyOutBattleState(const gorun::protobuf::S_OutBattleState& msg);
  void OnOutBattleStateExecuteResult(const gorun::protobuf::S_OutBattleStateExcuteResult& msg);
  // The popup queues: the next buff (bus key 707) and the next relic (bus key 701).
  void OnRefrenshGetBuffs(Values values = {});
  void OnCheckRelicsWaitShow(Values values = {});

  // The hand-overs of the windows opened by a push, filled by the windows' folder when it loads;
  // empty, the window opens without them.
  static std::function<void(UIBase*)>& MainWindowMoveToFirstNode();                     // SurvivalTrainingMainUI
  static std::function<void(UIBase*, int32_t cardCnt, int32_t opType)>& ChoiceSetShowInfo();  // SurTrainingChoiceUI
  static std::function<void(UIBase*, const std::vector<gorun::protobuf::S_RewardInfo>&, int32_t cnt)>&
  GetCardsSetShowList();                                                                   // SurTrainingGetCardsUI

  // True between a successful survival login and StopNetwork.
  bool IsLogined = false;
  std::string ST_IP;
  int32_t ST_PORT = 0;
  bool isWaitReceiveMove = false;
  int32_t sendcount = 0;
  float mReconnectingTime = 0;

 private:
  struct Link;

  void Step();
  void CreateClient();
  // Unsubscribes and closes the client; its object is freed once no dispatch runs on it.
  void DropClient();
  void HideSurvivalWait();
  bool InGameState(int32_t state) const;
  void ErrorToast(int32_t result) const;
  // The reward popup (a hot-fix slot of its own, which sees the list).
  void ShowRewards(const std::vector<Reward>& rewards);
  void StoreBaseInfo(const gorun::protobuf::GSS2CGetSurvivalBaseInfo& info);

  Status m_status = Status::Disconnected;
  bool m_EnableUpdate = false;
  bool mSurvivalWaitShown = false;
  // The frame of the last login: the loading panel is told to close on the frame after it.
  std::optional<int64_t> mCloseLoadingAfterFrame;
  std::unique_ptr<Link> mLink;
  std::vector<std::unique_ptr<Link>> mRetired;  // dropped while their own dispatch ran
  int mDispatching = 0;
  EventCenter::EventHandler mOnRelics, mOnBuffs;
};

}  // namespace yarv
