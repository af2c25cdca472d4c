/*
 * Runs the two survival card windows, one for operating on cards already held and one for taking
 * an offered card. A static initializer puts hand-over functions into SurvivalTrainingManager, and
 * those pass each announcement to the open window. In the choice window OnSetShowInfo resets the
 * state and schedules SetItems, which builds the offer that setCardItem draws cell by cell. Clicks
 * then collect cards in chooseCards, OK sends their indexes, and the refresh event stores the
 * reply and redraws the same cells with effects. The gain window copies the rewards into fixed
 * slots, and a click there sends one reward back and closes the window.
 */
#include "survival/windows/SurTrainingCardUI.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "session/TimeInvokeManager.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv::SurvivalTraining {

YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingChoiceUI);
YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingGetCardsUI);

namespace pb = gorun::protobuf;

namespace {

using Click = UIComponents::ClickCall;

// The initializer is run for its side effect: it fills both manager slots during static
// initialization, before any window object exists. The value itself is not read, hence
// maybe_unused.
[[maybe_unused]] const bool kHandOver = [] {
  SurTrainingChoiceUI::InstallHandOver();
  SurTrainingGetCardsUI::InstallHandOver();
  return true;
}();

engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

void Show(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}

void SetLabel(engine::Transform* t, const std::string& text) {
  if (!t) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

// Turns an out-of-range index into an empty string instead of reading past the array. Callers rely
// on this when they pass q - 1 unchecked: a quality of 0 asks for index -1 and gets "".
template <class List>
std::string Entry(const List& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return "";
  return std::string(list[static_cast<size_t>(index)]);
}

void NativeSize(engine::Transform* t) {
  if (!t) return;
  if (auto* image = t->Object()->GetComponent<engine::Image>()) image->SetNativeSize();
}

// The first two numbers of "x,y"; false with fewer than two.
bool TwoNumbers(const std::string& text, float& x, float& y) {
  // Parsing stops after two pieces, so "3, 4.5,x" gives 3 and 4.5 and the "x" is not looked at. x
  // and y are written on success alone, so a caller's old values survive a false return.
  std::vector<float> got;
  size_t at = 0;
  // The test is <= so that a trailing comma still yields a last, empty piece: "1," fails on that
  // piece, as does an empty text. A lone "5" moves at to 2, past the size of 1, and fails the
  // count check below.
  while (at <= text.size() && got.size() < 2) {
    const size_t comma = std::min(text.find(',', at), text.size());
    std::string piece = text.substr(at, comma - at);
    piece.erase(0, piece.find_first_not_of(' '));
    piece.erase(piece.find_last_not_of(' ') + 1);
    float v = 0;
    const auto [end, ec] = InvariantFromChars(piece.data(), piece.data() + piece.size(), v);
    // Comparing end with the end of the piece rejects a number followed by other characters, such
    // as "12px", which the parser alone would accept as 12.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return false;
    got.push_back(v);
    at = comma + 1;
  }
  if (got.size() < 2) return false;
  x = got[0];
  y = got[1];
  return true;
}

ClientSurvivalTrainingData* Cache() { return ClientSurvivalTrainingData::Instance(); }

}  // namespace

// ------------------------------------------------------------------------------ card operation

void SurTrainingChoiceUI::InstallHandOver() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.InstallHandOver");
  // The manager knows the window as a UIBase, so the cast picks out the right type; null or
  // another window class is ignored without a message. The operation type travels as a plain
  // int32_t and becomes an STCardOpType here.
  SurvivalTrainingManager::ChoiceSetShowInfo() = [](UIBase* window, int32_t count, int32_t type) {
    if (auto* choice = dynamic_cast<SurTrainingChoiceUI*>(window)) choice->OnSetShowInfo(count, static_cast<STCardOpType>(type));
  };
}

