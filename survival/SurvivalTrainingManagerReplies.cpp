// The survival-training manager's requests to the survival server and its handlers of that
// server's replies and pushes.

#include <algorithm>
#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/YarvFsm.h"
#include "net/SysError.h"
#include "session/ClientPlayerData.h"
#include "session/Reward.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalLink.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/DungeonTables.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"

namespace yarv {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::DebuffState;
using SurvivalTraining::STCardOpType;
using SurvivalTraining::STClient;

namespace {

// OnGetPlayerData writes these three types into the player record, and OnReceiveRewardShow leaves
// them out of the reward popup.
constexpr int32_t kSupplies = 24;       // AT_Supplies
constexpr int32_t kWillPower = 25;      // AT_WillPower
constexpr int32_t kWillPowerMax = 26;   // AT_WillPowerMax

void Notify(EEventKey key, Values values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}
// The values sit in a local vector that stays alive until the notify has returned.
void Notify(EEventKey key, std::initializer_list<Value> values) {
  const std::vector<Value> list(values);
  Notify(key, Values(list));
}

ClientSurvivalTrainingData* Cache() { return ClientSurvivalTrainingData::Instance(); }

void CloseWindow(std::string_view name) {
  if (auto* ui = UIManager::Instance()) ui->Close(std::string(name));
}

// Without a UI manager the answer is false, the same as for a closed window.
bool WindowOpen(std::string_view name) {
  auto* ui = UIManager::Instance();
  return ui && ui->IsWinOpen(std::string(name));
}

template <class F>
void Open(std::string_view name, F&& callback, std::vector<Value> args = {}) {
  // Without a UI manager nothing opens and the callback does not run. The callers here that pass
  // arguments put an empty value first, so their own data starts at the second place.
  if (auto* ui = UIManager::Instance())
    ui->GetAsync(std::string(name), std::forward<F>(callback), true, false, std::move(args));
}

template <class M>
std::vector<M> ListOf(const google::protobuf::RepeatedPtrField<M>& field) {
  // Copies the elements, so what the cache or a window callback keeps does not depend on the
  // lifetime of the message.
  return std::vector<M>(field.begin(), field.end());
}
std::vector<int32_t> ListOf(const google::protobuf::RepeatedField<int32_t>& field) {
  return std::vector<int32_t>(field.begin(), field.end());
}

// The stage and level multipliers of the tables' last matching rows (1 without one).
template <class Table, class Match>
void Multipliers(Table* table, Match&& match, float& attack, float& defense, float& life) {
  // Set before any early return, so the caller's three floats hold 1.0 when the table, its rows or
  // a match is missing.
  attack = defense = life = 1.0f;
  if (!table) return;
  (void)table->GetData(0);  // a stepped table loads its rows on the first lookup
  const auto rows = table->m_cachedDataTable;
  if (!rows) return;
  for (const auto& [key, row] : *rows) {
    // The loop does not stop at a match: if two rows cover the same floor, the one later in the
    // map's order overwrites all three values.
    if (!row || !match(*row)) continue;
    // The table holds ten-thousandths: 10000 gives 1.0 and 12500 gives 1.25.
    attack = static_cast<float>(row->AttackParam) / 10000.0f;
    defense = static_cast<float>(row->DefenseParam) / 10000.0f;
    life = static_cast<float>(row->LifeParam) / 10000.0f;
  }
}

}  // namespace

// --- the link ---

template <class Op>
void SurvivalTrainingManager::Link::EachPush(Client& c, SurvivalTrainingManager* m, Op&& op) {
  using M = SurvivalTrainingManager;
  // This one list serves subscribing, unsubscribing and counting, so a push added here is covered
  // by all three. The handlers are bound anew on each pass; removing one therefore relies on a
  // handler with the same method and manager comparing equal to the one added earlier.
  op(c.OnSTLogin, Client::POnSTLogin::Bind<&M::onSTLogin>(m));
  op(c.OnSTMdResource, Client::POnSTModifyResource::Bind<&M::OnModifyResource>(m));
  op(c.OnSTMdItem, Client::POnSTMpdifyItem::Bind<&M::OnModifyItem>(m));
  op(c.OnSTMdCard, Client::POnSTModifyCard::Bind<&M::OnModifyCards>(m));
  op(c.OnSTGetRewardShow, Client::POnSTGetRewardShow::Bind<&M::OnReceiveRewardShow>(m));
  op(c.OnSTGridStatusChange, Client::POnSTGridStatusChange::Bind<&M::OnReceiveGridStatusChange>(m));
  op(c.OnSTEnterCardOpFlow, Client::POnSTEnterCardOpFlow::Bind<&M::OnReceiveCardOp>(m));
  op(c.OnSTEnterChoiceRewardFlow, Client::POnSTEnterChoiceRewardFlow::Bind<&M::OnReceiveChooseCardOp>(m));
  op(c.OnSTNextFloor, Client::POnSTEnterNextFloor::Bind<&M::OnReceiveEnterNextFloor>(m));
  op(c.OnSTAddItem, Client::POnSTAddItem::Bind<&M::OnAddItem>(m));
  op(c.OnSTAddCard, Client::POnSTAddCard::Bind<&M::OnAddCard>(m));
  op(c.OnSTSurvivalEnd, Client::POnSTSurvivalEnd::Bind<&M::OnSurvivalEnd>(m));
  op(c.OnSTAddState, Client::POnSTAddState::Bind<&M::OnAddState>(m));
  op(c.OnSTRemoveState, Client::POnSTRemoveState::Bind<&M::OnRemoveState>(m));
  op(c.OnSTModifyState, Client::POnSTModifyState::Bind<&M::OnModifyState>(m));
  op(c.OnSTEnterEvent, Client::POnSTEnterEvent::Bind<&M::OnSTEnterEvent>(m));
  op(c.OnSTUseItem, Client::POnSTUseItem::Bind<&M::OnSTUseItem>(m));
  op(c.OnSTAddOutBattleState, Client::POnAddOutBattleState::Bind<&M::OnAddOutBattleState>(m));
  op(c.OnSTRemoveOutBattleState, Client::POnRemoveOutBattleState::Bind<&M::OnRemoveOutBattleState>(m));
  op(c.OnSTMotifyOutBattleState, Client::POnMotifyOutBattleState::Bind<&M::OnModifyOutBattleState>(m));
  op(c.OnSTOutBattleStateExecuteResult,
     Client::POnOutBattleStateExecuteResult::Bind<&M::OnOutBattleStateExecuteResult>(m));
}

SurvivalTrainingManager::Link::Link(const std::string& ip, int32_t port, SurvivalTrainingManager* m)
    : client(std::make_unique<Client>(ip, port)) {
  // Subscribes while the client is built but not yet started; CreateClient calls start only after
  // this constructor has returned.
  EachPush(*client, m, [](auto& event, const auto& handler) { event.Add(handler); });
}

void SurvivalTrainingManager::Link::Unsubscribe(SurvivalTrainingManager* m) {
  // Must be given the same manager as the constructor, otherwise the handlers bound here match
  // none of those added.
  EachPush(*client, m, [](auto& event, const auto& handler) { event.Remove(handler); });
  CancelWaits();
}

void SurvivalTrainingManager::Link::CancelWaits() {
  // Clears the one-shot waits and leaves the pushes alone, which is what Step needs when the
  // connection drops but the client is reused. A new kind of awaited request needs its wait
  // cancelled here too, or a stale handler would answer the next request of that kind.
  cards.cancel();
  player.cancel();
  bag.cancel();
  move.cancel();
  startBattle.cancel();
  finishBattle.cancel();
  selectEvent.cancel();
  equip.cancel();
  chest.cancel();
  cardOp.cancel();
  chooseReward.cancel();
}

size_t SurvivalTrainingManager::Link::PushSubscriptions(SurvivalTrainingManager* m) const {
  size_t n = 0;
  // Each event adds at most 1, even if the handler were in it twice, so a fully subscribed link
  // gives 21, the number of entries in EachPush.
  EachPush(*client, m, [&n](auto& event, const auto& handler) { n += event.Contains(handler) ? 1 : 0; });
  return n;
}

size_t SurvivalTrainingManager::PushSubscriptionCount() const {
  YARV_HOTFIX("SurvivalTrainingManager.PushSubscriptionCount", this);
  // The cast only serves to bind handlers equal to the subscribed ones, which hold a non-const
  // manager. They are compared here, not called.
  return mLink ? mLink->PushSubscriptions(const_cast<SurvivalTrainingManager*>(this)) : 0;
}

// --- requests ---

void SurvivalTrainingManager::OnMove(int32_t gridID) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnMove", this, gridID);
  if (!mLink) return;
  // After a sent move, clicks one to four raise sendcount to 4 and are dropped. The fifth reaches
  // 5 and lifts the guard but is dropped as well, so the sixth is the first to send again.
  if (isWaitReceiveMove) {
    if (++sendcount >= kMoveRetryAfter) {
      sendcount = 0;
      isWaitReceiveMove = false;
    }
    return;
  }
  // A failed send returns before the guard is set, so the next click can try at once.
  if (!mLink->client->SendMove(gridID)) return;
  isWaitReceiveMove = true;
  // The wait is added only after a successful send, here and in the requests below. This keeps
  // handlers and sent requests one to one; a handler without a request would take the reply meant
  // for a later one.
  mLink->move.once([this](const pb::SurvivalS2COpen& msg) { OnMoveToGrid(msg); });
}

