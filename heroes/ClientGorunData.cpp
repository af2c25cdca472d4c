/*
 * Holds the strengthening lines of each giant index and decides from them whether the giant-killer
 * badge is due. The badge test keeps no result: each call reads the lines stored last and asks the
 * material slot for the owned amount.
 */
#include "heroes/ClientGorunData.h"

#include "core/HotFix.h"
#include "heroes/RedDotCheckManager.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientGorunData);

// A function-local static exists from its first use, so the slot can be filled even during static
// initialisation.
std::function<int32_t(int32_t, bool)>& ClientGorunData::GetPlayerMaterialNumSlot() {
  static std::function<int32_t(int32_t, bool)> slot;
  YARV_HOTFIX_AS(decltype(slot)&, "ClientGorunData.GetPlayerMaterialNumSlot");
  return slot;
}

void ClientGorunData::Initialize() { YARV_HOTFIX_VOID("ClientGorunData.Initialize", this); }

void ClientGorunData::Shutdown() {
  YARV_HOTFIX_VOID("ClientGorunData.Shutdown", this);
  mAllGorunKillerInfos.clear();
}

void ClientGorunData::AddInDictionary(int32_t index, Lines dic) {
  YARV_HOTFIX_VOID("ClientGorunData.AddInDictionary", this, index);
  mAllGorunKillerInfos[index] = std::move(dic);
}

// The pointer leads into the map: storing the same index again changes the lines behind it, and
// Shutdown leaves it dangling.
const ClientGorunData::Lines* ClientGorunData::GetGorunKillerInfos(int32_t index) {
  YARV_HOTFIX_AS(const Lines*, "ClientGorunData.GetGorunKillerInfos", this, index);
  auto it = mAllGorunKillerInfos.find(index);
  return it == mAllGorunKillerInfos.end() ? nullptr : &it->second;
}

bool ClientGorunData::CheakGorunKiller(int32_t index) {
  YARV_HOTFIX("ClientGorunData.CheakGorunKiller", this, index);
  if (!RedDotCheckManager::Instance()->CheckSystemOpen(SystemOnOffManager::ESystemOnOffType::SOFT_GorunKiller))
    return false;
  const Lines* lines = GetGorunKillerInfos(index);
  if (!lines) return false;
  auto typed = lines->find(2);
  if (typed == lines->end()) return false;
  for (const auto& line : typed->second) {
    // The first reward serves as the cost, and front() on an empty list is undefined.
    if (line.Rewards.empty()) continue;
    const Reward& cost = line.Rewards.front();
    const int32_t owned =
        SessionSlots::Run<int32_t>(GetPlayerMaterialNumSlot(), "UIComponents.GetPlayerMaterialNum", cost.Type, false);
    // Owning exactly the cost is enough, such as 50 of 50, and Attr counts from 21 to 23
    // inclusive. The first line that passes ends the search.
    if (owned >= cost.Value && !line.IsMax && line.Attr >= 21 && line.Attr <= 23 && line.Level >= line.LevelLimit)
      return true;
  }
  return false;
}

}  // namespace yarv
