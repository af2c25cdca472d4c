/*
 * Keeps the giants' strengthening lines in ClientGorunData in step with the server. At
 * registration and at each login, attachClient puts onGorunStrengthenInfoGot on the current
 * client's OnGetCardStrengthen. A reply then rebuilds the stored lines, has the red dot checked
 * and tells the screens through the event centre, in that order.
 */
#include "heroes/GorunUIService.h"

#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "heroes/ClientGorunData.h"
#include "heroes/HeroClient.h"
#include "heroes/RedDotCheckManager.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {

using Lines = engine::Delegate<const std::vector<CardStrengthen::killerInfo>&>;

// The running client; never creates the session module.
Client* GorunClient() {
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  return update ? update->GetClient() : nullptr;
}

}  // namespace

void GorunUIService::registerEvent() {
  YARV_HOTFIX_VOID("GorunUIService.registerEvent", this);
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::CSE_ON_LOGIN_SUCCESS, EventCenter::EventHandler::Bind<&GorunUIService::attachClient>(this));
  // A client may exist already, so it is attached at once; without one this does nothing and the
  // login event does it later.
  attachClient({});
}

void GorunUIService::unregisterEvent() {
  YARV_HOTFIX_VOID("GorunUIService.unregisterEvent", this);
  if (EventCenter* bus = EventCenter::Instance())
    bus->UnRegister(EEventKey::CSE_ON_LOGIN_SUCCESS, EventCenter::EventHandler::Bind<&GorunUIService::attachClient>(this));
  if (Client* client = GorunClient())
    HeroEvents(*client).OnGetCardStrengthen.Remove(Lines::Bind<&GorunUIService::onGorunStrengthenInfoGot>(this));
}

void GorunUIService::attachClient(Values values) {
  YARV_HOTFIX_VOID("GorunUIService.attachClient", this, values);
  Client* client = GorunClient();
  if (!client) return;
  auto& replies = HeroEvents(*client).OnGetCardStrengthen;
  const auto handler = Lines::Bind<&GorunUIService::onGorunStrengthenInfoGot>(this);
  // Removing first keeps a single subscription when the same client is attached twice, for example
  // here at registration and again at login. A second one would store and notify twice for each
  // reply.
  replies.Remove(handler);
  replies.Add(handler);
}

void GorunUIService::onGorunStrengthenInfoGot(const std::vector<CardStrengthen::killerInfo>& infos) {
  YARV_HOTFIX_VOID("GorunUIService.onGorunStrengthenInfoGot", this, infos);
  auto* giants = ClientGorunData::Instance();
  if (!giants) return;
  // Emptied before the loop, so a giant that is not in this reply keeps no old lines.
  giants->GorunKillerInfos = {};
  for (const auto& giant : infos) {
    ClientGorunData::Lines byType;
    // Lines of Types 1, 2, 1 become two groups: 1 holds the first and third, 2 the second. Within
    // a group the order of the reply stays.
    for (const auto& line : giant.Infos) byType[line.Type].push_back(line);
    giants->AddInDictionary(giant.index, std::move(byType));
  }
  // Runs after the loop, as the check and the listeners of the notification need the lines of all
  // giants in place.
  if (auto* checks = RedDotCheckManager::Instance()) checks->OnCheckRedDotByType(RedDotType::WCDT_GorunKiller);
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnGorunStrengthenGot);
}

}  // namespace yarv::YarvGame