void SurvivalTrainingManager::EnterEvent(int32_t gridid) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.EnterEvent", this, gridid);
  // The caller's wait window is hidden by the push, or when the link drops first; a request
  // that is not sent hides it at once.
  if (mLink && mLink->client->SendEnterEvent(gridid)) {
    // Marks the window the caller has shown as this manager's, so that HideSurvivalWait can take
    // it down if the link drops before the push arrives.
    mSurvivalWaitShown = true;
    return;
  }
  WaitConnectMgr::WaitConnectMgr::HidePop();
}

void SurvivalTrainingManager::OnRequirSelectEvent(int32_t grid_id, int32_t event_id) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirSelectEvent", this, grid_id, event_id);
  if (!mLink || !mLink->client->SendSelectEvent(grid_id, event_id)) return;
  mLink->selectEvent.once([this](const pb::SurvivalS2CSelectEvent& msg) { OnReceiveSelectEvent(msg); });
}

void SurvivalTrainingManager::OnRequirEnterNextFloor(int32_t grid_id, int32_t event_id) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirEnterNextFloor", this, grid_id, event_id);
  // No one-shot wait is added, because the answer arrives through the subscribed push
  // OnSTNextFloor.
  if (mLink) mLink->client->SendEnterNextFloor(grid_id, event_id);
}

