/*
 * Receives the game-server client's card-draw replies, stores them in ClientCardDrawData and tells
 * the rest of the game through the event bus. Registration binds both reply handlers to the client
 * running at that moment, and every login event repeats the binding. A reply is stored before its
 * event goes out, so subscribers read the new data from the store. A draw reply also picks which
 * cards are to be shown and which badge is checked again.
 */
#include "heroes/CardDrawService.h"

#include <memory>
#include <string>

#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardDrawData.h"
#include "heroes/HeroClient.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/ServiceArgs.h"
#include "net/SysError.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {

using InfoHandler = engine::Delegate<const std::vector<CardDraw::Info>&, int32_t, const std::vector<int32_t>&>;
using DrawHandler = engine::Delegate<int32_t, const CardDraw::StartCardDrawData&>;

// The running client; never creates the session module.
Client* CurrentClient() {
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  return update ? update->GetClient() : nullptr;
}

}  // namespace

void CardDrawService::registerEvent() {
  YARV_HOTFIX_VOID("CardDrawService.registerEvent", this);
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::CSE_ON_LOGIN_SUCCESS, EventCenter::EventHandler::Bind<&CardDrawService::attachClient>(this));
  // A client may already be running when the service registers, so the handlers are attached now
  // as well as at the next login. Without a client this call does nothing.
  attachClient({});
}

void CardDrawService::unregisterEvent() {
  YARV_HOTFIX_VOID("CardDrawService.unregisterEvent", this);
  // The login subscription goes first, so no later login can attach the handlers again.
  if (EventCenter* bus = EventCenter::Instance())
    bus->UnRegister(EEventKey::CSE_ON_LOGIN_SUCCESS, EventCenter::EventHandler::Bind<&CardDrawService::attachClient>(this));
  if (Client* client = CurrentClient()) {
    auto& events = HeroEvents(*client);
    events.OnGetCardDrawInfo.Remove(InfoHandler::Bind<&CardDrawService::OnGetCardDrawInfo>(this));
    events.OnStartCardDraw.Remove(DrawHandler::Bind<&CardDrawService::OnStartCardDraw>(this));
  }
}

void CardDrawService::attachClient(Values values) {
  YARV_HOTFIX_VOID("CardDrawService.attachClient", this, values);
  Client* client = CurrentClient();
  if (!client) return;
  auto& events = HeroEvents(*client);
  const auto info = InfoHandler::Bind<&CardDrawService::OnGetCardDrawInfo>(this);
  const auto draw = DrawHandler::Bind<&CardDrawService::OnStartCardDraw>(this);
  // Removing before adding leaves one subscription per handler, even when registration and a login
  // both reach the same client. Otherwise one reply would be handled twice.
  events.OnGetCardDrawInfo.Remove(info);
  events.OnGetCardDrawInfo.Add(info);
  events.OnStartCardDraw.Remove(draw);
  events.OnStartCardDraw.Add(draw);
}

void CardDrawService::OnGetCardDrawInfo(const std::vector<CardDraw::Info>& infos, int32_t monthHotSpotCardID,
                                        const std::vector<int32_t>& dayHotSpotCardsID) {
  YARV_HOTFIX_VOID("CardDrawService.OnGetCardDrawInfo", this, infos, monthHotSpotCardID, dayHotSpotCardsID);
  // A new vector replaces the stored one, so a holder of the earlier pointer keeps its own list
  // unchanged.
  if (auto* draws = ClientCardDrawData::Instance()) draws->CardDrawInfos = std::make_shared<std::vector<CardDraw::Info>>(infos);
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnGetCardDrawInfoResult);
}

void CardDrawService::OnStartCardDraw(int32_t result, const CardDraw::StartCardDrawData& data) {
  YARV_HOTFIX_VOID("CardDrawService.OnStartCardDraw", this, result, data);
  auto* draws = ClientCardDrawData::Instance();
  // Without the store nothing is announced either: no notice, no event and no badge check.
  if (!draws) return;
  draws->CardDrawRewardData = std::make_shared<CardDraw::StartCardDrawData>(data);
  // The ids of the previous draw must not be shown again with this one.
  draws->StageShowCardIds.clear();
  // For an entry that is a card, Type itself is the card id; other rewards add nothing to the
  // list.
  for (const auto& reward : data.CardReward)
    if (Reward::IsCard(reward.Type)) draws->StageShowCardIds.push_back(reward.Type);
  const auto drawn = static_cast<int32_t>(data.CardReward.size());
  // A conversion counts only if its position lies in this draw: with 10 drawn entries, 0 to 9
  // pass, while -1 and 10 are skipped.
  for (const auto& converted : data.CardConvertedInfos)
    if (converted.index >= 0 && converted.index < drawn) draws->StageShowCardIds.push_back(converted.cardID);
  // A failed result only adds the notice; the event and the badge check below still follow.
  if (result != 0) service_args::ErrorNotice(result);
  const std::string name(SysErrorName(static_cast<SysError>(result)));
  const bool role = draws->StartCardDrawType == CardDrawSelectType::Role;
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(role ? EEventKey::OnRoleCardDrawResult : EEventKey::OnStartCardDrawResult, {Value(name)});
  // Hero draws keep this default badge; the two tests below replace it for giant and equipment
  // draws.
  RedDotType badge = RedDotType::WCDT_CardDraw;
  if (draws->StartCardDrawType == CardDrawSelectType::Gorun) badge = RedDotType::WCDT_GorunDraw;
  if (draws->StartCardDrawType == CardDrawSelectType::Equip) badge = RedDotType::WCDT_ItemDraw;
  if (auto* checks = RedDotCheckManager::Instance()) checks->OnCheckRedDotByType(badge);
}

}  // namespace yarv::YarvGame
