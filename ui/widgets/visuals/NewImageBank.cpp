#include "ui/widgets/visuals/NewImageBank.h"

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateObjectFields.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {

YARV_REGISTER_TYPE(NewImageBank);

namespace {

constexpr size_t kMaxSprites = 1024;

// The template fields: "Sprites", a list of sprite references, and "needNativeSize".
bool LoadFields(engine::Component& c, const engine::JsonValue& fields, std::string& error) {
  auto& bank = static_cast<NewImageBank&>(c);
  if (!fields.is_object()) return true;
  if (auto it = fields.find("Sprites"); it != fields.end()) {
    if (!it->is_array() || it->size() > kMaxSprites) {
      error = "field 'Sprites' should be a list of at most " + std::to_string(kMaxSprites) + " sprite references";
      return false;
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (size_t i = 0; i < it->size(); ++i) {
      std::shared_ptr<engine::Sprite> sprite;
      std::string why;
      if (!engine::ReadTemplateAsset((*it)[i], sprite, why)) {
        error = "field 'Sprites[" + std::to_string(i) + "]' should be " + why;
        return false;
      }
      sprites.push_back(std::move(sprite));
    }
    bank.Sprites = std::move(sprites);
  }
  if (auto it = fields.find("needNativeSize"); it != fields.end()) {
    if (!it->is_boolean()) {
      error = "field 'needNativeSize' should be true or false";
      return false;
    }
    bank.needNativeSize = it->get<bool>();
  }
  return true;
}

[[maybe_unused]] const bool kTemplateFields = [] {
  engine::ComponentFactory::Register(
      std::string(TypeRegistry::FullNameOf<NewImageBank>()),
      [] { return std::shared_ptr<engine::Component>(std::make_shared<NewImageBank>()); }, LoadFields);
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
  if (needNativeSize) image->SetNativeSize();
}

}  // namespace yarv
