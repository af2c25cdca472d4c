#pragma once
// Records of the older binary bodies that no handler reads: scripts read them from packet bytes
// and a running offset (layout::Read<R>(data, offset)). Their table is what the fuzz target
// walks besides the handlers'.

#include <cstdint>
#include <span>
#include <string_view>

#include "legacy/LegacyLayout.h"

namespace yarv {

// One record read from packet bytes at a running offset.
struct LegacyRecordRow {
  std::string_view Name;
  // Reads the record at `offset` and moves it past the record; throws LegacyReadError (offset
  // unmoved) when the bytes do not hold it.
  void (*Read)(std::span<const uint8_t> data, int32_t& offset) = nullptr;
};

template <class R>
constexpr LegacyRecordRow LegacyRecordRowOf() {
  return {layout::Of<R>::kName, [](std::span<const uint8_t> data, int32_t& offset) {
            (void)layout::Read<R>(data, offset);
          }};
}

class LegacyRecords {
 public:
  static constexpr std::string_view kTypeName = "LegacyRecords";
  // Every record read only through its running-offset reader, feature by feature.
  static std::span<const LegacyRecordRow> All();
};

namespace LegacyClient {
// The guild records that no handler reads (guilds, donations, guild dungeons, the guild shop).
std::span<const LegacyRecordRow> GuildRecords();
}  // namespace LegacyClient

}  // namespace yarv
