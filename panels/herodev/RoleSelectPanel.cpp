/*
 * Drives a drawer that swaps a strip of hero cells for a taller grid, turning an arrow and sliding
 * the body on the way. Opening and closing both go through StartTweens, whose completion step
 * rebinds the button to the opposite action; a run number voids the completion of a run that was
 * replaced. The cells copy an inactive template loaded in OnCreate, so options are written to that
 * template before a list is filled. SetListsLength hands length, template and content to both
 * lists, and a refill then shows them.
 */
#include "panels/herodev/RoleSelectPanel.h"

#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Tween.h"
#include "engine/TweenCanvas.h"
#include "engine/UI.h"
#include "panels/herodev/HeroItem.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(RoleSelectPanel);

namespace {
constexpr const char* kEmptyRaycast = "EmptyRaycast";
constexpr const char* kBody = "di";
constexpr const char* kArrow = "di/image";
constexpr const char* kButton = "di/Btn";
constexpr const char* kStrip = "di/Scroll View Horizontal";
constexpr const char* kGrid = "di/Scroll View Vertical";
constexpr const char* kStripContent = "di/Scroll View Horizontal/Viewport/Content";
constexpr const char* kGridContent = "di/Scroll View Vertical/Viewport/Content";
constexpr const char* kBackdrop = "heisedi";

void SetRolePartActive(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}
}  // namespace

// The cap agrees with the last step of the formula: 10 heroes give 1 x 120 - 365 = -245, 16 to 23
// give 2 x 120 - 365 = -125, and 24 or more stay there.
float RoleSelectPanel::OpenHeight(size_t heroes) {
  YARV_HOTFIX("RoleSelectPanel.OpenHeight", static_cast<int32_t>(heroes));
  if (heroes >= 24) return -125;
  // The quotient is made signed before the subtraction; in size_t, fewer than 8 heroes would wrap
  // to a huge height instead of -365.
  return static_cast<float>(static_cast<int32_t>(heroes / 8) * 120 - 365);
}

engine::Transform* RoleSelectPanel::Child(std::string_view path) const {
  YARV_HOTFIX("RoleSelectPanel.Child", this, std::string(path));
  return GetTransform()->Find(path);
}

void RoleSelectPanel::OnCreate() {
  YARV_HOTFIX_VOID("RoleSelectPanel.Awake", this);
  FindLists();
  if (engine::Transform* button = Child(kButton))
    UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&RoleSelectPanel::ShowCardsPanle>(this),
                                          Value());
  const std::pair<const char*, CardSortType> sorts[] = {{"heisedi/button/default", CardSortType::Default},
                                                        {"heisedi/button/function", CardSortType::Function},
                                                        {"heisedi/button/class", CardSortType::Class},
                                                        {"heisedi/button/level", CardSortType::Level}};
  for (const auto& [path, sort] : sorts)
    if (engine::Transform* button = Child(path))
      UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&RoleSelectPanel::ChangeSort>(this),
                                            Value(sort));

  // If the load fails, mHeroItem stays null: the lists then get length 0, refills are skipped and
  // the option setters do nothing.
  engine::Transform* cell = UIComponents::LoadNetAssetBudlesUI(Child(kStripContent), std::string(kCellTemplate));
  if (!cell) {
    LogUtils::LogError("HeroItem Error!!");
    return;
  }
  mHeroItem = cell;
  // The template itself is no cell: the lists show copies of it.
  cell->Object()->SetActive(false);
  SetListsLength();
}

void RoleSelectPanel::OnStart() {
  YARV_HOTFIX_VOID("RoleSelectPanel.Start", this);
  // A drawer made from a template gets its children's components after its own creation.
  FindLists();
  if (!mScrollRectHorizontal) LogUtils::LogError("mScrollRectHorizontal Error!!");
  if (!mScrollRectVertical) LogUtils::LogError("mScrollRectVertical Error!!");
  SetListsLength();
}

// Looks up only the references that are still empty, so it can run again from OnCreate, OnStart
// and SetListsLength.
void RoleSelectPanel::FindLists() {
  YARV_HOTFIX_VOID("RoleSelectPanel.FindLists", this);
  engine::Transform* strip = Child(kStrip);
  engine::Transform* grid = Child(kGrid);
  if (!mScrollRectHorizontal && strip) mScrollRectHorizontal = strip->Object()->GetComponent<LoopVerticalScrollRect>();
  if (!mScrollRectVertical && grid) mScrollRectVertical = grid->Object()->GetComponent<LoopVerticalScrollRect>();
}

HeroItem* RoleSelectPanel::TemplateCell() const {
  YARV_HOTFIX("RoleSelectPanel.TemplateCell", this);
  return mHeroItem ? mHeroItem->Object()->GetComponent<HeroItem>() : nullptr;
}

