#pragma once
// Counts the player's play time in whole seconds, stores it per player and reports the 30, 60
// and 120 minute milestones.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class TotalTimeManager : public Singleton<TotalTimeManager> {
 public:
  static constexpr std::string_view kTypeName = "TotalTimeManager";

  // The part of the player model that the counter works on (the local player's record derives
  // from it).
  struct PlayerTime {
    virtual ~PlayerTime() = default;
    std::string uuid;
    int32_t m_totalTime = 0;
  };

  bool m_start = false;
  float m_time = 0;  // real time accumulated towards the next counted second

  // The preference key of a player's count.
  static std::string Key(const std::string& uuid) { return uuid + "_totaltime"; }
  // Loads the player's stored count ("0" when absent) and allows counting.
  void StartCounting(const std::string& uuid);
  // Counts on `record` (its count as it stands, read when the record was built) while its owner
  // keeps it; the record replaces any earlier one.
  void StartCounting(const std::shared_ptr<PlayerTime>& record);
  // The record counted on, or null.
  std::shared_ptr<PlayerTime> Player() const { return m_player.lock(); }

  void Initialize() override {}
  bool EnableUpdate() const override { return true; }
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

 private:
  bool CanCount() const;
  void Store(const PlayerTime& player) const;

  std::weak_ptr<PlayerTime> m_player;
  std::shared_ptr<PlayerTime> m_owned;  // the record of StartCounting(uuid)
};

}  // namespace yarv
