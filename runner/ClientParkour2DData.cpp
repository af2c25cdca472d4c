/*
 * Turns cached battle data and the parkour table into runner attributes, and forgets the cached
 * data when the account changes. GetPropAttr picks a level from ParkourData or
 * GamePlayerBattleInfo, has GetLowerDicData find the row for it, and parses the number out of that
 * row's Param text. The cached pointers may be null at any time, so a lookup without data falls
 * back to level 0.
 */
#include "runner/ClientParkour2DData.h"

#include <optional>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientParkour2DData);
YARV_REGISTER_TYPE(ClinetAIParkourData);

namespace {

// The constant exists to run its lambda during static initialisation, when the cache may not exist
// yet. The handler therefore asks at each account change whether there is a live instance.
[[maybe_unused]] const bool kAccountWatched = [] {
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (ClientParkour2DData::Inited() && !ClientParkour2DData::Destroyed()) ClientParkour2DData::Instance()->ClearDataOfAccount();
  }));
  return true;
}();

// Cuts spaces, though not tabs, from both ends and then wants the whole rest to be a number: " 12
// " gives 12, while "12x" gives nullopt.
template <class T>
std::optional<T> Number(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  T out{};
  const auto [p, ec] = InvariantFromCharsSigned(t.data(), t.data() + t.size(), out);
  if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
  return out;
}

}  // namespace

void ClientParkour2DData::Initialize() { YARV_HOTFIX_VOID("ClientParkour2DData.Initialize", this); }

// Drops only this cache's references. LocalPlayerUUID and Generator stay as they were set.
void ClientParkour2DData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientParkour2DData.ClearDataOfAccount", this);
  ParkourMatchData.reset();
  ParkourData.reset();
  MyFinishParkour2DData.reset();
  GamePlayerBattleInfo.reset();
}

float ClientParkour2DData::GetPropAttr(int32_t type, bool my) {
  YARV_HOTFIX_AS(float, "ClientParkour2DData.GetPropAttr", this, type, my);
  // Level 0 is looked up like any other, so a (type, 0) row serves a runner without the skill.
  int32_t level = 0;
  if (my) {
    if (ParkourData)
      for (const auto& skill : ParkourData->RealSkills())
        if (skill.Type() == type) {
          level = skill.Value();
          break;
        }
  } else if (GamePlayerBattleInfo) {
    std::string self = LocalPlayerUUID;
    if (self.empty())
      if (auto* player = ClientPlayerData::Instance()) self = player->PlayerUUID();
    for (const auto& racer : GamePlayerBattleInfo->GamePlayerBattleInfo) {
      if (racer.PlayerUUID == self) continue;
      for (const auto& pair : racer.ParkourData)
        if (pair.key() == type) {
          level = pair.value();
          // Leaves the pair list but not the racer loop, so among several opponents the last one
          // with the type sets the level.
          break;
        }
    }
  }
  const auto row = GetLowerDicData(type, Skill(type, level));
  if (!row) {
    LogUtils::LogErrorFormat("parkour type[{0}] error", type);
    return 0;
  }
  // With type 3 and Param "1,5;3,8.5", the first piece fails the key test and the second returns
  // 8.5.
  for (const std::string& piece : UIComponents::SplitString(row->Param, ";")) {
    const auto parts = UIComponents::SplitString(piece, ",");
    if (parts.size() < 2) continue;
    const auto key = Number<int32_t>(parts[0]);
    if (!key || *key != type) continue;
    const auto value = Number<float>(parts[1]);
    // A bad key is passed over, but a bad value under the right key ends the search with 0.
    if (!value) {
      LogUtils::LogError("ClientParkour2DData", "parkour (" + std::to_string(type) + ", " + std::to_string(level) +
                                                    "): the value \"" + parts[1] + "\" is no number");
      return 0;
    }
    return *value;
  }
  return 0;
}

DataBase::parkour::Row ClientParkour2DData::GetLowerDicData(int32_t type, const Skill& skill) {
  YARV_HOTFIX_AS(DataBase::parkour::Row, "ClientParkour2DData.GetLowerDicData", this, type);
  auto* table = DataBase::parkour::Instance();
  const auto rows = table ? table->m_cachedDataTable : nullptr;
  if (!rows) return nullptr;
  const auto outer = rows->find(type);
  if (outer == rows->end()) return nullptr;
  const auto inner = outer->second.find(skill.Value());
  return inner == outer->second.end() ? nullptr : inner->second;
}

float ClientParkour2DData::GetClientConfigPropAttr(int32_t type, bool my) {
  YARV_HOTFIX_AS(float, "ClientParkour2DData.GetClientConfigPropAttr", this, type, my);
  return 0;
}

bool ClientParkour2DData::CanTrigger(int32_t probability) {
  YARV_HOTFIX("ClientParkour2DData.CanTrigger", this, probability);
  engine::Random& random = Generator ? *Generator : engine::Random::Shared();
  // A probability of 5000 hits on draws 0 to 4999, half of them; 0 never hits and 10000 always
  // does.
  return random.Range(0, 10000) < probability;
}

void ClinetAIParkourData::Initialize() { YARV_HOTFIX_VOID("ClinetAIParkourData.Initialize", this); }

void ClinetAIParkourData::ClearData() {
  YARV_HOTFIX_VOID("ClinetAIParkourData.ClearData", this);
  for (auto& slot : mMyPropPos) slot.reset();
  for (auto& slot : mAIPropPos) slot.reset();
}

bool ClinetAIParkourData::GetResult() {
  YARV_HOTFIX("ClinetAIParkourData.GetResult", this);
  return win;
}

}  // namespace yarv
