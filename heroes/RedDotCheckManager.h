#pragma once
// The client-side badges: evaluates a badge type from the caches and stores the result in the
// badge store (ClientRedDotData). Only the types of Checks() are evaluated; the others (among
// them WCDT_MainTeam) keep what the server's flags set. Also holds the badge objects: each is
// shown while its type is on and hidden while it is off.

#include <map>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "frame/Singleton.h"
#include "session/AttributeType.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "heroes/RedDotType.h"

namespace yarv {

// A special-equipment piece, worn (the card's index and slot) or in the bag (both -1).
struct SpeEquipItem {
  std::shared_ptr<Item> item;
  int32_t cardIndex = -1;
  int32_t SlotIndex = -1;
};

class RedDotCheckManager : public Singleton<RedDotCheckManager> {
 public:
  static constexpr std::string_view kTypeName = "RedDotCheckManager";

  // Which re-check of ClientRedDotData::CheckCardAndGorunRedDotState runs a check.
  enum class Group { None, Heroes, Giants };
  // One badge check and what it reads: the bag's item types and the player attributes whose
  // change makes ClientRedDotData run it again.
  struct Check {
    RedDotType type;
    Group group;
    std::vector<Item::Type> items;
    std::vector<AttributeType> attributes;
  };
  static const std::vector<Check>& Checks();

  // What the survey and activity caches of higher folders answer (modes/ClientSurveyData.cpp and
  // profile/activities/ClientActivityData.cpp fill them when the program loads). Empty: logged once, and
  // the check that needs the slot leaves its dot as it is.
  struct Slots {
    std::function<bool(int32_t stronghold)> CheckStrongholdEventPoint;
    std::function<int32_t(int32_t stronghold)> GetCurStrongholdGoRunNum;
    std::function<int32_t()> GetAllGorunCountInStrongholds;
    std::function<void(int32_t type)> CheckAndChangeShowByType;  // ClientActivityData
  };
  static Slots& GetSlots();

  void Initialize() override;
  // Drops every badge registration and the cached badge state.
  void ClearAll();

  // args: a RedDotType (or its number) followed by badge objects (a Transform or SceneObject
  // handle). Each object is recorded once and set to the type's state at once; fewer than two
  // values, or a first value that is no type, is ignored. Values that are not objects are skipped.
  void RegisterRedDotChangeState(Values args);
  // Forgets the listed objects of the type (same array form).
  void UnRegisterRedDotChangeState(Values args);
  // Shows or hides every live badge object of the type; destroyed ones are skipped and dropped.
  void ChangeRedDotState(RedDotType type, bool show);
  // The live badge objects of a type.
  [[nodiscard]] size_t RegisteredCount(RedDotType type);

  // Re-evaluates one badge type with a rule and stores the result in the badge store.
  void OnCheckRedDotByType(RedDotType type);
  // True when the player record exists and the player's level reaches the system's opening
  // level (SystemOpenLevels; a system without an entry opens at level 0).
  [[nodiscard]] bool CheckSystemOpen(SystemOnOffManager::ESystemOnOffType type);
  // Every special-equipment piece worn by a held hero or giant, then every one in the bag.
  [[nodiscard]] std::vector<SpeEquipItem> GetAllSpeEquips();
  // The usable-item badge: raised at the first box or consumable of the bag that can be used.
  void check_WCDT_CanUseBagItem();

  // The hero can go up a level from the experience pool: SOFT_CardLevelUp open, a cardlevelup
  // row for level + 1 whose Exp the pool covers, a cardupgrade row for its breakthrough level,
  // and its level below the player's level and that row's UnlockLevel.
  [[nodiscard]] bool CheckCardUpgradeLevel(const std::shared_ptr<Card>& card);
  // The next breakthrough: SOFT_CardTrain (heroes) or SOFT_GorunExpert (giants) open, a
  // cardupgrade row for breakthrough level + 1 whose Material01 is owned and whose NeedLevel
  // (empty: 0) the hero's level reaches.
  [[nodiscard]] bool CheckCardUpgradeStar(const std::shared_ptr<Card>& card, bool isRole);
  // The next star: SOFT_CardWaken open, a cardwaken row for star + 1 whose Material is owned.
  [[nodiscard]] bool CheckCardUpStar(const std::shared_ptr<Card>& card);
  // Some unlocked skill of the hero's skill slots 1, 5 and 6 (a skillunlock row's CardStar the
  // breakthrough level reaches, or no row) has a skillupgrade row whose Quality and Stars the
  // hero reaches, and the skill's experience plus the SkillExp of every consumable and material
  // in the bag covers the row's Need.
  [[nodiscard]] bool CheckCardSkillLevelUp(const std::shared_ptr<Card>& card);
  // The equipment's star-up: an equipwakened row for its item id whose Material is owned and
  // whose UnlockLevel (empty: 0) its upgrade level reaches.
  [[nodiscard]] bool CheckEquipUpgradeStar(const std::shared_ptr<Item>& equipment);

  // The checks of one hero or one piece of equipment that the panels run per cell, and what
  // each reads: the bag's item types and the player attributes whose change makes its answer
  // stale.
  enum class CardCheckKind { UpgradeLevel, UpgradeStar, UpStar, SkillLevelUp, EquipUpgradeStar };
  struct CardCheck {
    CardCheckKind kind;
    std::vector<Item::Type> items;
    std::vector<AttributeType> attributes;
  };
  static const std::vector<CardCheck>& CardChecks();

  // Opening level per system.
  std::map<SystemOnOffManager::ESystemOnOffType, int32_t> SystemOpenLevels;

 private:
  void check_WCDT_Brother();
  void check_WCDT_GorunKiller();
  void check_WCDT_SearchEventPoint();
  void check_WCDT_SearchGorunTeam();
  std::map<RedDotType, std::vector<engine::AnyRef>> mBadges;
};

}  // namespace yarv
