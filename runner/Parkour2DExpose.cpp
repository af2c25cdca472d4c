// Script exposure of the runner league's records (the league panels are scripts) and of the
// client events that deliver them.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/LuaValue.h"
#include "runner/Parkour2D.h"
#include "runner/RunnerLeagueClient.h"

namespace yarv::parkour2d_expose {
namespace {

using ClientCore::Parkour2D;
using Info = Parkour2D::ParkourInfo;
using Skill = Parkour2D::ParkourInfo::Skill;
using Bands = Parkour2D::ParkourInfo::Rewards;

// The object belongs to no league info. It takes effect only when a list holding it is assigned to
// Skills, which copies its numbers.
std::shared_ptr<Skill> NewSkill(int32_t type, int32_t value) { return std::make_shared<Skill>(type, value); }
// Returns a copy, so changing a Skill taken from this list leaves the league info as it was. To
// store a change, the script must assign the list back.
std::vector<Skill> SkillsOf(const Info& i) { return i.Skills(); }
// A list of skills (objects of this class) stored and RealSkills recomputed.
void SetSkillsOf(Info& i, const std::vector<std::shared_ptr<Skill>>& skills) {
  std::vector<Skill> out;
  // Null entries are dropped and the others copied by value: a, null, b stores two skills, and
  // later changes to a or b do not reach the info.
  for (const auto& s : skills)
    if (s) out.push_back(*s);
  i.SetSkills(std::move(out));
}
// Also a copy, and bound below without a setter because the list is derived from Skills.
std::vector<Skill> RealSkillsOf(const Info& i) { return i.RealSkills(); }

// These accessors return references, so scripts reach the league's own event object for that
// client and not a copy of it.
auto& InfoEvent(Client& c) { return RunnerLeague(c).OnGetParkour2DInfo; }
auto& MatchEvent(Client& c) { return RunnerLeague(c).OnParkour2DMatch; }
auto& FinishEvent(Client& c) { return RunnerLeague(c).OnFinishParkour2D; }

const engine::lua::Registration kParkour2DExposed([] {
  // Type has no setter: a script fixes it in New and can change only Value afterwards.
  lua::Class<Skill>("Parkour2D.ParkourInfo.Skill")
      .Static<&NewSkill>("New")
      .Property<&Skill::Type>("Type")
      .Property<&Skill::Value, &Skill::SetValue>("Value");
  lua::Class<Bands>("Parkour2D.ParkourInfo.Rewards")
      .Property<&Bands::StartScore>("StartScore")
      .Property<&Bands::EndScore>("EndScore")
      .Property<&Bands::Winrewards>("Winrewards")
      .Property<&Bands::Failrewards>("Failrewards");
  // Skills is the one property here that can be assigned. CreateRealSkill recomputes from the
  // stored abilities, not from a list the script is holding.
  lua::Class<Info>("Parkour2D.ParkourInfo")
      .Property<&Info::Combo>("Combo")
      .Property<&Info::ParkourScore>("ParkourScore")
      .Property<&Info::ParkourSeason>("ParkourSeason")
      .Property<&Info::ParkourRank>("ParkourRank")
      .Property<&Info::RewardNum>("RewardNum")
      .Property<&Info::RewardMaxNum>("RewardMaxNum")
      .Property<&Info::SeasonLeftTime>("SeasonLeftTime")
      .Property<&SkillsOf, &SetSkillsOf>("Skills")
      .Property<&RealSkillsOf>("RealSkills")
      .Property<&Info::SingleBattleRewards>("SingleBattleRewards")
      .Property<&Info::SeasonRewards>("SeasonRewards")
      .Method<&Info::CreateRealSkill>("CreateRealSkill");
  lua::Class<Parkour2D::ParkourMatchInfo>("Parkour2D.ParkourMatchInfo")
      .Property<&Parkour2D::ParkourMatchInfo::IpAddress>("IpAddress")
      .Property<&Parkour2D::ParkourMatchInfo::Port>("Port");
  lua::Class<Parkour2D::MyFinishParkour2DInfo>("Parkour2D.MyFinishParkour2DInfo")
      .Property<&Parkour2D::MyFinishParkour2DInfo::BattleResult>("BattleResult")
      .Property<&Parkour2D::MyFinishParkour2DInfo::Combo>("Combo")
      .Property<&Parkour2D::MyFinishParkour2DInfo::CurScore>("CurScore")
      .Property<&Parkour2D::MyFinishParkour2DInfo::Rewards>("Rewards");

  lua::Class<Client>("Client")
      .Event<&InfoEvent>("OnGetParkour2DInfo")
      .Event<&MatchEvent>("OnParkour2DMatch")
      .Event<&FinishEvent>("OnFinishParkour2D");
});

}  // namespace
}  // namespace yarv::parkour2d_expose
