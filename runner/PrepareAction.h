#pragma once
// The entry flight of a hero model: created on the model, it lifts the model up and back
// (startPos = place - 10 x its level forward + 30 x (delayAction + 1) up, delayAction drawn
// from 0.3 to 1) and, once started, flies it down into its place over delayAction + 1 seconds
// (a position tween, default easing) on a routine of the scheduler. The animator's "fly" is
// set for the flight and cleared 0.2 s before the landing; an Ardu or Soravi model flies with
// its entry controller and gets its own back at the landing, when NotifyActorPrepared
// [career, the model's object] is sent once.

#include <memory>
#include <string_view>
#include <tuple>

#include "engine/Animation.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "entity/ActorActionDefine.h"
#include "frame/GameModule.h"

namespace yarv {

class PrepareAction : public engine::Cloneable<PrepareAction, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "PrepareAction";
  static constexpr float kFlyEndsBeforeLanding = 0.2f;

  engine::Vec3 orginPos;
  engine::Vec3 startPos;
  ActorActionDefine::Career career = ActorActionDefine::Career::Ardu;
  float delayAction = 0;
  engine::Ref<engine::Animator> anime;
  std::shared_ptr<const engine::AnimatorController> orginAnime;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("career", &PrepareAction::career)); }

  // The entry flight's routine.
  engine::Routine Play();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace yarv
