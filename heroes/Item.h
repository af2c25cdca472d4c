#pragma once
// The item model: one stack or equipment piece the player owns, with its template row's kind;
// the attribute identifiers of the item templates.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/Value.h"
#include "session/Player.h"

namespace gorun::protobuf {
class ItemInfo;
class ModifiedInfo;
class S_ItemInfo;
}  // namespace gorun::protobuf

namespace yarv {

// The attribute identifiers that the item templates' Attributes01 to Attributes04 columns hold.
// Open: any value the tables or the server send is kept as it stands.
enum class MagicAttribute : int32_t {};

// Attribute id to value, ordered by id. A flat map: a model holds a handful of attributes and
// copies them often, so up to kInline entries live inside the map (no allocation); more move
// to one array.
class AttributeMap {
 public:
  using value_type = std::pair<MagicAttribute, int32_t>;
  static constexpr size_t kInline = 8;

  AttributeMap() = default;
  AttributeMap(const AttributeMap& o) : m_heap(o.m_heap), m_size(o.m_size) { CopyInline(o); }
  AttributeMap(AttributeMap&& o) noexcept : m_heap(std::move(o.m_heap)), m_size(std::exchange(o.m_size, 0)) {
    o.m_heap.clear();
    CopyInline(o);
  }
  AttributeMap& operator=(const AttributeMap& o) {
    if (this != &o) {
      m_heap = o.m_heap;
      m_size = o.m_size;
      CopyInline(o);
    }
    return *this;
  }
  AttributeMap& operator=(AttributeMap&& o) noexcept {
    if (this != &o) {
      m_heap = std::move(o.m_heap);
      o.m_heap.clear();
      m_size = std::exchange(o.m_size, 0);
      CopyInline(o);
    }
    return *this;
  }

  int32_t& operator[](MagicAttribute key) {
    YARV_HOTFIX_AS(int32_t&, "AttributeMap.Item", this, key);
    value_type* b = Data();
    const size_t n = Size();
    // Records list their attributes in ascending order: a new last key is appended.
    if (n != 0 && !(b[n - 1].first < key)) {
      value_type* it = std::lower_bound(b, b + n, key, [](const value_type& e, MagicAttribute k) { return e.first < k; });
      if (it->first == key) return it->second;
      return InsertAt(static_cast<size_t>(it - b), key);
    }
    return InsertAt(n, key);
  }
  [[nodiscard]] const int32_t* find(MagicAttribute key) const {
    YARV_HOTFIX_AS(const int32_t*, "AttributeMap.find", this, key);
    const value_type* b = Data();
    const value_type* e = b + Size();
    auto it = std::lower_bound(b, e, key, [](const value_type& v, MagicAttribute k) { return v.first < k; });
    return it == e || it->first != key ? nullptr : &it->second;
  }
  [[nodiscard]] bool empty() const {
    YARV_HOTFIX("AttributeMap.empty", this);
    return Size() == 0;
  }
  [[nodiscard]] size_t size() const {
    YARV_HOTFIX("AttributeMap.size", this);
    return Size();
  }
  void reserve(size_t n) {
    YARV_HOTFIX_VOID("AttributeMap.reserve", this, n);
    if (n <= kInline && m_heap.empty()) return;
    Spill();
    m_heap.reserve(n);
  }
  [[nodiscard]] const value_type* begin() const {
    YARV_HOTFIX_AS(const value_type*, "AttributeMap.begin", this);
    return Data();
  }
  [[nodiscard]] const value_type* end() const {
    YARV_HOTFIX_AS(const value_type*, "AttributeMap.end", this);
    return Data() + Size();
  }
  bool operator==(const AttributeMap& o) const { return std::equal(Data(), Data() + Size(), o.Data(), o.Data() + o.Size()); }

 private:
  // In the array once it is in use (never emptied back into the map), else inline.
  [[nodiscard]] bool OnHeap() const { return !m_heap.empty(); }
  [[nodiscard]] size_t Size() const { return OnHeap() ? m_heap.size() : m_size; }
  [[nodiscard]] value_type* Data() { return OnHeap() ? m_heap.data() : m_inline; }
  [[nodiscard]] const value_type* Data() const { return OnHeap() ? m_heap.data() : m_inline; }
  void CopyInline(const AttributeMap& o) {
    if (!OnHeap()) std::copy(o.m_inline, o.m_inline + m_size, m_inline);
  }
  // Moves the inline entries to the array (a no-op when they are there already).
  void Spill() {
    if (OnHeap()) return;
    m_heap.reserve(std::max<size_t>(kInline * 2, m_size + 1));
    m_heap.assign(m_inline, m_inline + m_size);
    m_size = 0;
  }
  int32_t& InsertAt(size_t pos, MagicAttribute key) {
    if (!OnHeap() && m_size < kInline) {
      std::move_backward(m_inline + pos, m_inline + m_size, m_inline + m_size + 1);
      m_inline[pos] = {key, 0};
      ++m_size;
      return m_inline[pos].second;
    }
    Spill();
    return m_heap.insert(m_heap.begin() + static_cast<std::ptrdiff_t>(pos), value_type{key, 0})->second;
  }

