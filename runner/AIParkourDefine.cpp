/*
 * Owns the single AIParkourDefine and loads its Lua table when the object is constructed.
 */
#include "runner/AIParkourDefine.h"

#include <exception>
#include <memory>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "frame/XLuaManager.h"

namespace yarv {

namespace {
std::unique_ptr<AIParkourDefine>& Slot() {
  static std::unique_ptr<AIParkourDefine> instance = [] {
    // Runs once, with the static's initialization; a static reset empties the slot, and the next
    // Instance call makes a new object and loads the table again.
    RegisterStaticReset([] { Slot().reset(); });
    return std::unique_ptr<AIParkourDefine>();
  }();
  return instance;
}
}  // namespace

AIParkourDefine* AIParkourDefine::Instance() {
  YARV_HOTFIX("AIParkourDefine.Instance");
  auto& slot = Slot();
  if (!slot) slot.reset(new AIParkourDefine());
  return slot.get();
}

AIParkourDefine::AIParkourDefine() {
  if (mCacheTable) return;
  XLuaManager* host = XLuaManager::Current();
  if (!host) return;
  try {
    mCacheTable = host->Require(std::string(XLuaManager::LUACONFIGPATH) + "aiParkourdefine");
  } catch (const std::exception& e) {
    // A failed load is only logged; the instance remains usable with an empty table.
    LogUtils::LogError("AIParkourDefine", std::string("the table aiParkourdefine did not load: ") + e.what());
  }
}

}  // namespace yarv
