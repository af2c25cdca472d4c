/*
 * Fills a popup with one card's picture, badge, name and skills, and takes it down again on a
 * click or a reconnect. Set reads the card row, checks its placement text before writing anything,
 * then fills the parts and hands each skill entry to FillSkill. Both load pictures through the
 * shared m_uiHelper, whose images are released by the next Set, by Close and on destruction. Close
 * runs once at most; it destroys the popup and leaves a timer behind that sends the closing
 * notices.
 */
#include "panels/hub/NewHeroShowBossUI.h"

#include <cmath>
#include <charconv>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "session/TimeInvokeManager.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"
#include "ui/UIComponents.h"
#include "ui/components/UIComponentsRows.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewHeroShowBossUI);

namespace {

constexpr std::string_view kTag = "NewHeroShowBossUI";

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Text of nothing but blanks gives an empty view, which WholeNumber then refuses.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The whole trimmed text must be the number: " 12 " gives 12, while "12a", "1.5" and an empty
// piece give nullopt instead of a partly read value.
std::optional<int32_t> WholeNumber(std::string_view s) {
  s = Trim(s);
  int32_t v = 0;
  const auto [end, ec] = InvariantFromCharsSigned(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

void Show(engine::Transform* t, bool on) {
  if (Live(t)) t->Object()->SetActive(on);
}

}  // namespace

// Splits at commas and needs exactly six whole numbers. "1, 2,3,4,5,6" parses, blanks included;
// "1,2,3" has too few, and "1,2,3,4,5,6," fails because the trailing comma leaves an empty seventh
// piece.
std::optional<NewHeroShowBossUI::Placement> NewHeroShowBossUI::ParseAtlasPosition(const std::string& text) {
  YARV_HOTFIX_AS(std::optional<Placement>, "NewHeroShowBossUI.ParseAtlasPosition", text);
  std::vector<int32_t> numbers;
  std::string_view rest = text;
  while (true) {
    const auto comma = rest.find(',');
    // For the last piece comma is npos, so substr takes all that remains; the loop ends only after
    // that piece has been read.
    const auto number = WholeNumber(rest.substr(0, comma));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (numbers.size() != 6) return std::nullopt;
  auto f = [&](size_t i) { return static_cast<float>(numbers[i]); };
  return Placement{f(0), f(1), f(2), f(3), f(4), f(5)};
}

engine::Transform* NewHeroShowBossUI::Part(std::string_view path) const {
  YARV_HOTFIX_AS(engine::Transform*, "NewHeroShowBossUI.Part", this, path);
  engine::Transform* panel = GetTransform()->Find("Panel");
  return panel ? panel->Find(path) : nullptr;
}

// Looks below CardBg/infos first and then directly below the panel, so a part may sit in either
// place in the template. The infos one wins when both exist.
engine::Transform* NewHeroShowBossUI::InfoPart(std::string_view path) const {
  YARV_HOTFIX_AS(engine::Transform*, "NewHeroShowBossUI.InfoPart", this, path);
  if (engine::Transform* infos = Part("CardBg/infos"))
    if (engine::Transform* found = infos->Find(path)) return found;
  return Part(path);
}

void NewHeroShowBossUI::Set(int32_t id) {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.Set", this, id);
  // Unloading must come before the helper is replaced: the old helper is the one that loaded the
  // previous card's images.
  m_uiHelper.UnloadImages();
  m_uiHelper = UIHelper();
  const DataBase::cards::Row row = DataBase::cards::Instance()->GetData(id);
  if (!row) {
    LogUtils::LogError(kTag, "no cards row " + std::to_string(id) + ": the popup stays empty");
    return;
  }
  // Checked before the first part is touched, so unreadable text does not leave a half-filled
  // card. An empty AtlasPosition is no error: the pictures then keep the position and scale they
  // already have.
  std::optional<Placement> placement;
  if (!row->AtlasPosition.empty()) {
    placement = ParseAtlasPosition(row->AtlasPosition);
    if (!placement) {
      LogUtils::LogError(kTag, "card " + std::to_string(id) + ": AtlasPosition \"" + row->AtlasPosition +
                                   "\" is not six whole numbers: the popup stays empty");
      return;
    }
  }
  if (engine::Transform* bg = Part("CardBg/bg"))
    UIComponents::SetClick(bg, UIComponents::ClickCall::Bind<&NewHeroShowBossUI::Close>(this), Value());
  const int32_t q = row->Qualifications;
  // Qualifications counts from 1 and the array from 0: a value of 1 takes entry 0. A value outside
  // the range is only logged, and the rest of the card is still filled.
  if (q >= 1 && q <= static_cast<int32_t>(cardSsrArray.size()))
    m_uiHelper.SetImageByName(Part("CardBg/QualityIcon"), std::string(cardSsrArray[static_cast<size_t>(q - 1)]));
  else
    LogUtils::LogError(kTag, "card " + std::to_string(id) + ": Qualifications " + std::to_string(q) + " has no badge");
  m_uiHelper.SetImageByName(Part("CardBg/infos/di/type"), UIComponents::GetCardTypeImageName(row->Type));
  if (engine::Transform* name = Part("CardBg/infos/Name")) {
    UIComponents::SetUIText(name, row->Name);
    // With no colour for this quality, the name keeps the one it has.
    if (auto colour = detail::QualityColorOf("card", q)) UIComponents::SetHexColor(name, colour->HexColor);
  }
  if (engine::Transform* group = InfoPart("GroupName/GroupName")) UIComponents::SetUIText(group, row->GroupName);

  engine::Transform* icon = Part("CardBg/CardIcon");
  engine::Transform* icon2 = Part("CardBg/CardIcon2");
  // Both icons show the same picture; only the placement can set them apart, each with its own
  // offset and scale.
  const std::string picture = "cardHalf/" + row->ModelPath;
  m_uiHelper.SetImageByName(icon, picture);
  m_uiHelper.SetImageByName(icon2, picture);
  if (placement) {
    if (Live(icon)) {
      UIComponents::SetTransAchorPos(icon, placement->x1, placement->y1);
      icon->SetLocalScale({placement->s1, placement->s1, 1});
    }
    if (Live(icon2)) {
      UIComponents::SetTransAchorPos(icon2, placement->x2, placement->y2);
      icon2->SetLocalScale({placement->s2, placement->s2, 1});
    }
  }

  if (engine::Transform* skills = InfoPart("skills")) {
    // Matched to the entries by child order. With five children the last two are hidden; with two,
    // PassiveState2 is not shown.
    const int32_t keys[] = {row->PowerSkill, row->PassiveState, row->PassiveState2};
    for (size_t i = 0; i < skills->ChildCount(); ++i) {
      engine::Transform* entry = skills->Child(i);
      if (i < 3) FillSkill(entry, keys[i]);
      else Show(entry, false);
    }
  }
}

// A negative key marks an unused slot, and the entry is hidden, as it is for a key found in
// neither table. Skills are searched before states, so a key present in both shows the skill.
void NewHeroShowBossUI::FillSkill(engine::Transform* entry, int32_t key) {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.FillSkill", this, entry, key);
  if (!Live(entry)) return;
  if (key < 0) {
    Show(entry, false);
    return;
  }
  std::string icon, name;
  int32_t rowId = 0;
  if (auto skill = DataBase::skills::Instance()->GetData(key)) {
    icon = skill->Icon;
    name = skill->Name;
    rowId = skill->ID;
  } else if (auto state = DataBase::states::Instance()->GetData(key)) {
    icon = state->Icon;
    name = state->Name;
    rowId = state->ID;
  } else {
    Show(entry, false);
    return;
  }
  // Needed when the popup is filled again: an earlier card may have hidden this entry.
  Show(entry, true);
  m_uiHelper.SetImageByName(entry->Find("icon"), icon);
  if (engine::Transform* t = entry->Find("name")) UIComponents::SetUIText(t, name);
  if (engine::Transform* t = entry->Find("desc")) UIComponents::SetUIText(t, UIComponents::GetSkillDesc(rowId));
}

// A click and a reconnect can both ask for closing. The flag lets only the first through; a second
// pass would post the notices again and destroy the object twice.
void NewHeroShowBossUI::Close(engine::SceneObject* clicked, Value param) {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.Close", this, clicked, param);
  if (m_closed) return;
  m_closed = true;
  ReconnectMgr::ReconnectMgr::UnRegister(this);
  m_uiHelper.UnloadImages();
  // The notices do not need the popup, which is gone by then.
  if (auto* timers = TimeInvokeManager::Instance())
    timers->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([] { CloseEXUI(); }),
                           kCloseNoticeDelay);
  else
    LogUtils::LogError(kTag, "no TimeInvokeManager: the close notices are not posted");
  // The parent object goes when there is one, taking the popup with it; a popup without a parent
  // destroys only its own object.
  engine::Transform* parent = GetTransform()->Parent();
  engine::SceneObject* doomed = parent ? parent->Object() : Object();
  ComponentExtention::DestroySelf(engine::Ref<engine::SceneObject>(doomed), 0);
}

// Uses no popup state, so the delayed call works after the popup is destroyed. The notices go out
// in the listed order with no arguments.
void NewHeroShowBossUI::CloseEXUI() {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.CloseEXUI");
  auto* bus = EventCenter::Instance();
  if (!bus) return;
  for (EEventKey key : {EEventKey::Renzhi_CloseRenzhiTips, EEventKey::JianZhu_CloseJianZhuTips,
                        EEventKey::MaChe_CloseMaCheTips, EEventKey::BOSS_CloseBOSSTips})
    bus->SendNotify(key, {});
}

// A reconnect closes the popup rather than refreshing it. Close does not act on its arguments, so
// null and an empty Value will do.
void NewHeroShowBossUI::OnReconnectServer() {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.OnReconnectServer", this);
  Close(nullptr, Value());
}

void NewHeroShowBossUI::RegisterReconnectComponent() {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.RegisterReconnectComponent", this);
  // A closed popup must not register again, or the reconnect manager would hold on to an object
  // about to be destroyed.
  if (!m_closed) ReconnectMgr::ReconnectMgr::Register(this);
}

void NewHeroShowBossUI::OnCreate() {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  RegisterReconnectComponent();
}

// Repeats the release done in Close, because the object can also be destroyed without it, for
// example along with its parent.
void NewHeroShowBossUI::OnDestroyed() {
  YARV_HOTFIX_VOID("NewHeroShowBossUI.OnDestroyed", this);
  ReconnectMgr::ReconnectMgr::UnRegister(this);
  m_uiHelper.UnloadImages();
}

}  // namespace yarv::YarvGame::UI
