// Feeds arbitrary bytes to the binary body records of the hero, skill and item models.
//
// Input: [record selector][body...]. The selected record is read repeatedly at a running offset
// until a read fails: every failure must be a ByteReadError that leaves the offset where it
// was, every success must move it forward within the data, and the fixed-size records must
// move it by exactly their size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "heroes/Card.h"
#include "heroes/EquipSystem.h"
#include "heroes/Item.h"
#include "heroes/Skill.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Reads one record; returns false when the read failed (cleanly).
template <class T>
bool ReadOne(std::span<const uint8_t> body, int32_t& offset, size_t fixedSize) {
  const int32_t before = offset;
  try {
    T record(body, offset);
    (void)record;
  } catch (const yarv::ByteReadError&) {
    Check(offset == before);
    return false;
  }
  Check(offset > before || fixedSize == 0);
  Check(static_cast<size_t>(offset) <= body.size());
  if (fixedSize) Check(static_cast<size_t>(offset - before) == fixedSize);
  return true;
}

bool ReadAttributes(std::span<const uint8_t> body, int32_t& offset) {
  const int32_t before = offset;
  try {
    yarv::ByteReader r(body, static_cast<size_t>(offset));
    const int32_t num = r.ReadInt32();
    offset = static_cast<int32_t>(r.Offset());
    const auto attrs = yarv::EquipSystem::buildAttributes(num, body, offset);
    Check(attrs.size() <= static_cast<size_t>(num > 0 ? num : 0));
  } catch (const yarv::ByteReadError&) {
    offset = before;
    return false;
  }
  return offset > before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t selector = data[0];
  const std::span<const uint8_t> body(data + 1, size - 1);
  int32_t offset = 0;
  for (int guard = 0; guard < 4096; ++guard) {
    bool ok = false;
    switch (selector % 11) {
      case 0: ok = ReadOne<yarv::Card::MetaData>(body, offset, yarv::Card::MetaData::kSize); break;
      case 1: ok = ReadOne<yarv::Card::ExperienceInfo>(body, offset, yarv::Card::ExperienceInfo::kSize); break;
      case 2: ok = ReadOne<yarv::Card::AttrChangeInfo>(body, offset, yarv::Card::AttrChangeInfo::kSize); break;
      case 3: ok = ReadOne<yarv::Card::SpiritInfo>(body, offset, 0); break;
      case 4: ok = ReadOne<yarv::Card::SpiritGraphAttrInfo>(body, offset, 0); break;
      case 5: ok = ReadOne<yarv::Skill>(body, offset, yarv::Skill::kSize); break;
      case 6: ok = ReadOne<yarv::LootDungeon>(body, offset, yarv::LootDungeon::kSize); break;
      case 7: ok = ReadOne<yarv::EquipSystem::RelationInfo>(body, offset, 0); break;
      case 8: ok = ReadOne<yarv::Item::AtlasLoot>(body, offset, 0); break;
      case 9: ok = ReadAttributes(body, offset); break;
      default: {
        // A negative or past-the-end start offset fails without reading.
        int32_t bad = selector & 1 ? -1 : static_cast<int32_t>(body.size()) + 1;
        ok = false;
        try {
          yarv::Card::MetaData m(body, bad);
          std::abort();
        } catch (const yarv::ByteReadError&) {
        }
      }
    }
    if (!ok) break;
  }
  return 0;
}
