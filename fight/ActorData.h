#pragma once
// The fight input records that the mode loaders prepare and the engine reads: one fighter's
// numbers (ActorData), a giant of body parts (GorunData) and the dungeon actions that carry a
// fight area with its giants and support heroes. Members are in the round record's order.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // skills table; ids below 1, ids without a row and other kinds are skipped.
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

class Action : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.Action";
  ActionType Type = ActionType::AT_Unknown;
};

// A giant of a fight area at its position marker.
class MonsterInfo : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.MonsterInfo";
  int32_t MonsterPosID = 0;
  std::shared_ptr<GorunData> Monster;
};

// A support hero that joins at a round and position.
class SupportActor : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.SupportActor";
  int32_t Round = 0;
  int32_t PosIndex = 0;
  std::shared_ptr<ActorData> TargetActorData;
};

class DAFightArea : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAFightArea";
  DAFightArea() { Type = ActionType::AT_FightArea; }
  int32_t mAreaID = 0;
  int32_t mMonsterAreaID = 0;
  std::vector<std::shared_ptr<MonsterInfo>> mMonsterInfos;
  std::vector<std::shared_ptr<SupportActor>> mSupportActors;
  bool mDeepClearFightArea = false;  // leaving the area destroys its models
};

class DASupport : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DASupport";
  DASupport() { Type = ActionType::AT_Support; }
  std::shared_ptr<SupportActor> SupportActorInfo;
};

class DAMovie : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAMovie";
  DAMovie() { Type = ActionType::AT_Movie; }
  std::string MoviePath;
};

class DAParkour : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAParkour";
  DAParkour() { Type = ActionType::AT_Parkour; }
  std::string ParkourPath;  // the scripted runner level
};

class DATimeLineStage : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DATimeLineStage";
  DATimeLineStage() { Type = ActionType::AT_TimeLineStage; }
  std::string BattleType;  // the stage to play
  bool IsSpecStage = false;
};

class DAStoryLineTrigger : public Action {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.DAStoryLineTrigger";
  DAStoryLineTrigger() { Type = ActionType::AT_StoryLineTrigger; }
};

}  // namespace Dungeon
}  // namespace yarv
