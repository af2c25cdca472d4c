/*
 * Fills one recycled cell of the handbook list for whatever index the list hands it. SetHeroItem
 * first drops the previous fill, then takes the entry's id from HandBookManager's card list and
 * its ownership class and `cards` row, and ends in ShowLacking, ShowOwned or, without an entry or
 * row, ShowBlank. The filled paths go through SetHeroImages, whose portrait load finishes later
 * and is matched to its entry by the fill counter. Taps leave the cell as a panel request to
 * UIManager or as an assemble event on EventCenter.
 */
#include "panels/herodev/SelectRoleUIHeroItem.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HandBookManager.h"
#include "modes/ClientDungeonData.h"
#include "panels/herodev/HeroDevNodes.h"
#include "panels/herodev/SelectRoleUI.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/MaskTool.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(SelectRoleUIHeroItem);

namespace {

constexpr std::string_view kHeroCellTag = "SelectRoleUIHeroItem";

// These paths are the keys of m_nodes, and Node answers null for a path that is not among them. A
// child used anywhere in the cell has to be listed here first, even if the template contains it.
constexpr std::string_view kHeroCellPaths[] = {
    "subname", "name",   "ssr",         "mask/hero",    "quality", "quality0", "inTeamMark", "procces",
    "procces/Text", "lv", "lv/item",    "power",        "power/item", "stars", "lvImg",      "power/pwImg",
    "mats",    "SynthesisBut", "subType", "mask/effect", "bg",      "fp"};

// "mask/hero" is left out on purpose: ShowBlank draws the blank card on that node.
constexpr std::string_view kHeroCellBlankHidden[] = {"inTeamMark", "subname", "name",        "ssr",  "quality", "quality0",
                                                     "procces",    "lv",      "stars",       "lvImg", "mats",   "SynthesisBut",
                                                     "subType",    "mask/effect", "fp",      "power"};

// Switches off the direct children only and leaves the active flag of the node itself alone, so a
// container can stay shown while what an earlier entry left in it disappears.
void HideHeroCellChildren(engine::Transform* t) {
  if (!herodev::NodeLive(t)) return;
  for (size_t i = 0; i < t->ChildCount(); ++i) t->Child(i)->Object()->SetActive(false);
}

// The owned card of a handbook entry: the team member for InTeam, else the first held hero,
// else the first held giant, with that id.
std::shared_ptr<Card> HeroCellCard(int32_t id, HandBookManager::OwnType type, bool isHero) {
  if (type == HandBookManager::OwnType::InTeam) {
    auto* dungeons = LiveInstance<ClientDungeonData>();
    const auto& team = dungeons ? (isHero ? dungeons->TeamCards() : dungeons->GorunTeam) : nullptr;
    if (team)
      for (const auto& card : *team)
        if (card && card->ID == id) return card;
    // A team entry that is not found in the team ends here and is not searched for among the held
    // cards. The caller then gets null and logs it.
    return nullptr;
  }
  auto* cards = LiveInstance<ClientCardsData>();
  if (!cards) return nullptr;
  for (const auto* list : {&cards->GetRoleCards(), &cards->GetGorunCards()})
    for (const auto& card : *list)
      if (card && card->ID == id) return card;
  return nullptr;
}

}  // namespace

void SelectRoleUIHeroItem::OnCreate() {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.Awake", this);
  Init();
}

// Gives the images back before the loader goes. The loader can be null when Init never ran. With
// the map emptied, Node returns null for every path afterwards.
void SelectRoleUIHeroItem::OnDestroyed() {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.OnDestroy", this);
  if (m_uiHelper) m_uiHelper->UnloadImages();
  m_uiHelper.reset();
  m_nodes.clear();
}

