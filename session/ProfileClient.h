#pragma once
// The task, shop and VIP share of the game-server client: the events its reply rows raise over
// the task, shop and VIP models, kept per client (Client::Extension). The rows are registered
// when the program loads; the task requests (getTaskList, completeTask, getDailyInfo,
// getDailyRewards) are Client's own methods.
//
// Handlers decode the whole message before they build models or raise: a malformed body is
// logged and dropped, and nothing is raised for it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "session/Shop.h"
#include "session/Task.h"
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
};

// The events of a client.
inline ProfileClientEvents& ProfileEvents(Client& client) { return client.Extension<ProfileClientEvents>(); }

}  // namespace yarv
