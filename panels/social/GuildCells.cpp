/*
 * Fills the cells of the guild dungeon and guild log lists from the shared guild cache. A list
 * binds a cell by handing it a decimal index as text; OnSetData parses it and ScrollCellIndex
 * finds the child objects if needed, checks the index against the cached list and draws that
 * entry. The cells keep no copy of the entry, so a redraw shows what the cache holds at that
 * moment. The reward cell also depends on a component three levels above it, which says which
 * reward table to read. Choosing a difficulty goes out as an event and does not change the cache
 * here.
 */
#include "panels/social/GuildCells.h"

#include <exception>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "frame/EventCenter.h"
#include "session/ServerTimeManager.h"
#include "social/guild/ClientGuildData.h"
#include "tables/FightTables.h"
#include "ui/UIComponents.h"
#include "ui/widgets/MaskTool.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(GuildDungeonDifficultyItem);
YARV_REGISTER_TEMPLATE_COMPONENT(GuildDungeonRankItem);
YARV_REGISTER_TEMPLATE_COMPONENT(GuildDungeonRankRewardType);
YARV_REGISTER_TEMPLATE_COMPONENT(GuildDungeonRankRewardItem);
YARV_REGISTER_TEMPLATE_COMPONENT(GuildDungeonRewardsPerviewItem);
YARV_REGISTER_TEMPLATE_COMPONENT(GuildLogItem);
YARV_REGISTER_TEMPLATE_COMPONENT(GuildSkillItem);

