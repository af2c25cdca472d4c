/*
 * Puts a chosen entry of a sprite list on the object's own Image. OnCreate runs Init, which stores
 * the image reference that SetImageByIndex depends on; until then, a call with any index is only
 * logged. Init can be repeated, as it just fetches the image again.
 */
#include "ui/widgets/visuals/NewImageBank.h"

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {

YARV_REGISTER_TYPE(NewImageBank);

namespace {
// The template fields: "Sprites", a list of sprite references, and "needNativeSize".
[[maybe_unused]] const bool kNewImageBankFields = [] {
  engine::RegisterTemplateFields<NewImageBank>(TypeRegistry::FullNameOf<NewImageBank>());
  return true;
}();
}  // namespace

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
  // Has to follow the assignment above, because the native size is taken from the sprite the image
  // holds at that moment.
  if (needNativeSize) image->SetNativeSize();
}

}  // namespace yarv
