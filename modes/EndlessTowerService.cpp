/*
 * Ties the event bus to the endless tower's fights and team. Starting a fight hands the cached
 * tower data to the run state machine and sets the current dungeon id; ending one passes result
 * and stars to EndlessTowerSystem as an attack action. The two team keys send a request through
 * the game client and, once it is out, queue a one-shot handler that processes the answer and
 * notifies the bus. Those handlers capture the service itself, so unregisterEvent cancels them
 * together with the keys.
 */
#include "modes/EndlessTowerService.h"

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/DungeonFightRecord.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/ServiceArgs.h"
#include "heroes/TeamLocalData.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientEndlessTowerData.h"
#include "modes/EndlessTowerSystem.h"
#include "modes/GiantTowerLadderClient.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "session/GameUpdate.h"
#include "tables/DungeonTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;
namespace pb = gorun::protobuf;

constexpr std::string_view kName = "EndlessTowerService";
constexpr std::string_view kActivity = "EndlessTower";

void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// registerEvent and unregisterEvent both use this one table, so a key added here is bound and
// released without a second list to keep in step.
constexpr KeyRow<EndlessTowerService> kKeys[] = {
    {EEventKey::StartEndlessTowerFight, &KeyHandler<&EndlessTowerService::onStartEndlessTowerFight>},
    {EEventKey::EndEndlessTowerFight, &KeyHandler<&EndlessTowerService::onEndEndlessTowerFight>},
    {EEventKey::GetELTeamSlotInfo, &KeyHandler<&EndlessTowerService::GetELTeamSlotInfo>},
    {EEventKey::ChangeELTeamSlotIndex, &KeyHandler<&EndlessTowerService::ChangeELTeamSlotIndex>},
};

}  // namespace

void EndlessTowerService::registerEvent() {
  YARV_HOTFIX_VOID("EndlessTowerService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void EndlessTowerService::unregisterEvent() {
  YARV_HOTFIX_VOID("EndlessTowerService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
  // The queued handlers hold a plain pointer to this service; cancelling both waits keeps a late
  // reply from calling into it after it was unregistered.
  if (Client* client = SessionClient()) {
    auto& events = GiantTowerLadder(*client);
    events.EndlessTeamWait.cancel();
    events.SetEndlessTeamWait.cancel();
  }
}

void EndlessTowerService::onStartEndlessTowerFight(Values values) {
  YARV_HOTFIX_VOID("EndlessTowerService.onStartEndlessTowerFight", this, values);
  auto* cache = ClientEndlessTowerData::Instance();
  // Takes its own shared reference, so the tower data outlives the steps below even if the cache
  // is given another graph meanwhile.
  const auto data = cache ? cache->AllEndlessTowerData : nullptr;
  if (!data) return;
  Global::curDungeonID = data->CurBattleId();
  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = dungeons ? dungeons->GetData(Global::curDungeonID) : nullptr;
  if (row) DungeonFightRecord::Instance()->SetStarCondition(UIComponents::SplitString(row->StarInfoConditions, ";"));
  // Stored before the state change, so the data is already under its key when the tower state
  // starts.
  YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kEndlessTowerData, Value(data));
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvEndlessTowerGameState);
}

void EndlessTowerService::onEndEndlessTowerFight(Values values) {
  YARV_HOTFIX_VOID("EndlessTowerService.onEndEndlessTowerFight", this, values);
  if (values.empty()) return;
  const auto result = IntAt(values, 0, "EndlessTowerService.onEndEndlessTowerFight");
  // Stars are read only if the result was a number, so the one check below covers both. [1, 3]
  // goes out as a win with 3 stars; a result other than 1 goes out with isWin false.
  const auto stars = result ? IntAt(values, 1, "EndlessTowerService.onEndEndlessTowerFight") : std::nullopt;
  if (!stars) return;
  EndlessTowerSystem::SendAttackAction(std::string(kActivity), "attack", *result == 1, "0", *stars);
}

