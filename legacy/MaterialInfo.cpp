/*
 * Answers a material's text by looking ItemID up among the legacy item names.
 */
#include "legacy/MaterialInfo.h"

#include "core/HotFix.h"
#include "legacy/TemplateSets.h"

namespace yarv {

std::string MaterialInfo::ToString() const {
  YARV_HOTFIX("MaterialInfo.ToString", this);
  return ClientCore::LegacyItemName(ItemID, "MaterialInfo.ToString");
}

}  // namespace yarv
