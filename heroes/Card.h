#pragma once
// The hero model: one owned card, its equipment slots, skills and attribute views; the records
// of it that the server's hand-written binary bodies carry; the team record; a strengthening
// line.
//
// Attribute views (BuildAttributeViews): the attribute maps come from the server's attribute
// lines (value, baseValue, value - brotherValue); the named values from a battle record when
// one was given, else from the card's `cards` row. cardAtt() and cardWithoutBrotherAtt() are cards
// holding those values, the latter with the without-partner map and battle point; they are made
// at their first use after BuildAttributeViews, from the card's values then.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/Value.h"
#include "heroes/EquipSystem.h"
#include "heroes/Item.h"

namespace gorun::protobuf {
class CardInfo;
class CardInfoForBattle;
class CardBaseInfo;
class S_CardInfoForBattle;
class SkillInfo;
}  // namespace gorun::protobuf

namespace yarv {

namespace DataBase {
struct cards_LocalDataTable;
}  // namespace DataBase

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

  // Hero attribute kinds; values no name covers pass through as their number.
  enum class SubType : int32_t { ST_Unknown = -1, ST_Strength = 0, ST_Agility = 1, ST_Intellect = 2 };
  enum class SpiritAttrType : int32_t { SAT_Attack = 0, SAT_Life = 1, SAT_PhysicsDefense = 2, SAT_MagicDefense = 3 };

  // One skill's experience.
  struct CardSkillInfo {
    static constexpr std::string_view kTypeName = "Card.CardSkillInfo";
    CardSkillInfo() = default;
    CardSkillInfo(int32_t skillID, int32_t exp) : SkillID(skillID), Exp(exp) {}
    explicit CardSkillInfo(const gorun::protobuf::SkillInfo& info);
    int32_t SkillID = 0;
    int32_t Exp = 0;
  };

  // The records of the binary bodies. Each reads at a running offset and leaves it on the
  // first byte after the record; a short body throws ByteReadError with the offset unmoved.

