/*
 * Builds the hero display on the first call to Instance() and hands back that same component on
 * later calls.
 */
#include "assets/FittingRoom.h"

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "frame/Singleton.h"

namespace yarv {

YARV_REGISTER_TYPE(FittingRoom);

namespace {
struct FittingRoomState {
  engine::Ref<FittingRoom> instance;
};
}  // namespace

FittingRoom* FittingRoom::Instance() {
  YARV_HOTFIX("FittingRoom.Instance");
  auto& s = detail::ResettableState<FittingRoomState>();
  // Whenever the handle yields null, the steps below run again and store a new room.
  if (FittingRoom* room = s.instance.get()) return room;
  auto& eng = engine::Engine::Current();
  engine::SceneObject* obj = eng.CreateObject("FittingRoom");
  obj->GetTransform()->SetPosition(CommonGlobal::GlobalVariable::ImpossiblePosition);
  eng.KeepAcrossScenes(obj);
  s.instance = obj->AddComponent<FittingRoom>();
  return s.instance.get();
}

}  // namespace yarv
