#include "ui/widgets/visuals/NewImageBank.h"

#include "frame/EngineObjectExtensions.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/SceneObject.h"

namespace yarv {

YARV_REGISTER_TYPE(NewImageBank);

void NewImageBank::OnCreate() {
  YARV_HOTFIX_VOID("NewImageBank.OnCreate", this);
  Init();
}

void NewImageBank::Init() {
  YARV_HOTFIX_VOID("NewImageBank.Init", this);
  if (!Object()) return;
  selfImg = engine::Ref<engine::Image>(ComponentExtention::RequireComponent<engine::Image>(Object()));
}

void NewImageBank::SetImageByIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewImageBank.SetImageByIndex", this, index);
  engine::Image* image = selfImg.get();
  if (index < 0 || static_cast<size_t>(index) >= Sprites.size() || !image) {
    LogUtils::Log("the index is out of range when you set image by index");
    return;
  }
  image->sprite = Sprites[static_cast<size_t>(index)];
  image->SetVerticesDirty();
  if (needNativeSize) image->SetNativeSize();
}

}  // namespace yarv
