#include "ui/widgets/visuals/NewViewSetting.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Tween.h"

namespace yarv {

YARV_REGISTER_TYPE(NewViewSetting);

namespace {
// The template fields: the views (Euler angles and positions, one list each) and the model.
[[maybe_unused]] const bool kNewViewSettingFields = [] {
  engine::RegisterTemplateFields<NewViewSetting>(TypeRegistry::FullNameOf<NewViewSetting>());
  return true;
}();
}  // namespace

void NewViewSetting::OnCreate() {
  YARV_HOTFIX_VOID("NewViewSetting.OnCreate", this);
  Init();
}

void NewViewSetting::Init() {
  YARV_HOTFIX_VOID("NewViewSetting.Init", this);
  if (isInited) return;
  isInited = true;
  if (ModelEulers.empty() || ModelEulers.size() != ModelPositions.size())
    LogUtils::LogError("please set parameters correct");
  if (!ModelTrans) LogUtils::LogError("please set referense correct");
}

void NewViewSetting::SetByIndex(int32_t index) {
  YARV_HOTFIX_VOID("NewViewSetting.SetByIndex", this, index);
  if (index < 0 || static_cast<size_t>(index) >= ModelEulers.size()) return;
  // Lists of different lengths are logged by Init; a view without its position is skipped.
  if (static_cast<size_t>(index) >= ModelPositions.size()) return;
  engine::Transform* model = ModelTrans.get();
  if (!model) return;
  engine::DOLocalRotate(model, ModelEulers[static_cast<size_t>(index)], kTweenSeconds);
  engine::DOLocalMove(model, ModelPositions[static_cast<size_t>(index)], kTweenSeconds);
}

}  // namespace yarv
