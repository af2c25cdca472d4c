#pragma once
// Numeric helpers shared by the whole client: power-of-two arithmetic (which sizes and files the
// pooled arrays), vector, quaternion and colour checks, clamps, box union, time intervals and
// wall-clock readings; and the members that need the engine (time watches, the gravity unit,
// world/viewport/screen conversions and ray casts), which run on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

namespace yarv {

class MathHelp {
 public:
  // True when the value lies outside the 32-bit signed range.
  static bool CheckInt32Overflow(int64_t tValue);
};

class MathLib {
 public:
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;

  // ---- powers of two (2^0 .. 2^30) ----
  static bool IsPowerOfTwo(int32_t value);
  // The smallest power of two >= value; 0 for values below 1, INT32_MIN above 2^30.
  static int32_t CeilPowerOfTwo(int32_t value);
  // CeilPowerOfTwo(value) >> 1: 9 -> 8, 8 -> 4, 1 -> 0.
  static int32_t FloorPowerOfTwo(int32_t value);
  // The largest power of two at or below value (0 for 0).
  static int32_t CloseToPreviouPowerOfTwo(int32_t value);
  // 2 for sizes below 3, else CeilPowerOfTwo(size).
  static int32_t NextPowerOfTwo(int32_t size);

  // ---- vectors, quaternions, colours ----
  static Vec2 ToVector2_OrientXZ(Vec3 vec3) { return {vec3.x, vec3.z}; }
  static Vec3 ToVector3_OrientXZ(Vec3 vec3) { return {vec3.x, 0, vec3.z}; }
  // True when no component is NaN: the vector is usable (despite the name).
  static bool IsInValid(Vec3 vec3);
  // True when all four components are exactly 0 (the caller then uses the identity).
  static bool IsInValid(engine::Quat q);
  // Divides by the length in place; the zero quaternion gives non-finite components.
  static void NormalizeQuaternion(engine::Quat& q);
  // "RRGGBBAA": each channel times 255, rounded half to even, not clamped.
  static std::string ColorToHex(engine::Color color);
  static std::string ColoredString(engine::Color color, std::string_view info);

  // ---- clamps: below min -> min, else above max -> max, else unchanged ----
  static float Clamp(float value, float min, float max);
  // Clamps the component `index` selects (0 x, 1 y, 2 z); any other index changes nothing.
  static Vec3 Clamp(Vec3 vec3, float min, float max, int index);
  static Vec3 Clamp(Vec3 val, Vec3 min, Vec3 max);
  // x and y clamped, z kept.
  static Vec3 Clamp(Vec3 val, Vec2 min, Vec2 max);

  // The smallest box enclosing all the boxes; the zero box for none.
  static engine::Box CaculateMaxBounds(std::span<const engine::Box> bounds);

  // An interval of time with optionally open ends; shared by reference.
  class TimeGap {
   public:
    float from = 0;
    float to = 0;
    bool withHead = true;
    bool withTail = true;
    bool Contains(float value) const;
    std::shared_ptr<TimeGap> Copy() const { return std::make_shared<TimeGap>(*this); }
  };

  struct ObsoluteTime {
    // Local wall-clock time in 100 ns ticks since 0001-01-01 00:00.
    static int64_t TimeNow_Ticks();
    static int64_t TimeNow_Millisecond() { return TimeNow_Ticks() / 10000; }
  };

  // ---- time watches: how much time one step of a task covers ----
  class ObsoluteTimeWatch {
   public:
    static constexpr float kFixedStep = 0.033f;
    virtual ~ObsoluteTimeWatch() = default;
    virtual void StartWatch() {}
    // The fixed step, times the engine's time scale when applyTimeScale.
    virtual float DeltaTime();
    void Set() { StartWatch(); }
    bool applyTimeScale = true;
  };
  // The engine's last frame duration, scaled or unscaled.
  class DeltaTimeWatch : public ObsoluteTimeWatch {
   public:
    float DeltaTime() override;
  };
  // A set constant, whatever applyTimeScale says.
  class ConstDeltaTimeWatch : public ObsoluteTimeWatch {
   public:
    float DeltaTime() override { return constDelteTime; }
    float constDelteTime = 0;
  };
  // Real time since the previous call or StartWatch, scaled when applyTimeScale.
  class ObsoluteTimeWatchRunTime : public ObsoluteTimeWatch {
   public:
    void StartWatch() override;
    float DeltaTime() override;
    float m_startTime = 0;
  };

  // Integrates one falling body moved through a character controller.
  class GravityUnit {
   public:
    explicit GravityUnit(engine::Ref<engine::CharacterController> setController = {})
        : controller(std::move(setController)) {}
    bool isDropDown() const { return m_integralSpeed.y < 0; }
    Vec3 speed() const { return m_integralSpeed; }
    bool droping() const { return m_droping; }
    GravityUnit& ReSet(Vec3 setGravity, engine::Ref<engine::CharacterController> setController);
    void CheckStartDrop(Vec3 startDropSpeed);
    void CheckStartDrop();
    // One step: none when not falling or without a controller; else the move's flags. The fall
    // ends when the controller touched something below.
    std::optional<engine::CollisionFlags> ApplyGravity(float updateDeltaTime);

    engine::Ref<engine::CharacterController> controller;
    Vec3 gravity{0, -9.8f, 0};

   private:
    Vec3 m_integralSpeed;
    bool m_droping = false;
  };

  // ---- scene space ----
  static constexpr Vec3 ImpossibleScreenPos_2D{-10000, -10000, -100};
  static constexpr Vec3 ImpossibleScreenPos_3D{-10000, -20000, 0};

  static std::optional<engine::RaycastHit> RayCastHitPos(Vec3 startPoint, Vec3 dir, float maxDistance, int32_t hitMask);
  // A ray cast towards one collider, picked at random, among those within maxDistance.
  static std::optional<engine::RaycastHit> NearestHitPos(Vec3 startPoint, float maxDistance, int32_t hitMask);
  static Vec3 GetRelativeTransPos(const engine::Ref<engine::Transform>& tagTrans, bool doApplyScale, Vec3 originPos);
  static Vec3 InverseRelativeTransPos(const engine::Ref<engine::Transform>& tagTrans, bool doApplyScale, Vec3 worldPos);
  static Vec3 ClampViewPortOffset(Vec3 offset, const engine::Ref<engine::Camera>& camera);
  static Vec3 FixPosToWorld(const engine::Ref<engine::Camera>& camera, Vec3 offsetNormalized,
                            std::optional<Vec2> screenOffset = std::nullopt);
  // The screen point relative to the screen's centre (whole-pixel halves).
  static Vec2 WorldPosToScreenPos_2D(const engine::Ref<engine::Camera>& cam, Vec3 objectWorldPos);
  static Vec3 WorldPosToScreenPos_3D(const engine::Ref<engine::Camera>& cam, Vec3 objectWorldPos);
};

}  // namespace yarv
