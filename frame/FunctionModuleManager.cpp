/*
 * Registers the module's type; its behaviour is all inline in the class.
 */
#include "frame/FunctionModuleManager.h"

namespace yarv {

YARV_REGISTER_TYPE(FunctionModuleManager);

}  // namespace yarv