std::string SurTrainingChoiceUI::InstructionText(STCardOpType type, size_t offered) {
  YARV_HOTFIX("SurTrainingChoiceUI.InstructionText", type, static_cast<int32_t>(offered));
  // An empty offer takes precedence over the type, so even a known operation reads "No Cards To
  // Operate" when there are no eligible cards.
  if (offered == 0) return std::string(kNothing);
  switch (type) {
    case STCardOpType::ECOT_RECOVER:
    case STCardOpType::ECOT_CHARGE:
    case STCardOpType::ECOT_CURE:
      return "Choose soldiers to HEAL them.";
    case STCardOpType::ECOT_ADDOUTBATTLESTATE:
      return "Choose soldiers to add state";
    default:
      return std::string(kNothing);
  }
}

// Qualities count from 1 here, so 4 reads ssrArray[3] and gives "ui/NewCard/SSR". A quality
// outside 1 to 4 leaves the bare folder "ui/NewCard/".
std::string SurTrainingChoiceUI::GetCardSSRImageName(int32_t q) {
  YARV_HOTFIX("SurTrainingChoiceUI.GetCardSSRImageName", q);
  return "ui/NewCard/" + Entry(ssrArray, q - 1);
}

// Same 1-based quality as the rarity image, with a suffix after the colour word: 1 gives
// "ui/NewCard/baisedi".
std::string SurTrainingChoiceUI::GetCardQualityDiImageName(int32_t q) {
  YARV_HOTFIX("SurTrainingChoiceUI.GetCardQualityDiImageName", q);
  return "ui/NewCard/" + Entry(qualityArray, q - 1) + "di";
}

std::string SurTrainingChoiceUI::GetCardQualityqizhiImageName(int32_t q) {
  YARV_HOTFIX("SurTrainingChoiceUI.GetCardQualityqizhiImageName", q);
  return "ui/NewCard/" + Entry(qualityArray, q - 1) + "qizhi";
}

void SurTrainingChoiceUI::OnCreate() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
}

void SurTrainingChoiceUI::Init() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.Init", this);
  // Both OnCreate and OpenWindow call this, so whichever comes first does the lookups and binds
  // the OK button, and later calls return here.
  if (isInit) return;
  isInit = true;
  engine::Transform* root = GetTransform();
  itemNode = Under(root, "logicNode/itemNode");
  list = Under(root, "logicNode/itemNode/list");
  cellTemplate = Under(root, "logicNode/itemNode/list/Item");
  viewport = Under(root, "logicNode/itemNode/list/Viewport");
  des = Under(root, "logicNode/des");
  okText = Under(root, "logicNode/OKBut/Text");
  if (engine::Transform* ok = Under(root, "logicNode/OKBut").get())
    UIComponents::SetClickAfterClearClick(ok, Click::Bind<&SurTrainingChoiceUI::OnClickOkBtn>(this), Value());
}

void SurTrainingChoiceUI::BuildList() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.BuildList", this);
  // SetItems calls this for each operation. Once the list has its content nothing is repeated;
  // until then the nodes are looked up again, so a hierarchy completed after Init is still picked
  // up.
  if (m_list && m_list->content) return;
  engine::Transform* root = GetTransform();
  list = Under(root, "logicNode/itemNode/list");
  cellTemplate = Under(root, "logicNode/itemNode/list/Item");
  viewport = Under(root, "logicNode/itemNode/list/Viewport");
  if (engine::Transform* at = list.get()) {
    // An existing scroll component is reused and one is added just when the node has none, so a
    // repeated attempt does not stack a second one on it.
    auto* loop = at->Object()->GetComponent<LoopVerticalScrollRect>();
    if (!loop) loop = at->Object()->AddComponent<LoopVerticalScrollRect>();
    loop->cellTemplate = cellTemplate;
    if (engine::Transform* v = viewport.get()) {
      loop->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(v->Object()));
      if (engine::Transform* content = v->Find("Content"))
        loop->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content->Object()));
    }
    // From here on the list asks setCardItem to draw a cell for a position in allCards. The
    // binding holds this window's address.
    loop->onFill = LoopVerticalScrollRect::FillCall::Bind<&SurTrainingChoiceUI::setCardItem>(this);
    m_list = engine::Ref<LoopVerticalScrollRect>(loop);
  }
  if (!m_list || !m_list->content) LogUtils::LogError("SurTrainingChoiceUI: the list has no \"Viewport/Content\"; no cards show");
}

void SurTrainingChoiceUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.OpenWindow", this, args);
  Init();
  UIBase::OpenWindow(args);
  // The canvas group of the list gets 0 here and 1 at the end of SetItems, which covers the delay
  // before the new offer is built.
  UIComponents::SetCanvasGroupAlpha(itemNode.get(), 0, 0.5f, false);
}

void SurTrainingChoiceUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.CloseWindow", this);
  // Cancels a SetItems that is still waiting from OnSetShowInfo; otherwise it could run after the
  // window has closed. The callback is bound to the same method and object as at registration so
  // that the two match.
  if (auto* time = LiveInstance<YarvGame::TimeInvokeManager>())
    time->UnRegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Bind<&SurTrainingChoiceUI::SetItems>(this));
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void SurTrainingChoiceUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  // The flag keeps a second call from adding a second handler, which would make one reply refresh
  // the window twice. The handler is kept in m_onRefresh so that UnRegisterEvent can hand back the
  // same one.
  if (m_registered) return;
  m_registered = true;
  m_onRefresh = EventCenter::EventHandler::Bind<&SurTrainingChoiceUI::OnRefreshCardOp>(this);
  EventCenter::Instance()->Register(EEventKey::SurvivalTrainRefreshCardOpUI, m_onRefresh);
}

void SurTrainingChoiceUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  // Checks that the event centre exists before asking for it, since this can run while the
  // application is shutting down.
  if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::SurvivalTrainRefreshCardOpUI, m_onRefresh);
}

// Entry point of a new operation. It clears the state first and builds the offer afterwards, so
// nothing from the previous operation can be shown or sent with the new type.
void SurTrainingChoiceUI::OnSetShowInfo(int32_t chooseCount, STCardOpType type) {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.OnSetShowInfo", this, chooseCount, type);
  // Runs before the offer is built because SetItems reads the battle team and StTeamCards from the
  // same cached data.
  Cache()->CheckBattleTeam();
  chooseType = type;
  max_ChooseCount = chooseCount;
  // A kept window starts each operation afresh: an earlier answer must not make it read-only.
  chooseCards.clear();
  // With allCards empty during the delay, pressing OK closes the window instead of sending a
  // request.
  allCards.clear();
  m_RefreshData.reset();
  isOpEnd = false;
  // If no time manager is alive, the offer is built at once rather than not at all.
  if (auto* time = LiveInstance<YarvGame::TimeInvokeManager>())
    time->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Bind<&SurTrainingChoiceUI::SetItems>(this),
                         kSetItemsDelay);
  else
    SetItems();
}

// Picks the eligible cards for chooseType, hands their count to the list and then sets the
// instruction text. The text needs the final size of allCards, so it comes last.
void SurTrainingChoiceUI::SetItems() {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.SetItems", this);
  BuildList();
  // The cell template is active while the list is refilled and hidden again afterwards, so that it
  // does not appear as a card of its own.
  Show(cellTemplate.get(), true);
  allCards.clear();
  auto* cache = Cache();
  switch (chooseType) {
    // Recovery is the one case that offers dead cards, and it searches all survival cards instead
    // of the team. With three team cards alive and one dead, a cure offers three, while recovery
    // lists the dead ones from the whole collection.
    case STCardOpType::ECOT_RECOVER:
      if (const auto all = cache->GetSurvivalAllCards())
        for (const auto& card : *all)
          if (card && cache->IsCardDead(card->Index)) allCards.push_back(card);
      break;
    case STCardOpType::ECOT_CHARGE:
    case STCardOpType::ECOT_CURE:
    case STCardOpType::ECOT_ADDOUTBATTLESTATE: {
      std::shared_ptr<ClientSurvivalTrainingData::CardList> team;
      // The locally held dungeon team is preferred; the cached StTeamCards stands in when that
      // data is not initialised or has no such team.
      if (TeamLocalData::Inited()) team = TeamLocalData::Instance()->GetTeam(TeamType::STDungeonTeam);
      if (!team) team = cache->StTeamCards;
      if (team)
        for (const auto& card : *team)
          if (card && !cache->IsCardDead(card->Index)) allCards.push_back(card);
      break;
    }
    // An unhandled type leaves allCards empty, so the text says there is nothing to operate on and
    // OK simply closes.
    default:
      break;
  }
  if (LoopVerticalScrollRect* loop = m_list.get()) {
    // The count has to be set before the refill, because the list derives from it which positions
    // to request from setCardItem.
    loop->totalCount = static_cast<int32_t>(allCards.size());
    loop->RefillCells(0);
  }
  Show(cellTemplate.get(), false);
  UIComponents::SetCanvasGroupAlpha(itemNode.get(), 1, 0, false);
  SetLabel(des.get(), InstructionText(chooseType, allCards.size()));
}