namespace {

// The result is empty when the cell has no transform or the path finds nothing, so a template
// without a child still loads and the code using the reference must cope with null.
engine::Ref<engine::Transform> GuildCellChild(engine::Component* cell, std::string_view path) {
  engine::Transform* root = cell->GetTransform();
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

void GuildCellShow(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// Entry 0 as the decimal data index; none for cleared data, none (logged) for anything else.
std::optional<int32_t> GuildCellIndex(const std::vector<Value>& datas, std::string_view who) {
  // Cleared data is a normal state and stays silent; the caller then skips the fill, so the cell
  // keeps whatever it showed before.
  if (datas.empty()) return std::nullopt;
  {
    const std::string text = ToText(datas[0]);
    int32_t index = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = InvariantFromChars(text.data(), end, index);
    // The whole text must be the number: "12" gives 12, while "12x" stops before the end and
    // "99999999999" sets an overflow error, so both are refused instead of being read in part.
    if (!text.empty() && ec == std::errc() && ptr == end) return index;
  }
  LogUtils::LogError(std::string(who), "the cell's data carries no index");
  return std::nullopt;
}

// Whether idx is an index of a list of `count`; logged when not.
bool GuildCellInRange(int32_t idx, size_t count, std::string_view who) {
  // The sign is tested before the cast, because -1 turned into size_t would become a huge positive
  // number. With a count of 3, indices 0 to 2 pass and 3 is logged and refused.
  if (idx >= 0 && static_cast<size_t>(idx) < count) return true;
  LogUtils::LogError(std::string(who), "index " + std::to_string(idx) + " is outside the list of " +
                                           std::to_string(count));
  return false;
}

// The place of a ranking row: its medal for places 1 to 3, else its number.
void GuildCellRankPlace(UIHelper& helper, engine::Transform* medal, engine::Transform* number,
                        engine::Transform* numberText, int32_t idx) {
  // idx counts from 0 and must not be negative, which the callers ensure by their range check.
  // Index 0 takes the first medal; index 3 is past the medals and shows the number 4. Both
  // branches set both objects, since a cell bound again may last have shown the other kind.
  if (idx < static_cast<int32_t>(kGuildRankingIconPath.size())) {
    (void)helper.SetImageByName(medal, std::string(kGuildRankingIconPath[static_cast<size_t>(idx)]));
    GuildCellShow(medal, true);
    GuildCellShow(number, false);
  } else {
    UIComponents::SetUIText(numberText, std::to_string(idx + 1));
    GuildCellShow(number, true);
    GuildCellShow(medal, false);
  }
}

// Hands out a reference to the one shared cache; the cells read through it on each fill, and its
// data pointers can still be null, so they are tested before use.
ClientGuildData& GuildCellCache() { return *ClientGuildData::Instance(); }

}  // namespace

// ---- GuildDungeonDifficultyItem -------------------------------------------------------------

void GuildDungeonDifficultyItem::Awake() {
  YARV_HOTFIX_VOID("GuildDungeonDifficultyItem.Awake", this);
  Init();
}

void GuildDungeonDifficultyItem::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("GuildDungeonDifficultyItem.OnSetData", this, datas);
  if (const auto idx = GuildCellIndex(datas, "GuildDungeonDifficultyItem")) ScrollCellIndex(*idx);
}

void GuildDungeonDifficultyItem::Init() {
  YARV_HOTFIX_VOID("GuildDungeonDifficultyItem.Init", this);
  // Awake and each fill both call this, so the children are looked up once, whichever of the two
  // comes first.
  if (m_init) return;
  m_init = true;
  icon = GuildCellChild(this, "mask/icon");
  name = GuildCellChild(this, "mask/name/Text");
  difficultyimage = GuildCellChild(this, "mask/name");
  SELECTED = GuildCellChild(this, "mask/SELECTED");
  SELECT = GuildCellChild(this, "mask/SELECT");
  LOCKED = GuildCellChild(this, "mask/LOCKED");
  UnlockValue = GuildCellChild(this, "mask/value");
  UnlockValueText = GuildCellChild(this, "mask/value/Text");
}

void GuildDungeonDifficultyItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GuildDungeonDifficultyItem.ScrollCellIndex", this, idx);
  m_index = idx;
  Init();
  const auto& data = GuildCellCache().GuildDungeonTypeData;
  // With no dungeon data yet, or an index past the list, the cell is left as it was. The test
  // comes before the entry is taken, as the vector access itself checks nothing.
  if (!data || !GuildCellInRange(idx, data->Types.size(), "GuildDungeonDifficultyItem")) return;
  const auto& entry = data->Types[static_cast<size_t>(idx)];
  // All four markers go off first, because the cell may have shown another difficulty before; the
  // branches below turn on only what their case needs.
  for (engine::Transform* marker : {SELECTED.get(), SELECT.get(), LOCKED.get(), UnlockValue.get()})
    GuildCellShow(marker, false);
  ID = entry.id();
  UIComponents::SetUIText(name.get(), entry.name());
  (void)m_uiHelper.SetImageByName(icon.get(), entry.image_url());
  UIComponents::SetNativeSize(icon.get());
  (void)m_uiHelper.SetImageByName(difficultyimage.get(), std::string(kNameImage) + std::to_string(idx + 1));
  // The chosen difficulty is tested first, so it shows as selected even if the guild's level is
  // below the entry's, and it gets neither the lock nor the select button.
  if (ID == data->NextID) {
    GuildCellShow(SELECTED.get(), true);
    return;
  }
  const auto& mine = GuildCellCache().MyGuildInfo;
  // A player without guild data counts as level 0, so an entry that needs level 1 or more shows as
  // locked. A level equal to the requirement is enough: level 5 opens an entry that needs 5.
  const int32_t level = mine ? mine->Level : 0;
  if (level < entry.guild_level()) {
    GuildCellShow(LOCKED.get(), true);
    UIComponents::ImageToGray(LOCKED.get(), false);
    GuildCellShow(UnlockValue.get(), true);
    UIComponents::SetUIText(UnlockValueText.get(), std::string(kLockedText) + std::to_string(entry.guild_level()));
    return;
  }
  // Stays 0 when there is no member info, no table or no matching row, and 0 never passes the test
  // for the select button below.
  int32_t positionId = 0;
  if (mine && mine->MyInfo) {
    try {
      auto* positions = DataBase::position::Instance();
      if (positions && positions->m_cachedDataTable) {
        const auto it = positions->m_cachedDataTable->find(mine->MyInfo->position());
        if (it != positions->m_cachedDataTable->end() && it->second) positionId = it->second->PositionID;
      }
    } catch (const std::exception& e) {
      // A position table that cannot load reads as no officer.
      LogUtils::LogError("GuildDungeonDifficultyItem", std::string("the position table did not load: ") + e.what());
    }
  }
  // Members with any other position see an unlocked difficulty with no marker at all.
  if (positionId == 1 || positionId == 2) {
    GuildCellShow(SELECT.get(), true);
    // The earlier click is cleared before the new one is set, so a cell filled several times does
    // not send several requests. The ID is boxed now, so a click sends the type drawn by this
    // fill.
    UIComponents::SetClickAfterClearClick(
        SELECT.get(), UIComponents::ClickCall::Bind<&GuildDungeonDifficultyItem::SetupGuildDungeonType>(this), Value(ID));
  }
}

