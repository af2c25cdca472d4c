#pragma once
// The task, shop, VIP, profile and timed-vitality share of the game-server client: the events
// its reply rows raise over those models, kept per client (Client::Extension), and the waits of
// the services' requests. The rows are registered when the program loads; the requests
// (getTaskList, ..., getPlayer, modifyPlayerName, GetTimingVitality, setGuide, ...) are Client's
// own methods, with their bodies in ProfileClient.cpp.
//
// Handlers decode the whole message before they build models or raise: a malformed body is
// logged and dropped, and nothing is raised for it. The two binary notices (22, 23) read their
// bodies with ByteReader: a body shorter than its counts throws ByteReadError, which the
// client's dispatch guard logs, and nothing is raised.

#include <cstdint>
#include <memory>
#include <vector>

#include <string>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "session/Shop.h"
#include "session/Task.h"
#include "session/TimingVitality.h"
#include "session/VipSystemData.h"

namespace yarv {

struct ProfileClientEvents {
  using Tasks = std::vector<std::shared_ptr<Task>>;
  using DailyInfos = std::vector<std::shared_ptr<Task::DailyInfo>>;
  // One kind's task list (onGetTaskList).
  engine::Event<Task::TaskType, const Tasks&> OnGetTaskList;
  engine::Event<const gorun::protobuf::TaskInfo&> OnNotifyTask;
  engine::Event<SysError> OnCompleteTask;
  // The current daily points and the reward steps.
  engine::Event<int32_t, const DailyInfos&> OnGetDailyInfo;
  // onGetDailyAwards.
  engine::Event<SysError, const std::vector<Reward>&> OnGetDailyRewards;
  engine::Event<std::shared_ptr<Shop::Info>> OnGetCommodities;
  engine::Event<SysError> OnBuyCommodity;
  engine::Event<SysError> OnRefreshCommodities;
  // type, cost, resNum, useTimes, maxTimes.
  engine::Event<int32_t, int32_t, int32_t, int32_t, int32_t> OnGetBuyCommoditiesNumInfo;
  // result, type.
  engine::Event<SysError, int32_t> OnGetBuyCommoditiesNum;
  // result, goldNum, criticalPara, critical.
  engine::Event<SysError, int32_t, int32_t, bool> OnGetBuyGold;
  engine::Event<std::shared_ptr<VipSystemData::VipInfo>> OnGetVipInfos;
  // result, VIP level.
  engine::Event<SysError, int32_t> OnReceiveVipGift;
  // The avatar change's result (100).
  engine::Event<int32_t> OnSetAvatar;
  // The feature numbers of an opened-features notice (22), in order.
  engine::Event<const std::vector<int32_t>&> OnNotifyFeatureOpened;
  // The module names of an opened-modules notice (23), in order; never empty.
  engine::Event<const std::vector<std::string>&> OnNotifyNewMoudleOpened;
  engine::Event<std::shared_ptr<TimingVitality::TimingVitalityInfo>> OnGetTimingVitalityInfo;
  // result, the vitality value.
  engine::Event<int32_t, int32_t> OnGetTimingVitality;
  // result, the name in force on the server.
  engine::Event<int32_t, const std::string&> OnModifyPlayerName;
  // result, the signature's bytes.
  engine::Event<int32_t, const std::vector<uint8_t>&> OnModifyPlayerSignature;

  // The services' waits, one handler per request queued. Declared after the events they sit on,
  // so that they leave them first when the client goes.
  CountedOnce<int32_t> SetAvatarWait{OnSetAvatar};
  CountedOnce<std::shared_ptr<TimingVitality::TimingVitalityInfo>> TimingVitalityInfoWait{OnGetTimingVitalityInfo};
  CountedOnce<int32_t, int32_t> TimingVitalityWait{OnGetTimingVitality};
  CountedOnce<int32_t, const std::string&> ModifyPlayerNameWait{OnModifyPlayerName};
  CountedOnce<int32_t, const std::vector<uint8_t>&> ModifySignatureWait{OnModifyPlayerSignature};
  // The profile look-ups' wait on Client::OnGetPlayer (created with GetPlayerWait).
  std::unique_ptr<CountedOnce<int32_t, const gorun::protobuf::PlayerInfo*>> mGetPlayerWait;
};

// The events of a client.
inline ProfileClientEvents& ProfileEvents(Client& client) { return client.Extension<ProfileClientEvents>(); }

// The wait of a client's profile look-ups. The extensions go before the client's events, so the
// wait leaves OnGetPlayer while it still exists.
inline CountedOnce<int32_t, const gorun::protobuf::PlayerInfo*>& GetPlayerWait(Client& client) {
  auto& wait = ProfileEvents(client).mGetPlayerWait;
  if (!wait) wait = std::make_unique<CountedOnce<int32_t, const gorun::protobuf::PlayerInfo*>>(client.OnGetPlayer);
  return *wait;
}

}  // namespace yarv
