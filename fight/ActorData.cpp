/*
 * Builds the data a fight works on from two sources: the server's card messages and the binary
 * records of a dungeon. A card becomes an ActorData, and a GorunData groups such actors by body
 * part, with the head and neck standing for the whole giant in life and death checks. The dungeon
 * records read their fields in stream order, so the order of the reads is the format. Records that
 * name a monster by key resolve it in the map passed to them, which therefore has to be filled
 * beforehand.
 */
#include "fight/ActorData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/messages/records.pb.h"
#include "tables/SkillTables.h"

namespace yarv {

YARV_REGISTER_TYPE(ActorData);
YARV_REGISTER_TYPE(GorunData);
YARV_REGISTER_TYPE(Dungeon::Action);
YARV_REGISTER_TYPE(Dungeon::MonsterInfo);
YARV_REGISTER_TYPE(Dungeon::SupportActor);
YARV_REGISTER_TYPE(Dungeon::DAFightArea);
YARV_REGISTER_TYPE(Dungeon::DASupport);
YARV_REGISTER_TYPE(Dungeon::DAMovie);
YARV_REGISTER_TYPE(Dungeon::DAParkour);
YARV_REGISTER_TYPE(Dungeon::DAAIParkour);
YARV_REGISTER_TYPE(Dungeon::DAMonster);
YARV_REGISTER_TYPE(Dungeon::DATimeLineStage);
YARV_REGISTER_TYPE(Dungeon::DAStoryLineTrigger);

ActorData::ActorData(int32_t inServerIndex, const gorun::protobuf::CardInfoForBattle& info) {
  serverIndex = inServerIndex;
  ID = info.id();
  // The message's one life value serves as both current and maximum, so the actor starts at full
  // life.
  SetLife(info.life(), info.life());
  attack = info.attack();
  defence = info.defense();
  level = info.level();
  Strength = info.strength();
  Agility = info.agility();
  Intellect = info.intellect();
  IncreaseDamage = info.increase_damage();
  ReduceDamage = info.reduce_damage();
  Will = info.will();
  Concentration = info.concentration();
  Critical = info.critical_rate();
  AntiCriticalRate = info.anti_critical_rate();
  CriticalDamage = info.critical_damage();
  HealingRate = info.healing_rate();
  Physique = info.physique();
  SkillIncreaseDamage = info.skill_increase();
  SkillReduceDamage = info.skill_reduce();
  FeedbackDamage = info.thorns_damage();
  LifeResponse = info.regeneration();
  ExecuteLimit = info.execute_limit();
  itemSpecEquips = std::vector<int32_t>(info.items().begin(), info.items().end());
  SpecEquipSkills = std::vector<int32_t>(info.extra_skill().begin(), info.extra_skill().end());
  // Unlike the equipment skills above, which are copied as they come, these ids are sorted by kind
  // through the skill table, so that table should be loaded before actors are built.
  SetSkillInfos(std::vector<int32_t>(info.skills().begin(), info.skills().end()));
}

// Both values are stored as given; cur is not limited to total.
void ActorData::SetLife(int32_t cur, int32_t total) {
  YARV_HOTFIX_VOID("ActorData.SetLife", this, cur, total);
  life = cur;
  maxLife = total;
}

void ActorData::SetSkillInfos(const std::vector<int32_t>& skillIds) {
  YARV_HOTFIX_VOID("ActorData.SetSkillInfos", this, skillIds);
  // The reset comes before the table check, so without a loaded table the actor ends up with an
  // empty passive list and no power skill, not with those of an earlier call.
  passiveSkill = std::vector<int32_t>{};
  powerSkill = -1;  // none, unless the list holds one
  auto* table = DataBase::skills::Instance();
  if (!table || !table->m_cachedDataTable) return;
  const auto& rows = *table->m_cachedDataTable;
  for (int32_t id : skillIds) {
    if (id < 1) continue;
    auto it = rows.find(id);
    if (it == rows.end() || !it->second) continue;
    // Passive skills collect in list order, duplicates included, while for the other two kinds the
    // last id wins. Ids 11, 12, 13, 14 with types 0, 1, 1, 2 give normal attack 11, passives 12
    // and 13, and power skill 14.
    switch (it->second->SkillType) {
      case 0: normalAttack = id; break;
      case 1: passiveSkill->push_back(id); break;
      case 2: powerSkill = id; break;
      default: break;
    }
  }
}

// Starts with no body parts, so until a head is added SetLife only logs an error and
// CheckIsDeadState answers false.
GorunData::GorunData(int32_t groupId) : GorunGroupIndex(-1), GroupID(groupId) {}

// The card's id becomes the group id as well as the ID of the single actor, which is stored as the
// head.
GorunData::GorunData(int32_t serverIndex, const gorun::protobuf::CardInfoForBattle& info)
    : GorunGroupIndex(-1), GroupID(info.id()) {
  bodys[GorunBody::HeadAndNeck] = std::make_shared<ActorData>(serverIndex, info);
}

// Changes the head's life only; other body parts keep theirs.
void GorunData::SetLife(int32_t cur, int32_t total) {
  YARV_HOTFIX_VOID("GorunData.SetLife", this, cur, total);
  auto head = GetDataByBodyPart(GorunBody::HeadAndNeck);
  if (!head) {
    LogUtils::LogErrorFormat("The giant of group {0} has no head and neck to set the life of", GroupID);
    return;
  }
  head->SetLife(cur, total);
}

std::shared_ptr<ActorData> GorunData::GetDataByBodyPart(GorunBody needBody) const {
  // Uses find, not operator[], so asking for an absent part gives null and adds no empty entry.
  YARV_HOTFIX_AS(std::shared_ptr<ActorData>, "GorunData.GetDataByBodyPart", this, static_cast<int32_t>(needBody));
  auto it = bodys.find(needBody);
  return it != bodys.end() ? it->second : nullptr;
}

// The list holds server indexes, and only the head's counts: with the head at 7 and another part
// at 8, {8} gives false and {8, 7} gives true. A giant without a head is never reported dead.
bool GorunData::CheckIsDeadState(const std::vector<int32_t>& deadList) const {
  YARV_HOTFIX("GorunData.CheckIsDeadState", this, deadList);
  auto it = bodys.find(GorunBody::HeadAndNeck);
  if (it == bodys.end() || !it->second) return false;
  return std::find(deadList.begin(), deadList.end(), it->second->serverIndex) != deadList.end();
}

// Searches by the actor's server index, not by body part, and answers null when no part has it.
std::shared_ptr<ActorData> GorunData::GetDataByIndex(int32_t index) const {
  YARV_HOTFIX("GorunData.GetDataByIndex", this, index);
  for (const auto& [part, data] : bodys)
    if (data && data->serverIndex == index) return data;
  return nullptr;
}

namespace Dungeon {

Action::Action(ByteReader& reader) {
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) { Type = static_cast<ActionType>(r.ReadByte()); });
}
Action::Action(std::span<const uint8_t> data, int32_t& offset) : Action(ReadRecordAt<Action>(data, offset)) {}

