/*
 * Shows the survival ranking one level zone at a time, and the table of rewards for a zone. The
 * panel picks its list of zones by rank type and copies the zone on screen into the cache's
 * CacheRank; the rows read their entries from that copy by index, so it has to be set before the
 * list is refilled. Paging replaces the copy and redraws, while changing between the current and
 * the previous ranking requests the other data and closes the panel. The reward button only sends
 * a request: the event that answers it opens the table, which chooses its reward group by the
 * start level of the zone on screen.
 */
#include "survival/windows/SurvivalTrainingRankUI.h"

#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/Text.h"
#include "containers/EnumCenter.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "net/Client.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/TextArgs.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(SurvivalTrainingRankItem);
YARV_REGISTER_TEMPLATE_COMPONENT(SurvivalTrainingRankUI);
YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingRankRewardUI);

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;

namespace {

void Show(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

// The result can be null, and callers test it before use. The CacheRank inside is one slot shared
// by the panel, its rows and the opening of the reward table.
ClientSurvivalTrainingData* Cache() { return LiveInstance<ClientSurvivalTrainingData>(); }

void CloseByName(std::string_view name) {
  if (auto* ui = UIManager::Instance()) ui->Close(std::string(name));
}

// A null button is skipped, so a layout that lacks one of the buttons still opens. The clicked
// object and the value are dropped, because the handlers here need neither.
void Wire(engine::Transform* button, std::function<void()> call) {
  if (!button) return;
  UIComponents::SetClickAfterClearClick(
      button, UIComponents::ClickCall::Lambda([call = std::move(call)](engine::SceneObject*, Value) { call(); }), Value());
}

// A boxed RankType (as the ranking cache announces it), or any value whose text is its number;
// 0 for anything else.
int32_t RankTypeOf(const Value& v) {
  if (const auto kind = v.Get<EnumCenter::RankType>()) return static_cast<int32_t>(*kind);
  return ParseIntArg(v).value_or(0);
}

// A list shorter than expected reads as 0 instead of failing; i itself must not be negative.
int32_t At(const google::protobuf::RepeatedField<int32_t>& list, int i) { return i < list.size() ? list.Get(i) : 0; }

}  // namespace

// ------------------------------------------------------------------------------ row

std::string SurvivalTrainingRankItem::RowName(const pb::RankInfo& entry) {
  YARV_HOTFIX("SurvivalTrainingRankItem.RowName", entry.name());
  // The second value is cut to its last three digits for the suffix: 12003 gives "_S3", and an
  // entry without a second value gives "_S0".
  return Format("{0}_S{1}", EscapeRichText(entry.name()), At(entry.values(), 1) % 1000);
}

// Fills the row from entry idx of the zone on screen. Without a zone, or with an index outside its
// entries, the row keeps what it showed before.
void SurvivalTrainingRankItem::ScrollCellIndex(int32_t idx) {
  YARV_HOTFIX_VOID("SurvivalTrainingRankItem.ScrollCellIndex", this, idx);
  auto* cache = Cache();
  if (!cache || !cache->CacheRank) return;
  const auto& entries = cache->CacheRank->RankInfo();
  if (idx < 0 || idx >= entries.size()) return;
  Refresh(&entries.Get(idx));
}

// Draws one of three states: a ranked entry, an entry of rank 0 as a placeholder, or, for null,
// the player's own name and avatar without a rank. Panel Refresh passes null when the player is
// not among the zone's entries.
void SurvivalTrainingRankItem::Refresh(const pb::RankInfo* entry) {
  YARV_HOTFIX_VOID("SurvivalTrainingRankItem.Refresh", this);
  engine::Transform* self = GetTransform();
  // A row is drawn again for other entries, so the images of the previous one are released before
  // new ones are set.
  m_uiHelper.UnloadImages();
  engine::Transform* icon = self->Find("IconBG/Icon");
  engine::Transform* medals[] = {self->Find("R1"), self->Find("R2"), self->Find("R3")};
  engine::Transform* after3 = self->Find("after3");
  for (engine::Transform* m : medals) Show(m, false);
  if (entry && entry->rank() != 0) {
    m_uiHelper.SetPlayerAvatar(icon, entry->avatar());
    UIComponents::SetUIText(self->Find("name"), RowName(*entry));
    UIComponents::SetUIText(self->Find("point"), At(entry->values(), 0));
    Show(after3, false);
    // Ranks 1 to 3 show a medal, with rank 1 at medals[0]; any other rank is written as a number
    // under "after3".
    if (entry->rank() >= 1 && entry->rank() <= 3) {
      Show(medals[entry->rank() - 1], true);
    } else {
      Show(after3, true);
      UIComponents::SetUIText(self->Find("after3/rank"), entry->rank());
    }
    return;
  }
  Show(after3, true);
  UIComponents::SetUIText(self->Find("point"), std::string("None"));
  UIComponents::SetUIText(self->Find("after3/rank"), std::string("--"));
  if (entry) {
    m_uiHelper.SetPlayerAvatar(icon, 1);
    UIComponents::SetUIText(self->Find("name"), std::string("Player Name"));
    return;
  }
  // Without player data the own row falls back to avatar 1 and an empty name.
  const auto player = ClientPlayerData::Inited() ? ClientPlayerData::Instance()->PlayerData() : nullptr;
  m_uiHelper.SetPlayerAvatar(icon, player ? player->Avatar : 1);
  UIComponents::SetUIText(self->Find("name"), player ? EscapeRichText(player->Name) : std::string());
}

void SurvivalTrainingRankItem::OnDestroyed() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankItem.OnDestroyed", this);
  m_uiHelper.UnloadImages();
}

