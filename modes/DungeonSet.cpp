/*
 * Loads the dungeon table, as text or packed rows, into a map of dungeons by id and a list of
 * group ids per dungeon type, and reads chapter group records. Both loaders reuse row 0 of a local
 * TabFile and hand it to processOneLine, the one place that writes the two maps. Lookups answer
 * from what has been loaded so far, so the table must be loaded before a lookup can find anything.
 */
#include "modes/DungeonSet.h"

#include <set>
#include <sstream>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "heroes/TabFile.h"
#include "net/messages/records.pb.h"

namespace yarv::Dungeon {

YARV_REGISTER_TYPE(DungeonGroup);
YARV_REGISTER_TYPE(DungeonSet);

namespace {
DungeonSet* g_instance = nullptr;
}

DungeonGroup::DungeonGroup(const gorun::protobuf::DungeonGroupInfo& proto)
    : ID(proto.group_id()),
      CurStar(proto.cur_star()),
      MaxStar(proto.max_star()),
      OpenNum(proto.open_num()),
      DungeonNum(proto.dungeon_num()),
      Name(proto.group_name()),
      ImgName(proto.img_name()) {}

DungeonGroup::DungeonGroup(ByteReader& reader) {
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) {
    ID = r.ReadInt32();
    CurStar = r.ReadByte();
    MaxStar = r.ReadByte();
    OpenNum = r.ReadByte();
    DungeonNum = r.ReadByte();
    // Both lengths stand ahead of both texts, so they are read first: lengths 3 and 5 mean three
    // bytes of name, then five of picture name. They count bytes, not characters.
    const int32_t nameLength = r.ReadByte();
    const int32_t imgLength = r.ReadByte();
    Name = r.ReadUtf8(nameLength);
    ImgName = r.ReadUtf8(imgLength);
  });
}
DungeonGroup::DungeonGroup(std::span<const uint8_t> data, int32_t& offset)
    : DungeonGroup(ReadRecordAt<DungeonGroup>(data, offset)) {}

DungeonSet::DungeonSet() { g_instance = this; }

DungeonSet::~DungeonSet() {
  // With a newer registry in place, destroying the older one must leave the pointer alone, or
  // Instance() would answer null while a registry still exists.
  if (g_instance == this) g_instance = nullptr;
}

DungeonSet* DungeonSet::Instance() {
  YARV_HOTFIX_AS(DungeonSet*, "DungeonSet.Instance");
  return g_instance;
}

void DungeonSet::loadConfig(std::string_view txt) {
  YARV_HOTFIX_VOID("DungeonSet.loadConfig", this, std::string(txt));
  TabFile tabFile;
  std::istringstream lines{std::string(txt)};
  std::string line;
  if (!std::getline(lines, line)) return;  // the header
  // Guards row 0 until a line has been parsed: blank lines straight after the header register
  // nothing.
  bool haveRow = false;
  while (std::getline(lines, line)) {
    // getline removes only the "\n"; with "\r\n" line ends the "\r" left over would make a blank
    // line look filled.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) {
      std::istringstream one(line);
      if (!tabFile.processOneLineEx(one)) continue;
      haveRow = true;
    }
    // An empty line leaves row 0 as it was: the row before registers again.
    if (haveRow) processOneLine(tabFile, 0);
  }
}

void DungeonSet::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("DungeonSet.loadConfigBytes", this, std::string(data.begin(), data.end()));
  TabFile tabFile;
  ByteReader reader(data);
  while (tabFile.processOneLineEx(reader)) processOneLine(tabFile, 0);
}

void DungeonSet::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("DungeonSet.processOneLine", this, &tabFile, curLine);
  auto dungeon = std::make_shared<Dungeon>(tabFile, curLine);
  mDungeons[dungeon->ID] = dungeon;
  // Appended even when the id was already known: two rows of id 7 in group 2 leave one dungeon but
  // the list 2, 2.
  mDungeonGroupByType[dungeon->DungeonType].push_back(dungeon->GroupID);
}

std::shared_ptr<Dungeon> DungeonSet::getDungeon(int32_t dungeonID) const {
  YARV_HOTFIX_AS(std::shared_ptr<Dungeon>, "DungeonSet.getDungeon", this, dungeonID);
  auto it = mDungeons.find(dungeonID);
  // All misses share the one mNull object, so a change made through the returned pointer shows in
  // every later miss.
  return it != mDungeons.end() && it->second ? it->second : mNull;
}

std::optional<std::vector<int32_t>> DungeonSet::getDungeonGroupByType(Type type) const {
  YARV_HOTFIX_AS(std::optional<std::vector<int32_t>>, "DungeonSet.getDungeonGroupByType", this,
                 static_cast<int32_t>(type));
  auto it = mDungeonGroupByType.find(type);
  if (it == mDungeonGroupByType.end()) return std::nullopt;
  // Hands out a copy, which rows loaded later do not extend.
  return it->second;
}

int32_t DungeonSet::GetNormalDungeonGroupNum() const {
  YARV_HOTFIX("DungeonSet.GetNormalDungeonGroupNum", this);
  std::set<int32_t> groups;
  for (const auto& [id, d] : mDungeons)
    if (d && d->DungeonType == Type::T_Elite) groups.insert(d->GroupID);
  return static_cast<int32_t>(groups.size());
}

const DungeonSet::DungeonMap& DungeonSet::Dungeons() const {
  YARV_HOTFIX_AS(const DungeonMap&, "DungeonSet.Dungeons", this);
  return mDungeons;
}

}  // namespace yarv::Dungeon
