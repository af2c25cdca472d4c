#include "frame/TotalTimeManager.h"

#include <charconv>
#include <cmath>

#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/Global.h"

namespace yarv {

void TotalTimeManager::StartCounting(const std::string& uuid) {
  auto player = std::make_shared<PlayerTime>();
  player->uuid = uuid;
  const std::string text = engine::Engine::Current().Prefs().GetString(Key(uuid), "0");
  int32_t stored = 0;
  auto [p, ec] = InvariantFromChars(text.data(), text.data() + text.size(), stored);
  if (ec != std::errc{} || p != text.data() + text.size() || stored < 0) {
    LogUtils::LogError("TotalTimeManager", "stored play time '" + text + "' is not a count; starting from 0");
    stored = 0;
  }
  player->m_totalTime = stored;
  m_owned = std::move(player);
  m_player = m_owned;
  m_time = 0;
  m_start = true;
}

void TotalTimeManager::StartCounting(const std::shared_ptr<PlayerTime>& record) {
  m_owned.reset();
  m_player = record;
  m_time = 0;
  m_start = true;
}

bool TotalTimeManager::CanCount() const {
  if (!m_start) return false;
  const auto player = m_player.lock();
  return player && !player->uuid.empty();
}

void TotalTimeManager::Store(const PlayerTime& player) const {
  engine::Engine::Current().Prefs().SetString(Key(player.uuid), std::to_string(player.m_totalTime));
}

// Play time is wall time spent in the game: real (unscaled) time, so fight speed-up and pauses
// do not change it; the fraction beyond each counted second carries over.
void TotalTimeManager::ModuleUpdate(float /*elapseSeconds*/, float realElapseSeconds) {
  if (!CanCount()) return;
  if (!std::isfinite(realElapseSeconds) || realElapseSeconds <= 0) return;
  // A frame after a long suspension counts at most one day.
  m_time += realElapseSeconds > 86400.0f ? 86400.0f : realElapseSeconds;
  const auto player = m_player.lock();
  while (m_time >= 1.0f) {
    m_time -= 1.0f;
    const int32_t count = ++player->m_totalTime;
    if (count % 30 == 0) Store(*player);
    const char* milestone = count == 1800 ? "30min" : count == 3600 ? "60min" : count == 7200 ? "120min" : nullptr;
    if (milestone) {
      Store(*player);
      Global::LogEvent(milestone, "{}", true);
    }
  }
}

void TotalTimeManager::Shutdown() {
  if (CanCount()) Store(*m_player.lock());
}

}  // namespace yarv
