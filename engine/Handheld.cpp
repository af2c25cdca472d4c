/*
 * Keeps one unsynchronised process-wide count that Vibrate raises and ResetVibrateCount sets to
 * zero.
 */
#include "engine/Handheld.h"

namespace engine::Handheld {

namespace {
int64_t s_vibrations = 0;
}  // namespace

void Vibrate() { ++s_vibrations; }
int64_t VibrateCount() { return s_vibrations; }
void ResetVibrateCount() { s_vibrations = 0; }

}  // namespace engine::Handheld
