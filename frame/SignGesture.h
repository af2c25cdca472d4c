#pragma once
// Recognises a figure drawn in one stroke with the primary pointer (a five-pointed star: five
// lines, four equal turns in one sense) from the pointer's path, one step per frame.

#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace yarv {

class SignGesture {
 public:
  static constexpr float __FAULT_TOLERANT_LINE_ANGLE = 20;     // degrees
  static constexpr float __FAULT_TOLERANT_SCREEN_RANGE = 0.02f;
  static constexpr float __FAULT_TOLERANT_TURN_RANGE = 0.32f;

  using Callback = std::function<void(bool clockwise)>;

  // `hitCount` lines whose direction changes by 180 - `turnAngle` degrees at each turn; the
  // move threshold is taken from the screen of the running engine.
  SignGesture(int32_t hitCount, float turnAngle, Callback callbackFunc);

  // One step of recognition; the owner calls it once per frame.
  void Update();

  int32_t HitCount() const { return m_hitCount; }
  float TurnAngle() const { return m_turnAngle; }
  float FaultTolerantAngle() const { return m_faultTolerantAngle; }
  float FaultTolerantDist() const { return m_faultTolerantDist; }
  engine::Vec3 PrevPos() const { return m_prevPos; }
  int32_t CurHitCount() const { return m_curHitCount; }
  bool BadMode() const { return m_badMode; }
  bool TurnMode() const { return m_turnMode; }

 private:
  int32_t m_hitCount;
  float m_turnAngle;
  float m_faultTolerantAngle;
  float m_faultTolerantDist;
  Callback m_callbackFunc;
  engine::Vec3 m_prevPos;
  engine::Vec3 m_prevDir;
  engine::Vec3 m_LineDir;
  bool m_turnMode = false;
  bool m_badMode = false;
  int32_t m_curHitCount = 0;
  float m_prevPlane = 0;
};

}  // namespace yarv
