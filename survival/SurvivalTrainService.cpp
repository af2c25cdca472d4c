/*
 * Turns event-bus keys into survival-training requests to the game server and passes the replies
 * to SurvivalTrainingManager. Each request handler takes the same path: find the client, send, and
 * only after a successful send set a one-shot wait on the matching reply event. The wait's
 * callback goes through an On... method, which drops the reply when there is no manager. The waits
 * belong to the client but capture this service, so unregisterEvent has to cancel them.
 */
#include "survival/SurvivalTrainService.h"

#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "heroes/ServiceArgs.h"
#include "heroes/TeamLocalData.h"
#include "states/modes/YarvBaseGameState.h"
#include "survival/SurvivalClient.h"
#include "survival/SurvivalTrainingManager.h"
#include "ui/UIManager.h"

namespace yarv::SurvivalTraining {

namespace {

using namespace YarvGame::service_args;
namespace pb = gorun::protobuf;

constexpr std::string_view kName = "SurvivalTrainService";

// Both registerEvent and unregisterEvent walk this table, so a row added here is subscribed and
// removed together.
constexpr KeyRow<SurvivalTrainService> kKeys[] = {
    {EEventKey::GetSurvivalBaseInfo, &KeyHandler<&SurvivalTrainService::GetSurvivalBaseInfo>},
    {EEventKey::GetSurvivalBaseInfoAtArenaUI, &KeyHandler<&SurvivalTrainService::GetSurvivalBaseInfoAtArenaUI>},
    {EEventKey::StartSurvival, &KeyHandler<&SurvivalTrainService::StartSurvivalTrain>},
    {EEventKey::ResetSurvival, &KeyHandler<&SurvivalTrainService::ResetSurvivalTrain>},
    {EEventKey::ExitSurvival, &KeyHandler<&SurvivalTrainService::ExitSurvivalTrain>},
};

SurvivalTrainingManager* Manager() { return SurvivalTrainingManager::Instance(); }

}  // namespace

void SurvivalTrainService::registerEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void SurvivalTrainService::unregisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
  // Answers still outstanding would reach a stopped service.
  if (Client* client = SessionClient()) SurvivalWaits(*client).cancel();
}

void SurvivalTrainService::GetSurvivalBaseInfo(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainService.GetSurvivalBaseInfo", this, args);
  // The emptiness test must come first, since args[0] doesn't exist in an empty list. A first
  // argument of 0 only stores the reply; no argument, or another number such as 1, also opens the
  // mode. The choice is read now because the reply comes after this call has returned, and the
  // callback keeps its own copy.
  const bool storeOnly = !args.empty() && Number<int32_t>(args[0]) == 0;
  Client* client = GameClient(kName);
  // The request is sent inside this condition. Returning on failure matters: a wait set for a
  // request that never went out would stay behind with no reply of its own.
  if (!client || !client->GetSurvivalTrainingBaseInfo()) return;
  SurvivalWaits(*client).baseInfo.once([this, storeOnly](const pb::GSS2CGetSurvivalBaseInfo& msg) {
    if (storeOnly)
      OnGetSuvivalBaseInfo(msg);
    else
      OnGetSurvivalBaseInfo_AndOpen(msg);
  });
}

void SurvivalTrainService::OnGetSurvivalBaseInfo_AndOpen(const pb::GSS2CGetSurvivalBaseInfo& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainService.OnGetSurvivalBaseInfo_AndOpen", this);
  if (auto* m = Manager()) m->OnGetSuvivalBaseInfoAndOpen(msg);
}

void SurvivalTrainService::OnGetSuvivalBaseInfo(const pb::GSS2CGetSurvivalBaseInfo& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainService.OnGetSuvivalBaseInfo", this);
  if (auto* m = Manager()) m->OnGetSuvivalBaseInfo(msg);
}

