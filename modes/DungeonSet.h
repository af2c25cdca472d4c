#pragma once
// The chapter groups of the dungeons (DungeonGroup, as the server reports one) and the registry
// of dungeons by id with the group ids of each dungeon type (DungeonSet), filled from the
// tab-separated dungeon table in its text or packed form.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ByteRecord.h"
#include "core/Value.h"
#include "fight/DungeonModel.h"

namespace gorun::protobuf {
class DungeonGroupInfo;
}

namespace yarv {
class TabFile;
}

namespace yarv::Dungeon {

class DungeonGroup : public Object {
 public:
  static constexpr std::string_view kTypeName = "DungeonGroup";
  DungeonGroup() = default;
  explicit DungeonGroup(const gorun::protobuf::DungeonGroupInfo& proto);
  // ID int32; CurStar, MaxStar, OpenNum, DungeonNum bytes; name length a and picture-name length
  // b bytes; a bytes of name, b bytes of picture name (UTF-8, ill-formed bytes replaced).
  explicit DungeonGroup(ByteReader& reader);
  DungeonGroup(std::span<const uint8_t> data, int32_t& offset);

  int32_t ID = 0;
  int32_t CurStar = 0;
  int32_t MaxStar = 0;
  int32_t OpenNum = 0;  // also raised by the chapter service when a dungeon is finished
  int32_t DungeonNum = 0;
  std::string Name;
  std::string ImgName;
};

class DungeonSet : public Object, public engine::ScriptLife {
 public:
  static constexpr std::string_view kTypeName = "DungeonSet";
  using DungeonMap = std::map<int32_t, std::shared_ptr<Dungeon>>;

  // Empty; becomes the current registry, replacing an earlier one.
  DungeonSet();
  ~DungeonSet() override;
  DungeonSet(const DungeonSet&) = delete;
  DungeonSet& operator=(const DungeonSet&) = delete;

  // The current registry; null before one is created (and after it is gone).
  static DungeonSet* Instance();

  // A tab table: the header line is dropped, every later line registers its row; an empty line
  // registers the row before it once more. Loading adds, it never clears.
  void loadConfig(std::string_view txt);
  // The packed rows, until the data ends or a row is malformed (logged).
  void loadConfig(std::span<const uint8_t> data);
  // Registers the dungeon of row `curLine`: a later row of the same id replaces the dungeon; its
  // group id is appended to its type's list once per row.
  void processOneLine(const TabFile& tabFile, int32_t curLine);

  // The registered dungeon, or the placeholder (ID -1, no name); never null.
  std::shared_ptr<Dungeon> getDungeon(int32_t dungeonID) const;
  // The group ids of a type's rows in load order (duplicates kept); none for a type without rows.
  std::optional<std::vector<int32_t>> getDungeonGroupByType(Type type) const;
  // The distinct group ids of the registered T_Elite dungeons.
  int32_t GetNormalDungeonGroupNum() const;
  const DungeonMap& Dungeons() const;

 private:
  DungeonMap mDungeons;
  std::map<Type, std::vector<int32_t>> mDungeonGroupByType;
  std::shared_ptr<Dungeon> mNull = std::make_shared<Dungeon>();
};

}  // namespace yarv::Dungeon