void EndlessTowerService::GetELTeamSlotInfo(Values values) {
  YARV_HOTFIX_VOID("EndlessTowerService.GetELTeamSlotInfo", this, values);
  Client* client = GameClient(kName);
  // A handler queued for a request that never went out would take the answer meant for a later
  // one, so the wait is entered only after a successful send.
  if (!client || !client->getEndlessTeam()) return;
  GiantTowerLadder(*client).EndlessTeamWait.once([this](const pb::GSS2CGetEndlessTeam& reply) { OnGetELTeamSlotInfo(reply); });
}

void EndlessTowerService::OnGetELTeamSlotInfo(const pb::GSS2CGetEndlessTeam& reply) {
  YARV_HOTFIX_VOID("EndlessTowerService.OnGetELTeamSlotInfo", this, &reply);
  auto* held = ClientCardsData::Instance();
  std::vector<std::pair<std::shared_ptr<Card>, int32_t>> received;
  for (const auto& entry : reply.infos()) received.emplace_back(std::make_shared<Card>(entry.info()), entry.pos());
  if (reply.is_all()) {
    held->DungeonTeam = std::make_shared<ClientCardsData::CardList>();
    auto team = std::make_shared<ClientDungeonData::CardList>();
    auto slots = std::make_shared<ClientDungeonData::PosList>();
    for (const auto& [card, pos] : received) {
      // The received card only supplies the id and fresh values; the lists take the player's own
      // card object. An id the player does not own is skipped together with its slot.
      auto owned = held->GetCardByID(card->ID);
      if (!owned) continue;
      owned->UpdataAttributeForReadyBattle(*card);
      team->push_back(owned);
      slots->emplace_back(pos, owned->Index);
      held->DungeonTeam->push_back(owned);
    }
    auto* dungeon = ClientDungeonData::Instance();
    if (team->empty() && slots->empty()) {
      // No owned hero among the reply's: the player's first hero takes slot 0.
      const auto sorted = ClientRoleSyatemManeger::Instance()->SortCards(ClientRoleSyatemManeger::CardSortType::Default,
                                                                         held->GetRoleCards());
      if (!sorted.empty() && sorted.front()) {
        const auto& first = sorted.front();
        if (auto* local = TeamLocalData::Instance()) local->SetPos(TeamType::EndlessTower, first->Index, 0);
        team->push_back(first);
        slots->emplace_back(0, first->Index);
        dungeon->SetELTeamCards(team);
        dungeon->PosELTeam = slots;
      }
    } else {
      dungeon->SetELTeamCards(team);
      dungeon->PosELTeam = slots;
    }
  } else {
    // A partial reply leaves the team lists and slots alone; the received positions are not used
    // here.
    for (const auto& [card, pos] : received)
      if (auto owned = held->GetCardByID(card->ID)) owned->UpdataAttributeForReadyBattle(*card);
  }
  Send(EEventKey::OnELTeamSlotInfoGot);
}

void EndlessTowerService::ChangeELTeamSlotIndex(Values values) {
  YARV_HOTFIX_VOID("EndlessTowerService.ChangeELTeamSlotIndex", this, values);
  const auto card = IntAt(values, 0, "EndlessTowerService.ChangeELTeamSlotIndex");
  const auto slot = card ? IntAt(values, 1, "EndlessTowerService.ChangeELTeamSlotIndex") : std::nullopt;
  // A missing card or slot number leaves the client null, so the numbers are dereferenced only
  // when both were read.
  Client* client = slot ? GameClient(kName) : nullptr;
  if (!client || !client->setEndlessTeam(*card, *slot)) return;
  GiantTowerLadder(*client).SetEndlessTeamWait.once(
      [this](const pb::GSS2CSetEndlessTeam& reply) { OnChangeELTeamSlotIndex(reply); });
}

void EndlessTowerService::OnChangeELTeamSlotIndex(const pb::GSS2CSetEndlessTeam& reply) {
  YARV_HOTFIX_VOID("EndlessTowerService.OnChangeELTeamSlotIndex", this, &reply);
  // A nonzero result is passed to the player's notice as its code and ends here; listeners hear of
  // a slot change only on zero.
  if (reply.result() != 0) {
    if (auto* message = Message::Instance()) message->sendNotice(reply.result());
    return;
  }
  Send(EEventKey::OnChangeTeamSlotIndex);
}

}  // namespace yarv::YarvGame