// Uses its own request, reply event and wait, so its answer never runs the store-or-open choice of
// GetSurvivalBaseInfo.
void SurvivalTrainService::GetSurvivalBaseInfoAtArenaUI(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainService.GetSurvivalBaseInfoAtArenaUI", this, args);
  Client* client = GameClient(kName);
  if (!client || !client->GetSurvivalTrainingBaseInfoAtAreanUI()) return;
  SurvivalWaits(*client).baseInfoAtArenaUI.once(
      [this](const pb::GSS2CGetSurvivalBaseInfo& msg) { OnGetSurvivalBaseInfoAtArenaUI(msg); });
}

void SurvivalTrainService::OnGetSurvivalBaseInfoAtArenaUI(const pb::GSS2CGetSurvivalBaseInfo& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainService.OnGetSurvivalBaseInfoAtArenaUI", this);
  if (auto* m = Manager()) m->OnGetSuvivalBaseInfoAtArenaUI(msg);
}

void SurvivalTrainService::StartSurvivalTrain(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainService.StartSurvivalTrain", this, args);
  // The loading panel is requested before anything is sent, so a path that ends without a request
  // must close it again. The successful path returns with it still up.
  if (auto* ui = UIManager::Instance())
    ui->GetAsync(std::string(UIManager::kDownLoadingWaitUI), [](UIBase*) {}, true, false, LoadingArgs(kLoadingKind));
  // Takes the card index of every slot of the prepare team, in slot order and without skipping
  // any: eight slots give eight indexes. With no team store or no such team the list stays empty,
  // and the request is still sent.
  std::vector<int32_t> indexes;
  if (auto* teams = TeamLocalData::Instance())
    if (auto pos = teams->GetPos(TeamType::STDungeonTeamPrepare))
      for (const auto& slot : *pos) indexes.push_back(slot.index);
  Client* client = GameClient(kName);
  if (!client || !client->GetSurvivalTrainingStart(indexes)) {
    // Nothing will answer: the loading panel goes again.
    if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnCloseLoadingUI);
    return;
  }
  SurvivalWaits(*client).start.once([this](const pb::GSS2CStartSurvival& msg) { OnStartSurvival(msg); });
}

void SurvivalTrainService::OnStartSurvival(const pb::GSS2CStartSurvival& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainService.OnStartSurvival", this);
  if (auto* m = Manager()) m->OnReceiveSurvivalStart(msg);
}

// The reply to a reset is a bare result number, not a message; it reaches the manager's OnReset
// unexamined.
void SurvivalTrainService::ResetSurvivalTrain(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainService.ResetSurvivalTrain", this, args);
  Client* client = GameClient(kName);
  if (!client || !client->GetSurvivalTrainingResetMap()) return;
  SurvivalWaits(*client).reset.once([this](int32_t result) { OnResetSurvivalTrain(result); });
}

void SurvivalTrainService::OnResetSurvivalTrain(int32_t result) {
  YARV_HOTFIX_VOID("SurvivalTrainService.OnResetSurvivalTrain", this, result);
  if (auto* m = Manager()) m->OnReset(result);
}

void SurvivalTrainService::ExitSurvivalTrain(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainService.ExitSurvivalTrain", this, args);
  const auto floor = IntAt(args, 0, "SurvivalTrainService.ExitSurvivalTrain");
  // A missing floor also yields a null client, so the one check below covers both cases and
  // nothing is sent. The test is for presence, not value: floor 0 still goes out. The score sent
  // from here is always 0.
  Client* client = floor ? GameClient(kName) : nullptr;
  if (!client || !client->GetSurvivalTrainingExit(*floor, 0)) return;
  SurvivalWaits(*client).exit.once([this](int32_t result) { OnExitSurvivalTrain(result); });
}

void SurvivalTrainService::OnExitSurvivalTrain(int32_t result) {
  YARV_HOTFIX_VOID("SurvivalTrainService.OnExitSurvivalTrain", this, result);
  if (auto* m = Manager()) m->OnExit(result);
}

}  // namespace yarv::SurvivalTraining