void SelectRoleUIHeroItem::Init() {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.Init", this);
  // Both OnCreate and each SetHeroItem come through here. Without this guard, every fill would
  // replace the loader that still holds the cell's images before ReleaseImages could unload them.
  if (m_init) return;
  m_init = true;
  m_uiHelper = std::make_unique<UIHelper>();
  engine::Transform* root = GetTransform();
  // A child that is not found is stored as an empty reference all the same: the key must exist for
  // Node to retry the lookup later.
  for (std::string_view path : kHeroCellPaths) m_nodes[std::string(path)] = engine::Ref<engine::Transform>(root->Find(path));
}

engine::Transform* SelectRoleUIHeroItem::Node(std::string_view path) {
  YARV_HOTFIX("SelectRoleUIHeroItem.Node", this, std::string(path));
  // The map's transparent comparator (std::less<>) lets a string_view be searched without building
  // a string.
  const auto it = m_nodes.find(path);
  if (it == m_nodes.end()) return nullptr;
  // A copy is created before its children are attached: it looks them up on first use.
  if (!it->second) it->second = engine::Ref<engine::Transform>(GetTransform()->Find(path));
  return it->second.get();
}

void SelectRoleUIHeroItem::ScrollCellIndex(int32_t index) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.ScrollCellIndex", this, index);
  SetHeroItem(index, GetTransform());
}

void SelectRoleUIHeroItem::ReleaseImages() {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.ReleaseImages", this);
  if (m_uiHelper) m_uiHelper->UnloadImages();
  // Loads still under way for the last entry end against the old loader and set nothing.
  m_uiHelper = std::make_unique<UIHelper>();
  // A portrait callback keeps the number of the fill that started it. A load begun at fill 4 finds
  // 5 here after the next fill and returns without touching the cell.
  ++m_fill;
  // An outdated callback returns before it clears these flags, so they are reset here. Otherwise a
  // cell turned blank during a load would go on reporting HeroImageLoading.
  m_heroLoading = false;
  m_pendingGray = false;
}

void SelectRoleUIHeroItem::SetHeroItem(int32_t index, engine::Transform* cell) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.SetHeroItem", this, index, cell);
  Init();
  if (!herodev::NodeLive(cell)) return;
  // Runs ahead of every exit below, so a cell that turns blank also lets go of the last entry's
  // pictures and pending load.
  ReleaseImages();
  HandBookManager* book = HandBookManager::Inited() ? HandBookManager::Instance() : nullptr;
  const auto* list = book && book->mCardList ? book->mCardList.get() : nullptr;
  // The list can have more rows than entries, the surplus being blank cells. With 7 entries,
  // indices 0 to 6 are filled and 7 onwards show the blank card. A missing manager or list blanks
  // every row.
  if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) {
    ShowBlank(cell);
    return;
  }
  m_id = (*list)[static_cast<size_t>(index)];
  const HandBookManager::OwnType type = book->GetOwnType(m_id);
  auto* table = DataBase::cards::Instance();
  const DataBase::cards::Row row = table ? table->GetData(m_id) : nullptr;
  if (!row) {
    LogUtils::LogError(kHeroCellTag, Format("cards has no row for handbook id {0}; the cell shows a blank card", m_id));
    ShowBlank(cell);
    return;
  }
  herodev::ShowNode(Node("name"), true);
  UIComponents::SetHeroNameWithQuality(Node("name"), Node("subname"), m_id);
  // The cell may still carry the handler bound to its previous entry's id. It is cleared before
  // ShowOwned or ShowLacking attaches the one for this id.
  UIComponents::ClearClick(cell);
  herodev::ShowNode(Node("mats"), false);
  using OwnType = HandBookManager::OwnType;
  switch (type) {
    case OwnType::CanCompose:
    case OwnType::UnActive: {
      herodev::ShowNode(Node("inTeamMark"), false);
      if (type == OwnType::UnActive) herodev::ShowNode(Node("procces/Text"), true);
      for (const char* hidden : {"lv", "power", "stars", "lvImg", "power/pwImg"}) herodev::ShowNode(Node(hidden), false);
      herodev::ShowNode(Node("mask/hero"), true);
      if (type == OwnType::CanCompose) herodev::ShowNode(Node("quality"), true);
      // Has to come before ShowLacking: it starts the portrait load and raises m_heroLoading,
      // which GreyHero reads to postpone the grey. In the reverse order the grey would be applied
      // at once, before the new portrait arrives.
      SetHeroImages(row);
      if (type == OwnType::CanCompose) HideHeroCellChildren(Node("lv"));
      HideHeroCellChildren(Node("mask/effect"));
      ShowLacking(cell, row);
      break;
    }
    case OwnType::InTeam:
    case OwnType::OtherHave: {
      herodev::ShowNode(Node("inTeamMark"), type == OwnType::InTeam);
      herodev::ShowNode(Node("procces"), false);
      herodev::ShowNode(Node("SynthesisBut"), false);
      for (const char* shown : {"lv", "power", "stars", "lvImg", "power/pwImg", "mask/hero"})
        herodev::ShowNode(Node(shown), true);
      if (type == OwnType::InTeam) herodev::ShowNode(Node("quality"), true);
      // Despite its name, HandBookManager's isHero holds the handbook kind, where 0 means heroes
      // and 1 giants. The comparison turns it into the true flag that ShowOwned expects.
      ShowOwned(cell, row, book->isHero == 0);
      break;
    }
  }
}

