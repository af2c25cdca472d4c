// Script exposure of the legacy handlers' registration. The features' records, holders, sets
// and tables are exposed by their own *Expose.cpp files.
#include "frame/LuaValue.h"
#include "legacy/LegacyHandlers.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kLegacyExposeRegistered = [] {
  lua::Class<LegacyHandlers>("LegacyHandlers").Static<&LegacyHandlers::Register>("Register");
  return true;
}();

}  // namespace
}  // namespace yarv
