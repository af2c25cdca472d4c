#pragma once
// The fight input records that the mode loaders prepare and the engine reads: one fighter's
// numbers (ActorData), a giant of body parts (GorunData) and the dungeon actions that carry a
// fight area with its giants and support heroes. Members are in the round record's order.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/ByteRecord.h"
#include "core/Value.h"
#include "fight/FightTypes.h"

namespace gorun::protobuf {
class CardInfoForBattle;
}

namespace yarv {

using IdList = std::optional<std::vector<int32_t>>;  // a list that may be absent

class ActorData : public Object {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ActorData";

  ActorData() = default;
  // The fighter of a server record: the card's template id, life (as life and maximum), attack,
  // defence, level, the extended attributes, the special equipment, the extra skills, and the
  // skills sorted by kind (SetSkillInfos).
  ActorData(int32_t inServerIndex, const gorun::protobuf::CardInfoForBattle& info);

  void SetLife(int32_t cur, int32_t total);
  // Fills normalAttack (kind 0), powerSkill (kind 2) and a new passive list (kind 1) from the
  // skills table; ids below 1, ids without a row and other kinds are skipped. A list without a
  // power skill leaves powerSkill -1 (none: the unit never gains power nor casts one).
  void SetSkillInfos(const std::vector<int32_t>& skillIds);

  int32_t ID = 0;
  int32_t serverIndex = 0;
  int32_t life = 0;
  int32_t maxLife = 0;
  int32_t attack = 0;
  int32_t defence = 0;
  int32_t speed = 0;
  int32_t power = 0;
  int32_t maxPower = 0;
  int32_t level = 0;
  int32_t normalAttack = 0;
  int32_t powerSkill = 0;
  IdList passiveSkill;
  IdList itemSpecEquips;
  IdList SpecEquipSkills;
  int32_t Spirituality = 0;
  int32_t Strength = 0;
  int32_t Agility = 0;
  int32_t Intellect = 0;
  int32_t IncreaseDamage = 0;
  int32_t ReduceDamage = 0;
  int32_t Will = 0;
  int32_t Concentration = 0;
  int32_t Critical = 0;
  int32_t AntiCriticalRate = 0;
  int32_t CriticalDamage = 0;
  int32_t HealingRate = 0;
  int32_t Physique = 0;
  int32_t SkillIncreaseDamage = 0;
  int32_t SkillReduceDamage = 0;
  int32_t FeedbackDamage = 0;
  int32_t LifeResponse = 0;
  int32_t ExecuteLimit = 0;
  bool isAction = false;
  FightPosition pos = FightPosition::FrontRow;
  GorunBody bodyPart = GorunBody::HeadAndNeck;
  std::string unitName;
  int32_t UniqueID = 0;
};

// One giant: its group index in the fight, the cards id of its monster group and its body parts
// (the part's serverIndex is the unit index of that part).
class GorunData : public Object {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GorunData";

  GorunData() = default;
  // A giant of a monster group, without parts yet; GorunGroupIndex -1.
  explicit GorunData(int32_t groupId);
  // A giant card on a player's side: GroupID the card's id, GorunGroupIndex -1, and one part,
  // HeadAndNeck, built from the card with the server index.
  GorunData(int32_t serverIndex, const gorun::protobuf::CardInfoForBattle& info);

  // Life and maximum life of the head-and-neck part (nothing without one, logged).
  void SetLife(int32_t cur, int32_t total);
  // The part's actor, or null when the giant has no such part.
  std::shared_ptr<ActorData> GetDataByBodyPart(GorunBody needBody) const;
  // True when the dead list holds the server index of the head-and-neck part (false without one).
  bool CheckIsDeadState(const std::vector<int32_t>& deadList) const;
  // The body part whose serverIndex is `serverIndex`, or null.
  std::shared_ptr<ActorData> GetDataByIndex(int32_t serverIndex) const;

  int32_t GorunGroupIndex = 0;
  int32_t GroupID = 0;
  std::map<GorunBody, std::shared_ptr<ActorData>> bodys;
};

namespace Dungeon {

enum class ActionType : int32_t {
  AT_Unknown = -1,
  AT_Movie = 0,
  AT_Parkour = 1,
  AT_AIParkour = 2,
  AT_Monster = 3,
  AT_FightArea = 4,
  AT_TimeLineStage = 5,
  AT_Support = 6,
  AT_StoryLineTrigger = 7,
};

using GorunDataMap = std::map<int32_t, std::shared_ptr<GorunData>>;

// The actions below also read the records of an older hand-packed byte protocol (little-endian):
// each packed constructor reads its whole layout or throws ByteReadError naming the record,
// leaving the reader (or the offset) where it was.
class Action : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.Action";
  Action() = default;
  explicit Action(ActionType type) : Type(type) {}
  // Type byte.
  explicit Action(ByteReader& reader);
  Action(std::span<const uint8_t> data, int32_t& offset);
  ActionType Type = ActionType::AT_Unknown;
};

// A giant of a fight area at its position marker.
class MonsterInfo : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.MonsterInfo";
  static constexpr size_t kSize = 5;
  MonsterInfo() = default;
  MonsterInfo(int32_t monsterPosID, std::shared_ptr<GorunData> monster)
      : MonsterPosID(monsterPosID), Monster(std::move(monster)) {}
  // MonsterPosID byte, monster key int32; Monster is the dictionary's entry (none when missing).
  MonsterInfo(const GorunDataMap& monsters, ByteReader& reader);
  MonsterInfo(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset);
  int32_t MonsterPosID = 0;
  std::shared_ptr<GorunData> Monster;
};

