#pragma once
// Records of the older binary bodies that no handler reads: scripts read them from packet bytes
// and a running offset (layout::Read<R>(data, offset); script: yarv.<Record>.Read(bytes, offset)).
// Their table is what the fuzz target walks besides the handlers'.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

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

// The script's read of record R (its static "Read"): the record at `offset` (counted from 0, the
// start of the message) and the offset past it. Throws LegacyReadError, naming the record, the
// field and the offset, when the bytes do not hold it (an offset outside the bytes included);
// the bridge makes that a Lua error. The bytes are read during the call only.
template <class R>
std::tuple<std::shared_ptr<R>, int32_t> ReadLegacyRecordAt(std::span<const uint8_t> data, int32_t offset) {
  if (offset > 0 && static_cast<size_t>(offset) > data.size()) {
    throw LegacyReadError(layout::Of<R>::kName, 0, "offset", data.size(), "offset past the end of the bytes");
  }
  auto record = std::make_shared<R>(layout::Read<R>(data, offset));
  return {std::move(record), offset};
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
// The hero development and handbook records that no handler reads (the body form of refining,
// waking, the handbook).
std::span<const LegacyRecordRow> HeroAndHandbookRecords();
}  // namespace LegacyClient

}  // namespace yarv