void SurvivalTrainingManager::RequirSTSetTeam(const std::vector<int32_t>& team) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirSTSetTeam", this, team);
  // Nothing is awaited, and neither the caller nor the player hears of a send that fails.
  if (mLink) mLink->client->SendSetTeam(&team);
}

void SurvivalTrainingManager::RequirSTBattleStart(int32_t grid_id, const std::vector<int32_t>& team) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirSTBattleStart", this, grid_id, team);
  if (!mLink || !mLink->client->SendBattleStart(grid_id, &team)) return;
  mLink->startBattle.once([this](const pb::SurvivalS2CStartBattle& msg) { OnReceiveStartBattle(msg); });
  // Shown only once the request is out, so a failed send cannot leave a wait window that no reply
  // would hide. The flag lets a lost link or StopNetwork hide it; otherwise OnReceiveStartBattle
  // does.
  WaitConnectMgr::WaitConnectMgr::ShowPop();
  mSurvivalWaitShown = true;
}

void SurvivalTrainingManager::RequirSTBattleFinish(int32_t battleResult, int32_t grid_id, int32_t dungeon_id,
                                                   const std::vector<pb::S_CardInfoForBattle>& ownCards,
                                                   const std::vector<pb::S_CardInfoForBattle>& enemyCards) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirSTBattleFinish", this, battleResult, grid_id, dungeon_id);
  if (!mLink || !mLink->client->SendBattleFinish(battleResult, grid_id, dungeon_id, &ownCards, &enemyCards)) return;
  // The reply opens the result window whatever its result. If the link drops first, CancelWaits
  // removes this handler and the window is not opened from here.
  mLink->finishBattle.once([this](const pb::SurvivalS2CFinishBattle& msg) { OnReceiveFinishBattle(msg); });
}

void SurvivalTrainingManager::RequirSTEquipItem(int32_t pos, int32_t equip_index) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirSTEquipItem", this, pos, equip_index);
  if (!mLink || !mLink->client->SendEquipItem(pos, equip_index)) return;
  mLink->equip.once([this](const pb::SurvivalS2CEquip& msg) { OnReceiveEquipItem(msg); });
}

void SurvivalTrainingManager::RequirGetChestReward(int32_t gridID) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirGetChestReward", this, gridID);
  if (!mLink || !mLink->client->SendGetChestReward(gridID)) return;
  // The reply handler reports a refusal and does nothing else, so a successful one changes no
  // cached data.
  mLink->chest.once([this](const pb::SurvivalS2CGetChestAward& msg) { OnReceiveGetChest(msg); });
}

