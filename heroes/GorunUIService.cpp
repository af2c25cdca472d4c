#include "heroes/GorunUIService.h"

#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "heroes/ClientGorunData.h"
#include "heroes/RedDotCheckManager.h"

namespace yarv::YarvGame {

void GorunUIService::registerEvent() { YARV_HOTFIX_VOID("GorunUIService.registerEvent", this); }

void GorunUIService::unregisterEvent() { YARV_HOTFIX_VOID("GorunUIService.unregisterEvent", this); }

void GorunUIService::onGorunStrengthenInfoGot(const std::vector<CardStrengthen::killerInfo>& infos) {
  YARV_HOTFIX_VOID("GorunUIService.onGorunStrengthenInfoGot", this, infos);
  auto* giants = ClientGorunData::Instance();
  if (!giants) return;
  giants->GorunKillerInfos = {};
  for (const auto& giant : infos) {
    ClientGorunData::Lines byType;
    for (const auto& line : giant.Infos) byType[line.Type].push_back(line);
    giants->AddInDictionary(giant.index, std::move(byType));
  }
  if (auto* checks = RedDotCheckManager::Instance()) checks->OnCheckRedDotByType(RedDotType::WCDT_GorunKiller);
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnGorunStrengthenGot);
}

}  // namespace yarv::YarvGame
