/*
 * Gives the asset packer a type-registry lookup as its test for known component types.
 */
#include "tools/packer/TemplateCheck.h"

#include <string_view>

#include "core/TypeRegistry.h"
#include "engine/AssetPacker.h"

namespace yarv::packer {

void CheckTemplatesAgainstClientTypes() {
  engine::AssetPacker::SetKnownComponentTypes([](std::string_view type) {
    const TypeDesc* desc = TypeRegistry::Find(type);
    // False also for a registered type that has no addComponent.
    return desc && desc->addComponent;
  });
}

}  // namespace yarv::packer
