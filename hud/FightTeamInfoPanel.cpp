/*
 * Builds three teammate rows and three avatar cells from one template each, fills them per player,
 * and switches their parts as players leave, return or lose a hero. Build makes the copies,
 * CacheTrnas looks up their child nodes and hides them, and Attach then fills and shows one row
 * per call. CacheTrnas, which OpenWindow runs, must come before Attach: until then mItemInfos is
 * empty and Attach returns early. While the bus handlers are registered, a player event finds its
 * row through the uuid stored by Attach, and a body break finds its slot through the flat list
 * mTeamItems.
 */
#include "hud/FightTeamInfoPanel.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "hud/HudRefs.h"
#include "net/messages/records.pb.h"
#include "tables/HeroTables.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightTeamInfoPanel);

namespace {
// A null parent gives null, so the lookups in CacheTrnas need no checks of their own when a row is
// missing.
engine::Transform* Child(engine::Transform* t, const char* path) { return t ? t->Find(path) : nullptr; }
void ShowTeamInfoPart(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}
}  // namespace

bool FightTeamInfoPanel::IsNeedShow() const {
  YARV_HOTFIX("FightTeamInfoPanel.IsNeedShow", this);
  return mIsNeedShow;
}

void FightTeamInfoPanel::OnCreate() {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Build();
}

void FightTeamInfoPanel::Build() {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.Build", this);
  // OnCreate, OnStart and CacheTrnas all call this. Without both templates it leaves m_built
  // false, so a later call tries again once they are set.
  if (m_built || !mInfoGridTemplate || !mAvatarGridItemTemplate) return;
  m_built = true;
  // The rest position is taken before any toggle can shift the grid; OnClickToggle works out both
  // of its positions from it.
  if (mAvatarGrid) mAvatarGridPos = mAvatarGrid->LocalPosition();
  // The templates themselves serve as row 0, so the loop starts at 1 and makes two copies of each.
  _InfoGrids[0] = mInfoGridTemplate;
  _mAvatarGridItem[0] = mAvatarGridItemTemplate;
  for (size_t i = 1; i < kRows; ++i) {
    for (auto [tmpl, out] : {std::pair{mInfoGridTemplate.get(), &_InfoGrids[i]}, std::pair{mAvatarGridItemTemplate.get(), &_mAvatarGridItem[i]}}) {
      // Copies go under the template's own parent, which lets OnClickToggle show or hide the rows
      // together through that one node.
      engine::SceneObject* copy = tmpl->Object()->GetEngine().Instantiate(*tmpl->Object(), tmpl->Parent());
      copy->SetActive(true);
      copy->GetTransform()->SetLocalScale({1, 1, 1});
      // The height comes from the row number: with the default array, copy 1 sits at y 0 and copy
      // 2 at y -90.
      copy->GetTransform()->SetLocalPosition({0, _InfoGridPos_Y[i], 0});
      *out = copy->GetTransform();
    }
  }
}

void FightTeamInfoPanel::OnStart() {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnStart", this);
  Build();
  if (mToggle) {
    engine::Ref<FightTeamInfoPanel> self(this);
    mToggle->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnClickToggle(on);
    });
  }
}

void FightTeamInfoPanel::OnEnable() {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnEnable", this);
  // The flag keeps one registration per handler, however often the engine enables the panel.
  if (m_registered) return;
  m_registered = true;
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::TeamDungeonSetPlayerStateInBattle,
                EventCenter::EventHandler::Bind<&FightTeamInfoPanel::OnRefreshPlayerInfo>(this));
  bus->Register(EEventKey::CSE_Fight_HeroBodyBreak, EventCenter::EventHandler::Bind<&FightTeamInfoPanel::OnHeroBodyBreak>(this));
}

void FightTeamInfoPanel::OnDisable() {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnDisable", this);
  if (!m_registered) return;
  m_registered = false;
  // The event centre may already be gone at shutdown; the flag is cleared before this check, so
  // nothing is tried again later.
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::TeamDungeonSetPlayerStateInBattle,
                  EventCenter::EventHandler::Bind<&FightTeamInfoPanel::OnRefreshPlayerInfo>(this));
  bus->UnRegister(EEventKey::CSE_Fight_HeroBodyBreak, EventCenter::EventHandler::Bind<&FightTeamInfoPanel::OnHeroBodyBreak>(this));
}

void FightTeamInfoPanel::OnDestroyed() {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnDestroyed", this);
  // Does nothing when the panel was already disabled, because m_registered is then false.
  OnDisable();
  m_uiHelper.UnloadImages();
}

