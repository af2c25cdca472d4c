#pragma once
// A stand-in for the race's game-run state, doing what that state does once the session has
// switched to it with the race data (the real state is built with the other mode states): it
// loads the race scene of dungeon 9201001 ("map{0:D3}" of its SceneID), and once the road
// builder has started it opens "AIParkourFightUI", creates both runners from "AIParkourBase"
// under "avatarRoot" (the opponent with ParkourAI_1 at local z -10), announces them, hands the
// panel the race data and reports the race loaded. It then replaces knocked-out runners 1.9 s
// later from their side's team, ends the race at the first arrival (1 s later) or when a side
// has no hero left, sends the game over, and on the game server's finish notice opens
// "Parkour2DFightResult" [none, "AIParkour"]. Hero models are not made (the runners carry none).
//
// Main thread; Update once per frame after the engine's step. Prints each race event through
// `print` (may be empty).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "frame/EventCenter.h"
#include "net/BattleGame.h"

namespace yarv {

class ParkerObject;

class RaceStandIn {
 public:
  using Print = std::function<void(const std::string&)>;
  // Loads the map scene and calls `loaded` once it is there; empty: the level manager's LoadMap.
  using LoadScene = std::function<void(const std::string& map, const std::function<void()>& loaded)>;
  static constexpr int32_t kRaceDungeon = 9201001;
  static constexpr float kReplaceSeconds = 1.9f;
  static constexpr float kArrivalSeconds = 1;

  explicit RaceStandIn(Print print = {}, LoadScene loadScene = {});
  ~RaceStandIn();
  RaceStandIn(const RaceStandIn&) = delete;
  RaceStandIn& operator=(const RaceStandIn&) = delete;

  void Update();

  [[nodiscard]] bool SceneLoaded() const { return m_phase >= Phase::SceneLoaded; }
  [[nodiscard]] bool Racing() const { return m_phase >= Phase::Racing; }
  [[nodiscard]] bool ResultShown() const { return m_resultShown; }
  [[nodiscard]] int Replacements() const { return m_replacements; }
  // The runners made so far, in order (the first two are the starters).
  [[nodiscard]] const std::vector<engine::Ref<ParkerObject>>& Runners() const { return m_runners; }

 private:
  enum class Phase { Idle, Loading, SceneLoaded, Racing };
  void FightReady();
  ParkerObject* MakeRunner(bool ai);
  void Replace(engine::Ref<ParkerObject> old, bool ai);
  void Decide(bool win);
  void OnChangeActor(Values v);
  void OnArriveEnd(Values v);
  void OnGameover(Values v);
  void OnEndParkour2D(Values v);
  void Say(const std::string& line) const;

  Print m_print;
  LoadScene m_loadScene;
  Phase m_phase = Phase::Idle;
  std::shared_ptr<BattleGame::ParkourPlayerBattleData> m_data;
  std::vector<engine::Ref<ParkerObject>> m_runners;
  bool m_arrived = false, m_gameOverSent = false, m_resultShown = false;
  int m_replacements = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

}  // namespace yarv
