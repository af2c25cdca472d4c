/*
 * Lets the player pick a leader from a scrolling row of cards and start a survival run. The
 * refresh event makes RefreshShowList rebuild the row from the cached leader list, with
 * SetHeroItemInfo drawing each card. Clicking a card just centres it; the start button then reads
 * the centred leader from the scroll view and goes ahead if the player owns it. Alongside this, a
 * routine started on opening updates the season countdown once a second while the window is
 * active.
 */
#include "survival/windows/SurTrainingChooseRoleUI.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "heroes/ClientCardsData.h"
#include "session/ServerTimeManager.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/windows/SurvivalTrainingReadyPageUI.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame {

YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingChooseRoleUI);

namespace {

using SurvivalTraining::ClientSurvivalTrainingData;
using Window = SurTrainingChooseRoleUI;

engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

// Answers false while the card data is not initialised, so all leaders count as locked until then.
bool Owned(int32_t cardID) { return ClientCardsData::Inited() && ClientCardsData::Instance()->GetCardByID(cardID); }

void Show(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}

void SetLabel(engine::Transform* t, const std::string& text) {
  if (!t) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

// The first two numbers of "x,y"; false when the text has fewer than two numbers.
bool TwoNumbers(const std::string& text, float& x, float& y) {
  // Reads two pieces at most, so "7,8,9" gives 7 and 8. x and y change on success alone, which
  // lets the caller reuse the same pair for position and then scale.
  std::vector<float> got;
  size_t at = 0;
  while (at <= text.size() && got.size() < 2) {
    const size_t comma = std::min(text.find(',', at), text.size());
    std::string piece = text.substr(at, comma - at);
    piece.erase(0, piece.find_first_not_of(' '));
    piece.erase(piece.find_last_not_of(' ') + 1);
    float v = 0;
    const auto [end, ec] = InvariantFromChars(piece.data(), piece.data() + piece.size(), v);
    // Each piece must be a number from end to end: an empty piece, as in "7,", or trailing
    // characters make the whole text fail.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return false;
    got.push_back(v);
    at = comma + 1;
  }
  if (got.size() < 2) return false;
  x = got[0];
  y = got[1];
  return true;
}

}  // namespace

// Owned leaders come first, then lower card IDs. With 5 and 9 owned and 3 not, the order is 5, 9,
// 3. Null rows count as ID 0, and equal entries compare false in both directions, as the sort
// requires.
bool Window::SortCard(const DataBase::leader::Row& left, const DataBase::leader::Row& right) {
  YARV_HOTFIX("SurTrainingChooseRoleUI.SortCard", left ? left->CardID : 0, right ? right->CardID : 0);
  const int32_t a = left ? left->CardID : 0, b = right ? right->CardID : 0;
  const bool ownA = Owned(a), ownB = Owned(b);
  if (ownA != ownB) return ownA;
  return a < b;
}

void Window::Build() {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.Build", this);
  // RegisterEvent, OpenWindow and RefreshShowList all call this, so none of them depends on
  // another having run first; the work is done once.
  if (m_built) return;
  m_built = true;
  engine::Transform* root = GetTransform();
  myTransform = engine::Ref<engine::Transform>(root);
  itemTemplate = Under(root, "Panel/logicNode/heroList/heroItem");
  heroList = Under(root, "Panel/logicNode/heroList");
  if (engine::Transform* list = heroList.get()) {
    // Uses the scroll component already on the node and adds one when there is none.
    auto* scroll = list->Object()->GetComponent<EnhancelScrollView>();
    m_scroll = engine::Ref<EnhancelScrollView>(scroll ? scroll : list->Object()->AddComponent<EnhancelScrollView>());
  }
  labUnlock = Under(root, "Panel/Unlocks/Text");
  labTimes = Under(root, "Panel/AttackNum/bg/Num");
}

void Window::RegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  Build();
  // Guards against a second registration, which would rebuild the list twice per event. The start
  // button below is outside the guard and is bound again on each call.
  if (!m_registered) {
    m_registered = true;
    m_onRefresh = EventCenter::EventHandler::Bind<&Window::RefreshShowList>(this);
    EventCenter::Instance()->Register(EEventKey::RefreshSurvivalChooseRoleUI, m_onRefresh);
  }
  if (engine::Transform* start = GetTransform()->Find("Panel/StartBtn"))
    UIComponents::SetClickAfterClearClick(start, UIComponents::ClickCall::Bind<&Window::OnClickStart>(this), Value());
}