  // 18 bytes: int32 Index, int32 ID, byte Star, byte Quality, int32 Level, int32 BattlePoint.
  struct MetaData {
    static constexpr std::string_view kTypeName = "Card.MetaData";
    static constexpr size_t kSize = 18;
    MetaData() = default;
    explicit MetaData(ByteReader& reader);
    MetaData(std::span<const uint8_t> data, int32_t& offset);
    int32_t Index = 0;
    int32_t ID = 0;
    int32_t Star = 0;
    int32_t Quality = 0;
    int32_t Level = 0;
    int32_t BattlePoint = 0;
  };
  // 24 bytes: one hero's experience result.
  struct ExperienceInfo {
    static constexpr std::string_view kTypeName = "Card.ExperienceInfo";
    static constexpr size_t kSize = 24;
    ExperienceInfo() = default;
    explicit ExperienceInfo(ByteReader& reader);
    ExperienceInfo(std::span<const uint8_t> data, int32_t& offset);
    int32_t CardID = 0;
    int32_t CardStar = 0;
    int32_t CardQuality = 0;
    int32_t LevelUpNum = 0;
    float BeginExpPercent = 0;
    float EndExpPercent = 0;
  };
  // 32 bytes: four values before a change, then the same four after it.
  struct AttrChangeInfo {
    static constexpr std::string_view kTypeName = "Card.AttrChangeInfo";
    static constexpr size_t kSize = 32;
    AttrChangeInfo() = default;
    explicit AttrChangeInfo(ByteReader& reader);
    AttrChangeInfo(std::span<const uint8_t> data, int32_t& offset);
    int32_t SrcLife = 0, SrcAttack = 0, SrcPhysicsDefense = 0, SrcMagicDefense = 0;
    int32_t DstLife = 0, DstAttack = 0, DstPhysicsDefense = 0, DstMagicDefense = 0;
  };
  // 13 bytes: byte Type, int32 Value, int32 NextValue, int32 CurLevel.
  struct SpiritAttrInfo {
    static constexpr std::string_view kTypeName = "Card.SpiritAttrInfo";
    static constexpr size_t kSize = 13;
    SpiritAttrInfo() = default;
    explicit SpiritAttrInfo(ByteReader& reader);
    SpiritAttrType Type = SpiritAttrType::SAT_Attack;
    int32_t Value = 0;
    int32_t NextValue = 0;
    int32_t CurLevel = 0;
  };
  // int32 Level, int32 SkillID, int32 attribute count, the attribute pairs.
  struct SpiritExtraInfo {
    static constexpr std::string_view kTypeName = "Card.SpiritExtraInfo";
    SpiritExtraInfo() = default;
    explicit SpiritExtraInfo(ByteReader& reader);
    int32_t Level = 0;
    int32_t SkillID = 0;
    AttributeMap Attributes;
  };
  // int32 CardID, SpiritLevel, SpiritPoint, attribute-line count, ResetPrice, one unused int32,
  // BattlePoint, extra-line count; then the attribute lines and the extra lines (a count below
  // 1 reads none). UpgradeMaterials stays empty.
  struct SpiritInfo {
    static constexpr std::string_view kTypeName = "Card.SpiritInfo";
    SpiritInfo() = default;
    explicit SpiritInfo(ByteReader& reader);
    SpiritInfo(std::span<const uint8_t> data, int32_t& offset);
    int32_t CardID = 0;
    int32_t SpiritLevel = 0;
    int32_t SpiritPoint = 0;
    int32_t ResetPrice = 0;
    int32_t BattlePoint = 0;
    std::vector<SpiritAttrInfo> AttrInfo;
    std::vector<SpiritExtraInfo> ExtraInfo;
    std::vector<Reward> UpgradeMaterials;
  };
  // flag Enabled, byte SubType (129 to 255 read as the byte minus 256), int32 TotalLevel,
  // int32 attribute count, the attribute pairs.
  struct SpiritGraphAttrInfo {
    static constexpr std::string_view kTypeName = "Card.SpiritGraphAttrInfo";
    SpiritGraphAttrInfo() = default;
    explicit SpiritGraphAttrInfo(ByteReader& reader);
    SpiritGraphAttrInfo(std::span<const uint8_t> data, int32_t& offset);
    bool Enabled = false;
    enum SubType SubType = SubType::ST_Unknown;
    int32_t TotalLevel = 0;
    AttributeMap Attrs;
  };

  // The named values of a hero: from a battle record, or the base values of its `cards` row.
  struct BattleAttributes {
    int32_t Life = 0, Attack = 0, Defense = 0, Strength = 0, Agility = 0, Intellect = 0;
    int32_t IncreaseDamage = 0, ReduceDamage = 0, Will = 0, Concentration = 0, CriticalRate = 0;
    int32_t AntiCriticalRate = 0, CriticalDamage = 0, HealingRate = 0, Physique = 0, SkillIncrease = 0;
    int32_t SkillReduce = 0, ThornsDamage = 0, Regeneration = 0;
    int32_t BasePower = 0, Spirituality = 0;
  };

  // An empty card; cards copy as values.
  Card() = default;
  explicit Card(const gorun::protobuf::CardInfo& info);
  // Template id, level, star, upgrade level and the battle values; Index stays 0.
  explicit Card(const gorun::protobuf::CardInfoForBattle& info);
  // Id, the battle point (with and without partner), level, star, upgrade level and uuid.
  explicit Card(const gorun::protobuf::CardBaseInfo& info);
  // A survival-run hero: index, id, level, star, upgrade level, current life and battle values.
  explicit Card(const gorun::protobuf::S_CardInfoForBattle& info);
  // A hero of a `cards` row: index, id, name, base power and rage, the attack, defence and life
  // additions, star, level; the battle points from the row's FC text (0 when not a number).
  Card(const DataBase::cards_LocalDataTable& row, int32_t index);
  // Index, id, star, upgrade level (from Quality) and level; experience 0; no skills. The
  // meta data's BattlePoint is not used.
  explicit Card(const MetaData& metaData);