// The argument is a card's Index, not its position in allCards. Index is the identity used for
// choosing, for the dead check and in the request, while ID serves to find the table row.
bool SurTrainingChoiceUI::Chosen(int32_t index) const {
  YARV_HOTFIX("SurTrainingChoiceUI.Chosen", this, index);
  return std::any_of(chooseCards.begin(), chooseCards.end(), [index](const auto& c) { return c && c->Index == index; });
}

// Draws one card into a cell that may have shown another card before. That is why each switchable
// child is set explicitly, on or off; leaving one out would let the previous card's state show
// through.
void SurTrainingChoiceUI::setCardItem(engine::Transform* cell, int32_t index) {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.setCardItem", this, cell, index);
  // Guards against a position left over from a longer list as well as an empty entry; the cell is
  // then left untouched.
  if (!cell || index < 0 || static_cast<size_t>(index) >= allCards.size() || !allCards[static_cast<size_t>(index)]) return;
  const auto card = allCards[static_cast<size_t>(index)];
  auto* cache = Cache();
  Show(cell->Find("qualityDi"), true);
  Show(cell->Find("quality1"), true);
  Show(cell->Find("ssr"), true);
  Show(cell->Find("subname"), false);
  Show(cell->Find("except"), false);
  Show(cell->Find("Dead"), false);
  const auto& team = cache->StTeamCards;
  Show(cell->Find("inteam"), team && std::any_of(team->begin(), team->end(), [&](const auto& c) { return c && c->Index == card->Index; }));
  // The tick is read back from chooseCards, so a chosen card keeps it after its cell is scrolled
  // away and reused.
  Show(cell->Find("v"), Chosen(card->Index));

  auto* cards = DataBase::cards::Instance();
  const auto row = cards ? cards->GetData(card->ID) : nullptr;
  if (!row) {
    LogUtils::LogError("ST choiceUI setCardItem cardconfig is null!");
    return;
  }
  const int32_t q = row->Qualifications;
  m_uiHelper.SetImageByName(cell->Find("ssr"), GetCardSSRImageName(q));
  NativeSize(cell->Find("ssr"));
  m_uiHelper.SetImageByName(cell->Find("hero"), row->CardIcon);
  m_uiHelper.SetImageByName(cell->Find("quality"), GetCardQualityDiImageName(q));
  m_uiHelper.SetImageByName(cell->Find("quality1"), GetCardQualityqizhiImageName(q));
  m_uiHelper.SetImageByName(cell->Find("quality1/type"), UIComponents::GetCardTypeImageName(row->Type));
  m_uiHelper.SetCustomFont(card->Level, cell->Find("quality1/lv/item"), cell->Find("quality1/lv"), "ui/NewCard/", "");
  const std::string id = std::to_string(card->ID);
  // Stars depend on the second digit of the ID: 11005 shows them, 12005 does not. The size check
  // comes first because a one-digit ID has no second character.
  const bool withStars = id.size() > 1 && id[1] == '1';
  Show(cell->Find("stars"), withStars);
  if (withStars) UIComponents::SetStarNum(cell->Find("stars"), card->Star);
  if (engine::Transform* name = cell->Find("name")) {
    SetLabel(name, row->Name);
    UIComponents::SetHexColor(name, UIComponents::GetItemHexColor(card->ID));
  }
  UIComponents::SetCardHp(cell->Find("hp"), static_cast<float>(cache->GetCurLifeByIndex(card->Index)),
                          static_cast<float>(card->Life));
  // Power is treated as a value up to 100, so 45 fills the mask to 0.45. Exactly 100 also turns on
  // the full-power effects further down.
  const int32_t power = cache->GetCurPowerByIndex(card->Index);
  if (engine::Transform* mask = cell->Find("power/powermask"))
    if (auto* image = mask->Object()->GetComponent<engine::Image>()) image->SetFillAmount(static_cast<float>(power) / 100.0f);

  engine::Transform* effects = cell->Find("EffectPanel");
  // Tolerates a missing panel and, through Show, a missing effect child, so a template without
  // some effects still draws.
  const auto effect = [effects](std::string_view name, bool on) {
    if (effects) Show(effects->Find(name), on);
  };
  // True once a reply has arrived that names this card's Index. The order of the tests matters:
  // m_RefreshData is dereferenced after it is known to hold a value.
  const bool operated = isOpEnd && m_RefreshData &&
                        std::find(m_RefreshData->indexs().begin(), m_RefreshData->indexs().end(), card->Index) !=
                            m_RefreshData->indexs().end();
  // A reused cell shows only this card's effects.
  effect("UI_HuiFu_01", false);
  effect("UI_KaPainuqi_01", false);
  effect("newpowerEffect", false);
  if (operated) {
    // The effect follows the operation type in the reply, not chooseType.
    switch (static_cast<STCardOpType>(m_RefreshData->optype())) {
      case STCardOpType::ECOT_CHARGE:
        effect("UI_KaPainuqi_01", true);
        effect("newpowerEffect", true);
        break;
      case STCardOpType::ECOT_RECOVER:
      case STCardOpType::ECOT_CURE:
      case STCardOpType::ECOT_ADDOUTBATTLESTATE:
        effect("UI_HuiFu_01", true);
        break;
      default:
        break;
    }
  } else {
    // Cards the operation did not touch, and all cards before the reply, show the charge effects
    // according to their current power.
    effect("newpowerEffect", power == 100);
    effect("UI_KaPainuqi_01", power == 100);
  }
  // The click carries the card itself instead of its position, so it still names the right card
  // whatever the list does with the cell. OnClickItem must read the same type back out.
  UIComponents::SetClickAfterClearClick(cell, Click::Bind<&SurTrainingChoiceUI::OnClickItem>(this), Value(card));
  UIComponents::AddParticleMaskToObj(viewport.get(), false);
}