void Window::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  // The event centre may already be gone at shutdown, so it is checked before use.
  if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::RefreshSurvivalChooseRoleUI, m_onRefresh);
}

void Window::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.OpenWindow", this, args);
  Build();
  UIBase::OpenWindow(args);
  // Started after UIBase::OpenWindow because the routine's loop ends as soon as it finds the
  // object inactive.
  Object()->GetEngine().Routines().Start(this, ITimeCheck());
}

void Window::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

engine::Routine Window::ITimeCheck() {
  // Without a label there is nothing to update, so the routine waits once and finishes.
  if (!labTimes) {
    co_yield engine::Wait();
    co_return;
  }
  // Tested again after each wait, so a hidden or closed window ends its own countdown, and the
  // next OpenWindow starts a new one.
  while (Object() && Object()->ActiveInHierarchy()) {
    const uint32_t now = ServerTimeManager::Inited() ? ServerTimeManager::Instance()->GetServerCurTimeStamp() : 0;
    SetLabel(labTimes.get(), SurvivalTrainingReadyPageUI::CountdownText(ClientSurvivalTrainingData::Instance()->SeasonEndDate, now));
    // Waits in real time, so a paused or slowed game clock does not hold up the countdown.
    co_yield engine::WaitForSecondsRealtime{1};
  }
}

void Window::RefreshShowList(Values) {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.RefreshShowList", this);
  Build();
  engine::Transform* list = heroList.get();
  engine::Transform* cell = itemTemplate.get();
  // The template is active while the cells are made from it and hidden at the end, so that it does
  // not appear as an extra card.
  Show(cell, true);
  // Old cells are removed before new ones are added; otherwise each refresh event would append the
  // whole list again.
  if (list) UIComponents::ClearEnhanceScrollView(list);
  std::vector<DataBase::leader::Row> leaders = ClientSurvivalTrainingData::Instance()->GetLeadersList();
  std::stable_sort(leaders.begin(), leaders.end(), &Window::SortCard);
  int32_t notOwned = 0;
  for (const auto& row : leaders) {
    if (!row) continue;
    if (list)
      (void)UIComponents::AddEnhanceScrollViewChild(list, cell, UIComponents::ChildCall::Bind<&Window::SetHeroItemInfo>(this),
                                                    Value(row));
    // Counted outside the check for the list node, so the unlock label is right even when no cells
    // can be made.
    if (!Owned(row->CardID)) ++notOwned;
  }
  // Comes after the loop because the effect works on the complete set of cells.
  if (list) UIComponents::StartEnhanceScrollviewViewEffect(list);
  Show(cell, false);
  // The owned leaders: the label counts what is unlocked.
  const auto total = static_cast<int32_t>(leaders.size());
  // With six leaders of which two are not owned, this reads "Cards Unlock: 4/6".
  SetLabel(labUnlock.get(), Format("Cards Unlock: {0}/{1}", total - notOwned, total));
}