void SurvivalTrainingManager::RequirSTCardOpInfo(int32_t type, const std::vector<int32_t>& indexs) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirSTCardOpInfo", this, type, indexs);
  if (!mLink || !mLink->client->SendCardOpInfo(type, &indexs)) return;
  mLink->cardOp.once([this](const pb::SurvivalS2cCardOpInfoRet& msg) { OnReceiveCardOpInfoRet(msg); });
}

void SurvivalTrainingManager::RequirSTChooseRewardOpInfo(const std::vector<pb::S_RewardInfo>& rewards) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirSTChooseRewardOpInfo", this);
  if (!mLink || !mLink->client->SendCommitChoiceRewardInfo(&rewards)) return;
  mLink->chooseReward.once([this](const pb::SurvivalS2CChoiceRewardInfoRet& msg) { OnReceiveChooseRewardpInfoRet(msg); });
}

void SurvivalTrainingManager::UseItem(int32_t index, int32_t num) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.UseItem", this, index, num);
  // The result comes back as the push OnSTUseItem, so there is no wait to add.
  if (mLink) mLink->client->SendUseItem(index, num);
}

void SurvivalTrainingManager::OnRequirCloseShop(int32_t grid) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirCloseShop", this, grid);
  if (mLink) mLink->client->SendCloseShop(grid);
}

// --- login and the first fetch ---

void SurvivalTrainingManager::onSTLogin(int32_t result) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.onSTLogin", this, result);
  if (!mLink) return;
  if (result != 0) {
    // Refused: said, then the link goes, so that a new start begins afresh.
    ErrorToast(result);
    // This handler runs inside the client's own update, so the link is parked rather than
    // destroyed under it. With the status at Disconnected, Step stays idle until another start
    // reply brings an address.
    DropClient();
    IsLogined = false;
    m_status = Status::Disconnected;
    return;
  }
  STClient& client = *mLink->client;
  client.ping();
  IsLogined = true;
  // The three fetches are independent, and each is awaited only if it was sent. The login also
  // runs again after a reconnect, so the cards, player and bag data are then fetched anew instead
  // of relying on what was cached before the drop.
  if (client.GetCardsData()) mLink->cards.once([this](const pb::SurvivalS2CGetCards& m) { OnGetCardsInfo(m); });
  if (client.GetPlayerData()) mLink->player.once([this](const pb::SurvivalS2CGetPlayer& m) { OnGetPlayerData(m); });
  if (client.GetBagData()) mLink->bag.once([this](const pb::SurvivalS2CGetBag& m) { OnGetBagInfo(m); });
  m_status = Status::Logined;
  // Remembers the frame instead of closing the loading panel now; ModuleUpdate sends the close key
  // once the frame count has passed this value.
  mCloseLoadingAfterFrame = engine::Engine::Current().Time().frameCount;
}

void SurvivalTrainingManager::OnGetCardsInfo(const pb::SurvivalS2CGetCards& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnGetCardsInfo", this);
  Cache()->SetSurvivalCards(ListOf(msg.cards()));
}

void SurvivalTrainingManager::OnGetPlayerData(const pb::SurvivalS2CGetPlayer& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnGetPlayerData", this);
  if (auto* players = ClientPlayerData::Instance())
    if (auto player = players->PlayerData()) {
      // Without a player record only these three values are skipped; the survival cache below is
      // filled in any case.
      for (auto [type, value] : {std::pair{kSupplies, msg.supplies()}, std::pair{kWillPower, msg.willpower()},
                                 std::pair{kWillPowerMax, msg.willpowermax()}}) {
        player->CachePlayerInfo(type, value);
        player->AddPlayerInfoData(type, value);
      }
    }
  auto* cache = Cache();
  cache->CurFloor = msg.cur_floor();
  cache->CurMapGridInfo = ListOf(msg.grid_infos());
  cache->CurEquipInfo = ListOf(msg.equip_infos());
  cache->SetPosTeam(ListOf(msg.formation()));
  cache->m_UnlockItems = ListOf(msg.unlockeditems());
  cache->CurBuffs = ListOf(msg.state_infos());
  cache->CurOutBattleStates = ListOf(msg.outbattle_state_infos());
  cache->EnterLevel = msg.seasonstartlevel();
  cache->LastClickGridID = msg.cur_gridid();
  // The cache is already filled at this point. In another game state, for example when a reconnect
  // during a battle fetches the data again, the method stops here and leaves the windows as they
  // are.
  if (!InGameState(static_cast<int32_t>(EYarvGameStateType::YarvSurvivalTrainReadyState))) return;
  CloseWindow("SurTrainingChooseRoleUI");
  Open("SurvivalTrainingMainUI", [](UIBase* window) {
    if (auto& handOver = MainWindowMoveToFirstNode()) handOver(window);
  });
}