void SurTrainingChoiceUI::OnClickItem(engine::SceneObject* sender, Value param) {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.OnClickItem", this, param);
  // After the reply the choice is frozen; further clicks on cards have no effect.
  if (isOpEnd) return;
  const auto card = param.Get<std::shared_ptr<Card>>().value_or(nullptr);
  if (!card) return;
  engine::Transform* tick = sender ? sender->GetTransform()->Find("v") : nullptr;
  const auto at = std::find_if(chooseCards.begin(), chooseCards.end(), [&](const auto& c) { return c && c->Index == card->Index; });
  // Deselecting is handled before the limit, so a full choice can still be changed. With a limit
  // of 2 and A and B chosen, clicking C gives the notice; clicking A and then C leaves B, C.
  if (at != chooseCards.end()) {
    chooseCards.erase(at);
    Show(tick, false);
    return;
  }
  // A limit of 0 or less refuses each new card, since the size is already at the limit.
  if (static_cast<int32_t>(chooseCards.size()) >= max_ChooseCount) {
    if (Message::Inited()) Message::Instance()->sendNotice(std::string("Choose Max!"));
    return;
  }
  chooseCards.push_back(card);
  Show(tick, true);
}

// One button with two jobs. It closes the window when the operation is finished, nothing was
// offered or nothing was chosen; otherwise it sends the choice and leaves the window open for the
// reply.
void SurTrainingChoiceUI::OnClickOkBtn(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.OnClickOkBtn", this);
  if (isOpEnd || allCards.empty() || chooseCards.empty()) {
    if (UIManager::Inited()) UIManager::Instance()->Close(this);
    return;
  }
  std::vector<int32_t> indexes;
  // The indexes go out in click order. Entries are not checked for null here because OnClickItem
  // turns null cards away before adding them.
  for (const auto& c : chooseCards) indexes.push_back(c->Index);
  SurvivalTrainingManager::Instance()->RequirSTCardOpInfo(static_cast<int32_t>(chooseType), indexes);
}

