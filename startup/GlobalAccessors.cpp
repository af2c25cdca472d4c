#include "startup/GlobalAccessors.h"

#include "ui/UIManager.h"

namespace yarv {

UIManager* GlobalAccessors::uiManager() { return UIManager::Instance(); }

}  // namespace yarv