// Tells both lists what to show but fills no cell; callers follow it with a refill. Without a
// template the length is 0, whatever mCardList holds, so no list asks for a copy of nothing.
void RoleSelectPanel::SetListsLength() {
  YARV_HOTFIX_VOID("RoleSelectPanel.SetListsLength", this);
  FindLists();
  const int32_t count = mHeroItem ? static_cast<int32_t>(mCardList.size()) : 0;
  const std::pair<LoopVerticalScrollRect*, const char*> lists[] = {{mScrollRectHorizontal.get(), kStripContent},
                                                                   {mScrollRectVertical.get(), kGridContent}};
  for (const auto& [list, content] : lists) {
    if (!list) continue;
    list->totalCount = count;
    list->cellTemplate = mHeroItem.get();
    engine::Transform* parent = Child(content);
    list->content = parent ? engine::RectTransform::Of(parent->Object()) : nullptr;
  }
}

void RoleSelectPanel::OpenWindow(const CardList& list, Values args) {
  YARV_HOTFIX_VOID("RoleSelectPanel.OpenWindow", this, args);
  mCardList = list;
  if (!args.empty()) {
    // The option may arrive as text or as another value turned into text. The whole text must
    // parse: "1" switches the dot on, "0" off, while "1x" is logged and changes nothing.
    const std::string text = args[0].Get<std::string>().value_or(ToText(args[0]));
    int32_t flag = 0;
    const auto [end, error] = InvariantFromChars(text.data(), text.data() + text.size(), flag);
    if (error != std::errc() || end != text.data() + text.size())
      LogUtils::LogError("RoleSelectPanel.OpenWindow: the red-dot option '" + text + "' is not an integer; it stays");
    else
      SetHeroItemCheckRedDot(flag != 0);
  }
  // Comes last, because cells made by this fill copy the template option set above.
  InitScrollViewPanel();
}

void RoleSelectPanel::SetHeroItemCheckRedDot(bool check) {
  YARV_HOTFIX_VOID("RoleSelectPanel.SetHeroItemCheckRedDot", this, check);
  if (HeroItem* cell = TemplateCell()) cell->needCheckRedDot = check;
}

// Writes to the template alone; a cell that was already copied keeps its own mask options.
void RoleSelectPanel::SetCoolDownMaskShow(bool needCoolDownMask, int32_t maxCoolDownTime) {
  YARV_HOTFIX_VOID("RoleSelectPanel.SetCoolDownMaskShow", this, needCoolDownMask, maxCoolDownTime);
  if (HeroItem* cell = TemplateCell()) {
    cell->needShowCoolDownMask = needCoolDownMask;
    cell->CoolDownMaxTime = static_cast<float>(maxCoolDownTime);
  }
}

void RoleSelectPanel::RefreshHeroItem() {
  YARV_HOTFIX_VOID("RoleSelectPanel.RefreshHeroItem", this);
  if (mScrollRectHorizontal) mScrollRectHorizontal->RefreshCells();
}

// Follows ShowStrip, not the body's position: false as soon as an opening starts, and still false
// while the body slides down, until OnClosed shows the strip.
bool RoleSelectPanel::IsShowHorizontalCardsPanel() {
  YARV_HOTFIX("RoleSelectPanel.IsShowHorizontalCardsPanel", this);
  engine::Transform* strip = Child(kStrip);
  return strip && strip->Object()->ActiveSelf();
}

// Exactly one of the two lists is active afterwards, and only that one is refilled, from its first
// entry.
void RoleSelectPanel::ShowStrip(bool strip) {
  YARV_HOTFIX_VOID("RoleSelectPanel.ShowStrip", this, strip);
  SetRolePartActive(Child(kStrip), strip);
  SetRolePartActive(Child(kGrid), !strip);
  LoopVerticalScrollRect* list = strip ? mScrollRectHorizontal.get() : mScrollRectVertical.get();
  if (list && mHeroItem) list->RefillCells(0);
}

void RoleSelectPanel::InitScrollViewPanel() {
  YARV_HOTFIX_VOID("RoleSelectPanel.InitScrollViewPanel", this);
  SetListsLength();
  if (engine::Transform* arrow = Child(kArrow))
    UIComponents::SetClickAfterClearClick(arrow, UIComponents::ClickCall::Bind<&RoleSelectPanel::ShowCardsPanle>(this),
                                          Value());
  ShowStrip(true);
}