// The mask goes up before the request is sent, and nothing in this method takes it down. A
// parameter that holds no int is sent as type 0.
void GuildDungeonDifficultyItem::SetupGuildDungeonType(engine::SceneObject* clicked, Value type) {
  YARV_HOTFIX_VOID("GuildDungeonDifficultyItem.SetupGuildDungeonType", this, clicked, type);
  MaskTool::Instance()->Show(std::string(kMaskKey));
  if (EventCenter::Inited())
    EventCenter::Instance()->SendNotify(EEventKey::SetupGuildDungeonType, {Value(type.Get<int32_t>().value_or(0))});
}

// ---- GuildDungeonRankItem -------------------------------------------------------------------

void GuildDungeonRankItem::Awake() {
  YARV_HOTFIX_VOID("GuildDungeonRankItem.Awake", this);
  Init();
}

void GuildDungeonRankItem::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("GuildDungeonRankItem.OnSetData", this, datas);
  if (const auto idx = GuildCellIndex(datas, "GuildDungeonRankItem")) ScrollCellIndex(*idx);
}

void GuildDungeonRankItem::Init() {
  YARV_HOTFIX_VOID("GuildDungeonRankItem.Init", this);
  if (m_init) return;
  m_init = true;
  rankIcon = GuildCellChild(this, "Rank/Icon");
  rankTex = GuildCellChild(this, "Rank/Text");
  nameTex = GuildCellChild(this, "Name");
  damageTex = GuildCellChild(this, "Damage");
  headicon = GuildCellChild(this, "IconBg/Icon");
}

void GuildDungeonRankItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GuildDungeonRankItem.ScrollCellIndex", this, idx);
  m_index = idx;
  Init();
  const auto& ranks = GuildCellCache().GuildDungeonRanks;
  if (!ranks || !GuildCellInRange(idx, ranks->Ranks.size(), "GuildDungeonRankItem")) return;
  const auto& entry = ranks->Ranks[static_cast<size_t>(idx)];
  // The same child is passed as the object to show or hide and as the text to write, since this
  // row's number has no background of its own.
  GuildCellRankPlace(m_uiHelper, rankIcon.get(), rankTex.get(), rankTex.get(), idx);
  // Player names are free text, so they are escaped to keep markup in a name from being read as
  // formatting.
  UIComponents::SetUIText(nameTex.get(), EscapeRichText(entry.name()));
  UIComponents::SetUIText(damageTex.get(), std::to_string(entry.damage()));
  (void)m_uiHelper.SetPlayerAvatar(headicon.get(), entry.head_icon());
}

// ---- GuildDungeonRankRewardItem -------------------------------------------------------------

