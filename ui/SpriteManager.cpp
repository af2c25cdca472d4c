#include "ui/SpriteManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(SpriteManager);

void SpriteManager::Initialize() { YARV_HOTFIX_VOID("SpriteManager.Initialize", this); }

}  // namespace yarv