void SurvivalTrainingManager::OnGetBagInfo(const pb::SurvivalS2CGetBag& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnGetBagInfo", this);
  Cache()->SetBagData(ListOf(msg.infos()));
}

// --- one-shot replies ---

void SurvivalTrainingManager::OnMoveToGrid(const pb::SurvivalS2COpen& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnMoveToGrid", this);
  // The guard is lifted before the result is read, so a refused move does not block the next
  // click.
  isWaitReceiveMove = false;
  sendcount = 0;
  if (msg.result() == 0)
    Cache()->OnMoveToGrid(msg.grid_id());
  else if (msg.result() == kNoEnoughResource) {
    if (auto* box = Message::Instance()) box->sendNotice(std::string("You don't have enough will points."));
  } else {
    ErrorToast(msg.result());
  }
}

void SurvivalTrainingManager::OnReceiveSelectEvent(const pb::SurvivalS2CSelectEvent& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveSelectEvent", this);
  if (msg.result() != 0) {
    ErrorToast(msg.result());
    return;
  }
  // The cache is updated before the key goes out, so a listener that reads the cache sees the new
  // state. The other handlers that both store and notify keep this order too.
  Cache()->OnSelectEvent(msg);
  Notify(EEventKey::OnSelectEvent, {Value::Boxed(msg)});
}

void SurvivalTrainingManager::OnReceiveStartBattle(const pb::SurvivalS2CStartBattle& reply) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveStartBattle", this);
  // Done before the result is checked, so a refused battle start does not leave the wait window
  // up.
  mSurvivalWaitShown = false;
  WaitConnectMgr::WaitConnectMgr::HidePop();
  if (reply.result() != 0) {
    ErrorToast(reply.result());
    return;
  }
  // The reply is const and the own cards are about to be cut down, so the work is done on a copy,
  // which is also what the cache receives.
  pb::SurvivalS2CStartBattle msg = reply;
  auto* own = msg.mutable_a_cards();
  // The higher index goes first, so the second removal is not shifted by the first. Eight cards
  // lose indexes 7 and 6 and keep 0 to 5; seven cards lose only index 6.
  if (own->size() > 7) own->DeleteSubrange(7, 1);
  if (own->size() > 6) own->DeleteSubrange(6, 1);
  auto* cache = Cache();
  // Walks from the end, because a removal shifts the later cards down and a forward walk would
  // skip the one after it.
  for (int i = own->size(); i-- > 0;)
    if (cache->IsDebuff(own->Get(i).index(), DebuffState::FatalInjury)) own->DeleteSubrange(i, 1);
  // Counted after the injured are removed, so they take no slot from the others. Ten cards are
  // eight after the two removals above; with one of those injured seven remain, and the last is
  // cut with a warning for 1 hero.
  if (static_cast<size_t>(own->size()) > kFightSlots) {
    LogUtils::LogWarning("SurvivalTrainingManager: " + std::to_string(own->size() - static_cast<int>(kFightSlots)) +
                         " heroes beyond the fight's six slots are left out");
    own->DeleteSubrange(static_cast<int>(kFightSlots), own->size() - static_cast<int>(kFightSlots));
  }
  float stageAttack, stageDefense, stageLife, levelAttack, levelDefense, levelLife;
  const int32_t floor = cache->CurFloor;
  const int32_t level = cache->EnterLevel;
  // Both ends of a row's range count, here and in the level lookup: a row from 1 to 10 matches
  // floor 1 and floor 10. Multipliers assigns all three outputs on every path, so the
  // uninitialized floats are not read.
  Multipliers(
      DataBase::survivalstageparam::Instance(),
      [floor](const auto& row) { return row.StageStart <= floor && floor <= row.StageEnd; }, stageAttack, stageDefense,
      stageLife);
  Multipliers(
      DataBase::survivallevelparam::Instance(),
      [level](const auto& row) { return row.LevelStart <= level && level <= row.LevelEnd; }, levelAttack, levelDefense,
      levelLife);
  // The stage and level factors multiply: table values 12000 and 15000 give 1.2 * 1.5 = 1.8. A
  // side without a matching row counts as 1 and leaves the other unchanged.
  cache->DynamicAttackParam = stageAttack * levelAttack;
  cache->DynamicDefenseParam = stageDefense * levelDefense;
  cache->DynamicLifeParam = stageLife * levelLife;
  CloseWindow("SurTrainingSearchEventUI");
  // The trimmed cards and the multipliers are in the cache before the state changes, so they are
  // there when the battle state starts. If that state is already active, it is not entered again.
  cache->SetBattleInfo(msg);
  if (!InGameState(static_cast<int32_t>(EYarvGameStateType::YarvSurvivalTrainGameState)))
    YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvSurvivalTrainGameState);
}

