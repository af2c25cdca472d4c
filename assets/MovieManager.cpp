#include "assets/MovieManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(MovieManager);

void MovieManager::Initialize() { YARV_HOTFIX_VOID("MovieManager.Initialize", this); }

bool MovieManager::EnableUpdate() const {
  YARV_HOTFIX("MovieManager.EnableUpdate", this);
  return true;
}

}  // namespace yarv
