// The UI helpers of child clearing, UI template loading and the model display.
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "ui/FittingRoom.h"
#include "ui/UIComponents.h"

namespace yarv {

// Empties the transform at once: the children are destroyed immediately, so they are gone when the
// method returns.
void UIComponents::ClearAllChild(engine::Transform* transform) {
  YARV_HOTFIX_VOID("UIComponents.ClearAllChild", transform);
  if (!transform) return;
  auto& eng = engine::Engine::Current();
  // Walks from the last child down, so removing one does not shift the indices still to come. The
  // test comes before the decrement: three children give 2, 1, 0, and an empty parent gives no
  // pass, without the unsigned index wrapping.
  for (size_t i = transform->ChildCount(); i-- > 0;) {
    engine::SceneObject* child = transform->Child(i)->Object();
    child->SetActive(false);
    eng.DestroyImmediate(child);
  }
}

// Loads a template synchronously from under "ui/" and hangs it below the parent. Returns null when
// there is no loader or the load yields no scene object.
engine::Transform* UIComponents::LoadNetAssetBudlesUI(engine::Transform* parent, const std::string& path) {
  YARV_HOTFIX("UIComponents.LoadNetAssetBudlesUI", parent, path);
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  auto obj = loader ? loader->LoadResource("ui/" + path, true, "").As<engine::SceneObject>()
                    : engine::Ref<engine::SceneObject>();
  if (!obj) return nullptr;
  engine::Transform* t = obj->GetTransform();
  // The local values are reset after the parent is set, so the object ends exactly at the parent's
  // origin, unrotated and at scale one.
  t->SetParent(parent, false);
  t->SetLocalPosition(engine::Vec3::Zero());
  t->SetLocalRotation(engine::Quat::Identity());
  t->SetLocalScale(engine::Vec3::One());
  return t;
}

// Does nothing when the transform is null, carries no RawImage, or the fitting room does not
// exist; the caller gets no sign of it.
void UIComponents::ShowModel(engine::Transform* rawImage, int32_t id, float offsetX, float offsetY, float offsetZ) {
  YARV_HOTFIX_VOID("UIComponents.ShowModel", rawImage, id, offsetX, offsetY, offsetZ);
  auto* image = rawImage ? rawImage->Object()->GetComponent<engine::RawImage>() : nullptr;
  if (!image) return;
  if (auto* room = YarvGame::FittingRoom::Instance()) room->AddActorModel(image, id, offsetX, offsetY, offsetZ);
}

void UIComponents::ShowItemEquipModel(engine::Transform* rawImage, int32_t equipItem1, int32_t equipItem2, float offsetX,
                                      float offsetY, float offsetZ, int32_t actiontype) {
  YARV_HOTFIX_VOID("UIComponents.ShowItemEquipModel", rawImage, equipItem1, equipItem2, offsetX, offsetY, offsetZ,
                   actiontype);
  auto* image = rawImage ? rawImage->Object()->GetComponent<engine::RawImage>() : nullptr;
  if (!image) return;
  if (auto* room = YarvGame::FittingRoom::Instance())
    room->AddSpeEquipModel(image, equipItem1, equipItem2, offsetX, offsetY, offsetZ, actiontype);
}

// Addresses the fitting room through the same RawImage that ShowItemEquipModel passes, so both
// calls need the same transform.
void UIComponents::ChangeItemEquipModel(engine::Transform* rawImage, int32_t equipItem1, int32_t equipItem2) {
  YARV_HOTFIX_VOID("UIComponents.ChangeItemEquipModel", rawImage, equipItem1, equipItem2);
  auto* image = rawImage ? rawImage->Object()->GetComponent<engine::RawImage>() : nullptr;
  if (!image) return;
  if (auto* room = YarvGame::FittingRoom::Instance()) room->ChangeSpeEquipModel(image, equipItem1, equipItem2);
}

}  // namespace yarv