void SurTrainingChoiceUI::OnRefreshCardOp(Values args) {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.OnRefreshCardOp", this, args);
  // An event without arguments, or with one of another type, counts as no reply: the stored answer
  // is dropped and isOpEnd stays as it was.
  auto reply = args.empty() ? std::nullopt : args[0].Get<pb::SurvivalS2cCardOpInfoRet>();
  if (!reply) {
    m_RefreshData.reset();
    return;
  }
  m_RefreshData = std::move(reply);
  isOpEnd = true;
  SetLabel(okText.get(), "OK");
  // Redraws from the top with the existing allCards, so setCardItem can place effects on the
  // operated cards. Running SetItems instead would filter again, and a card just revived could
  // drop out of the recovery list before its effect is seen.
  if (LoopVerticalScrollRect* loop = m_list.get()) loop->RefillCells(0);
}

void SurTrainingChoiceUI::Close(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurTrainingChoiceUI.Close", this);
  if (UIManager::Inited()) UIManager::Instance()->Close(this);
}

// ---------------------------------------------------------------------------------- card gain

void SurTrainingGetCardsUI::InstallHandOver() {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.InstallHandOver");
  // Same pattern as the choice window: the cast ignores any window that is not the gain window,
  // and the rewards are passed straight on to SetShowList.
  SurvivalTrainingManager::GetCardsSetShowList() = [](UIBase* window, const std::vector<pb::S_RewardInfo>& rewards,
                                                       int32_t count) {
    if (auto* gain = dynamic_cast<SurTrainingGetCardsUI*>(window)) gain->SetShowList(rewards, count);
  };
}

void SurTrainingGetCardsUI::OnCreate() {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
}

void SurTrainingGetCardsUI::Init() {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.Init", this);
  if (isInit) return;
  isInit = true;
  // Node names count from 1 while the vector counts from 0, so lisshowItems[0] is "ShowItem1". A
  // missing node still takes its place as an empty reference, which keeps the later slots aligned
  // with their rewards.
  for (size_t i = 1; i <= kSlots; ++i) lisshowItems.push_back(Under(GetTransform(), "Items/ShowItem" + std::to_string(i)));
}

void SurTrainingGetCardsUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  Init();
}

void SurTrainingGetCardsUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

// Keeps its own copy of the rewards, so the slots can be redrawn by RefreshShow after the caller's
// list is gone.
void SurTrainingGetCardsUI::SetShowList(const std::vector<pb::S_RewardInfo>& infos, int32_t chooseCount) {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.SetShowList", this, chooseCount);
  m_ShowList = infos;
  ChooseCount = chooseCount;
  RefreshShow();
}

void SurTrainingGetCardsUI::RefreshShow() {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.RefreshShow", this);
  // The loop runs over the slots, not the rewards. Two rewards fill slots 1 and 2 and hide slot 3,
  // and a reward beyond the last slot is not shown.
  for (size_t i = 0; i < lisshowItems.size(); ++i) {
    engine::Transform* slot = lisshowItems[i].get();
    if (!slot) continue;
    Show(slot, i < m_ShowList.size());
    if (i < m_ShowList.size()) ShowItem(slot, m_ShowList[i]);
  }
}

