#pragma once
// The client's two state machines: the main machine owned by GameEntry (start-up to play) and the
// game-run machine owned by the game-run state (one state per mode). Any code asks for a change
// through the event bus; hand-overs between callers and states go through named data slots.
//
//   YarvFsm::SetData(YarvFsm::GameRunFsm(), "__LADDERATTACK_DATA", Value(data));
//   YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvArenaGameState);
//   ...
//   auto data = YarvFsm::GetData<YarvGameRunState, std::shared_ptr<LadderData>>(fsm, "__LADDERATTACK_DATA", true);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/LogUtils.h"
#include "core/Value.h"
#include "frame/Fsm.h"

namespace yarv {

// The owners of the two machines, named here only as their type tags: the start-up component
// (startup/GameEntry.h) and the game-run state (states/YarvGameRunState.h).
class GameEntry;
class YarvGameRunState;

// A state of the main machine.
using GameEntryState = GameFramework::Fsm::FsmState<GameEntry>;
using GameEntryFsm = GameFramework::Fsm::IFsm<GameEntry>;

// Ids of the main machine's states.
enum class EYarvStateType : int32_t {
  None = 0,
  YarvUpdateState = 1,
  YarvInitState = 2,
  YarvLoadCfgState = 3,
  YarvLoginState = 4,
  YarvGameRunState = 5,
  Count = 6,
};

// Ids of the game-run machine's states (id 11's class is YarvSTBattleGameState).
enum class EYarvGameStateType : int32_t {
  None = 0,
  YarvMainCityGameState = 1,
  YarvDungeonGameState = 2,
  YarvArenaGameState = 3,
  YarvGuildGameState = 4,
  YarvGuideGameState = 5,
  YarvSurveyGameState = 6,
  YarvTeamBattleGameState = 7,
  YarvEndlessTowerGameState = 8,
  YarvSuperGiantGameState = 9,
  YarvAIParkourGameState = 10,
  YarvSurvivalTrainGameState = 11,
  YarvSurvivalTrainReadyState = 12,
  Count = 13,
};

std::string_view EYarvStateTypeName(EYarvStateType v);
std::string_view EYarvGameStateTypeName(EYarvGameStateType v);

template <>
struct EnumTraits<EYarvStateType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EYarvStateType v) { return EYarvStateTypeName(v); }
  static std::string ToText(EYarvStateType v);
};
template <>
struct EnumTraits<EYarvGameStateType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(EYarvGameStateType v) { return EYarvGameStateTypeName(v); }
  static std::string ToText(EYarvGameStateType v);
};

class YarvFsm {
 public:
  static constexpr std::string_view kTypeName = "YarvFsm";

  template <class T>
  using IFsm = GameFramework::Fsm::IFsm<T>;

  static constexpr std::string_view kChange2GameRunData = "__CHANGE2GAMERUN_DATA";
  static constexpr std::string_view kEndlessTowerData = "__ENDLESSTOWER_DATA";
  static constexpr std::string_view kAIParkourDungeonId = "__AIPARKOUR_DUNGOENID";
  static constexpr std::string_view kSuperGiantChallengeData = "__SUPERGIANTCHALLENGE__DATA";
  static constexpr std::string_view kTeamDungeonBattleData = "__TEAMDUNGEONBATTLE_DATA";
  static constexpr std::string_view kStartGuildWarData = "__STARTGUILDWAR_DATA";
  static constexpr std::string_view kLadderAttackData = "__LADDERATTACK_DATA";
  static constexpr std::string_view kStartAttackStrongData = "__STARTATTACKSTRONG_DATA";

  // The one kind of slot SetData stores: any value, null allowed, no type check.
  class YarvDataVariable final : public GameFramework::Fsm::Variable<> {
   public:
    static constexpr std::string_view kTypeName = "YarvFsm.YarvDataVariable";
    explicit YarvDataVariable(Value value = {}) : m_value(std::move(value)) {}
    const std::type_info& Type() const override { return *m_type; }
    Value GetValue() const override { return m_value; }
    void SetValue(const Value& value) override { m_value = value; }
    void Reset() override {}

   private:
    Value m_value;
    const std::type_info* m_type = &typeid(YarvDataVariable);
  };

  static void SetMainFsm(std::shared_ptr<IFsm<GameEntry>> fsm);
  static const std::shared_ptr<IFsm<GameEntry>>& MainFsm();
  static void SetGameRunFsm(std::shared_ptr<IFsm<YarvGameRunState>> fsm);
  static const std::shared_ptr<IFsm<YarvGameRunState>>& GameRunFsm();

  // Sends FsmChangeMainState with the boxed id; the login state's handler performs the change.
  static void ChangeMainFsmState(EYarvStateType state);
  // Sends FsmChangeGameRunState with the boxed id (logs "gameRunFsm is null!" outside the
  // game-run state and sends all the same).
  static void ChangeGameFsmState(EYarvGameStateType state);

  template <class T>
  static void SetData(IFsm<T>* fsm, std::string_view key, Value value) {
    if (!fsm) {
      LogUtils::LogError("Null value!");
      return;
    }
    fsm->SetData(key, std::make_shared<YarvDataVariable>(std::move(value)));
  }
  template <class T>
  static void SetData(const std::shared_ptr<IFsm<T>>& fsm, std::string_view key, Value value) {
    SetData(fsm.get(), key, std::move(value));
  }

  // The slot's value; a missing slot logs "Null value!" and yields null. getOnce removes the slot.
  template <class T>
  static Value GetData(IFsm<T>* fsm, std::string_view key, bool getOnce) {
    auto slot = fsm ? fsm->GetData(key) : nullptr;
    if (!slot) {
      LogUtils::LogError("Null value!");
      return {};
    }
    if (getOnce) fsm->RemoveData(key);
    return slot->GetValue();
  }
  template <class T>
  static Value GetData(const std::shared_ptr<IFsm<T>>& fsm, std::string_view key, bool getOnce) {
    return GetData(fsm.get(), key, getOnce);
  }
  // The value when it is a V, else V's default; the slot goes all the same with getOnce.
  template <class T, class V>
  static V GetData(IFsm<T>* fsm, std::string_view key, bool getOnce) {
    Value v = GetData(fsm, key, getOnce);
    if (auto typed = v.Get<V>()) return *typed;
    return V{};
  }
  template <class T, class V>
  static V GetData(const std::shared_ptr<IFsm<T>>& fsm, std::string_view key, bool getOnce) {
    return GetData<T, V>(fsm.get(), key, getOnce);
  }
};

}  // namespace yarv
