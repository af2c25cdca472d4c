#pragma once
// The survival-training manager's link (private to the manager): the client and the one-shot
// waits on its reply events. The waits are declared after the client, so they leave its events
// before it goes.

#include <cstdint>
#include <memory>
#include <string>

#include "net/CountedOnce.h"
#include "net/STClient.h"
#include "survival/SurvivalTrainingManager.h"

namespace yarv {

struct SurvivalTrainingManager::Link {
  using Client = SurvivalTraining::STClient;
  template <class M>
  using Wait = CountedOnce<const M&>;

  Link(const std::string& ip, int32_t port, SurvivalTrainingManager* manager);
  // Removes the pushes subscribed at creation and forgets every outstanding wait.
  void Unsubscribe(SurvivalTrainingManager* manager);
  // Forgets every outstanding wait (their requests went with a dropped connection).
  void CancelWaits();
  // The number of push subscriptions the manager holds on the client.
  [[nodiscard]] size_t PushSubscriptions(SurvivalTrainingManager* manager) const;

  // Applies `op` (Add, Remove or Contains) to each push event with the manager's handler.
  template <class Op>
  static void EachPush(Client& c, SurvivalTrainingManager* m, Op&& op);

  std::unique_ptr<Client> client;
  Wait<gorun::protobuf::SurvivalS2CGetCards> cards{client->OnSTGetCards};
  Wait<gorun::protobuf::SurvivalS2CGetPlayer> player{client->OnSTGetPlayer};
  Wait<gorun::protobuf::SurvivalS2CGetBag> bag{client->OnSTGetBag};
  Wait<gorun::protobuf::SurvivalS2COpen> move{client->OnSTMove};
  Wait<gorun::protobuf::SurvivalS2CStartBattle> startBattle{client->OnSTStartBattle};
  Wait<gorun::protobuf::SurvivalS2CFinishBattle> finishBattle{client->OnSTFinishBattle};
  Wait<gorun::protobuf::SurvivalS2CSelectEvent> selectEvent{client->OnSTSelectEvent};
  Wait<gorun::protobuf::SurvivalS2CEquip> equip{client->OnSTEquip};
  Wait<gorun::protobuf::SurvivalS2CGetChestAward> chest{client->OnSTGetChestReward};
  Wait<gorun::protobuf::SurvivalS2cCardOpInfoRet> cardOp{client->OnSTCommitCardOpInfoRet};
  Wait<gorun::protobuf::SurvivalS2CChoiceRewardInfoRet> chooseReward{client->OnSTCommitChoiceRewardInfoRet};
};

}  // namespace yarv
