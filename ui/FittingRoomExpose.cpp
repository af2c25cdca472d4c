// Script exposure of the model display: the stage's hero and display-model shows, their
// re-dressing and clearing. A raw image is given as itself, its object or its transform.
#include <optional>
#include <string>

#include "core/Value.h"
#include "engine/SceneObject.h"
#include "engine/Component.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"
#include "ui/FittingRoom.h"

namespace yarv::YarvGame {
namespace {

FittingRoom* RoomInstance() { return FittingRoom::Instance(); }

// The raw image a script names; null when the value carries none.
engine::RawImage* RoomRawImageOf(const Value& v) {
  if (auto r = v.Get<engine::Ref<engine::RawImage>>()) return r->get();
  engine::SceneObject* obj = nullptr;
  if (auto t = v.Get<engine::Ref<engine::Transform>>()) {
    if (t->get()) obj = (*t)->Object();
  } else if (auto o = v.Get<engine::Ref<engine::SceneObject>>()) {
    obj = o->get();
  }
  return obj ? obj->GetComponent<engine::RawImage>() : nullptr;
}

void RoomAddActorModel(FittingRoom& room, const Value& rawImage, int32_t id, float x, float y, float z) {
  room.AddActorModel(RoomRawImageOf(rawImage), id, x, y, z);
}
void RoomAddSpeEquipModel(FittingRoom& room, const Value& rawImage, int32_t item1, int32_t item2, float x, float y, float z,
                      int32_t actiontype) {
  room.AddSpeEquipModel(RoomRawImageOf(rawImage), item1, item2, x, y, z, actiontype);
}
void RoomChangeSpeEquipModel(FittingRoom& room, const Value& rawImage, int32_t item1, int32_t item2) {
  room.ChangeSpeEquipModel(RoomRawImageOf(rawImage), item1, item2);
}
engine::Transform* RoomActorRoot(const FittingRoom& room) { return room.mActorRoot.get(); }

const engine::lua::Registration kFittingRoomExposed([] {
  lua::Class<FittingRoom>("YarvGame.FittingRoom")
      .Base<IGameModule>()
      .Static<&RoomInstance>("Instance")
      .Method<&FittingRoom::Initialize>("Initialize")
      .Method<&RoomAddActorModel>("AddActorModel")
      .Method<&RoomAddSpeEquipModel>("AddSpeEquipModel")
      .Method<&RoomChangeSpeEquipModel>("ChangeSpeEquipModel")
      .Method<&FittingRoom::Clear>("Clear")
      .Static<&FittingRoom::CreateModel>("CreateModel")
      .Property<&RoomActorRoot>("mActorRoot")
      .Field<&FittingRoom::m_loadAssetBundleList>("m_loadAssetBundleList")
      .Property<&FittingRoom::Stage>("Stage");
});

}  // namespace
}  // namespace yarv::YarvGame