void SurvivalTrainingManager::OnReceiveFinishBattle(const pb::SurvivalS2CFinishBattle& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveFinishBattle", this);
  CloseWindow("SurTrainingSearchEventUI");
  // A refused finish is said; the result window still opens so the player can go back.
  if (msg.result() != 0) ErrorToast(msg.result());
  // The window opens asynchronously, so the callback holds its own copy of the message. The fight
  // windows are closed and the key is sent only from that callback, after the result window has
  // been requested.
  Open(
      "SurTrainingBattleResultUI",
      [msg](UIBase*) {
        CloseWindow("FightUI");
        CloseWindow("FightNotifyUI");
        Notify(EEventKey::SurvivalTrainBattleFinish, {Value::Boxed(msg)});
      },
      {Value(), Value("TeamBattle")});
}

void SurvivalTrainingManager::OnReceiveEquipItem(const pb::SurvivalS2CEquip& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveEquipItem", this);
  if (msg.result() != 0) {
    ErrorToast(msg.result());
    return;
  }
  // Reached only for result 0, so a refused equip leaves the cached equipment as it was and sends
  // no key.
  Cache()->OnEquipItemSuc(msg);
  Notify(EEventKey::SurvivalTrainBagEquipSuc, {Value::Boxed(msg)});
}

void SurvivalTrainingManager::OnReceiveGetChest(const pb::SurvivalS2CGetChestAward& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveGetChest", this);
  if (msg.result() != 0) ErrorToast(msg.result());
}

void SurvivalTrainingManager::OnReceiveCardOpInfoRet(const pb::SurvivalS2cCardOpInfoRet& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveCardOpInfoRet", this);
  if (msg.result() != 0) {
    ErrorToast(msg.result());
    return;
  }
  // The type and indexes come from the reply, not from the request, so the cache follows what the
  // server says it did.
  Cache()->StCardsOpRet(static_cast<STCardOpType>(msg.optype()), ListOf(msg.indexs()));
  Notify(EEventKey::SurvivalTrainRefreshCardOpUI, {Value::Boxed(msg)});
}

void SurvivalTrainingManager::OnReceiveChooseRewardpInfoRet(const pb::SurvivalS2CChoiceRewardInfoRet& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveChooseRewardpInfoRet", this);
  if (msg.result() != 0) {
    ErrorToast(msg.result());
    return;
  }
  auto* cards = DataBase::cards::Instance();
  for (const auto& reward : msg.rewards()) {
    // The first reward with a row in the cards table opens the hero window and ends the method.
    // For rewards of an item, a card and another item, only the card is shown here; the list popup
    // below is for replies without a card.
    if (cards && cards->GetData(reward.type())) {
      Open("NewHeroShowUI", [](UIBase*) {}, {Value(), Value(reward.type())});
      return;
    }
  }
  std::vector<Reward> rewards;
  for (const auto& reward : msg.rewards()) rewards.emplace_back(reward.type(), reward.num());
  ShowRewards(rewards);
}

void SurvivalTrainingManager::ShowRewards(const std::vector<Reward>& rewards) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.ShowRewards", this, rewards);
  if (auto* box = Message::Instance()) box->ShowAwards(rewards);
}

// --- pushes ---

void SurvivalTrainingManager::OnModifyResource(const pb::SurvivalS2CModifyResource& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnModifyResource", this);
  // Only the cache is told; this class raises no bus key for the change. The item and card pushes
  // below work the same way.
  Cache()->OnModifyResource(msg);
}

void SurvivalTrainingManager::OnModifyItem(const pb::SurvivalS2CModifyItem& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnModifyItem", this);
  Cache()->OnModifyItem(msg);
}

void SurvivalTrainingManager::OnModifyCards(const pb::SurvivalS2CModifyCard& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnModifyCards", this);
  Cache()->OnModifyCards(msg);
}

