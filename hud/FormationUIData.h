#pragma once
// The formation panel's data. A skeleton: the locked team and its slots.

#include <memory>
#include <vector>

#include "heroes/Card.h"

namespace yarv {

struct FormationUIData {
  // Shared with the local team store; the formation panel sets them.
  static std::shared_ptr<std::vector<std::shared_ptr<Card>>>& LockTeamCards();
  static std::shared_ptr<std::vector<Team::PosTeamInfo>>& PosTeamInfo();
};

}  // namespace yarv
