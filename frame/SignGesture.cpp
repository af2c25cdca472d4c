#include "frame/SignGesture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"

namespace yarv {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// A vector this close to zero counts as "none".
bool IsZero(engine::Vec3 v) { return engine::Vec3::Dot(v, v) < 1e-10f; }

// The unit vector, or zero for a vector too short to have a direction.
engine::Vec3 Normalized(engine::Vec3 v) {
  const float m = v.Magnitude();
  return m > 1e-5f ? v / m : engine::Vec3::Zero();
}

}  // namespace

SignGesture::SignGesture(int32_t hitCount, float turnAngle, Callback callbackFunc)
    : m_hitCount(hitCount - 1),
      m_turnAngle(180.0f - turnAngle),
      m_faultTolerantAngle(m_turnAngle * __FAULT_TOLERANT_TURN_RANGE),
      m_faultTolerantDist(0),
      m_callbackFunc(std::move(callbackFunc)) {
  if (auto* eng = engine::Engine::TryCurrent()) {
    const auto& display = eng->Dev().display;
    m_faultTolerantDist = static_cast<float>(std::min(display.Width(), display.Height())) *
                          __FAULT_TOLERANT_SCREEN_RANGE;
  }
}

void SignGesture::Update() {
  auto& eng = engine::Engine::Current();
  auto& input = eng.Inputs();
  if (input.GetButton(0) && !m_badMode) {
    const engine::Vec2 pointer = input.PointerPosition();
    const engine::Vec3 p{pointer.x, pointer.y, 0};
    if (IsZero(m_prevPos)) {
      m_prevPos = p;
    } else {
      const engine::Vec3 d = p - m_prevPos;
      const float length = d.Magnitude();
      // Short moves leave the reference point where it is, so they add up until one counts.
      if (length > m_faultTolerantDist) {
        const engine::Vec3 u = d / length;
        if (IsZero(m_prevDir)) {
          m_prevDir = u;
          m_prevPos = p;
        } else {
          const float a = std::fabs(std::acos(engine::Vec3::Dot(u, m_prevDir)) * kRadToDeg);
          // An undefined arccos (a cosine rounded past 1) is not "at most 20" either.
          if (!(a <= __FAULT_TOLERANT_LINE_ANGLE)) {
            m_turnMode = true;
          } else {
            if (m_turnMode) {
              // A turn has just ended: compare the new line with the previous one.
              m_turnMode = false;
              const engine::Vec3 old = m_LineDir;
              m_LineDir = u;
              const float t = std::acos(engine::Vec3::Dot(u, old)) * kRadToDeg;
              const float z = engine::Vec3::Cross(u, old).z;  // > 0: a clockwise turn on screen
              // An undefined turn angle matches no figure.
              if (!(std::fabs(m_turnAngle - t) <= m_faultTolerantAngle)) {
                m_curHitCount = 0;
                m_badMode = true;
              } else if (m_prevPlane == 0) {
                m_prevPlane = z;
                ++m_curHitCount;
              } else if (z * m_prevPlane > 0) {
                ++m_curHitCount;
              }
              // A turn in the other sense counts nothing.
            }
            m_LineDir = Normalized(m_LineDir + u);
          }
          m_prevDir = u;
          m_prevPos = p;
        }
      }
    }
  }
  if (input.GetButtonUp(0)) {
    const bool recognised = m_curHitCount == m_hitCount && m_callbackFunc;
    const bool clockwise = m_prevPlane > 0;
    // The stroke state resets before the callback runs, so a throwing callback leaves none.
    m_prevPos = engine::Vec3::Zero();
    m_prevDir = engine::Vec3::Zero();
    m_prevPlane = 0;
    m_curHitCount = 0;
    m_turnMode = false;
    m_badMode = false;
    // m_LineDir is kept: the next stroke's first line starts from it.
    if (recognised) {
      Callback callback = m_callbackFunc;
      callback(clockwise);
      eng.Log().Info("CallBack");
    }
  }
}

}  // namespace yarv