void SurvivalTrainingManager::OnReceiveRewardShow(const pb::RewardInfos& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveRewardShow", this);
  auto* cache = Cache();
  std::vector<Reward> rewards;
  for (const auto& info : msg.infos()) {
    if (info.type() == kSupplies || info.type() == kWillPower || info.type() == kWillPowerMax) continue;
    // The bound itself is not a relic: 90000000 goes into the reward list, 90000001 into the relic
    // queue.
    if (info.type() > kRelicTypeAbove)
      cache->m_waitToShowRelics.push_back(info.type());
    else
      rewards.emplace_back(info.type(), info.num());
  }
  for (const auto& state : msg.states()) cache->m_waitToShowBuffs.push_back(state.id());
  // Outside these two game states the reward list is not shown and not kept for later, whereas
  // relics and buffs stay in their queues.
  if (!rewards.empty() && (InGameState(static_cast<int32_t>(EYarvGameStateType::YarvMainCityGameState)) ||
                           InGameState(static_cast<int32_t>(EYarvGameStateType::YarvSurvivalTrainReadyState))))
    ShowRewards(rewards);
  if (msg.states_size() > 0) OnRefrenshGetBuffs();
  // At most one relic is shown per push, and none while the hero window is open. The rest wait in
  // the cache until the bus key bound to OnCheckRelicsWaitShow arrives or another reward push
  // comes.
  if (!WindowOpen("NewHeroShowUI") && !cache->m_waitToShowRelics.empty()) {
    const int32_t relic = cache->m_waitToShowRelics.front();
    cache->m_waitToShowRelics.pop_front();
    Open("NewHeroShowUI", [](UIBase*) {}, {Value(), Value(relic), Value("IsfromST")});
  }
}

void SurvivalTrainingManager::OnRefrenshGetBuffs(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRefrenshGetBuffs", this);
  auto* cache = Cache();
  // An open tip leaves the queue untouched, so the waiting buff is not lost.
  if (cache->m_waitToShowBuffs.empty() || WindowOpen("BUffTips")) return;
  const int32_t id = cache->m_waitToShowBuffs.front();
  // Taken off the queue before the table lookup, so an id without a row is dropped instead of
  // blocking the ones behind it.
  cache->m_waitToShowBuffs.pop_front();
  auto* states = DataBase::states::Instance();
  auto row = states ? states->GetData(id) : nullptr;
  if (!row) return;
  Open("BUffTips", [](UIBase*) {}, {Value(), Value(row->Icon), Value(row->Name), Value(UIComponents::GetSkillDesc(row->ID))});
}

void SurvivalTrainingManager::OnCheckRelicsWaitShow(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnCheckRelicsWaitShow", this);
  auto* cache = Cache();
  if (cache->m_waitToShowRelics.empty()) return;
  // One relic per call, oldest first: with three queued, three calls are needed, and a further one
  // does nothing.
  const int32_t relic = cache->m_waitToShowRelics.front();
  cache->m_waitToShowRelics.pop_front();
  Open("NewHeroShowUI", [](UIBase*) {}, {Value(), Value(relic), Value("IsfromST")});
}

void SurvivalTrainingManager::OnReceiveGridStatusChange(const pb::S_MapGridInfo& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveGridStatusChange", this);
  Cache()->OnChangeGridStatus(msg);
  Notify(EEventKey::OnRefreshOneGrid, {Value::Boxed(msg)});
}

void SurvivalTrainingManager::OnReceiveCardOp(const pb::SurvivalS2CCardOp& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveCardOp", this);
  // The two numbers are copied out, because the window opens asynchronously and the callback must
  // not hold the message reference.
  const int32_t count = msg.cardcnt();
  const int32_t type = msg.optype();
  Open("SurTrainingChoiceUI", [count, type](UIBase* window) {
    // The slot is looked up when the window arrives, so a hand-over filled in the meantime is
    // still used. An empty slot or a null window skips the call.
    if (auto& handOver = ChoiceSetShowInfo(); handOver && window) handOver(window, count, type);
  });
}

void SurvivalTrainingManager::OnReceiveChooseCardOp(const pb::SurvivalS2CChoiceReward& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveChooseCardOp", this);
  // The callback owns its copy of the reward list, for the same reason as in OnReceiveCardOp.
  Open("SurTrainingGetCardsUI", [rewards = ListOf(msg.rewards()), count = msg.cnt()](UIBase* window) {
    if (auto& handOver = GetCardsSetShowList(); handOver && window) handOver(window, rewards, count);
  });
}