void GuildDungeonRankRewardItem::Awake() {
  YARV_HOTFIX_VOID("GuildDungeonRankRewardItem.Awake", this);
  engine::Transform* at = GetTransform();
  // Climbs from the cell to its third ancestor, stopping early if the hierarchy is shorter. The
  // lookup happens once, here, so the cell must already sit in its list when it wakes.
  for (int i = 0; i < 3 && at; ++i) at = at->Parent();
  RankRewardType = engine::Ref<GuildDungeonRankRewardType>(at ? at->Object()->GetComponent<GuildDungeonRankRewardType>()
                                                                : nullptr);
  Init();
}

void GuildDungeonRankRewardItem::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("GuildDungeonRankRewardItem.OnSetData", this, datas);
  if (const auto idx = GuildCellIndex(datas, "GuildDungeonRankRewardItem")) ScrollCellIndex(*idx);
}

void GuildDungeonRankRewardItem::Init() {
  YARV_HOTFIX_VOID("GuildDungeonRankRewardItem.Init", this);
  if (m_init) return;
  m_init = true;
  rankIcon = GuildCellChild(this, "Rank/Icon");
  rankTexdi = GuildCellChild(this, "Rank/di");
  rankTex = GuildCellChild(this, "Rank/di/Text");
  grid = GuildCellChild(this, "MyRewardScroll/Grid");
}

// Two indices pick the rewards: the ancestor's typeindex chooses the table and idx the place in
// it. With typeindex 1 and idx 0 the cell shows the first place of the second table. Both are
// checked separately, as the tables may differ in length.
void GuildDungeonRankRewardItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GuildDungeonRankRewardItem.ScrollCellIndex", this, idx);
  constexpr std::string_view who = "GuildDungeonRankRewardItem";
  m_index = idx;
  Init();
  const auto& ranks = GuildCellCache().GuildDungeonRanks;
  if (!RankRewardType.get()) {
    LogUtils::LogError(std::string(who), "no GuildDungeonRankRewardType on the cell's third ancestor");
    return;
  }
  const int32_t type = RankRewardType->typeindex;
  if (!ranks || !GuildCellInRange(type, ranks->RanksRewards.size(), who)) return;
  const auto& byType = ranks->RanksRewards[static_cast<size_t>(type)];
  if (!GuildCellInRange(idx, static_cast<size_t>(byType.rank_rewards_size()), who)) return;
  const auto& rewards = byType.rank_rewards(idx).rewards();
  // Here the number sits on a background, so the background is what gets shown or hidden, while
  // the text inside it receives the number.
  GuildCellRankPlace(m_uiHelper, rankIcon.get(), rankTexdi.get(), rankTex.get(), idx);
  engine::Transform* list = grid.get();
  if (!list) return;
  // The rewards of the previous fill are removed first; without this a cell bound again would show
  // old and new rewards together.
  UIComponents::ClearAllChild(list);
  engine::Transform* item = UIComponents::LoadNetAssetBudlesUI(list, std::string(kRewardTemplate));
  const auto cells = UIComponents::CreateSpecifyItemToChild(list, item, rewards.size(), true);
  // The callback holds this reference rather than a plain pointer, so that it can tell whether the
  // cell still exists when it runs.
  engine::Ref<GuildDungeonRankRewardItem> self(this);
  // Bounded by both counts, so fewer created cells than rewards, or more, cannot lead to a read
  // past either list.
  for (size_t i = 0; i < cells.size() && i < static_cast<size_t>(rewards.size()); ++i) {
    const auto& reward = rewards[static_cast<int>(i)];
    // Copied out because the callback may run after the cache has replaced its ranking data, when
    // the reward reference would no longer be valid.
    const int32_t rewardType = reward.type();
    const int32_t rewardValue = reward.value();
    UIComponents::SetCommonRewardItem(
        cells[i], GetTransform(), reward, false, "item", kRewardScale,
        [self, rewardType, rewardValue](engine::Transform* filled, const Reward&) {
          // The cell may be gone by the time an asynchronous fill ends.
          GuildDungeonRankRewardItem* cell = self.get();
          if (!cell || !filled) return;
          if (engine::Transform* icon = filled->Find("Icon"))
            UIComponents::SetItemPushInfo(icon, rewardType, rewardValue, &cell->m_uiHelper);
        },
        true);
  }
}

