#pragma once
// The calculator of the hero development screens: hero lists sorted by the screens' sort kinds
// with the most recent team first, the stat previews of a hero's next level step or star, the
// skill questions (highest reachable level, unlocked, how a locked skill unlocks, which passive
// skills a hero has still to gain, the slot of a skill), the lookup maps from a hero to its
// relations and granted skills, and the hero the screens show.
//
// Reads only the configuration tables, the hero cache and the local team store; sends nothing.
// The lookup maps are built once, on creation. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/Card.h"

namespace yarv {

class ClientRoleSyatemManeger : public Singleton<ClientRoleSyatemManeger> {
 public:
  static constexpr std::string_view kTypeName = "ClientRoleSyatemManeger";
  using CardList = std::vector<std::shared_ptr<Card>>;

  enum class CardSortType : int32_t { None = 0, Default = 1, Function = 2, Class = 3, Level = 4 };
  // The hero screen's sub-panels.
  enum class CardPanelType : int32_t { None = -1, LevelUp = 0, Stage = 1, Skill = 2, Star = 3, Raletion = 4 };
  enum class SkillType : int32_t { activeSkill = 0, passiveSkill = 1, upgradeSkill = 2, upstarSkill = 3 };

  // One line of the star-up result screen.
  struct UpAttr {
    UpAttr(std::string type, int32_t value, std::string path)
        : Type(std::move(type)), Value(value), Path(std::move(path)) {}
    std::string Type;  // the label shown, such as "Life:"
    int32_t Value = 0;
    std::string Path;  // the icon path
  };

  // The skill layout of one hero (template id): its power skill, its own passive skills and the
  // passive skills that breakthroughs and stars have still to grant.
  class CardSkill {
   public:
    static constexpr std::string_view kTypeName = "ClientRoleSyatemManeger.CardSkill";
    explicit CardSkill(int32_t cardId);
    // The slot of a skill in the hero's skill list, or -1.
    [[nodiscard]] int32_t GetSkillSlot(int32_t skillid) const;
    // True when both ids are one skill line: equal, or the lower id's upgrade chain reaches the
    // higher one. A chain that comes back to an id it has seen is logged and answers false.
    [[nodiscard]] static bool IsSameSkill(int32_t srcskill, int32_t targetskill);

    int32_t powerSkill = 0;
    std::vector<int32_t> selfPassiveSkills;
    std::vector<int32_t> upgradePassiveSkills;
    std::vector<int32_t> upstarPassiveSkills;
    std::map<int32_t, int32_t> skillSlots;  // skill id to slot
  };

  void Initialize() override;
  void Shutdown() override;
  void InitData();
  // Sets the sort kind to None and empties the sorted list and the two relation maps.
  void ReleaseData();
  // Sets the sort kind to None; the sorted list stays.
  void RevertData();

  // A sorted copy of `datasource` (a new empty list for an empty source); the source is kept.
  [[nodiscard]] CardList SortCards(CardSortType type, const CardList& datasource);
  // SortCards, remembering the kind and the copy.
  CardList SetSortCardList(CardSortType type, const CardList& datasource);
  [[nodiscard]] const CardList& GetSortCardList() const { return mSortedCardList; }
  // Sorts the remembered list in place (the remembered kind stays) and returns it.
  CardList& SortCacheCardList(CardSortType type);
  // Sorts `list` in place and returns it. Kinds other than Default, Function, Class and Level
  // leave it as it is. Every order puts the heroes of the recent team first, by slot position.
  CardList& SortedCards(CardSortType type, CardList& list);

  // What the hero gains from its next star (isStarAddValue) or, without it, what its current
  // star gives at its level and breakthrough. 0, logged, when a table row it needs is missing.
  [[nodiscard]] int32_t GetCardLifeAddValue(const Card& card, bool isStarAddValue);
  [[nodiscard]] int32_t GetCardDefenseAddValue(const Card& card, bool isStarAddValue);
  [[nodiscard]] int32_t GetCardAttackAddValue(const Card& card, bool isStarAddValue);
  // The experience still missing for the next level; -1 at the highest level.
  [[nodiscard]] int32_t GetNextLevelNeedEXP(const Card& card);
  // The level of the skill reached by walking its upgrades while the hero's quality and star
  // allow them. A chain that comes back to an id it has seen is logged and stops there.
  [[nodiscard]] int32_t GetSkillMaxLevel(int32_t skillid, int32_t cardQuality, int32_t cardStar);
  // True when the hero's skills or extra skills hold the id.
  [[nodiscard]] bool IsSkillUnlocked(const Card& card, int32_t skillid);
  // "card star at N" or "card upgrade at N" for a skill granted by a star or a breakthrough;
  // else empty.
  [[nodiscard]] std::string GetSkillUnlockCondition(const Card& card, int32_t skillid, SkillType type);

  std::shared_ptr<Card> mCurCard = std::make_shared<Card>();
  int32_t mCurLevelForEffect = -1;
  int32_t mLevelPieces = 1;
  float mLevelUpTimeInterval = 0.85f;
  float mLevelUpProgressAddTime = 0.75f;

  [[nodiscard]] CardSortType CurCardSortType() const { return mCurCardSortType; }
  [[nodiscard]] const std::map<int32_t, std::vector<int32_t>>& CardRelationshipData() const { return mCardRelationshipData; }
  [[nodiscard]] const std::map<int32_t, std::vector<int32_t>>& EquipRelationshipData() const { return mEquipRelationshipData; }
  [[nodiscard]] const std::map<int32_t, std::vector<int32_t>>& CardUpgradeSkill() const { return mCardUpgradeSkill; }
  [[nodiscard]] const std::map<int32_t, std::vector<int32_t>>& CardUpStarSkill() const { return mCardUpStarSkill; }

 private:
  enum class Stat { Life, Defense, Attack };
  int32_t AddValue(const Card& card, bool isStarAddValue, Stat stat);
  void InitRelationData();
  void InitCardSkillConfig();

  CardList mSortedCardList;
  CardSortType mCurCardSortType = CardSortType::None;
  std::map<int32_t, std::vector<int32_t>> mCardRelationshipData;
  std::map<int32_t, std::vector<int32_t>> mEquipRelationshipData;
  std::map<int32_t, std::vector<int32_t>> mCardUpgradeSkill;
  std::map<int32_t, std::vector<int32_t>> mCardUpStarSkill;
};

}  // namespace yarv