bool FightTeamInfoPanel::ReadShow(Values args) {
  YARV_HOTFIX("FightTeamInfoPanel.ReadShow", this, args);
  // No arguments count as success and keep the earlier mIsNeedShow, so the window can be opened or
  // closed without them.
  if (args.empty()) return true;
  if (auto b = args[0].Get<bool>()) {
    mIsNeedShow = *b;
    return true;
  }
  std::string text = ToText(args[0]);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values. "TRUE" becomes "true" and is accepted; the text "1" is refused.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text != "true" && text != "false") {
    LogUtils::LogError("FightTeamInfoPanel: '" + ToText(args[0]) + "' is not a boolean");
    return false;
  }
  mIsNeedShow = text == "true";
  return true;
}

void FightTeamInfoPanel::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OpenWindow", this, args);
  // A refused argument stops here, before the panel or its player list is touched. The value read
  // is only stored for IsNeedShow; the panel opens for false as well.
  if (!ReadShow(args)) return;
  Object()->SetActive(true);
  // The players of an earlier opening are not this fight's.
  mPlayerdatas.clear();
  CacheTrnas();
  OnClickToggle(false);
}

void FightTeamInfoPanel::CloseWindow(Values args) {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.CloseWindow", this, args);
  if (!ReadShow(args)) return;
  Object()->SetActive(false);
}

void FightTeamInfoPanel::CacheTrnas() {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.CacheTrnas", this);
  Build();
  // The node lookup runs once. A second pass would append the rows to mItemInfos and the slots to
  // mTeamItems again and shift the indexes other methods rely on.
  if (!m_cached) {
    m_cached = true;
    for (size_t i = 0; i < kRows; ++i) {
      ItemInfo info;
      info.infoItem = _InfoGrids[i];
      info.avatarItem = _mAvatarGridItem[i];
      engine::Transform* row = info.infoItem.get();
      engine::Transform* avatar = info.avatarItem.get();
      info.teamGrid = Child(row, "TeamGrid");
      info.avatarIcon = Child(avatar, "AvatarBg/Icon");
      info.lvTex = Child(avatar, "AvatarBg/LvBg/Lv");
      info.nameTex = Child(row, "NameBg/Name");
      info.typeTex = Child(row, "TypeTex");
      info.exitTrans = Child(row, "Exit");
      if (engine::Transform* grid = info.teamGrid.get())
        for (size_t k = 0; k < grid->ChildCount(); ++k) {
          engine::Transform* slot = grid->Child(k);
          info.tempInfos.push_back({slot, slot->Find("Quality"), slot->Find("Icon")});
          // Slots are appended row by row, so an index counts across rows. If each row had 6
          // slots, index 8 would be the third slot of the second row.
          mTeamItems.emplace_back(slot);
        }
      ShowTeamInfoPart(info.avatarIcon.get(), false);
      // The level text's parent is switched, so its background appears and disappears with the
      // number.
      ShowTeamInfoPart(info.lvTex ? info.lvTex->Parent() : nullptr, false);
      ShowTeamInfoPart(info.nameTex.get(), false);
      ShowTeamInfoPart(info.exitTrans.get(), false);
      ShowTeamInfoPart(info.teamGrid.get(), false);
      mItemInfos.push_back(std::move(info));
    }
  }
  // Stands outside the cached block, so each opening starts with all rows hidden until Attach
  // shows them again.
  for (size_t i = 0; i < kRows; ++i) {
    ShowTeamInfoPart(_InfoGrids[i].get(), false);
    ShowTeamInfoPart(_mAvatarGridItem[i].get(), false);
  }
}

void FightTeamInfoPanel::Attach(int32_t posIndex, const std::string& playeruuid, const std::string& playername, int32_t level,
                                int32_t avatarid, const std::vector<gorun::protobuf::CardInfoForBattle>& battleDatas) {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.Attach", this, posIndex, playeruuid, playername, level, avatarid);
  m_uiHelper.UnloadImages();
  if (posIndex < 0 || static_cast<size_t>(posIndex) >= mItemInfos.size()) return;
  const ItemInfo& info = mItemInfos[static_cast<size_t>(posIndex)];
  ShowTeamInfoPart(info.avatarIcon.get(), true);
  ShowTeamInfoPart(info.lvTex ? info.lvTex->Parent() : nullptr, true);
  ShowTeamInfoPart(info.nameTex.get(), true);
  ShowTeamInfoPart(info.teamGrid.get(), true);
  if (info.nameTex) UIComponents::SetUIText(info.nameTex.get(), EscapeRichText(playername));
  if (info.lvTex) UIComponents::SetUIText(info.lvTex.get(), std::to_string(level));
  if (info.avatarIcon) m_uiHelper.SetPlayerAvatar(info.avatarIcon.get(), avatarid);
  // Card k goes to slot k and the loop stops at the shorter list, so cards beyond the last slot
  // are left out.
  for (size_t k = 0; k < info.tempInfos.size() && k < battleDatas.size(); ++k) {
    auto row = DataBase::cards::Instance()->GetData(battleDatas[k].id());
    if (!row) continue;
    if (info.tempInfos[k].icon) m_uiHelper.SetImageByName(info.tempInfos[k].icon.get(), row->CardIcon);
    if (info.tempInfos[k].quality)
      m_uiHelper.SetImageByName(info.tempInfos[k].quality.get(), UIComponents::GetRewardQualityIconPath(row->ID, "card"));
  }
  // Ties the uuid to the row, since the later state events name the player and not the position.
  mPlayerdatas.push_back({posIndex, playeruuid});
  ShowTeamInfoPart(info.infoItem.get(), true);
  ShowTeamInfoPart(info.avatarItem.get(), true);
}

