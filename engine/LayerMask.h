#pragma once
// Layer names and masks. An object is on one of 32 layers (0..31); a mask has bit 1 << layer
// set for each layer it takes in. The built-in layers are "Default" 0, "TransparentFX" 1,
// "IgnoreRaycast" 2, "Water" 4 and "UI" 5; a program names its own layers (8..31) once, before
// it looks them up.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  // The layer of a name; -1 for a name no layer has.
  static int32_t NameToLayer(std::string_view name);
  // The name of a layer; empty for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int32_t layer);
  // The mask of the named layers; names no layer has add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  // The one-bit mask of a layer; 0 outside 0..31.
  static constexpr int32_t ToMask(int32_t layer) {
    return layer < 0 || layer > 31 ? 0 : static_cast<int32_t>(1u << static_cast<uint32_t>(layer));
  }
  // Names a layer (8..31; the built-in ones keep their names); false, changing nothing, for a
  // built-in or out-of-range layer or an empty name. A name given to two layers finds the lower.
  static bool SetLayerName(int32_t layer, std::string name);
};

}  // namespace engine