  // The equipment values in slot order.
  [[nodiscard]] std::vector<EquipInfo> GetEquipments() const;
  // Copies a server hero record's battle attributes into the hero.
  void UpdataAttribute(const gorun::protobuf::CardInfoForBattle& info);
  // Recomputes the base view and the without-bonded-partner view from info, and rebuilds
  // cardAtt() and cardWithoutBrotherAtt(). A card made from a CardInfo has no views until then.
  void UpdataCardAttr(const Card& info);
  // Copies index, id, uuid, order, table values, level, star, experience, upgrade level, current
  // life and the attribute maps (the views stay until UpdataCardAttr).
  void UpdataCardAttribute(const Card& info);
  // Copies final attributes, execute limit, skills, extra skills and battle points.
  void UpdataAttributeForReadyBattle(const Card& info);
  // Renews cardAtt() and cardWithoutBrotherAtt(): both are made afresh from the card's values at
  // their next use (a caller holding an older view keeps it as it was).
  void BuildAttributeViews();
  // The attribute views; null until BuildAttributeViews was called.
  [[nodiscard]] std::shared_ptr<Card> cardAtt() const;
  [[nodiscard]] std::shared_ptr<Card> cardWithoutBrotherAtt() const;

  // One stat row of the star-up panel.
  struct UpAttr {
    std::string Name;
    std::string Icon;
    int32_t Value = 0;
  };
  // "Life:", "Attack:" and "Defense:" rows of the hero's base values (cardAtt(), else its own).
  [[nodiscard]] static std::vector<UpAttr> getStarUpCardCurData(const Card& hero);

  // Named final values (FinalAttributes).
  [[nodiscard]] int32_t Attack() const {
    YARV_HOTFIX("Card.Attack", this);
    return FinalAttributes.Attack;
  }
  [[nodiscard]] int32_t Defense() const {
    YARV_HOTFIX("Card.Defense", this);
    return FinalAttributes.Defense;
  }
  [[nodiscard]] int32_t MaxLife() const {
    YARV_HOTFIX("Card.MaxLife", this);
    return FinalAttributes.Life;
  }
  [[nodiscard]] int32_t BasePower() const {
    YARV_HOTFIX("Card.BasePower", this);
    return FinalAttributes.BasePower;
  }
  [[nodiscard]] int32_t Spirituality() const {
    YARV_HOTFIX("Card.Spirituality", this);
    return FinalAttributes.Spirituality;
  }
  [[nodiscard]] int32_t Strength() const {
    YARV_HOTFIX("Card.Strength", this);
    return FinalAttributes.Strength;
  }
  [[nodiscard]] int32_t Agility() const {
    YARV_HOTFIX("Card.Agility", this);
    return FinalAttributes.Agility;
  }
  [[nodiscard]] int32_t Intellect() const {
    YARV_HOTFIX("Card.Intellect", this);
    return FinalAttributes.Intellect;
  }
  [[nodiscard]] int32_t IncreaseDamage() const {
    YARV_HOTFIX("Card.IncreaseDamage", this);
    return FinalAttributes.IncreaseDamage;
  }
  [[nodiscard]] int32_t ReduceDamage() const {
    YARV_HOTFIX("Card.ReduceDamage", this);
    return FinalAttributes.ReduceDamage;
  }
  [[nodiscard]] int32_t Will() const {
    YARV_HOTFIX("Card.Will", this);
    return FinalAttributes.Will;
  }
  [[nodiscard]] int32_t Concentration() const {
    YARV_HOTFIX("Card.Concentration", this);
    return FinalAttributes.Concentration;
  }
  [[nodiscard]] int32_t Critical() const {
    YARV_HOTFIX("Card.Critical", this);
    return FinalAttributes.CriticalRate;
  }
  [[nodiscard]] int32_t AntiCriticalRate() const {
    YARV_HOTFIX("Card.AntiCriticalRate", this);
    return FinalAttributes.AntiCriticalRate;
  }
  [[nodiscard]] int32_t CriticalDamage() const {
    YARV_HOTFIX("Card.CriticalDamage", this);
    return FinalAttributes.CriticalDamage;
  }
  [[nodiscard]] int32_t HealingRate() const {
    YARV_HOTFIX("Card.HealingRate", this);
    return FinalAttributes.HealingRate;
  }
  [[nodiscard]] int32_t Physique() const {
    YARV_HOTFIX("Card.Physique", this);
    return FinalAttributes.Physique;
  }
  [[nodiscard]] int32_t SkillIncreaseDamage() const {
    YARV_HOTFIX("Card.SkillIncreaseDamage", this);
    return FinalAttributes.SkillIncrease;
  }
  [[nodiscard]] int32_t SkillReduceDamage() const {
    YARV_HOTFIX("Card.SkillReduceDamage", this);
    return FinalAttributes.SkillReduce;
  }
  [[nodiscard]] int32_t FeedbackDamage() const {
    YARV_HOTFIX("Card.FeedbackDamage", this);
    return FinalAttributes.ThornsDamage;
  }
  [[nodiscard]] int32_t LifeResponse() const {
    YARV_HOTFIX("Card.LifeResponse", this);
    return FinalAttributes.Regeneration;
  }
  // The bonded partner's Index, -1 for none.
  [[nodiscard]] int32_t BrotherIndex() const {
    YARV_HOTFIX("Card.BrotherIndex", this);
    return BrotherCardIndex;
  }
  void SetBrotherIndex(int32_t v) {
    YARV_HOTFIX_VOID("Card.SetBrotherIndex", this, v);
    BrotherCardIndex = v;
  }
  [[nodiscard]] int32_t MaxExperience() const {
    YARV_HOTFIX("Card.MaxExperience", this);
    return MaxExp;
  }
  [[nodiscard]] int32_t BattlePointWithOutBrother() const {
    YARV_HOTFIX("Card.BattlePointWithOutBrother", this);
    return BattlePointWithoutBrother;
  }