void FightTeamInfoPanel::OnRefreshPlayerInfo(Values values) {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnRefreshPlayerInfo", this, values);
  if (values.size() < 2) return;
  const std::string uuid = ToText(values[0]);
  const auto state = hud::ParseInt(ToText(values[1]));
  if (!state) return;
  // The first entry with this uuid wins; a player who was not attached is ignored.
  for (const PlayerData& data : mPlayerdatas)
    if (data.uuid == uuid) return RefreshPlayerInfo(*state, &data);
}

void FightTeamInfoPanel::RefreshPlayerInfo(int32_t state, const PlayerData* data) {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.RefreshPlayerInfo", this, state);
  if (!data || data->posIndex < 0 || static_cast<size_t>(data->posIndex) >= mItemInfos.size()) return;
  const ItemInfo& info = mItemInfos[static_cast<size_t>(data->posIndex)];
  // State 1 shows the exit mark and hides role text and cards, state 2 does the reverse, and other
  // numbers leave the row as it is.
  if (state != 1 && state != 2) return;
  const bool connected = state == 2;
  ShowTeamInfoPart(info.exitTrans.get(), !connected);
  ShowTeamInfoPart(info.typeTex.get(), connected);
  ShowTeamInfoPart(info.teamGrid.get(), connected);
}

void FightTeamInfoPanel::OnClickToggle(bool isOn) {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnClickToggle", this, isOn);
  // Switches the rows' common parent; the avatar cells stay visible when collapsed if they hang
  // elsewhere.
  if (mInfoGridTemplate)
    if (engine::Transform* parent = mInfoGridTemplate->Parent()) parent->Object()->SetActive(isOn);
  engine::Transform* toggle = mToggle ? mToggle->GetTransform() : nullptr;
  if (isOn) {
    if (toggle) toggle->SetLocalScale({1, 1, 1});
    if (mMoveTrans && mMoveTargetTrans) {
      mTween = engine::DOMoveX(mMoveTrans.get(), mMoveTargetTrans->Position().x, mMoveTime);
      // The finished tween must be kept, because collapsing plays the same one backwards. Before
      // the first expansion mTween is null and collapsing moves nothing.
      if (mTween) mTween->SetAutoKill(false);
    }
    // Counted from the saved rest position and not the current one, so repeated calls do not add
    // up: from x 0 it is -190 each time.
    if (mAvatarGrid) mAvatarGrid->SetLocalPosition({mAvatarGridPos.x - kAvatarShift, mAvatarGridPos.y, mAvatarGridPos.z});
  } else {
    if (mAvatarGrid) mAvatarGrid->SetLocalPosition(mAvatarGridPos);
    if (toggle) toggle->SetLocalScale({-1, 1, 1});
    if (mTween) mTween->PlayBackwards();
  }
}

void FightTeamInfoPanel::OnHeroBodyBreak(Values values) {
  YARV_HOTFIX_VOID("FightTeamInfoPanel.OnHeroBodyBreak", this, values);
  if (values.empty()) return;
  const auto index = hud::ParseInt(ToText(values[0]));
  // The index is a position in mTeamItems, which is empty until CacheTrnas has run, so an early
  // event ends here.
  if (!index || *index < 0 || static_cast<size_t>(*index) >= mTeamItems.size()) return;
  engine::Transform* slot = mTeamItems[static_cast<size_t>(*index)].get();
  if (!slot) return;
  UIComponents::ImageToGray(slot, false);
  // The dead flag is a child of the slot, so it gets its colour back after the slot is greyed; in
  // the other order the greying could cover it.
  if (engine::Transform* dead = slot->Find("DeadFlag")) UIComponents::RecorverImageFromGray(dead);
}

}  // namespace yarv::YarvGame::UI
