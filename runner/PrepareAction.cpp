/*
 * Flies a hero model into its place and announces the landing. Creation records the place, the
 * start point and the model's own animator controller, then moves the model to the start. The
 * routine begun afterwards swaps the controller, starts the tween and ends the flying pose, while
 * the tween's completion restores the controller and sends the notice.
 */
#include "runner/PrepareAction.h"

#include <string>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "frame/CoroutineExtensions.h"
#include "frame/EventCenter.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(PrepareAction);

using ActorActionDefine::Career;

void PrepareAction::OnCreate() {
  YARV_HOTFIX_VOID("PrepareAction.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  delayAction = 0.3f + 0.7f * engine::Random::Shared().ValueInclusive();
  orginPos = position();
  const engine::Vec3 forward = rotation() * engine::Vec3{0, 0, 1};
  // The height grows with the flight time, so the average descent is 30 units per second for any
  // draw: a delayAction of 0.5 gives 45 units up and a 1.5 s flight.
  startPos = orginPos + engine::Vec3{forward.x, 0, forward.z} * -10.0f + engine::Vec3{0, 1, 0} * (30.0f * (delayAction + 1));
  engine::Animator* a = Object()->GetComponent<engine::Animator>();
  if (!a)
    for (engine::Animator* child : Object()->GetComponentsInChildren<engine::Animator>(true)) {
      a = child;
      break;
    }
  anime = a;
  // Saved before Play can replace it, since the landing puts this one back.
  if (a) orginAnime = a->controller();
  set_position(startPos);
}

void PrepareAction::OnStart() {
  YARV_HOTFIX_VOID("PrepareAction.OnStart", this);
  CoroutineExtensions::StartCoroutineEx(Play(), nullptr);
}

// A routine: its hot-fix check is OnStart's.
engine::Routine PrepareAction::Play() {
  // The routine and the tween can outlive the component, so the code after the wait and the
  // completion go through this reference instead of `this`.
  const engine::Ref<PrepareAction> self(this);
  if (engine::Animator* a = anime.get()) {
    // Other careers get no bundle and keep their own controller; the name chosen for them below is
    // not used.
    const char* bundle = career == Career::Soravi ? "actors/controller/prepearsoravi"
                         : career == Career::Ardu ? "actors/controller/prepearardu"
                                                  : nullptr;
    const char* name = career == Career::Soravi ? "PrepearSoravi" : "PrepearArdu";
    if (bundle && YarvGame::ResourceLoadManager::Inited() && !YarvGame::ResourceLoadManager::Destroyed())
      if (auto controller = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::AnimatorController>(bundle, name, false))
        a->SetController(controller);
    a->SetBool("fly", true);
  }
  const float flight = delayAction + 1;
  engine::DOMove(CachedTransform(), orginPos, flight)->OnComplete([self] {
    PrepareAction* p = self.get();
    if (!p) return;
    if (engine::Animator* a = p->anime.get()) a->SetController(p->orginAnime);
    if (EventCenter::Inited() && !EventCenter::Destroyed())
      EventCenter::Instance()->SendNotify(EEventKey::NotifyActorPrepared, {ToValue(p->career), ToValue(p->Object())});
  });
  // With delayAction at 0.5 the wait is 1.3 s of a 1.5 s flight.
  co_yield engine::WaitForSeconds{flight - kFlyEndsBeforeLanding};
  if (PrepareAction* p = self.get())
    if (engine::Animator* a = p->anime.get()) a->SetBool("fly", false);
}

}  // namespace yarv
