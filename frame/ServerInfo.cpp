#include "frame/ServerInfo.h"

#include "frame/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(ServerInfo);

}  // namespace yarv