void SurTrainingGetCardsUI::ShowItem(engine::Transform* slot, const pb::S_RewardInfo& info) {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.ShowItem", this, slot);
  if (!slot) return;
  auto* cards = DataBase::cards::Instance();
  // The reward's type field is used as the card ID for the table lookup, and again below to find
  // the player's own copy.
  const auto c = cards ? cards->GetData(info.type()) : nullptr;
  if (!c) {
    LogUtils::LogError("No Card to Choice!!!! _info.type = " + std::to_string(info.type()));
    return;
  }
  SetLabel(slot->Find("Item/biaoti"), c->Name);
  SetLabel(slot->Find("Item/des"), c->Desc);
  Show(slot->Find("Hero"), true);
  Show(slot->Find("Item"), false);
  engine::Transform* hero = slot->Find("Hero");
  engine::Transform* portrait = slot->Find("Hero/mask/hero");
  if (!c->ModelPath.empty()) m_uiHelper.SetImageByName(portrait, "cardHalf/" + c->ModelPath);
  m_uiHelper.SetImageByName(slot->Find("Hero/fp"), c->CardQJPath);
  m_uiHelper.SetImageByName(slot->Find("Hero/Iconbg"), c->CardBJPath);
  float x = 0, y = 0;
  // Position and scale come from texts in the table. A malformed one is skipped, and the portrait
  // keeps the value it had.
  if (portrait && TwoNumbers(c->Coordinate, x, y))
    if (auto* rect = engine::RectTransform::Of(portrait->Object())) rect->SetAnchoredPosition({x, y});
  if (portrait && !c->CardScale.empty() && TwoNumbers(c->CardScale, x, y)) portrait->SetLocalScale({x, y, 1});
  const int32_t q = c->Qualifications;
  if (hero) {
    m_uiHelper.SetImageByName(hero->Find("subType"), UIComponents::GetCardTypeImageName(c->Type));
    // Two index rules meet in this method. The flag and the rarity use the choice window's
    // four-entry arrays with q - 1, while the backgrounds below use this class's five-entry arrays
    // with q. For quality 3 that gives "zise" and "SR" here, and "zidi" and "ziguang" there.
    m_uiHelper.SetImageByName(hero->Find("quality0"), "ui/NewCard/" + Entry(SurTrainingChoiceUI::qualityArray, q - 1) + "qizhi");
    m_uiHelper.SetImageByName(hero->Find("ssr"), "ui/NewCard/" + Entry(SurTrainingChoiceUI::ssrArray, q - 1));
    NativeSize(hero->Find("ssr"));
    // Battle power and level belong to the player's own copy of the card, so they are filled in
    // just when one is owned.
    const auto owned = ClientCardsData::Inited() ? ClientCardsData::Instance()->GetCardByID(info.type()) : nullptr;
    if (owned) {
      m_uiHelper.SetCustomFont(owned->BattlePoint, hero->Find("power/item"), hero->Find("power"), "ui/NewCard/power/", "pwImg");
      // Done after the digits are set, so that "pwImg" ends up in front of them in sibling order.
      if (engine::Transform* pw = hero->Find("power/pwImg")) pw->SetAsFirstSibling();
      m_uiHelper.SetCustomFont(owned->Level, hero->Find("lv/item"), hero->Find("lv"), "ui/NewCard/", "");
    }
  }
  m_uiHelper.SetImageByName(slot->Find("qualitybg"), Entry(qualityBgArray, q));
  m_uiHelper.SetImageByName(slot->Find("quality"), Entry(qualityArray, q));
  UIComponents::SetClickAfterClearClick(slot, Click::Bind<&SurTrainingGetCardsUI::OnClickShowItem>(this), Value::Boxed(info));
}

// Sends the one clicked reward and closes at once, without waiting for an answer. A click that
// carries no reward does nothing and leaves the window open.
void SurTrainingGetCardsUI::OnClickShowItem(engine::SceneObject*, Value param) {
  YARV_HOTFIX_VOID("SurTrainingGetCardsUI.OnClickShowItem", this, param);
  const auto info = param.Get<pb::S_RewardInfo>();
  if (!info) return;
  SurvivalTrainingManager::Instance()->RequirSTChooseRewardOpInfo({*info});
  if (UIManager::Inited()) UIManager::Instance()->Close(this);
}

}  // namespace yarv::SurvivalTraining
