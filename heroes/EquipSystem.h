#pragma once
// Equipment records of the server's hand-written binary bodies: the attribute map reader that
// every such record shares, and the equipment relation line.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "containers/ByteReader.h"
#include "heroes/Item.h"

namespace yarv {

class EquipSystem {
 public:
  static constexpr std::string_view kTypeName = "EquipSystem";

  // `num` pairs of [int32 attribute id][int32 value]; a repeated id keeps the later value; num
  // 0 or less reads nothing. Throws ByteReadError (offset unmoved) when the pairs run past the
  // end; nothing is allocated by `num` before its bytes are there.
  static AttributeMap buildAttributes(int32_t num, ByteReader& reader);
  static AttributeMap buildAttributes(int32_t num, std::span<const uint8_t> data, int32_t& offset);

  // int32 ItemType, int32 ItemID, flag Enabled, byte attribute count, int32 name length, the
  // UTF-8 Name, then the attribute pairs.
  struct RelationInfo {
    static constexpr std::string_view kTypeName = "EquipSystem.RelationInfo";
    RelationInfo() = default;
    explicit RelationInfo(ByteReader& reader);
    RelationInfo(std::span<const uint8_t> data, int32_t& offset);
    int32_t ItemType = 0;
    int32_t ItemID = 0;
    bool Enabled = false;
    std::string Name;
    AttributeMap Attributes;
  };
};

}  // namespace yarv
