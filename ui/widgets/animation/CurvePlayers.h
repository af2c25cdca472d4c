#pragma once
// Panel elements that animate themselves from an animation curve on the unscaled clock: colour,
// scale and position players (the Euler-angle player keeps its curve but rotates nothing), the
// arc layout of a small group and a position shake with an end callback.
//
// A player starts at Play (and when it is enabled) and then steps every frame while isStarted
// holds; none stops by itself. Disabling pauses it; enabling restarts the curve from time 0.
// Main thread only.

#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "ui/framework/WidgetBases.h"

namespace engine {
class Graphic;
}

namespace yarv::YarvGame::UI {

// Fields and clock shared by the curve players.
struct CurveClock {
  std::shared_ptr<engine::AnimationCurve> Curve;
  float startPlayTime = 0;
  bool isStarted = false;
};

class NewColorCurve : public engine::Cloneable<NewColorCurve, BaseNewComponent>, public CurveClock {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewColorCurve";

  engine::Color MaxColor{1, 1, 1, 1};
  bool IsImpactChild = false;
  bool IgnorAlpha = true;
  bool JustAlpha = false;
  std::vector<engine::Ref<engine::Graphic>> imgList;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Curve", &NewColorCurve::Curve),
                           engine::TemplateField("IsImpactChild", &NewColorCurve::IsImpactChild),
                           engine::TemplateField("IgnorAlpha", &NewColorCurve::IgnorAlpha),
                           engine::TemplateField("JustAlpha", &NewColorCurve::JustAlpha),
                           engine::TemplateField("imgList", &NewColorCurve::imgList));
  }

  // Collects the graphics once: the own one, or with IsImpactChild every graphic of the object
  // and of its descendants that are active now.
  void Init() override;
  void Play();
  // Replaces the curve and stops until the next Play.
  void SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
};

class NewScaleCurve : public engine::Cloneable<NewScaleCurve, BaseNewComponent>, public CurveClock {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewScaleCurve";
  enum class LoopType : int32_t { restart = 0 };

  engine::Vec3 Scale{1, 1, 1};
  bool loop = false;
  float speed = 1;
  LoopType loopType = LoopType::restart;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Curve", &NewScaleCurve::Curve),
                           engine::TemplateField("loop", &NewScaleCurve::loop),
                           engine::TemplateField("speed", &NewScaleCurve::speed),
                           engine::TemplateField("loopType", &NewScaleCurve::loopType));
  }

  void Init() override;
  void Play();
  void SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  // abs(now - startPlayTime - list delay) x speed.
  float CurveTime();
};

class NewPositionCurve : public engine::Cloneable<NewPositionCurve, BaseNewComponent>, public CurveClock {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewPositionCurve";

  engine::Vec3 FromPos{0, 0, 0};
  engine::Vec3 Pos{1, 1, 1};
  bool ChangeX = true, ChangeY = true, ChangeZ = true;
  float _SpeedRate = 1;
  engine::Vec3 _OffsetValue{0, 0, 0};

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Curve", &NewPositionCurve::Curve),
                           engine::TemplateField("ChangeX", &NewPositionCurve::ChangeX),
                           engine::TemplateField("ChangeY", &NewPositionCurve::ChangeY),
                           engine::TemplateField("ChangeZ", &NewPositionCurve::ChangeZ),
                           engine::TemplateField("_SpeedRate", &NewPositionCurve::_SpeedRate));
  }

  void Init() override;
  void Play();
  // Replaces the curve; a playing player goes on with it at the same elapsed time.
  void SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
};

class NewEulerAngleCurve : public engine::Cloneable<NewEulerAngleCurve, BaseNewComponent>, public CurveClock {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewEulerAngleCurve";

  engine::Vec3 EulerAngle{1, 1, 1};
  bool PlayWhenEnable = true;
  bool isInitPlayTween = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Curve", &NewEulerAngleCurve::Curve),
                           engine::TemplateField("PlayWhenEnable", &NewEulerAngleCurve::PlayWhenEnable),
                           engine::TemplateField("isInitPlayTween", &NewEulerAngleCurve::isInitPlayTween));
  }

  void Init() override;
  void Play();
  void SetAnimationCurve(std::shared_ptr<engine::AnimationCurve> curve);

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

// Hangs the active children on an arc below the group's centre, ItemPerAngle degrees apart.
class NewCurveGroup : public engine::Cloneable<NewCurveGroup, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCurveGroup";
  struct ChildPair {
    engine::Ref<engine::Transform> trans;
    float angle = 0;
  };

  float ItemPerAngle = 24;
  float Radius = 55;
  std::vector<ChildPair> mChilds;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("ItemPerAngle", &NewCurveGroup::ItemPerAngle),
                           engine::TemplateField("Radius", &NewCurveGroup::Radius));
  }

  void Init() override;
  void StartEffect();

 protected:
  void OnCreate() override;
};

// Shakes its own transform; OnShakePosEnd(own transform) once the shake is over. A new start
// does not stop a shake still running.
class NewDoShakePosition : public engine::Cloneable<NewDoShakePosition, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewDoShakePosition";
  using CallBackShakePos = engine::Delegate<engine::Transform*>;

  float mDuration = 0;
  engine::Vec3 mPos{0, 0, 0};
  int32_t mVibrato = 10;
  CallBackShakePos OnShakePosEnd;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mDuration", &NewDoShakePosition::mDuration),
                           engine::TemplateField("mPos", &NewDoShakePosition::mPos),
                           engine::TemplateField("mVibrato", &NewDoShakePosition::mVibrato));
  }

  NewDoShakePosition() = default;
  NewDoShakePosition(const NewDoShakePosition& other)
      : Cloneable(other), mDuration(other.mDuration), mPos(other.mPos), mVibrato(other.mVibrato) {}

  void Init() override;
  void StartPlayShakePosTween(CallBackShakePos callBack);
  void StartPlayShakePosTween(float duration, engine::Vec3 strength, int32_t vibrato, CallBackShakePos callBack);

 private:
  void Shake();
};

}  // namespace yarv::YarvGame::UI
