/*
 * Keeps the two current machines in one shared record and turns requests for a state change into
 * event-bus notifications; no state is switched here, so a request takes effect only through
 * whoever handles its event. Ids become text through tables read by position.
 */
#include "frame/YarvFsm.h"

#include <array>

#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"

namespace yarv {

namespace {

struct Machines {
  std::shared_ptr<YarvFsm::IFsm<GameEntry>> main;
  std::shared_ptr<YarvFsm::IFsm<YarvGameRunState>> gameRun;
};

// The first call also registers a reset that assigns an empty record in place. That drops this
// record's share of both machines, while references handed out by the getters stay valid and then
// read null.
Machines& State() {
  static Machines s;
  static const bool registered = [] {
    RegisterStaticReset([] { s = Machines{}; });
    return true;
  }();
  (void)registered;
  return s;
}

// Indexed by the enum's number, so the order must follow EYarvStateType: id 5 gives
// "YarvGameRunState". A new id needs its entry at the same position and a larger array size.
constexpr std::array<std::string_view, 7> kStateNames = {
    "None", "YarvUpdateState", "YarvInitState", "YarvLoadCfgState", "YarvLoginState", "YarvGameRunState", "Count"};
constexpr std::array<std::string_view, 14> kGameStateNames = {
    "None",
    "YarvMainCityGameState",
    "YarvDungeonGameState",
    "YarvArenaGameState",
    "YarvGuildGameState",
    "YarvGuideGameState",
    "YarvSurveyGameState",
    "YarvTeamBattleGameState",
    "YarvEndlessTowerGameState",
    "YarvSuperGiantGameState",
    "YarvAIParkourGameState",
    "YarvSurvivalTrainGameState",
    "YarvSurvivalTrainReadyState",
    "Count"};

}  // namespace

// An id outside the table, negative ones included, gives an empty view: 7 is refused, while 6
// still reads "Count".
std::string_view EYarvStateTypeName(EYarvStateType v) {
  const auto i = static_cast<int32_t>(v);
  return i >= 0 && i < static_cast<int32_t>(kStateNames.size()) ? kStateNames[i] : std::string_view{};
}

std::string_view EYarvGameStateTypeName(EYarvGameStateType v) {
  const auto i = static_cast<int32_t>(v);
  return i >= 0 && i < static_cast<int32_t>(kGameStateNames.size()) ? kGameStateNames[i] : std::string_view{};
}

// An id without a name is written as its number, so 9 becomes "9" rather than blank text.
std::string EnumTraits<EYarvStateType>::ToText(EYarvStateType v) {
  const auto name = EYarvStateTypeName(v);
  return name.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(name);
}

std::string EnumTraits<EYarvGameStateType>::ToText(EYarvGameStateType v) {
  const auto name = EYarvGameStateTypeName(v);
  return name.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(name);
}

void YarvFsm::SetMainFsm(std::shared_ptr<IFsm<GameEntry>> fsm) { State().main = std::move(fsm); }

const std::shared_ptr<YarvFsm::IFsm<GameEntry>>& YarvFsm::MainFsm() { return State().main; }

void YarvFsm::SetGameRunFsm(std::shared_ptr<IFsm<YarvGameRunState>> fsm) { State().gameRun = std::move(fsm); }

const std::shared_ptr<YarvFsm::IFsm<YarvGameRunState>>& YarvFsm::GameRunFsm() { return State().gameRun; }

void YarvFsm::ChangeMainFsmState(EYarvStateType state) {
  EventCenter::Instance()->SendNotify(EEventKey::FsmChangeMainState, {Value(state)});
}

void YarvFsm::ChangeGameFsmState(EYarvGameStateType state) {
  if (!State().gameRun) LogUtils::LogError("gameRunFsm is null!");
  EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {Value(state)});
}

}  // namespace yarv