  int32_t ID = 0;     // template id
  int32_t Index = 0;  // unique index of the owned hero
  std::string UUID;
  std::string Name;
  int32_t Type = 0;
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
  int32_t BaseRage = 0;
  int32_t AttAdd = 0, DefAdd = 0, LifeAdd = 0;  // the row's attack, defence and life additions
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
  BattleAttributes FinalAttributes;
  std::vector<int32_t> BattleItems;         // item ids of a battle record
  // The skill experience records (shared by all heroes: the server sends one list).
  std::vector<CardSkillInfo> SkillInfo;
  // The hero's attribute kind (the row's or the record's sub type). Declared after every use
  // of the enumeration above, which this member hides inside the class.
  int32_t SubType = 0;

 private:
  // Name, quality, base values and additions of the card's `cards` row; a missing row logs one
  // error and changes nothing.
  void ReadTemplate(bool baseValues);
  void ApplyRow(const DataBase::cards_LocalDataTable& row, bool baseValues);
  // Makes both views when BuildAttributeViews asked for them since they were last made.
  void MakeAttributeViews() const;

  // The attribute views, made on first use (a page of thousands of cards is rarely all shown).
  mutable std::shared_ptr<Card> m_cardAtt;
  mutable std::shared_ptr<Card> m_cardWithoutBrotherAtt;
  mutable bool m_viewsRequested = false;
};

// A line-up: the indexes of its heroes.
class Team : public Object {
 public:
  static constexpr std::string_view kTypeName = "Team";
  struct PosTeamInfo {
    static constexpr std::string_view kTypeName = "Team.PosTeamInfo";
    PosTeamInfo() = default;
    PosTeamInfo(int32_t p, int32_t i) : pos(p), index(i) {}
    int32_t pos = 0;    // the slot
    int32_t index = 0;  // unique index of the hero in it
  };
  std::vector<int32_t> CardIndexes;
};

namespace CardStrengthen {
struct Info {
  int32_t Type = 0;
  int32_t Attr = 0;
  int32_t Level = 0;
  int32_t LevelLimit = 0;
  bool IsMax = false;
  std::vector<Reward> Rewards;  // costs
};
// The strengthening lines of one giant.
struct killerInfo {
  int32_t index = 0;  // the giant's unique index
  std::vector<Info> Infos;
};
}  // namespace CardStrengthen

}  // namespace yarv