// A support hero that joins at a round and position.
class SupportActor : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.SupportActor";
  SupportActor() = default;
  SupportActor(int32_t theRound, int32_t thePosIndex, std::shared_ptr<ActorData> theActorData)
      : Round(theRound), PosIndex(thePosIndex), TargetActorData(std::move(theActorData)) {}
  int32_t Round = 0;
  int32_t PosIndex = 0;
  std::shared_ptr<ActorData> TargetActorData;
};

class DAFightArea : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAFightArea";
  DAFightArea() : Action(ActionType::AT_FightArea) {}
  DAFightArea(int32_t areaID, int32_t monsterAreaID, std::vector<std::shared_ptr<MonsterInfo>> monsterInfos,
              bool deepClearFightArea)
      : Action(ActionType::AT_FightArea),
        mAreaID(areaID),
        mMonsterAreaID(monsterAreaID),
        mMonsterInfos(std::move(monsterInfos)),
        mDeepClearFightArea(deepClearFightArea) {}
  // AreaID byte, MonsterAreaID byte, count n byte, n MonsterInfo records (no type byte).
  DAFightArea(const GorunDataMap& monsters, ByteReader& reader);
  DAFightArea(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset);
  int32_t mAreaID = 0;
  int32_t mMonsterAreaID = 0;
  std::vector<std::shared_ptr<MonsterInfo>> mMonsterInfos;
  std::vector<std::shared_ptr<SupportActor>> mSupportActors;
  bool mDeepClearFightArea = false;  // leaving the area destroys its models
};

class DASupport : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DASupport";
  DASupport() : Action(ActionType::AT_Support) {}
  explicit DASupport(std::shared_ptr<SupportActor> theSupportActor)
      : Action(ActionType::AT_Support), SupportActorInfo(std::move(theSupportActor)) {}
  std::shared_ptr<SupportActor> SupportActorInfo;
};

// A giant group of the dungeon.
class DAMonster : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAMonster";
  static constexpr size_t kSize = 9;
  DAMonster() : Action(ActionType::AT_Monster) {}
  // The Action record, GroupID int32, one int32 ignored; Monsters stays empty.
  DAMonster(const GorunDataMap& monsters, ByteReader& reader);
  DAMonster(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset);
  int32_t mGroupID = 0;
  std::vector<std::shared_ptr<GorunData>> mMonsters;
};

// The path actions (movie, runner level, race): the packed form reads the Action record only
// (the type as it comes) and leaves the path empty; the dictionary is not read.
class DAMovie : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAMovie";
  DAMovie() : Action(ActionType::AT_Movie) {}
  explicit DAMovie(std::string movePath) : Action(ActionType::AT_Movie), MoviePath(std::move(movePath)) {}
  DAMovie(const GorunDataMap&, ByteReader& reader) : Action(reader) {}
  DAMovie(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset)
      : DAMovie(ReadRecordAt<DAMovie>(data, offset, monsters)) {}
  std::string MoviePath;
};

class DAParkour : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAParkour";
  DAParkour() : Action(ActionType::AT_Parkour) {}
  explicit DAParkour(std::string path) : Action(ActionType::AT_Parkour), ParkourPath(std::move(path)) {}
  DAParkour(const GorunDataMap&, ByteReader& reader) : Action(reader) {}
  DAParkour(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset)
      : DAParkour(ReadRecordAt<DAParkour>(data, offset, monsters)) {}
  std::string ParkourPath;  // the scripted runner level
};

// The race action; its parameter is kept for the scripts.
class DAAIParkour : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAAIParkour";
  DAAIParkour() : Action(ActionType::AT_AIParkour) {}
  explicit DAAIParkour(std::string path) : Action(ActionType::AT_AIParkour), ParkourPath(std::move(path)) {}
  DAAIParkour(const GorunDataMap&, ByteReader& reader) : Action(reader) {}
  DAAIParkour(const GorunDataMap& monsters, std::span<const uint8_t> data, int32_t& offset)
      : DAAIParkour(ReadRecordAt<DAAIParkour>(data, offset, monsters)) {}
  std::string ParkourPath;
};

class DATimeLineStage : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DATimeLineStage";
  DATimeLineStage() : Action(ActionType::AT_TimeLineStage) {}
  DATimeLineStage(std::string battleType, bool isSpecStage)
      : Action(ActionType::AT_TimeLineStage), BattleType(std::move(battleType)), IsSpecStage(isSpecStage) {}
  std::string BattleType;  // the stage to play
  bool IsSpecStage = false;
};

class DAStoryLineTrigger : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAStoryLineTrigger";
  DAStoryLineTrigger() : Action(ActionType::AT_StoryLineTrigger) {}
};

}  // namespace Dungeon
}  // namespace yarv