// Turns the arrow and moves the body together, then calls `then` once, after the slower of the
// two. With both tweens the count goes from 2 to 1 after the 0.3 s turn and to 0 after the 0.5 s
// move.
void RoleSelectPanel::StartTweens(float rotationZ, float height, void (RoleSelectPanel::*then)()) {
  YARV_HOTFIX_VOID("RoleSelectPanel.StartTweens", this, rotationZ, height);
  engine::Transform* arrow = Child(kArrow);
  engine::Transform* body = Child(kBody);
  auto* rect = body ? engine::RectTransform::Of(body->Object()) : nullptr;
  // A run started before this one ends unfinished: only the latest run's completion counts.
  if (arrow) engine::DOKill(arrow);
  if (rect) engine::DOKill(rect);
  const uint32_t run = ++m_tweenRun;
  m_pendingTweens = 0;
  // The callbacks can outlive the panel, so they hold a Ref and test it instead of using `this`.
  engine::Ref<RoleSelectPanel> self(this);
  auto done = [self, run, then] {
    RoleSelectPanel* panel = self.get();
    if (!panel || panel->m_tweenRun != run) return;
    if (--panel->m_pendingTweens == 0) (panel->*then)();
  };
  std::shared_ptr<engine::Tween> turn = arrow ? engine::DOLocalRotate(arrow, {0, 0, rotationZ}, kRotateSeconds) : nullptr;
  std::shared_ptr<engine::Tween> move = rect ? engine::DOAnchorPos(rect, {rect->AnchoredPosition().x, height}, kMoveSeconds)
                                             : nullptr;
  // Both tweens are counted before either gets its callback, so an early completion can't bring
  // the count to 0 while the other is still due.
  if (turn) ++m_pendingTweens;
  if (move) ++m_pendingTweens;
  if (turn) turn->OnComplete(done);
  if (move) {
    engine::Ref<engine::RectTransform> moved(rect);
    // Each step snaps the body to whole units, so -300.4 becomes -300 during the slide.
    move->OnUpdate([moved] {
      if (engine::RectTransform* r = moved.get()) {
        const engine::Vec2 p = r->AnchoredPosition();
        r->SetAnchoredPosition({std::round(p.x), std::round(p.y)});
      }
    });
    move->OnComplete(done);
  }
  // With neither arrow nor body there is nothing to wait for, and the completion step still has to
  // run.
  if (m_pendingTweens == 0) (this->*then)();
}

// The grid is filled as the slide starts, so it is visible on the way up. The button keeps opening
// until OnOpened rebinds it.
void RoleSelectPanel::ShowCardsPanle(engine::SceneObject* /*go*/, Value /*param*/) {
  YARV_HOTFIX_VOID("RoleSelectPanel.ShowCardsPanle", this);
  SetRolePartActive(Child(kEmptyRaycast), true);
  SetRolePartActive(Child(kBackdrop), true);
  StartTweens(0, OpenHeight(mCardList.size()), &RoleSelectPanel::OnOpened);
  ShowStrip(false);
}

void RoleSelectPanel::OnOpened() {
  YARV_HOTFIX_VOID("RoleSelectPanel.OnOpened", this);
  if (engine::Transform* button = Child(kButton))
    UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&RoleSelectPanel::HideCardsPanle>(this),
                                          Value());
}

// The grid stays up during the slide down; OnClosed brings the strip back. If an opening
// interrupts, the changed run number drops OnClosed, so the strip can't replace the grid.
void RoleSelectPanel::HideCardsPanle(engine::SceneObject* /*go*/, Value /*param*/) {
  YARV_HOTFIX_VOID("RoleSelectPanel.HideCardsPanle", this);
  SetRolePartActive(Child(kBackdrop), false);
  StartTweens(-180, kClosedHeight, &RoleSelectPanel::OnClosed);
  SetRolePartActive(Child(kEmptyRaycast), false);
}

void RoleSelectPanel::OnClosed() {
  YARV_HOTFIX_VOID("RoleSelectPanel.OnClosed", this);
  if (engine::Transform* button = Child(kButton))
    UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&RoleSelectPanel::ShowCardsPanle>(this),
                                          Value());
  ShowStrip(true);
}

void RoleSelectPanel::SortCards() {
  YARV_HOTFIX_VOID("RoleSelectPanel.SortCards", this);
  mCardList = ClientRoleSyatemManeger::Instance()->SortCacheCardList(recentSortType);
  SetListsLength();
  if (mScrollRectHorizontal && mHeroItem) mScrollRectHorizontal->RefillCells(0);
  if (mScrollRectVertical && mHeroItem) mScrollRectVertical->RefillCells(0);
}

// The strip needs no refill here: OnClosed refills it from the first cell, and it takes the new
// order then. A parameter that is no sort kind leaves recentSortType as it was.
void RoleSelectPanel::ChangeSort(engine::SceneObject* /*go*/, Value sortType) {
  YARV_HOTFIX_VOID("RoleSelectPanel.ChangeSort", this, sortType);
  const auto sort = ValueCast<CardSortType>(sortType);
  if (!sort) {
    LogUtils::LogError("RoleSelectPanel.ChangeSort: no sort kind");
    return;
  }
  recentSortType = *sort;
  mCardList = ClientRoleSyatemManeger::Instance()->SortCacheCardList(recentSortType);
  SetListsLength();
  if (mScrollRectVertical && mHeroItem) mScrollRectVertical->RefillCells(0);
}

}  // namespace yarv
