#pragma once
// The cells of the guild panels' recycling lists (LoopListGrid): each is a BaseLoopListItem whose
// OnSetData takes entry 0 as the data index and runs ScrollCellIndex (cleared data does nothing), which reads the guild cache
// (ClientGuildData) at that index. An index outside the list read is logged and leaves the cell
// as it was. Children are looked up once, at the first bind. Names and log lines written by other
// players pass EscapeRichText before they reach a text. A click on a cell does nothing. Main
// thread only.
//
// GuildDungeonRankRewardType marks the list a rank-reward cell sits in (its third ancestor):
// `typeindex` picks the entry of the ranking's rewards the rows show.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIHelper.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// The ranking medals of places 1 to 3.
inline constexpr std::array<std::string_view, 3> kGuildRankingIconPath = {"ui/Ranking/NO1", "ui/Ranking/NO2",
                                                                          "ui/Ranking/NO3"};

// One difficulty of the guild dungeon (ClientGuildData.GuildDungeonTypeData.Types).
class GuildDungeonDifficultyItem : public engine::Cloneable<GuildDungeonDifficultyItem, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.GuildDungeonDifficultyItem";
  static constexpr std::string_view kLockedText = "Squadrons that haven't reached Lv.";
  static constexpr std::string_view kMaskKey = "SetupGuildDungeonType";
  static constexpr std::string_view kNameImage = "chaptericon/nanduyanse";

  GuildDungeonDifficultyItem() = default;
  GuildDungeonDifficultyItem(const GuildDungeonDifficultyItem& other) : Cloneable(other) {}

  void Awake() override;
  void OnSetData(const std::vector<Value>& datas) override;
  void Init();
  // The next guild dungeon's type: only SELECTED. Else a guild below the type's level: the
  // greyed LOCKED and the level text. Else an officer (position rows with PositionID 1 or 2):
  // SELECT, which chooses the type. Otherwise no marker.
  void ScrollCellIndex(int32_t idx);
  // SELECT's click: the touch mask under kMaskKey, then EEventKey::SetupGuildDungeonType [type].
  void SetupGuildDungeonType(engine::SceneObject* clicked, Value type);

  engine::Ref<engine::Transform> icon, name, difficultyimage, SELECTED, SELECT, LOCKED, UnlockValue, UnlockValueText;
  int32_t ID = 0;
  UIHelper m_uiHelper;
  bool m_init = false;
  int32_t m_index = 0;
};

// One row of the guild dungeon's damage ranking (GuildDungeonRanks.Ranks).
class GuildDungeonRankItem : public engine::Cloneable<GuildDungeonRankItem, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.GuildDungeonRankItem";

  GuildDungeonRankItem() = default;
  GuildDungeonRankItem(const GuildDungeonRankItem& other) : Cloneable(other) {}

  void Awake() override;
  void OnSetData(const std::vector<Value>& datas) override;
  void Init();
  // Places 1 to 3 show their medal, later ones their number; then name, damage and avatar.
  void ScrollCellIndex(int32_t idx);

  engine::Ref<engine::Transform> rankIcon, rankTex, nameTex, damageTex, headicon;
  UIHelper m_uiHelper;
  bool m_init = false;
  int32_t m_index = 0;
};

// The marker on the list of rank-reward rows.
class GuildDungeonRankRewardType : public engine::Cloneable<GuildDungeonRankRewardType> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.GuildDungeonRankRewardType";
  int32_t typeindex = 0;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("typeindex", &GuildDungeonRankRewardType::typeindex));
  }
};

// One place's rewards of the ranking (GuildDungeonRanks.RanksRewards[typeindex].rank_rewards).
class GuildDungeonRankRewardItem : public engine::Cloneable<GuildDungeonRankRewardItem, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.GuildDungeonRankRewardItem";
  static constexpr std::string_view kRewardTemplate = "CommonRewardItem";
  static constexpr float kRewardScale = 0.8f;

  GuildDungeonRankRewardItem() = default;
  GuildDungeonRankRewardItem(const GuildDungeonRankRewardItem& other) : Cloneable(other) {}

  // Finds the marker on the cell's third ancestor (none: logged at the first bind).
  void Awake() override;
  void OnSetData(const std::vector<Value>& datas) override;
  void Init();
  // The place's medal or number, then one reward cell per reward at scale 0.8 with its count
  // and its press tip.
  void ScrollCellIndex(int32_t idx);

  engine::Ref<engine::Transform> rankIcon, rankTexdi, rankTex, grid;
  engine::Ref<GuildDungeonRankRewardType> RankRewardType;
  UIHelper m_uiHelper;
  bool m_init = false;
  int32_t m_index = 0;
};

// A preview row that the panel script fills; a bind only keeps the index.
class GuildDungeonRewardsPerviewItem : public engine::Cloneable<GuildDungeonRewardsPerviewItem, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.GuildDungeonRewardsPerviewItem";

  GuildDungeonRewardsPerviewItem() = default;
  GuildDungeonRewardsPerviewItem(const GuildDungeonRewardsPerviewItem& other) : Cloneable(other) {}

  void Awake() override;
  void OnSetData(const std::vector<Value>& datas) override;
  void Init();
  void ScrollCellIndex(int32_t idx);

  UIHelper m_uiHelper;
  bool m_init = false;
  int32_t m_index = 0;
};

// One line of the guild log (MyGuildInfo.Records): the server date, the player in yellow, the
// event's text.
class GuildLogItem : public engine::Cloneable<GuildLogItem, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.GuildLogItem";

  GuildLogItem() = default;
  GuildLogItem(const GuildLogItem& other) : Cloneable(other) {}

  void Awake() override;
  void OnSetData(const std::vector<Value>& datas) override;
  void Init();
  void ScrollCellIndex(int32_t idx);
  // The Description text of an event type (1: 512, 2: 511, 3: 509, 4: 510, 5: 513); empty for
  // another type.
  static std::string EventText(int32_t eventType);

  engine::Ref<engine::Transform> Tex;
  bool m_init = false;
  int32_t m_index = 0;
};

// A guild skill of the skill panel; its script sets and reads the four values. It has no bind:
// a set of its data only looks it up.
class GuildSkillItem : public engine::Cloneable<GuildSkillItem, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.GuildSkillItem";

  GuildSkillItem() = default;
  GuildSkillItem(const GuildSkillItem& other) : Cloneable(other) {}

  void Awake() override;
  void OnSetData(const std::vector<Value>& datas) override;
  void Init();

  int32_t index = 0;
  int32_t skillID = 0;
  int32_t skillgroupID = 0;
  bool ishero = false;
  bool m_init = false;
};

}  // namespace yarv::YarvGame::UI
