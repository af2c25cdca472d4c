#include "ui/widgets/visuals/StarRows.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewStarsMusic);

// ---- NewStarsMusic ----

void NewStarsMusic::OnStart() {
  YARV_HOTFIX_VOID("NewStarsMusic.Start", this);
  image = Object()->GetComponent<engine::Image>();
  if (engine::Image* img = image.get(); img && img->color.a > 0) img->color.a = 0;
}

void NewStarsMusic::OnUpdate() {
  YARV_HOTFIX_VOID("NewStarsMusic.Update", this);
  engine::Image* img = image.get();
  if (play || !img || img->color.a <= kAudibleAlpha) return;
  if (!Object()->ActiveInHierarchy() || !Enabled()) return;
  UIComponents::PlayClickSound(kSound);
  play = true;
}

void NewStarsMusic::OnDisable() {
  YARV_HOTFIX_VOID("NewStarsMusic.OnDisable", this);
  play = false;
}

}  // namespace yarv::YarvGame::UI