void Window::SetHeroItemInfo(engine::Transform* cell, Value data) {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.SetHeroItemInfo", this, cell, data);
  const auto boxed = data.Get<DataBase::leader::Row>();
  // Two separate checks on the data: the value may not hold a row at all, or it may hold a null
  // one.
  if (!cell || !boxed || !*boxed) return;
  const DataBase::leader::Row& leader = *boxed;
  const bool owned = Owned(leader->CardID);
  engine::Transform* des = cell->Find("des");
  UIComponents::SetHeroNameWithQuality(cell->Find("Name/name"), leader->CardID);
  SetLabel(des, leader->des);
  SetLabel(cell->Find("quality0/text"), std::to_string(leader->willpower));
  // A leader without a card row loses just the pictures; the name, lock state and click are still
  // set outside this block.
  if (const auto card = DataBase::cards::Instance()->GetData(leader->CardID)) {
    const int32_t q = card->Qualifications;
    // Rarity counts from 1 and reads kRarity at q - 1, while the quality pictures below are
    // indexed by q directly. Each has its own range check, and a quality outside it keeps the
    // cell's present picture.
    if (engine::Transform* ssr = cell->Find("ssr"); ssr && q >= 1 && q <= static_cast<int32_t>(kRarity.size())) {
      // The image is resized to its sprite just when the new picture was set.
      if (m_uiHelper.SetImageByName(ssr, std::string(kRarity[static_cast<size_t>(q - 1)])))
        if (auto* image = ssr->Object()->GetComponent<engine::Image>()) image->SetNativeSize();
    }
    engine::Transform* hero = cell->Find("mask/hero");
    Show(hero, true);
    if (!card->ModelPath.empty()) (void)m_uiHelper.SetImageByName(hero, "cardHalf/" + card->ModelPath);
    (void)m_uiHelper.SetImageByName(cell->Find("fp"), card->CardQJPath);
    (void)m_uiHelper.SetImageByName(cell->Find("bg"), card->CardBJPath);
    float x = 0, y = 0;
    if (hero && TwoNumbers(card->Coordinate, x, y))
      if (auto* rect = engine::RectTransform::Of(hero->Object())) rect->SetAnchoredPosition({x, y});
    if (hero && !card->CardScale.empty() && TwoNumbers(card->CardScale, x, y)) hero->SetLocalScale({x, y, 1});
    engine::Transform* quality = cell->Find("quality");
    Show(quality, true);
    if (q >= 0 && q < static_cast<int32_t>(qualityArray.size())) {
      (void)m_uiHelper.SetImageByName(cell->Find("qualityDi"), std::string(qualityBgArray[static_cast<size_t>(q)]));
      (void)m_uiHelper.SetImageByName(quality, std::string(qualityArray[static_cast<size_t>(q)]));
    }
  }
  Show(cell->Find("Lock"), !owned);
  if (owned) {
    UIComponents::RecorverImageFromGray(cell);
  } else {
    // Greying follows the picture setup, and the branch above undoes it for a cell whose leader is
    // owned.
    UIComponents::ImageToGray(cell, true);
    // Replaces the description written earlier in this method, so it has to stay after that line.
    SetLabel(des, "You don't have this card!");
  }
  // Locked cards get the click too, so they can be centred and looked at; ownership is tested when
  // the start button is pressed.
  UIComponents::SetClickAfterClearClick(cell, UIComponents::ClickCall::Bind<&Window::OnClickItem>(this), Value(leader));
}

void Window::OnClickItem(engine::SceneObject* sender, Value param) {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.OnClickItem", this, sender, param);
  if (auto* scroll = m_scroll.get(); scroll && sender) scroll->CenterTheItem(sender);
}

void Window::OnClickStart(engine::SceneObject* sender, Value param) {
  YARV_HOTFIX_VOID("SurTrainingChooseRoleUI.OnClickStart", this, sender, param);
  // Reads the selection from the scroll view at the moment of the click, as no chosen leader is
  // stored in between. 0 stands for no selection and ends in the "Locked!" notice, like a leader
  // the player does not own.
  const int32_t id = m_scroll ? m_scroll->GetCenterItemLeaderID() : 0;
  if (id != 0 && Owned(id)) {
    SurvivalTrainingManager::Instance()->OnRequirSurvivalStart();
    return;
  }
  if (Message::Inited()) Message::Instance()->sendNotice(std::string("Locked!"));
}

}  // namespace yarv::YarvGame
