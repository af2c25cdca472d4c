/*
 * Turns fight steps into names and back, posts step requests on the event bus and logs transitions
 * that failed. Both conversions read one name table, ordered by step value, so a new step needs
 * its name at the matching place.
 */
#include "states/modes/YarvBaseGameState.h"

#include <array>

#include "core/LogUtils.h"
#include "fight/FightServe.h"
#include "states/PreloadManager.h"

namespace yarv {

namespace {
// A fight session requests its end step as a boxed FightStep (fight/ cannot name the type).
[[maybe_unused]] const bool kFightStepSlot = [] {
  FightSessionSlots::FightStep() = [](int32_t step) { return Value(static_cast<FightStep>(step)); };
  return true;
}();
constexpr std::array<std::string_view, 16> kStepNames{
    "AnyState", "Enter",      "ParkourReady", "Parkouring",         "ParkourEnd",    "FightReady",
    "FightPrepare", "Fighting", "FightEnd",   "MovieReady",         "Movie",         "MovieEnd",
    "TimeLineStageReady", "TimeLineStage", "TimeLineStageEnd", "AllEnd"};
}  // namespace

std::string FightStepName(FightStep step) {
  // AnyState is -1, so the index is the value plus one: Fighting (6) reads entry 7.
  const int32_t i = static_cast<int32_t>(step) + 1;
  if (i < 0 || i >= static_cast<int32_t>(kStepNames.size())) return std::to_string(static_cast<int32_t>(step));
  return std::string(kStepNames[i]);
}

std::optional<FightStep> ParseFightStep(std::string_view text) {
  // The match is exact and case-sensitive: "Enter" is found at index 1 and gives step 0.
  for (size_t i = 0; i < kStepNames.size(); ++i)
    if (kStepNames[i] == text) return static_cast<FightStep>(static_cast<int32_t>(i) - 1);
  return std::nullopt;
}

void ReleasePreloads() {
  if (PreloadManager::Inited() && !PreloadManager::Destroyed()) PreloadManager::Instance()->UnloadAll();
}

void RequestFightStep(FightStep step) {
  // This only asks: the receiving mode queues the step, and its RealChangeStep applies it later.
  EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {Value(step)});
}

namespace detail {
void LogMissingStepCallback(FightStep from, FightStep to) {
  LogUtils::LogErrorFormat("{0} to {1} do error", FightStepName(from), FightStepName(to));
}
void LogStepCallbackFailure(FightStep to) {
  LogUtils::LogErrorFormat("FightModule step {0} callback failed:", FightStepName(to));
  LogUtils::LogCurrentException();
}
}  // namespace detail

}  // namespace yarv