void SelectRoleUIHeroItem::ShowBlank(engine::Transform* cell) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.ShowBlank", this, cell);
  // Also undoes the id SetHeroItem has already stored when the entry turns out to have no `cards`
  // row, so EntryId reports 0 for every blank cell.
  m_id = 0;
  for (std::string_view hidden : kHeroCellBlankHidden) herodev::ShowNode(Node(hidden), false);
  if (engine::Transform* hero = Node("mask/hero")) {
    herodev::ShowNode(hero, true);
    m_uiHelper->SetImageByName(hero, std::string(kBlankCard));
    // Position and scale are set outright because the entry shown before may have moved and scaled
    // this node by its own Coordinate and CardScale.
    if (auto* rect = engine::RectTransform::Of(hero->Object())) rect->SetAnchoredPosition({0, 0});
    hero->SetLocalScale({0.55f, 0.9f, 1});
    // The previous entry may have been a lacking one, whose portrait was greyed.
    UIComponents::RecorverImageFromGray(hero);
  }
  UIComponents::ClearClick(cell);
}

void SelectRoleUIHeroItem::ShowOwned(engine::Transform* cell, const DataBase::cards::Row& row, bool isHero) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.ShowOwned", this, cell, row);
  // The class decides where HeroCellCard looks. Without a manager, OtherHave sends it to the held
  // cards rather than the team.
  const HandBookManager::OwnType type =
      HandBookManager::Inited() ? HandBookManager::Instance()->GetOwnType(m_id) : HandBookManager::OwnType::OtherHave;
  UIComponents::SetClick(cell, UIComponents::ClickCall::Bind<&SelectRoleUIHeroItem::onHeroItemClicked>(this), Value(m_id));
  SetHeroImages(row);
  const std::shared_ptr<Card> card = HeroCellCard(m_id, type, isHero);
  // A missing card costs only the digits and stars: the click and the pictures are already in
  // place, so the entry can still be opened.
  if (!card) {
    LogUtils::LogError(kHeroCellTag, Format("handbook id {0} is owned but no held card has it; no level or power", m_id));
  } else {
    m_uiHelper->SetCustomFont(card->Level, Node("lv/item"), Node("lv"), "ui/NewCard/", std::string());
    m_uiHelper->SetCustomFont(card->BattlePoint, Node("power/item"), Node("power"), "ui/NewCard/power/", "pwImg");
    // Keeps the power icon ahead of the digits in the sibling order of "power".
    if (engine::Transform* pw = Node("power/pwImg")) pw->SetAsFirstSibling();
  }
  if (isHero && card) {
    herodev::ShowNode(Node("stars"), true);
    UIComponents::SetStarNum(Node("stars"), card->Star);
  } else {
    // SetHeroItem has switched the stars on for every owned entry, so giants, and heroes whose
    // card was not found, need them switched off again.
    herodev::ShowNode(Node("stars"), false);
  }
  HideHeroCellChildren(Node("mask/effect"));
  UIComponents::RecorverImageFromGray(Node("mask/hero"));
}