void SurvivalTrainingManager::OnReceiveEnterNextFloor(const pb::SurvivalS2CEnterNextFloor& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnReceiveEnterNextFloor", this);
  // A refusal is silent and keeps the current floor and grid. On success both are replaced before
  // the key is sent, so a listener does not see the new floor with the old map.
  if (msg.result() != 0) return;
  auto* cache = Cache();
  cache->CurFloor = msg.cur_floor();
  cache->CurMapGridInfo = ListOf(msg.grid_infos());
  Notify(EEventKey::SurvivalTrainEnterNextFloor);
}

void SurvivalTrainingManager::OnAddItem(const pb::S_ItemInfo& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnAddItem", this);
  Cache()->OnAddItem(msg);
}

void SurvivalTrainingManager::OnAddCard(const pb::S_CardInfoForBattle& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnAddCard", this);
  Cache()->OnAddCard(msg);
}

void SurvivalTrainingManager::OnSurvivalEnd(const pb::SurvivalS2CSurvivalEnd& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnSurvivalEnd", this);
  // Stored as an own copy before the state check, so the final result stays available in the cache
  // when this method returns early.
  Cache()->m_NeedToShowFinish = std::make_shared<pb::SurvivalS2CSurvivalEnd>(msg);
  auto* ui = UIManager::Instance();
  if (ui) ui->RemoveCacheUI("MainCity", "SurvivalTrainingMainUI");
  // During a battle no window is closed or opened here; only the stored message and the removed
  // cache entry remain from this push.
  if (InGameState(static_cast<int32_t>(EYarvGameStateType::YarvSurvivalTrainGameState))) return;
  CloseWindow("SurTrainingSearchEventUI");
  CloseWindow("SurvivalTrainingMainUI");
  Open("SurTrainingMapResultUI", [](UIBase*) {});
}

void SurvivalTrainingManager::OnAddState(const pb::S_State& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnAddState", this);
  // Adding and removing share one cache method, told apart by the flag; OnRemoveState passes
  // false.
  Cache()->OnChangeBuffs(msg, true);
}

void SurvivalTrainingManager::OnRemoveState(const pb::S_State& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRemoveState", this);
  Cache()->OnChangeBuffs(msg, false);
}

void SurvivalTrainingManager::OnModifyState(const pb::S_State& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnModifyState", this);
  Cache()->ModifyState(msg);
}

void SurvivalTrainingManager::OnSTEnterEvent(const pb::SurvivalS2CEnterEvent& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnSTEnterEvent", this);
  mSurvivalWaitShown = false;  // the cache hides it
  Cache()->OnSTEnterEvent(msg);
}

void SurvivalTrainingManager::OnSTUseItem(const pb::SurvialS2CUseItem& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnSTUseItem", this);
  // The result is only logged: neither the cache nor a window changes here, even on a refusal.
  LogUtils::Log("SurvivalTrainingManager: use item result " + std::to_string(msg.result()));
}

void SurvivalTrainingManager::OnAddOutBattleState(const pb::S_OutBattleState& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnAddOutBattleState", this);
  Cache()->OnChangeOutBattleBuffs(msg, true);
}

void SurvivalTrainingManager::OnRemoveOutBattleState(const pb::S_OutBattleState& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRemoveOutBattleState", this);
  Cache()->OnChangeOutBattleBuffs(msg, false);
}

void SurvivalTrainingManager::OnModifyOutBattleState(const pb::S_OutBattleState& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnModifyOutBattleState", this);
  Cache()->ModifyOutBattleState(msg);
}

void SurvivalTrainingManager::OnOutBattleStateExecuteResult(const pb::S_OutBattleStateExcuteResult& msg) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnOutBattleStateExecuteResult", this);
  auto* cache = Cache();
  // The result counts only if its state is among the cached out-of-battle states; for an unknown
  // index no card's life is changed.
  const bool known = std::any_of(cache->CurOutBattleStates.begin(), cache->CurOutBattleStates.end(),
                                 [&](const pb::S_OutBattleState& s) { return s.index() == msg.index(); });
  if (known)
    for (auto& card : cache->m_OrgCardInfo)
      if (card.index() == msg.targetindex()) {
        // The life is set to the value sent, not changed by a difference, so applying the same
        // message twice gives the same life. Only the first card with the target index is updated.
        card.set_cur_life(msg.hpcurrent());
        break;
      }
  // Sent in every case, also when the state was unknown or no card matched.
  Notify(EEventKey::SurvivalTrainRefreshBuffs);
}

}  // namespace yarv
