// The image helper's rows for image banks and big textures.
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/visuals/ImageBanks.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv {

// A null or destroyed object ends in the same log line as an object without a bank.
void UIHelper::SetImageByIndex(engine::Transform* _obj, int32_t _index) {
  YARV_HOTFIX_VOID("UIHelper.SetImageByIndex", this, _obj, _index);
  NewImageBank* bank = _obj && !_obj->IsDestroyed() ? _obj->Object()->GetComponent<NewImageBank>() : nullptr;
  if (!bank) {
    LogUtils::LogError("can not find imagebank in this transform");
    return;
  }
  bank->Init();
  bank->SetImageByIndex(_index);
}

void UIHelper::SetImageByIndex(engine::Transform* _obj, AttributeType _index) {
  YARV_HOTFIX_VOID("UIHelper.SetImageByIndex_Attribute", this, _obj, _index);
  // The cast selects the int32_t overload; without it this method would call itself without end.
  SetImageByIndex(_obj, static_cast<int32_t>(_index));
}

// A missing object is ignored without a log. The name is not added to m_loadedImage, so
// UnloadImages does not give this texture back.
void UIHelper::LoadBigTexture(engine::Transform* _obj, const std::string& _name) {
  YARV_HOTFIX_VOID("UIHelper.LoadBigTexture", this, _obj, _name);
  if (!_obj || _obj->IsDestroyed()) return;
  ComponentExtention::RequireComponent<NewBigTexture>(_obj->Object())->LoadBigTexture(_name);
}

}  // namespace yarv