// Serves both CanCompose and UnActive. The bag count read now, not the class, chooses between
// progress bar and assemble button, so an entry classed as UnActive gets the button if its
// fragments have since become enough.
void SelectRoleUIHeroItem::ShowLacking(engine::Transform* cell, const DataBase::cards::Row& /*row*/) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.ShowLacking", this, cell);
  GreyHero();
  // Bound before the fragment need is read, so an entry with a bad `cardcombines` row still opens
  // on a tap.
  UIComponents::SetClick(cell, UIComponents::ClickCall::Bind<&SelectRoleUIHeroItem::onHeroItemClicked>(this), Value(m_id));
  const auto need = YarvGame::UI::SelectRoleUI::ReadCombine(m_id);
  // ReadCombine has already logged the reason. With no known need, neither progress nor button can
  // be shown.
  if (!need) {
    herodev::ShowNode(Node("procces"), false);
    herodev::ShowNode(Node("SynthesisBut"), false);
    return;
  }
  auto* bag = LiveInstance<ClientBagData>();
  const int32_t inBag = bag ? bag->GetItemNumInBag(need->item, false) : 0;
  // With 12 fragments of 50 the text reads "12/50" and the bar stands at 0.24. At exactly 50 the
  // test fails and the button replaces the bar.
  if (inBag < need->count) {
    herodev::ShowNode(Node("procces"), true);
    herodev::ShowNode(Node("SynthesisBut"), false);
    UIComponents::SetUIText(Node("procces/Text"), std::to_string(inBag) + "/" + std::to_string(need->count));
    // need->count is above inBag, which is not negative: no division by zero.
    UIComponents::SetProccessBarCurValue(Node("procces"), static_cast<float>(inBag) / static_cast<float>(need->count));
  } else {
    herodev::ShowNode(Node("procces"), false);
    herodev::ShowNode(Node("SynthesisBut"), true);
    // The button carries the fragment item's id, not the handbook id: that is what
    // StartCardCanCompose sends on.
    if (engine::Transform* button = Node("SynthesisBut"))
      UIComponents::SetClickAfterClearClick(
          button, UIComponents::ClickCall::Bind<&SelectRoleUIHeroItem::StartCardCanCompose>(this), Value(need->item));
  }
}

void SelectRoleUIHeroItem::GreyHero() {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.GreyHero", this);
  if (m_heroLoading) {
    m_pendingGray = true;
    return;
  }
  if (engine::Transform* hero = Node("mask/hero")) UIComponents::ImageToGray(hero, false);
}

