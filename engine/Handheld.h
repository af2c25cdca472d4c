#pragma once
// The handset's vibrator. Headless it only counts the calls (main thread only; tests reset it).

#include <cstdint>

namespace engine::Handheld {

void Vibrate();
// Calls since start or the last reset.
int64_t VibrateCount();
void ResetVibrateCount();

}  // namespace engine::Handheld
