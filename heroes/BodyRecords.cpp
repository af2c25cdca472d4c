// The hero, skill and item records of the server's hand-written binary bodies.
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "core/HotFix.h"
#include "heroes/Card.h"
#include "heroes/EquipSystem.h"
#include "heroes/Item.h"
#include "heroes/Skill.h"

namespace yarv {

namespace {

// Uses the exception type of a short read, so callers can catch both failures alike.
[[noreturn]] void ThrowNegativeOffset(int32_t offset) {
  throw ByteReadError("negative offset " + std::to_string(offset));
}

// A reader at `offset` for one record, constructed in the record's initialiser: the record reads
// itself into place from it, and when the reader goes the offset moves to where the reading
// stopped. Every record's reader leaves the reader where it was when it throws, so a failing read
// leaves the offset as it was.
class OffsetReader {
 public:
  // Checked runs while the members are initialised. When it throws, no OffsetReader exists, its
  // destructor does not run and the caller's offset stays as it was.
  OffsetReader(std::span<const uint8_t> data, int32_t& offset) : m_offset(offset), m_reader(data, Checked(offset)) {}
  OffsetReader(const OffsetReader&) = delete;
  OffsetReader& operator=(const OffsetReader&) = delete;
  // Runs on unwinding too: a record that threw has left the reader at its start, so this writes
  // the old position back.
  ~OffsetReader() { m_offset = static_cast<int32_t>(m_reader.Offset()); }
  ByteReader& Reader() { return m_reader; }

 private:
  static size_t Checked(int32_t offset) {
    // Tested before the cast, since -1 would turn into the largest size_t value.
    if (offset < 0) [[unlikely]]
      ThrowNegativeOffset(offset);
    return static_cast<size_t>(offset);
  }
  int32_t& m_offset;
  ByteReader m_reader;
};

// A fixed-size record: its bytes are checked once as a whole (ByteReadError without moving the
// reader when they do not suffice), then read without further checks. The reads must add up
// to the size taken (asserted in debug builds).
class FixedRecord {
 public:
  // m_end is computed from m_p, so m_p has to stay declared first. ReadBytes moves the reader past
  // the whole record at once.
  FixedRecord(ByteReader& reader, size_t size) : m_p(reader.ReadBytes(size).data()), m_end(m_p + size) {}
  FixedRecord(const FixedRecord&) = delete;
  FixedRecord& operator=(const FixedRecord&) = delete;
  // Fires at the end of a record's constructor when kSize is larger than the fields read; the
  // opposite mismatch is caught in Advance.
  ~FixedRecord() { assert(m_p == m_end); }
  uint8_t ReadByte() { return *Advance(1); }
  // Only 1 counts as set; 0, 2 and 255 read as false.
  bool ReadFlag() { return ReadByte() == 1; }
  // Little-endian whatever the host's byte order: 01 02 00 00 gives 1 + 2 * 256 = 513. The
  // uint32_t casts keep the shift by 24 from running into a sign bit.
  int32_t ReadInt32() {
    const uint8_t* p = Advance(4);
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
  }
  // Reinterprets the bits without a numeric conversion: 0x3F800000 becomes 1.0, not 1065353216.0.
  float ReadFloat() { return std::bit_cast<float>(ReadInt32()); }