// ---- GuildDungeonRewardsPerviewItem ---------------------------------------------------------

void GuildDungeonRewardsPerviewItem::Awake() {
  YARV_HOTFIX_VOID("GuildDungeonRewardsPerviewItem.Awake", this);
  Init();
}

void GuildDungeonRewardsPerviewItem::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("GuildDungeonRewardsPerviewItem.OnSetData", this, datas);
  if (const auto idx = GuildCellIndex(datas, "GuildDungeonRewardsPerviewItem")) ScrollCellIndex(*idx);
}

void GuildDungeonRewardsPerviewItem::Init() {
  YARV_HOTFIX_VOID("GuildDungeonRewardsPerviewItem.Init", this);
  m_init = true;
}

void GuildDungeonRewardsPerviewItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GuildDungeonRewardsPerviewItem.ScrollCellIndex", this, idx);
  m_index = idx;
  Init();
}

// ---- GuildLogItem ---------------------------------------------------------------------------

void GuildLogItem::Awake() {
  YARV_HOTFIX_VOID("GuildLogItem.Awake", this);
  Init();
}

void GuildLogItem::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("GuildLogItem.OnSetData", this, datas);
  if (const auto idx = GuildCellIndex(datas, "GuildLogItem")) ScrollCellIndex(*idx);
}

void GuildLogItem::Init() {
  YARV_HOTFIX_VOID("GuildLogItem.Init", this);
  if (m_init) return;
  m_init = true;
  Tex = GuildCellChild(this, "Damage");
}

// The description ids do not follow the order of the event types: 1 gives 512 but 3 gives 509, so
// they cannot be computed from the type. An unknown type gives an empty text, and its log line
// then ends after the player's name.
std::string GuildLogItem::EventText(int32_t eventType) {
  YARV_HOTFIX("GuildLogItem.EventText", eventType);
  switch (eventType) {
    case 1: return UIComponents::GetDescription(512);
    case 2: return UIComponents::GetDescription(511);
    case 3: return UIComponents::GetDescription(509);
    case 4: return UIComponents::GetDescription(510);
    case 5: return UIComponents::GetDescription(513);
    default: return {};
  }
}

void GuildLogItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("GuildLogItem.ScrollCellIndex", this, idx);
  m_index = idx;
  Init();
  const auto& mine = GuildCellCache().MyGuildInfo;
  // A player without guild data has no records to show, so the line keeps its last text.
  if (!mine || !GuildCellInRange(idx, mine->Records.size(), "GuildLogItem")) return;
  const auto& record = mine->Records[static_cast<size_t>(idx)];
  const DateTime d = ServerTimeManager::Instance()->GetServerDateTime(static_cast<uint32_t>(record.time()));
  // Month and day are not padded: 5 March 2024 reads "2024-3-5". The name is escaped inside the
  // colour tag, so a name containing a closing tag cannot end the yellow early or recolour the
  // rest of the line.
  const std::string line = std::to_string(d.Year()) + "-" + std::to_string(d.Month()) + "-" + std::to_string(d.Day()) +
                           "  <color=yellow>" + EscapeRichText(record.playername()) + "</color>  " +
                           EventText(record.eventtype());
  UIComponents::SetUIText(Tex.get(), line);
}

// ---- GuildSkillItem -------------------------------------------------------------------------

void GuildSkillItem::Awake() {
  YARV_HOTFIX_VOID("GuildSkillItem.Awake", this);
  Init();
}

void GuildSkillItem::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("GuildSkillItem.OnSetData", this, datas);
  Init();
}

void GuildSkillItem::Init() {
  YARV_HOTFIX_VOID("GuildSkillItem.Init", this);
  m_init = true;
}

}  // namespace yarv::YarvGame::UI
