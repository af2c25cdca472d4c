// Message-service rows of UIComponents: the particle mask, the vector text and the horizontal
// list clear.
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "ui/MessageTexts.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/NewHorizontalList.h"
#include "ui/widgets/visuals/ParticleMask.h"

namespace yarv {

void UIComponents::AddParticleMaskToObj(engine::Transform* trans, bool showMask) {
  YARV_HOTFIX_VOID("UIComponents.AddParticleMaskToObj", trans, showMask);
  if (!trans) return;
  auto* mask = trans->Object()->GetComponent<ParticleMask>();
  // An existing mask is reused, so repeated calls do not stack components on the object.
  if (!mask) mask = trans->Object()->AddComponent<ParticleMask>();
  // The flag is set ahead of Init, which runs on every call, also for a mask that was already
  // there.
  mask->showMaskGraphic = showMask;
  mask->Init();
}

engine::Vec3 UIComponents::StringToVector3(const std::string& sVector) {
  YARV_HOTFIX("UIComponents.StringToVector3", sVector);
  // Text that does not parse is logged and gives the zero vector, so the result alone does not
  // tell a bad text from a real zero vector.
  if (auto v = messagetext::ParseVector3(sVector)) return *v;
  LogUtils::LogError("UIComponents", Format("'{0}' is not a vector of three numbers", sVector));
  return engine::Vec3{0, 0, 0};
}

void UIComponents::ClearHorizontalList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearHorizontalList", trans);
  if (!trans) return;
  // An object without the list component is left alone and nothing is logged.
  if (auto* list = trans->Object()->GetComponent<YarvGame::UI::NewHorizontalList>()) list->Clear();
}

}  // namespace yarv
