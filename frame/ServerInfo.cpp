/*
 * Hands the ServerInfo record to the type registry under its own type name.
 */
#include "frame/ServerInfo.h"

#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(ServerInfo);

}  // namespace yarv