MonsterInfo::MonsterInfo(const GorunDataMap& monsters, ByteReader& reader) {
  // The key is needed only for the lookup after the read, so it stays a local. If the map lacks
  // it, Monster keeps its default value.
  int32_t key = 0;
  ReadWholeRecord(reader, kTypeName, [this, &key](ByteReader& r) {
    MonsterPosID = r.ReadByte();
    key = r.ReadInt32();
  });
  if (auto it = monsters.find(key); it != monsters.end()) Monster = it->second;
}
MonsterInfo::MonsterInfo(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset)
    : MonsterInfo(ReadRecordAt<MonsterInfo>(data, offset, monsters)) {}

// The type is fixed here, not read from the record as Action and DAMonster do.
DAFightArea::DAFightArea(const GorunDataMap& monsters, ByteReader& reader) : Action(ActionType::AT_FightArea) {
  ReadWholeRecord(reader, kTypeName, [this, &monsters](ByteReader& r) {
    mAreaID = r.ReadByte();
    mMonsterAreaID = r.ReadByte();
    // The count precedes the monsters, which are read from the same reader, each starting where
    // the previous one ended. Bytes 3, 1, 2 mean area 3, monster area 1 and two MonsterInfo
    // records; a count of 0 leaves the list empty.
    const int32_t n = r.ReadByte();
    for (int32_t i = 0; i < n; ++i) mMonsterInfos.push_back(std::make_shared<MonsterInfo>(monsters, r));
  });
}
DAFightArea::DAFightArea(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset)
    : DAFightArea(ReadRecordAt<DAFightArea>(data, offset, monsters)) {}

DAMonster::DAMonster(const GorunDataMap& monsters, ByteReader& reader) {
  (void)monsters;
  ReadWholeRecord(reader, kTypeName, [this](ByteReader& r) {
    Type = static_cast<ActionType>(r.ReadByte());
    mGroupID = r.ReadInt32();
    // These four bytes belong to the record though their value is not kept; without the skip the
    // reader would stop short of the record's end.
    r.Skip(4);
  });
}
DAMonster::DAMonster(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset)
    : DAMonster(ReadRecordAt<DAMonster>(data, offset, monsters)) {}

}  // namespace Dungeon
}  // namespace yarv
