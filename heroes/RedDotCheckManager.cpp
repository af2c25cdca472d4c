#include "heroes/RedDotCheckManager.h"

#include "core/HotFix.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/ClientRedDotData.h"
#include "session/ClientPlayerData.h"
#include "heroes/ItemTemplates.h"

namespace yarv {

YARV_REGISTER_TYPE(RedDotCheckManager);

void RedDotCheckManager::Initialize() { YARV_HOTFIX_VOID("RedDotCheckManager.Initialize", this); }

void RedDotCheckManager::ClearAll() {
  YARV_HOTFIX_VOID("RedDotCheckManager.ClearAll", this);
  if (auto* store = ClientRedDotData::Instance()) store->Clear();
}

void RedDotCheckManager::OnCheckRedDotByType(RedDotType type) {
  YARV_HOTFIX_VOID("RedDotCheckManager.OnCheckRedDotByType", this, type);
  switch (type) {
    case RedDotType::WCDT_CanUseBagItem:
      check_WCDT_CanUseBagItem();
      break;
    case RedDotType::WCDT_GorunKiller: {
      bool show = false;
      for (const auto& giant : ClientCardsData::Instance()->GetGorunCards())
        if (ClientGorunData::Instance()->CheakGorunKiller(giant->Index)) {
          show = true;
          break;
        }
      ClientRedDotData::Instance()->onNewNotifyRedDot(type, show);
      break;
    }
    default:
      break;  // no rule yet
  }
}

bool RedDotCheckManager::CheckSystemOpen(SystemOnOffManager::ESystemOnOffType type) {
  YARV_HOTFIX("RedDotCheckManager.CheckSystemOpen", this, type);
  auto* players = ClientPlayerData::Instance();
  auto player = players ? players->PlayerData() : nullptr;
  if (!player) return false;
  auto it = SystemOpenLevels.find(type);
  return player->Level >= (it == SystemOpenLevels.end() ? 0 : it->second);
}

std::vector<SpeEquipItem> RedDotCheckManager::GetAllSpeEquips() {
  YARV_HOTFIX_AS(std::vector<SpeEquipItem>, "RedDotCheckManager.GetAllSpeEquips", this);
  std::vector<SpeEquipItem> out;
  auto* cards = ClientCardsData::Instance();
  for (const auto* list : {&cards->GetRoleCards(), &cards->GetGorunCards()})
    for (const auto& card : *list)
      for (const auto& [slot, equip] : card->Equipments)
        if (equip.item && equip.item->ItemType == Item::Type::IMT_SpecialEquip)
          out.push_back({equip.item, card->Index, equip.SlotIndex});
  for (const auto& item : ClientBagData::Instance()->GetItemListByType({Item::Type::IMT_SpecialEquip}))
    out.push_back({item, -1, -1});
  return out;
}

void RedDotCheckManager::check_WCDT_CanUseBagItem() {
  YARV_HOTFIX_VOID("RedDotCheckManager.check_WCDT_CanUseBagItem", this);
  auto* players = ClientPlayerData::Instance();
  auto player = players ? players->PlayerData() : nullptr;
  bool show = false;
  const auto* bagRows = ItemTemplates::BagRows();
  const auto items = ClientBagData::Instance()->GetItemListByType(
      {Item::Type::IMT_Box, Item::Type::IMT_Consumable, Item::Type::IMT_UseableConsumable});
  for (const auto& item : items) {
    if (item->Num <= 0) continue;
    auto found = bagRows ? bagRows->find(item->ID) : decltype(bagRows->end()){};
    if (!bagRows || found == bagRows->end() || !found->second) continue;
    const auto& row = found->second;
    switch (row->Operation) {
      case 0:
        show = true;
        break;
      case 5: {
        auto tpl = ItemTemplates::Template(item->ID);
        show = player && tpl && player->Level >= tpl->LevelLimitation;
        break;
      }
      case 6:
        show = player && !player->IsHaveMultiexp();
        break;
      case 7:
        show = player && !player->IsHavePerfectInfo();
        break;
      default:
        break;
    }
    if (show) break;
  }
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_CanUseBagItem, show);
}

}  // namespace yarv