  value_type m_inline[kInline];
  std::vector<value_type> m_heap;  // every entry, once more than kInline were held
  size_t m_size = 0;               // the inline entries' count
};

}  // namespace yarv

struct lua_State;
namespace engine::lua {
template <class T>
struct Convert;
// Scripts see an attribute map as a table of attribute id to value.
template <>
struct Convert<yarv::AttributeMap> {
  static void Push(lua_State* L, const yarv::AttributeMap& m);
  static yarv::AttributeMap Get(lua_State* L, int idx);
};
}  // namespace engine::lua

namespace yarv {

// Where an item drops, as the binary bodies carry it (6 bytes): int32 DungeonID, byte Star,
// flag Opened.
struct LootDungeon {
  static constexpr std::string_view kTypeName = "LootDungeon";
  static constexpr size_t kSize = 6;
  LootDungeon() = default;
  // Throws ByteReadError (offset unmoved) on a short body.
  explicit LootDungeon(ByteReader& reader);
  LootDungeon(std::span<const uint8_t> data, int32_t& offset);
  int32_t DungeonID = 0;
  int32_t Star = 0;
  bool Opened = false;
};

class Item : public Object {
 public:
  static constexpr std::string_view kTypeName = "Item";

  enum class Type : int32_t {
    IMT_Unknown = -1,
    IMT_NormalEquip = 1,
    IMT_SpecialEquip = 2,
    IMT_Box = 3,
    IMT_Consumable = 4,
    IMT_Material = 5,
    IMT_UseableConsumable = 6,
    IMT_Fragment = 7,
    IMT_Rune = 8,
    IMT_Remains = 9,
    IMT_Count = 10,
  };
  enum class Status : int32_t { S_Unknown = -1, S_InBag = 0, S_InCard = 1, S_InItem = 2, S_InRune = 3 };

  // The sources of an item, as the binary bodies carry them: int32 ItemType, int32 ItemID, byte
  // LootShop (129 to 255 read as the byte minus 256), flags LootCardDraw, LootEquipDraw,
  // LootMine and LootPillage, int32 dungeon count (below 1 reads none), the LootDungeon records.
  struct AtlasLoot {
    static constexpr std::string_view kTypeName = "Item.AtlasLoot";
    AtlasLoot() = default;
    // Throws ByteReadError (offset unmoved) on a short body.
    explicit AtlasLoot(ByteReader& reader);
    AtlasLoot(std::span<const uint8_t> data, int32_t& offset);
    Type ItemType = Type::IMT_Unknown;
    int32_t ItemID = 0;
    int32_t LootShop = 0;  // a shop type
    bool LootCardDraw = false;
    bool LootEquipDraw = false;
    bool LootMine = false;
    bool LootPillage = false;
    std::vector<LootDungeon> LootDungeons;
  };

  // What an item notification carries (the amount added, or the new amount).
  struct ModifiedInfo {
    Type ItemType = Type::IMT_Unknown;  // the id's first decimal digit
    int32_t ItemID = 0;
    int32_t ItemNum = 0;
    int32_t ItemIndex = 0;
    int32_t Star = 0;
    int32_t UpgradeLevel = 0;
    int32_t AdvanceLevel = 0;
    int32_t Experience = 0;
    Item::Status Status = Item::Status::S_InBag;
    int32_t SubType = 0;
    AttributeMap Attributes;
    static ModifiedInfo From(const gorun::protobuf::ModifiedInfo& info);
  };

  Item() = default;
  // A new item; enchant level is the upgrade level, refining level the advance level. The
  // template row is looked up by itemID: without one, ID and ItemType read -1.
  Item(int32_t itemType, int32_t itemID, int32_t itemNum, int32_t itemIndex, int32_t star, int32_t enchantLevel,
       int32_t refiningLevel, int32_t experience);
  // A bag record as the server sends it.
  explicit Item(const gorun::protobuf::ItemInfo& info);
  // A survival-run bag record: index, id and count.
  explicit Item(const gorun::protobuf::S_ItemInfo& info);
  static std::shared_ptr<Item> FromInfo(const gorun::protobuf::ItemInfo& info);

  // Template values. Without a template each logs "ItemID={0}  no config" and gives -1,
  // "Unknown" or the empty text.
  [[nodiscard]] int32_t Quality() const;
  [[nodiscard]] std::string Name() const;
  [[nodiscard]] std::string IconUrl() const;
  [[nodiscard]] std::string Description() const;

  // The item type of an id: its first decimal digit (IMT_Unknown for ids of no digit 1 to 9).
  [[nodiscard]] static Type TypeOfId(int32_t id);

  int32_t ID = -1;      // template id, -1 without a table row
  int32_t ItemID = 0;   // id as sent
  int32_t Index = 0;    // unique index
  Type ItemType = Type::IMT_Unknown;
  int32_t Num = 0;
  int32_t NumOwned = 0;
  Status Stat = Status::S_InBag;
  int32_t Star = 0;
  int32_t UpgradeLevel = 0;
  int32_t AdvanceLevel = 0;
  AttributeMap Attributes;
  int32_t Exp = 0;
  int32_t SubType = 0;

 private:
  void LookUpTemplate(int32_t itemID);
};

}  // namespace yarv