// ------------------------------------------------------------------------------ ranking

void SurvivalTrainingRankUI::SetUp() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.SetUp", this);
  // The references and components are set up once per window object, although OpenWindow calls
  // this at each opening.
  if (m_setUp) return;
  m_setUp = true;
  engine::Transform* root = GetTransform();
  mScroll = Under(root, "ScrollRect");
  mSelf = Under(root, "SelfItem");
  mReward = Under(root, "BtnRecive");
  mZoneText = Under(root, "ScrollRect/RankText");
  mLeft = Under(root, "LeftArrow");
  mRight = Under(root, "RightArrow");
  mToHistory = Under(root, "BtnToHistoryRank");
  mToCurrent = Under(root, "BtnToCurrentRank");
  mPageGrid = Under(root, "pagegrid");
  mToggle = Under(root, "Toggle");
  mTitle = Under(root, "bg/bg0/CommonBg/text");
  // Panel Refresh draws the own row through this component, so it is added where the layout does
  // not bring it.
  if (engine::Transform* self = mSelf.get(); self && !self->Object()->GetComponent<SurvivalTrainingRankItem>())
    self->Object()->AddComponent<SurvivalTrainingRankItem>();
  if (engine::Transform* scroll = mScroll.get()) {
    auto* list = scroll->Object()->GetComponent<LoopVerticalScrollRect>();
    if (!list) list = scroll->Object()->AddComponent<LoopVerticalScrollRect>();
    // A template already set on the list is kept; only a list without one takes the child "Item".
    if (!list->cellTemplate) list->cellTemplate = Under(scroll, "Item");
    if (engine::Transform* templ = list->cellTemplate.get()) {
      // The template itself carries the row component and is hidden, so that it does not appear as
      // an entry of its own.
      if (!templ->Object()->GetComponent<SurvivalTrainingRankItem>()) templ->Object()->AddComponent<SurvivalTrainingRankItem>();
      Show(templ, false);
    }
    if (engine::Transform* content = scroll->Find("Viewport/Content"))
      list->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content->Object()));
    if (engine::Transform* view = scroll->Find("Viewport"))
      list->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(view->Object()));
    // m_list is set only on this branch. Without "ScrollRect" it stays null, and Refresh still
    // draws the texts but no rows.
    m_list = engine::Ref<LoopVerticalScrollRect>(list);
  } else {
    LogUtils::LogError("SurvivalTrainingRankUI", "no list \"ScrollRect\"; no rows show");
  }
}

void SurvivalTrainingRankUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // The type has to be known before InitRankInfo, since Groups chooses the list by it. No argument
  // gives 0, which is reported there as no survival ranking.
  mRankType = args.empty() ? 0 : RankTypeOf(args[0]);
  SetUp();
  engine::Transform* root = GetTransform();
  Wire(root->Find("closeBtn"), [] { CloseByName(kWindowName); });
  Wire(mReward.get(), [this] { OnClickReward(); });
  Wire(mToHistory.get(), [this] { SwitchModel(); });
  Wire(mToCurrent.get(), [this] { SwitchModel(); });
  Wire(mLeft.get(), [this] { ToPrevious(); });
  Wire(mRight.get(), [this] { ToNext(); });
  // This chooses the zone and builds the page marks that Refresh then draws, so it has to come
  // first.
  InitRankInfo();
  Refresh();
}

void SurvivalTrainingRankUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.CloseWindow", this);
  UIBase::CloseWindow();
}

void SurvivalTrainingRankUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  // The flag keeps a repeated call from adding the handler twice, and lets UnRegisterEvent skip a
  // handler that was not added.
  if (m_registered) return;
  m_registered = true;
  EventCenter::Instance()->Register(
      EEventKey::OnGetSurvivalRankRewardInfo,
      EventCenter::EventHandler::Bind<&SurvivalTrainingRankUI::onGetSurvivalRankRewardInfo>(this));
}

void SurvivalTrainingRankUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  // The flag is cleared even if the event center no longer exists, so a later RegisterEvent
  // registers again.
  m_registered = false;
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(
        EEventKey::OnGetSurvivalRankRewardInfo,
        EventCenter::EventHandler::Bind<&SurvivalTrainingRankUI::onGetSurvivalRankRewardInfo>(this));
}

// The pointer leads into the cache, which keeps ownership, so it is for immediate use and not for
// storing. It is null without a cache or for a type that is neither of the two rankings.
const std::vector<SurvivalTraining::STRankData>* SurvivalTrainingRankUI::Groups() const {
  YARV_HOTFIX_AS(const std::vector<SurvivalTraining::STRankData>*, "SurvivalTrainingRankUI.Groups", this);
  auto* cache = Cache();
  if (!cache) return nullptr;
  if (mRankType == ClientSurvivalTrainingData::kRankServerGroup) return &cache->SurvivalScore_ServerGroup;
  if (mRankType == ClientSurvivalTrainingData::kRankServerGroupPrevious) return &cache->SurvivalScore_ServerGroupPrevious;
  return nullptr;
}

int32_t SurvivalTrainingRankUI::GetGroupLength() const {
  YARV_HOTFIX("SurvivalTrainingRankUI.GetGroupLength", this);
  const auto* groups = Groups();
  return groups ? static_cast<int32_t>(groups->size()) : 0;
}

// Chooses the zone to open on and rebuilds the page marks. It draws no rows; OpenWindow calls
// Refresh for that.
void SurvivalTrainingRankUI::InitRankInfo() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.InitRankInfo", this);
  const bool current = mRankType == ClientSurvivalTrainingData::kRankServerGroup;
  const bool previous = mRankType == ClientSurvivalTrainingData::kRankServerGroupPrevious;
  if (!current && !previous)
    LogUtils::LogError("SurvivalTrainingRankUI", "rank type " + std::to_string(mRankType) +
                                                     " is no survival ranking (16 or 17); the panel shows none");
  Show(mReward.get(), current);
  UIComponents::SetUIText(mTitle.get(), std::string(previous ? "HISTORY RANK" : "RANK"));
  Show(mSelf.get(), false);
  Show(mToHistory.get(), false);
  Show(mToCurrent.get(), false);
  mRankIndexOfGroup = 0;
  auto* cache = Cache();
  if (!cache) return;
  // The zone of an earlier opening is dropped first, so that an empty list of zones leads to "No
  // data" instead of old entries.
  cache->CacheRank.reset();
  if (const auto* groups = Groups()) {
    for (size_t i = 0; i < groups->size(); ++i) {
      const auto& zone = (*groups)[i];
      // The first zone is the fallback and the player's own zone replaces it. With three zones and
      // the own one second, CacheRank first takes zone 0, then zone 1, and the index becomes 1;
      // with no own zone it stays at zone 0.
      if (i == 0) cache->CacheRank = zone;
      if (zone.IsSelfRank(cache->EnterLevel)) {
        cache->CacheRank = zone;
        mRankIndexOfGroup = static_cast<int32_t>(i);
        break;
      }
    }
  }
  // Only the button leading to the other ranking shows. For an unknown type both stay hidden.
  Show(mToHistory.get(), current);
  Show(mToCurrent.get(), previous);
  mPageFlagList.clear();
  if (engine::Transform* grid = mPageGrid.get()) {
    // The marks are collected before any is destroyed, because destroying them changes the
    // children being counted. Inactive children are left in place.
    std::vector<engine::SceneObject*> old;
    for (size_t i = 0; i < grid->ChildCount(); ++i)
      if (grid->Child(i)->Object()->ActiveSelf()) old.push_back(grid->Child(i)->Object());
    for (engine::SceneObject* o : old) o->GetEngine().DestroyImmediate(o);
    if (engine::Transform* templ = mToggle.get()) {
      for (int32_t i = 0; i < GetGroupLength(); ++i) {
        engine::SceneObject* mark = templ->Object()->GetEngine().Instantiate(*templ->Object(), grid);
        if (!mark) break;
        // The template is hidden after the first build, so a copy has to be switched on
        // explicitly.
        mark->SetActive(true);
        auto* toggle = mark->GetComponent<engine::Toggle>();
        if (!toggle) toggle = mark->AddComponent<engine::Toggle>();
        toggle->SetIsOnWithoutNotify(false);
        // Marks only show the page.
        toggle->interactable = false;
        mPageFlagList.emplace_back(toggle);
      }
      Show(templ, false);
    }
  }
}

