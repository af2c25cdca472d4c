/*
 * Creates the handbook's empty card lists and finds which ownership list holds a given card id.
 */
#include "heroes/HandBookManager.h"

#include <algorithm>

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(HandBookManager);

void HandBookManager::Initialize() {
  YARV_HOTFIX_VOID("HandBookManager.Initialize", this);
  mCardList = std::make_shared<std::vector<int32_t>>();
  mAllCard = std::make_shared<std::map<OwnType, std::vector<int32_t>>>();
}

HandBookManager::OwnType HandBookManager::GetOwnType(int32_t id) {
  YARV_HOTFIX("HandBookManager.GetOwnType", this, id);
  // Null until Initialize has run; the answer is then UnActive for any id.
  if (mAllCard) {
    // The order is the precedence: an id listed under both InTeam and OtherHave gives InTeam.
    for (OwnType type : {OwnType::CanCompose, OwnType::InTeam, OwnType::OtherHave}) {
      auto it = mAllCard->find(type);
      if (it != mAllCard->end() && std::find(it->second.begin(), it->second.end(), id) != it->second.end())
        return type;
    }
  }
  return OwnType::UnActive;
}

}  // namespace yarv
