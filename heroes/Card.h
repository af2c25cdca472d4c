#pragma once
// The hero model: one owned card, its equipment slots and its attribute views; the team slot
// record; a strengthening line. The views keep the attributes as received: how the client
// derives its base and without-partner views is not modelled yet.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "heroes/Item.h"

namespace gorun::protobuf {
class CardInfo;
class CardInfoForBattle;
}  // namespace gorun::protobuf

namespace yarv {

class Card : public Object {
 public:
  static constexpr std::string_view kTypeName = "Card";

  struct EquipInfo {
    std::shared_ptr<Item> item;  // null for an empty slot
    int32_t SlotIndex = 0;
    bool CanEquip = false;
    bool CanUpgrade = false;
    // The common suit of special-equipment item ids: -1 for fewer than two ids, a missing
    // template or templates of different suits.
    [[nodiscard]] static int32_t GetEquipItemSuitID(const std::vector<int32_t>& items);
  };

  Card() = default;
  explicit Card(const gorun::protobuf::CardInfo& info);
  explicit Card(const gorun::protobuf::CardInfoForBattle& info);

  // The equipment values in slot order.
  [[nodiscard]] std::vector<EquipInfo> GetEquipments() const;
  // Copies a server hero record's battle attributes into the hero.
  void UpdataAttribute(const gorun::protobuf::CardInfoForBattle& info);
  // Recomputes the base view and the without-bonded-partner view from info.
  void UpdataCardAttr(const Card& info);
  // Copies index, id, uuid, order, table values, level, star, experience, upgrade level, current
  // life and the attribute maps.
  void UpdataCardAttribute(const Card& info);
  // Copies final attributes, execute limit, skills, extra skills and battle points.
  void UpdataAttributeForReadyBattle(const Card& info);

  int32_t ID = 0;     // template id
  int32_t Index = 0;  // unique index of the owned hero
  std::string UUID;
  std::string Name;
  int32_t Type = 0;
  int32_t SubType = 0;
  int32_t Order = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t UpgradeLevel = 0;
  int32_t Experience = 0;
  int32_t MaxExp = 0;
  int32_t Quality = 0;
  int32_t Life = 0;  // current life
  int32_t ExecuteLimit = 0;
  int32_t BattlePoint = 0;
  int32_t BattlePointSelfOnly = 0;
  int32_t BattlePointWithoutBrother = 0;
  int32_t MaxEquipmentNum = 0;
  int32_t BrotherCardIndex = 0;
  bool CanUpgrade = false;
  bool CanWaken = false;
  bool CanUpgradeSkill = false;
  bool CanEquipItem = false;
  // Slot 1 the power skill, slots 2 and on passive skills, -1 empty.
  std::vector<int32_t> Skills;
  std::vector<int32_t> ExtraSkills;
  std::vector<int32_t> HelperIndexs;
  std::map<int32_t, EquipInfo> Equipments;  // by slot
  AttributeMap Attributes;                  // as received
  AttributeMap BaseAttributes;              // base view
  AttributeMap AttributesWithoutBrother;    // without the bonded partner
  // The battle-ready values of a battle record.
  struct BattleAttributes {
    int32_t Life = 0, Attack = 0, Defense = 0, Strength = 0, Agility = 0, Intellect = 0;
    int32_t IncreaseDamage = 0, ReduceDamage = 0, Will = 0, Concentration = 0, CriticalRate = 0;
    int32_t AntiCriticalRate = 0, CriticalDamage = 0, HealingRate = 0, Physique = 0, SkillIncrease = 0;
    int32_t SkillReduce = 0, ThornsDamage = 0, Regeneration = 0;
  };
  BattleAttributes FinalAttributes;
  std::vector<int32_t> BattleItems;         // item ids of a battle record
};

namespace Team {
struct PosTeamInfo {
  int32_t pos = 0;    // the slot
  int32_t index = 0;  // unique index of the hero in it
};
}  // namespace Team

namespace CardStrengthen {
struct Info {
  int32_t Type = 0;
  int32_t Attr = 0;
  int32_t Level = 0;
  int32_t LevelLimit = 0;
  bool IsMax = false;
  std::vector<Reward> Rewards;  // costs
};
}  // namespace CardStrengthen

}  // namespace yarv