void SurvivalTrainingRankUI::SetArrowAndPage() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.SetArrowAndPage", this);
  Show(mLeft.get(), false);
  Show(mRight.get(), false);
  const int32_t zones = GetGroupLength();
  // With fewer than two zones there is nothing to page through: both arrows stay hidden, and a
  // single mark stays off as it was built.
  if (zones < 2) return;
  // The arrows stop at the ends without wrapping: of three zones, index 0 shows only the right
  // one, index 1 both and index 2 only the left one.
  Show(mLeft.get(), mRankIndexOfGroup > 0);
  Show(mRight.get(), mRankIndexOfGroup < zones - 1);
  // One mark on: the page's (the marks need no toggle group).
  for (size_t i = 0; i < mPageFlagList.size(); ++i)
    if (engine::Toggle* mark = mPageFlagList[i].get()) {
      if (static_cast<int32_t>(i) == mRankIndexOfGroup)
        mark->SetIsOn(true);
      else
        mark->SetIsOnWithoutNotify(false);
    }
}

// The own row belongs only to the current ranking, and only while the zone on screen is the one
// that matches the player's EnterLevel.
bool SurvivalTrainingRankUI::NeedShowSelf() const {
  YARV_HOTFIX("SurvivalTrainingRankUI.NeedShowSelf", this);
  auto* cache = Cache();
  return mRankType == ClientSurvivalTrainingData::kRankServerGroup && cache && cache->CacheRank &&
         cache->CacheRank->IsSelfRank(cache->EnterLevel);
}

void SurvivalTrainingRankUI::Refresh() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.Refresh", this);
  SetArrowAndPage();
  auto* cache = Cache();
  // Without a zone only the text changes, and the method returns before it touches the own row,
  // the list's height or its rows.
  if (!cache || !cache->CacheRank) {
    UIComponents::SetUIText(mZoneText.get(), std::string("No data"));
    return;
  }
  const SurvivalTraining::STRankData& zone = *cache->CacheRank;
  UIComponents::SetUIText(mZoneText.get(), zone.LevelZone());
  const bool self = NeedShowSelf();
  if (engine::Transform* scroll = mScroll.get())
    if (auto* rect = engine::RectTransform::Of(scroll->Object())) {
      engine::Vec2 size = rect->sizeDelta;
      // The list's height depends on whether the own row is shown, so it is set again on every
      // redraw, as paging can enter or leave the own zone.
      size.y = self ? kHeightWithSelf : kHeightWithoutSelf;
      rect->SetSizeDelta(size);
    }
  Show(mSelf.get(), self);
  if (self)
    if (engine::Transform* row = mSelf.get()) {
      const std::string uuid = ClientPlayerData::Inited() ? ClientPlayerData::Instance()->PlayerUUID() : std::string();
      // mine stays null when the player's id is not among the entries; the row then shows the
      // player without a rank.
      const pb::RankInfo* mine = nullptr;
      for (const auto& entry : zone.RankInfo())
        if (entry.uuid() == uuid) {
          mine = &entry;
          break;
        }
      if (auto* item = row->Object()->GetComponent<SurvivalTrainingRankItem>()) item->Refresh(mine);
    }
  if (LoopVerticalScrollRect* list = m_list.get()) {
    // The count is set before the refill, and must match the zone in CacheRank, from which the
    // rows fetch their entries by index.
    list->totalCount = zone.RankInfo().size();
    list->RefillCells(0);
  }
}

void SurvivalTrainingRankUI::SetNewCacheData(int32_t index) {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.SetNewCacheData", this, index);
  const auto* groups = Groups();
  auto* cache = Cache();
  // An index outside the zones changes nothing, so page, copy and screen stay in step.
  if (!groups || !cache || index < 0 || index >= static_cast<int32_t>(groups->size())) return;
  mRankIndexOfGroup = index;
  // This copies the zone, so what is on screen does not depend on the list of zones staying as it
  // is.
  cache->CacheRank = (*groups)[static_cast<size_t>(index)];
  Refresh();
}