void SelectRoleUIHeroItem::SetHeroImages(const DataBase::cards::Row& row) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.SetHeroImages", this, row);
  if (!row) return;
  const int32_t q = row->Qualifications;
  // Qualifications counts from 1 and the arrays from 0, so 4 reads element 3, while 0 is refused
  // because it would read element -1. The same test guards qualityArray further down, which must
  // therefore be no shorter than ssrArray.
  const bool known = q >= 1 && q <= static_cast<int32_t>(HandBookManager::ssrArray.size());
  if (!known)
    LogUtils::LogError(kHeroCellTag, Format("cards row {0}: Qualifications {1} is not 1 to 4; no badge or frames", row->ID, q));
  if (engine::Transform* ssr = Node("ssr")) {
    // The badge takes its picture's native size only after the picture was really set.
    if (known && m_uiHelper->SetImageByName(ssr, "ui/NewCard/" + std::string(HandBookManager::ssrArray[q - 1])))
      if (auto* image = ssr->Object()->GetComponent<engine::Image>()) image->SetNativeSize();
    if (!known) herodev::ShowNode(ssr, false);
  }
  if (engine::Transform* hero = Node("mask/hero")) {
    m_pendingGray = false;
    // Raised before the load is requested, so that a callback running immediately still leaves it
    // false at the end.
    m_heroLoading = true;
    const uint64_t fill = m_fill;
    engine::Ref<SelectRoleUIHeroItem> self(this);
    m_uiHelper->SetImageByNameASync(hero, "cardHalf/" + row->ModelPath, [self, fill](bool) {
      SelectRoleUIHeroItem* cell = self.get();
      if (!cell || cell->m_fill != fill) return;  // the cell is gone or shows another entry now
      // Must be cleared before GreyHero is called, which would otherwise see a load in progress
      // and merely set m_pendingGray again.
      cell->m_heroLoading = false;
      if (cell->m_pendingGray) {
        cell->m_pendingGray = false;
        cell->GreyHero();
      }
    });
  }
  // Neither this picture nor the background needs a completion callback, since the grey look
  // applies to "mask/hero" alone.
  m_uiHelper->SetImageByNameASync(Node("fp"), row->CardQJPath, {});
  m_uiHelper->SetImageByNameASync(Node("bg"), row->CardBJPath, {});
  if (engine::Transform* hero = Node("mask/hero")) {
    if (!row->Coordinate.empty()) {
      if (const auto at = herodev::ReadFloatPair(row->Coordinate)) {
        if (auto* rect = engine::RectTransform::Of(hero->Object())) rect->SetAnchoredPosition(*at);
      } else {
        LogUtils::LogError(kHeroCellTag, Format("cards row {0}: Coordinate '{1}' is not two decimals", row->ID, row->Coordinate));
      }
    }
    if (!row->CardScale.empty()) {
      if (const auto scale = herodev::ReadFloatPair(row->CardScale))
        hero->SetLocalScale({scale->x, scale->y, 1});
      else
        LogUtils::LogError(kHeroCellTag, Format("cards row {0}: CardScale '{1}' is not two decimals", row->ID, row->CardScale));
    }
  }
  if (known) {
    const std::string word(HandBookManager::qualityArray[q - 1]);
    if (engine::Transform* frame = Node("quality")) m_uiHelper->SetImageByName(frame, "ui/NewCard/" + word + "kuang");
    if (engine::Transform* flag = Node("quality0")) m_uiHelper->SetImageByName(flag, "ui/NewCard/" + word + "qizhi");
  } else {
    // SetHeroItem shows "quality" for some classes before calling this method, so hiding it here
    // has the last word when Qualifications is out of range.
    herodev::ShowNode(Node("quality"), false);
    herodev::ShowNode(Node("quality0"), false);
  }
  if (engine::Transform* type = Node("subType")) m_uiHelper->SetImageByName(type, UIComponents::GetCardTypeImageName(row->Type));
}

void SelectRoleUIHeroItem::onHeroItemClicked(engine::SceneObject* go, Value id) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.onHeroItemClicked", this, go, id);
  const int32_t kind = HandBookManager::Inited() ? HandBookManager::Instance()->isHero : 0;
  // The kind is read at the time of the tap. Without a manager it counts as 0 and the panel opens;
  // the special-equipment kind, 2, stops here.
  if (kind != 0 && kind != 1) return;
  if (auto* ui = YarvGame::UIManager::Instance())
    ui->GetAsync(std::string(kShowPanel), nullptr, true, false, {Value(), id, Value(std::string(kShowFrom))});
}

void SelectRoleUIHeroItem::StartCardCanCompose(engine::SceneObject* go, Value itemId) {
  YARV_HOTFIX_VOID("SelectRoleUIHeroItem.StartCardCanCompose", this, go, itemId);
  // The mask goes up before the request is sent, so input is already blocked while the assembly is
  // pending. It uses the panel's own mask name, and this cell neither takes it down nor refreshes
  // itself: the result is handled by SelectRoleUI.
  if (auto* masks = MaskTool::Instance()) masks->Show(std::string(YarvGame::UI::SelectRoleUI::kCombineMask));
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::CardCombine, {itemId});
}

}  // namespace yarv