 private:
  const uint8_t* Advance(size_t count) {
    assert(static_cast<size_t>(m_end - m_p) >= count);
    const uint8_t* p = m_p;
    m_p += count;
    return p;
  }
  const uint8_t* m_p;
  [[maybe_unused]] const uint8_t* m_end;  // read only by the assertion
};

// Reads the whole record before the reader's offset counts as moved.
template <class F>
void Atomically(ByteReader& reader, F&& read) {
  // Calls may nest: an inner record or buildAttributes commits to the outer copy, and the outer
  // reader still moves only when everything has been read.
  ByteReader scratch = reader;
  read(scratch);
  reader = scratch;
}

}  // namespace

// Reads num pairs of id and value, 8 bytes each, so num 3 takes 24 bytes. A repeated id keeps its
// last value; a num of zero or less gives an empty map and leaves the reader alone.
AttributeMap EquipSystem::buildAttributes(int32_t num, ByteReader& reader) {
  YARV_HOTFIX_AS(AttributeMap, "EquipSystem.buildAttributes", num, &reader);
  AttributeMap out;
  if (num <= 0) return out;
  Atomically(reader, [&](ByteReader& r) {
    for (int32_t i = 0; i < num; ++i) {
      // Read in a statement of its own so that the id's bytes are taken before the value's.
      const int32_t id = r.ReadInt32();
      out[static_cast<MagicAttribute>(id)] = r.ReadInt32();
    }
  });
  return out;
}

// The count is tested before the offset, so num 0 succeeds even with a negative offset. The offset
// is written only after the pairs are read: 8 with num 2 becomes 24, and after a throw it is still
// 8.
AttributeMap EquipSystem::buildAttributes(int32_t num, std::span<const uint8_t> data, int32_t& offset) {
  YARV_HOTFIX_AS(AttributeMap, "EquipSystem.buildAttributes_Bytes", num, offset);
  if (num <= 0) return {};
  if (offset < 0) ThrowNegativeOffset(offset);
  ByteReader reader(data, static_cast<size_t>(offset));
  AttributeMap out = buildAttributes(num, reader);
  offset = static_cast<int32_t>(reader.Offset());
  return out;
}

EquipSystem::RelationInfo::RelationInfo(ByteReader& reader) {
  Atomically(reader, [&](ByteReader& r) {
    ItemType = r.ReadInt32();
    ItemID = r.ReadInt32();
    Enabled = r.ReadFlag();
    // Held until the name has been read, because the name lies between the count and the pairs it
    // counts.
    const int32_t count = r.ReadByte();
    const int32_t nameLength = r.ReadInt32();
    Name = r.ReadUtf8(nameLength);
    Attributes = buildAttributes(count, r);
  });
}
// The temporary lives until the delegated constructor has finished, and its destructor then moves
// the offset; the other span constructors work the same way.
EquipSystem::RelationInfo::RelationInfo(std::span<const uint8_t> data, int32_t& offset)
    : RelationInfo(OffsetReader(data, offset).Reader()) {}

LootDungeon::LootDungeon(ByteReader& reader) {
  FixedRecord r(reader, kSize);
  DungeonID = r.ReadInt32();
  Star = r.ReadByte();
  Opened = r.ReadFlag();
}
LootDungeon::LootDungeon(std::span<const uint8_t> data, int32_t& offset)
    : LootDungeon(OffsetReader(data, offset).Reader()) {}

Item::AtlasLoot::AtlasLoot(ByteReader& reader) {
  Atomically(reader, [&](ByteReader& r) {
    ItemType = static_cast<Type>(r.ReadInt32());
    ItemID = r.ReadInt32();
    LootShop = r.ReadByteWrapped();
    LootCardDraw = r.ReadFlag();
    LootEquipDraw = r.ReadFlag();
    LootMine = r.ReadFlag();
    LootPillage = r.ReadFlag();
    const int32_t count = r.ReadInt32();
    // A zero or negative count adds nothing; one larger than the data holds ends in ByteReadError,
    // and the outer reader stays put.
    for (int32_t i = 0; i < count; ++i) LootDungeons.emplace_back(r);
  });
}
Item::AtlasLoot::AtlasLoot(std::span<const uint8_t> data, int32_t& offset) : AtlasLoot(OffsetReader(data, offset).Reader()) {}

Skill::Skill(ByteReader& reader) {
  FixedRecord r(reader, kSize);
  ID = r.ReadInt32();
  SkillType = static_cast<Type>(r.ReadByte());
  Level = r.ReadInt32();
  InitColddown = r.ReadFloat();
  ColdDown = r.ReadFloat();
  Damage = r.ReadInt32();
  Range = r.ReadFloat();
  TargetNumber = r.ReadInt32();
  CastTime = r.ReadFloat();
  EffectTime = r.ReadFloat();
  EffectRange = r.ReadFloat();
  EffectNumber = r.ReadFloat();
  EffectDamage = r.ReadInt32();
  Percent = r.ReadFloat();
  Param = r.ReadFloat();
  CanBreakCharge = r.ReadFlag();
  ChargeTime = r.ReadFloat();
  Attenuation = r.ReadInt32();
  // The loop follows the array's length, so a longer Params needs 4 more bytes in kSize per
  // element.
  for (float& p : Params) p = r.ReadFloat();
}
Skill::Skill(std::span<const uint8_t> data, int32_t& offset) : Skill(OffsetReader(data, offset).Reader()) {}

Card::MetaData::MetaData(ByteReader& reader) {
  FixedRecord r(reader, kSize);
  Index = r.ReadInt32();
  ID = r.ReadInt32();
  Star = r.ReadByte();
  Quality = r.ReadByte();
  Level = r.ReadInt32();
  BattlePoint = r.ReadInt32();
}
Card::MetaData::MetaData(std::span<const uint8_t> data, int32_t& offset) : MetaData(OffsetReader(data, offset).Reader()) {}

Card::ExperienceInfo::ExperienceInfo(ByteReader& reader) {
  FixedRecord r(reader, kSize);
  CardID = r.ReadInt32();
  CardStar = r.ReadInt32();
  CardQuality = r.ReadInt32();
  LevelUpNum = r.ReadInt32();
  BeginExpPercent = r.ReadFloat();
  EndExpPercent = r.ReadFloat();
}
Card::ExperienceInfo::ExperienceInfo(std::span<const uint8_t> data, int32_t& offset)
    : ExperienceInfo(OffsetReader(data, offset).Reader()) {}

Card::AttrChangeInfo::AttrChangeInfo(ByteReader& reader) {
  FixedRecord r(reader, kSize);
  SrcLife = r.ReadInt32();
  SrcAttack = r.ReadInt32();
  SrcPhysicsDefense = r.ReadInt32();
  SrcMagicDefense = r.ReadInt32();
  DstLife = r.ReadInt32();
  DstAttack = r.ReadInt32();
  DstPhysicsDefense = r.ReadInt32();
  DstMagicDefense = r.ReadInt32();
}
Card::AttrChangeInfo::AttrChangeInfo(std::span<const uint8_t> data, int32_t& offset)
    : AttrChangeInfo(OffsetReader(data, offset).Reader()) {}

Card::SpiritAttrInfo::SpiritAttrInfo(ByteReader& reader) {
  FixedRecord r(reader, kSize);
  Type = static_cast<SpiritAttrType>(r.ReadByte());
  Value = r.ReadInt32();
  NextValue = r.ReadInt32();
  CurLevel = r.ReadInt32();
}

Card::SpiritExtraInfo::SpiritExtraInfo(ByteReader& reader) {
  Atomically(reader, [&](ByteReader& r) {
    Level = r.ReadInt32();
    SkillID = r.ReadInt32();
    const int32_t count = r.ReadInt32();
    Attributes = EquipSystem::buildAttributes(count, r);
  });
}

Card::SpiritInfo::SpiritInfo(ByteReader& reader) {
  Atomically(reader, [&](ByteReader& r) {
    CardID = r.ReadInt32();
    SpiritLevel = r.ReadInt32();
    SpiritPoint = r.ReadInt32();
    // Both counts precede both lists. The fixed part is 32 bytes, so with attrCount 2 the first
    // ExtraInfo begins at 32 + 2 * 13 = 58.
    const int32_t attrCount = r.ReadInt32();
    ResetPrice = r.ReadInt32();
    // Four bytes the record does not keep; without the skip, BattlePoint and extraCount would be
    // read from the wrong place.
    r.Skip(4);
    BattlePoint = r.ReadInt32();
    const int32_t extraCount = r.ReadInt32();
    for (int32_t i = 0; i < attrCount; ++i) AttrInfo.emplace_back(r);
    for (int32_t i = 0; i < extraCount; ++i) ExtraInfo.emplace_back(r);
  });
}
Card::SpiritInfo::SpiritInfo(std::span<const uint8_t> data, int32_t& offset)
    : SpiritInfo(OffsetReader(data, offset).Reader()) {}

Card::SpiritGraphAttrInfo::SpiritGraphAttrInfo(ByteReader& reader) {
  Atomically(reader, [&](ByteReader& r) {
    Enabled = r.ReadFlag();
    // The word enum is needed because a member of the same name hides the type.
    SubType = static_cast<enum Card::SubType>(r.ReadByteWrapped());
    TotalLevel = r.ReadInt32();
    const int32_t count = r.ReadInt32();
    Attrs = EquipSystem::buildAttributes(count, r);
  });
}
Card::SpiritGraphAttrInfo::SpiritGraphAttrInfo(std::span<const uint8_t> data, int32_t& offset)
    : SpiritGraphAttrInfo(OffsetReader(data, offset).Reader()) {}

}  // namespace yarv