void SurvivalTrainingRankUI::ToNext() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.ToNext", this);
  const int32_t zones = GetGroupLength();
  if (zones >= 2 && mRankIndexOfGroup < zones - 1) SetNewCacheData(mRankIndexOfGroup + 1);
}

void SurvivalTrainingRankUI::ToPrevious() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.ToPrevious", this);
  if (GetGroupLength() >= 2 && mRankIndexOfGroup > 0) SetNewCacheData(mRankIndexOfGroup - 1);
}

// The mode is not changed in place: mRankType stays as it is, the cache is asked for the other
// ranking and this panel closes. Any type but the current ranking leads to the current one.
void SurvivalTrainingRankUI::SwitchModel() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.SwitchModel", this);
  const int32_t other = mRankType == ClientSurvivalTrainingData::kRankServerGroup
                            ? ClientSurvivalTrainingData::kRankServerGroupPrevious
                            : ClientSurvivalTrainingData::kRankServerGroup;
  if (auto* cache = Cache()) cache->RequireRankData(other);
  CloseByName(kWindowName);
}

// Only sends the request. The table opens in onGetSurvivalRankRewardInfo, once the reply has been
// announced.
void SurvivalTrainingRankUI::OnClickReward() {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.OnClickReward", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("SurvivalTrainingRankUI", "no game-server client; the reward table is not asked for");
    return;
  }
  (void)client->getSurvivalRankRwardInfo();
}

void SurvivalTrainingRankUI::onGetSurvivalRankRewardInfo(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingRankUI.onGetSurvivalRankRewardInfo", this, values);
  auto* cache = Cache();
  if (!cache || !cache->CacheRank) {
    LogUtils::LogError("SurvivalTrainingRankUI", "no level zone on screen; the reward table is not opened");
    return;
  }
  // The level comes from the zone on screen when the reply arrives, so paging between click and
  // reply changes which group the table shows.
  if (auto* ui = UIManager::Instance())
    ui->GetAsync(std::string(kRewardWindow), [](UIBase*) {}, true, false, {Value(cache->CacheRank->startLevel)});
}

// ------------------------------------------------------------------------------ reward table

void SurTrainingRankRewardUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingRankRewardUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // A missing or unreadable level becomes 0; GetShowRewardGroup falls back to the first group if
  // no range holds it.
  mShowLevel = args.empty() ? 0 : ParseIntArg(args[0]).value_or(0);
  Wire(GetTransform()->Find("closeBtn"), [this] { Close(); });
  ShowRank();
}

void SurTrainingRankRewardUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingRankRewardUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void SurTrainingRankRewardUI::Close() {
  YARV_HOTFIX_VOID("SurTrainingRankRewardUI.Close", this);
  CloseByName(kWindowName);
}

// Finds the group whose level range, both ends included, holds mShowLevel. With ranges 1-30, 31-60
// and 61-90, level 31 gives the second. The result points into the cached reply and must not be
// kept beyond it.
const pb::SurvivalRankRewardGroup* SurTrainingRankRewardUI::GetShowRewardGroup() const {
  YARV_HOTFIX_AS(const pb::SurvivalRankRewardGroup*, "SurTrainingRankRewardUI.GetShowRewardGroup", this);
  auto* cache = Cache();
  if (!cache || cache->RankRewardInfo.rankrewardgroups().empty()) {
    LogUtils::LogError("SurTrainingRankRewardUI", "the reward reply holds no group; the table stays empty");
    return nullptr;
  }
  const auto& groups = cache->RankRewardInfo.rankrewardgroups();
  // The first group is the default and is not tested itself; of several later groups that match,
  // the last wins.
  const pb::SurvivalRankRewardGroup* shown = &groups.Get(0);
  for (int i = 1; i < groups.size(); ++i) {
    const auto& g = groups.Get(i);
    if (At(g.groupinfos(), 0) <= mShowLevel && mShowLevel <= At(g.groupinfos(), 1)) shown = &g;
  }
  return shown;
}

