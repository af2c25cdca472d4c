// Script exposure of the survival-training manager's panel requests, the run's floor in the
// survival cache and the ready scene.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "frame/LuaValue.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/SurvivalTrainingReadyScence.h"

namespace yarv {
namespace {

using YarvGame::SurvivalTrainingReadyScence;

using SurvivalTraining::ClientSurvivalTrainingData;

// Registration below stores this function's address, not its result, so the manager is looked up
// when a script asks for it and not while the classes are being registered. The same holds for
// Cache.
SurvivalTrainingManager* Manager() { return SurvivalTrainingManager::Instance(); }
ClientSurvivalTrainingData* Cache() { return ClientSurvivalTrainingData::Instance(); }
// A copy of the cell record of `id`; nil when the floor has none.
std::optional<gorun::protobuf::S_MapGridInfo> GridInfo(ClientSurvivalTrainingData& c, int32_t id) {
  // GetGridInfoByID returns a pointer to the stored cell. Copying the record lets a script keep it
  // after the cache's grid is replaced, and changes a script makes to its copy don't reach the
  // cache.
  if (const auto* info = c.GetGridInfoByID(id)) return *info;
  return std::nullopt;
}

// One stand's animation names.
struct StandAnimations {
  // The order of these three members matters: PosAnimation and SetPosAnimation fill their records
  // by position. All are strings, so swapping two of them would still compile and would mix up the
  // animations.
  std::string enter;
  std::string goaway;
  std::string idle;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(StandAnimations, enter), ENGINE_LUA_FIELD(StandAnimations, goaway),
                          ENGINE_LUA_FIELD(StandAnimations, idle));
};

// Builds a new list on each read. A script that edits an entry changes only its own list; the
// scene sees the edit once the whole list is assigned back to posAnimation.
std::vector<StandAnimations> PosAnimation(SurvivalTrainingReadyScence& s) {
  std::vector<StandAnimations> out;
  for (const auto& a : s.posAnimation) out.push_back({a.enter, a.goaway, a.idle});
  return out;
}
// Replaces the whole list instead of merging: assigning three entries over five leaves three, and
// an empty list leaves none. The parameter is taken by value, so its strings can be moved out.
void SetPosAnimation(SurvivalTrainingReadyScence& s, std::vector<StandAnimations> list) {
  s.posAnimation.clear();
  for (auto& a : list) s.posAnimation.push_back({std::move(a.enter), std::move(a.goaway), std::move(a.idle)});
}
// Starts the team re-arrangement, over again when one is waiting.
void StartChange(SurvivalTrainingReadyScence& s) { s.OnTeamChanged({}); }

// The quoted names are what scripts look up, so they must stay as they are even if the C++ names
// change.
const engine::lua::Registration kSurvivalExposed([] {
  lua::Class<SurvivalTrainingManager>("SurvivalTrainingManager")
      .Static<&Manager>("Instance")
      .Method<&SurvivalTrainingManager::OnRequirCloseShop>("OnRequirCloseShop");
  // GetGridInfoByID is bound to the free function GridInfo and not to the member of that name, so
  // scripts get a record or nil instead of a raw pointer into the cache.
  lua::Class<ClientSurvivalTrainingData>("ClientSurvivalTrainingData")
      .Static<&Cache>("Instance")
      .Field<&ClientSurvivalTrainingData::Floor>("Floor")
      .Field<&ClientSurvivalTrainingData::CurFloor>("CurFloor")
      .Field<&ClientSurvivalTrainingData::CurPos>("CurPos")
      .Field<&ClientSurvivalTrainingData::CurMapGridInfo>("CurMapGridInfo")
      .Method<&GridInfo>("GetGridInfoByID");
  // Scripts see onChange without parameters; StartChange supplies the empty argument that
  // OnTeamChanged takes.
  lua::Class<SurvivalTrainingReadyScence>("YarvGame.SurvivalTrainingReadyScence")
      .Method<&SurvivalTrainingReadyScence::Show>("Show")
      .Method<&SurvivalTrainingReadyScence::FirstShow>("FirstShow")
      .Method<&SurvivalTrainingReadyScence::CreateRoleModel>("CreateRoleModel")
      .Method<&StartChange>("onChange")
      .Method<&SurvivalTrainingReadyScence::Clear>("Clear")
      .Method<&SurvivalTrainingReadyScence::HideAllHero>("HideAllHero")
      .Method<&SurvivalTrainingReadyScence::ShowAllHero>("ShowAllHero")
      .Property<&PosAnimation, &SetPosAnimation>("posAnimation");
});

}  // namespace
}  // namespace yarv