void SurTrainingRankRewardUI::ShowRank() {
  YARV_HOTFIX_VOID("SurTrainingRankRewardUI.ShowRank", this);
  engine::Transform* root = GetTransform();
  Show(root->Find("Panel/Rank"), true);
  const pb::SurvivalRankRewardGroup* group = GetShowRewardGroup();
  if (!group) return;
  UIComponents::SetUIText(root->Find("bg/bg0/RankText"),
                          Format("Lv.{0}-{1}", At(group->groupinfos(), 0), At(group->groupinfos(), 1)));
  engine::Transform* grid = root->Find("Panel/Rank/Scroll View/Viewport/Grid");
  engine::Transform* templ = root->Find("Panel/Rank/Scroll View/Viewport/Grid/item");
  if (!grid || !templ) {
    LogUtils::LogError("SurTrainingRankRewardUI", "no reward rows \"Panel/Rank/Scroll View/Viewport/Grid/item\"");
    return;
  }
  const auto rows = UIComponents::CreateSpecifyItemToChild(grid, templ, group->rankrewards_size(), true);
  // Bounded by both counts, so neither a missing row object nor a missing reward step is read.
  for (size_t i = 0; i < rows.size() && static_cast<int>(i) < group->rankrewards_size(); ++i) {
    engine::Transform* row = rows[i];
    const pb::SurvivalReward& step = group->rankrewards(static_cast<int>(i));
    // The second, fourth and further even rows get a dark background, so that neighbouring rows
    // stand apart.
    if (i % 2 == 1)
      if (engine::Transform* bg = row->Find("BG"))
        if (auto* image = bg->Object()->GetComponent<engine::Image>()) image->SetColor({0.2f, 0.2f, 0.2f, 1});
    engine::Transform* rewardGrid = row->Find("rewardGrid");
    engine::Transform* cellTempl = row->Find("rewardGrid/Reward");
    // The cell template sits inside the grid it fills, so it is hidden here and each copy is
    // switched on below.
    Show(cellTempl, false);
    UIComponents::SetUIText(row->Find("Text"), std::string());
    if (rewardGrid && cellTempl)
      for (const auto& reward : step.rewards()) {
        engine::Transform* cell = UIComponents::CopyObjectToChild(rewardGrid, cellTempl);
        if (!cell) continue;
        Show(cell, true);
        SetRewardItem(cell, reward, false);
      }
    engine::Transform* medal = row->Find("NO");
    engine::Transform* text = row->Find("NoText");
    const int32_t first = At(step.keys(), 0), last = At(step.keys(), 1);
    // The two keys are the first and last rank of the step. 2 and 2 show the medal "NO2", 4 and 4
    // the text "4", and 4 and 10 the text "4 - 10"; a range such as 1 to 3 is text too.
    if (first == last && first >= 1 && first <= 3) {
      m_uiHelper.SetImageByName(medal, "ui/Ranking/NO" + std::to_string(first));
      Show(medal, true);
      Show(text, false);
    } else {
      UIComponents::SetUIText(text, first == last ? Format("{0}", first) : Format("{0} - {1}", first, last));
      Show(text, true);
      Show(medal, false);
    }
  }
}

void SurTrainingRankRewardUI::SetRewardItem(engine::Transform* cell, const pb::RewardInfo& reward, bool showEffect) {
  YARV_HOTFIX_VOID("SurTrainingRankRewardUI.SetRewardItem", this, cell, reward.type(), showEffect);
  if (!cell) return;
  // The count is written only from 2 upwards; a single item shows no number.
  UIComponents::SetUIText(cell->Find("Count"), reward.value() < 2 ? std::string() : std::to_string(reward.value()));
  if (engine::Transform* icon = cell->Find("Icon")) {
    m_uiHelper.SetImageByID(icon, reward.type(), false);
    UIComponents::SetItemPushInfo(icon, reward.type(), reward.value(), &m_uiHelper);
  }
  m_uiHelper.SetImageByName(cell->Find("Quality"), UIComponents::GetRewardQualityIconPath(reward.type(), "item"));
  engine::Transform* effect = cell->Find("Effect");
  // Without showEffect no path is looked up, and the cell's effect node is hidden below. ShowRank
  // passes false for its cells.
  const auto path = showEffect ? UIComponents::GetRewardItemEffectPath(reward.type(), "item") : std::nullopt;
  if (path && effect)
    DynamicEffect::LoadEffectToChild(GetTransform(), effect, *path, true, true, 1);
  else
    Show(effect, false);
  // The test is on the first decimal digit of the type: 70012 shows the mark, 1700 does not.
  Show(cell->Find("Debris"), std::to_string(reward.type()).starts_with('7'));
  Show(cell->Find("First"), false);
}

}  // namespace yarv::YarvGame
