// The recycling loop grid, its shared cell pool and the script-driven loop lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/controls/ToggleWidgets.h"
#include "ui/widgets/lists/LoopListGrid.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/lists/UIItemPool.h"

namespace yarv::testing {
namespace {

using Type = EnumCenter::LoopListType;

// Tests get a panel from Make, fill it through Build and then drive the grid directly. What the
// grid reports arrives through two events whose argument lists are recorded here, so a test can
// check what was bound or selected as well as the grid's own fields.
class LoopListGridTest : public ClientTest {
 protected:
  struct Panel {
    engine::SceneObject* scroll;
    engine::SceneObject* content;
    engine::SceneObject* cell;
    engine::GridLayoutGroup* layout;
  };

  void SetUp() override {
    ClientTest::SetUp();
    auto note = [](std::vector<std::vector<Value>>& into) {
      // Copies the arguments of one event into a vector of their own, so they can be read after
      // the event has returned. The target is captured by reference, which is why it is a fixture
      // member and not a local of SetUp.
      return EventCenter::EventHandler::Lambda([&into](Values v) { into.emplace_back(v.begin(), v.end()); });
    };
    EventCenter::Instance()->Register(EEventKey::OnSetLoopListItem, note(shown));
    EventCenter::Instance()->Register(EEventKey::OnCurClickLoopListItem, note(chosen));
  }

  // A scroll view `view` long along its axis over a content that carries a grid of `cc` cells
  // per row, each row 100 long (cell 90, spacing 10); the content is `rows` rows long. The cell
  // template has an image and a toggle; `toggles` puts a toggle group on the content.
  Panel Make(int32_t cc, int32_t rows, float view = 450, bool vertical = true, bool toggles = false) {
    Panel p{};
    p.scroll = E().CreateObject("Scroll");
    p.scroll->AddComponent<engine::RectTransform>()->SetSizeDelta(vertical ? engine::Vec2{300, view}
                                                                           : engine::Vec2{view, 300});
    auto* scroll = p.scroll->AddComponent<engine::ScrollRect>();
    scroll->vertical = vertical;
    scroll->horizontal = !vertical;
    p.content = E().CreateObject("Content");
    p.content->GetTransform()->SetParent(p.scroll->GetTransform(), false);
    const float length = 100.0f * static_cast<float>(rows);
    // The content's length is set by hand and decides how far the list scrolls: 20 rows give 2000,
    // which leaves 1550 to scroll under a view of 450.
    p.content->AddComponent<engine::RectTransform>()->SetSizeDelta(vertical ? engine::Vec2{300, length}
                                                                            : engine::Vec2{length, 300});
    p.layout = p.content->AddComponent<engine::GridLayoutGroup>();
    p.layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    p.layout->constraintCount = cc;
    p.layout->cellSize = {90, 90};
    p.layout->spacing = {10, 10};
    if (toggles) p.content->AddComponent<engine::ToggleGroup>();
    p.cell = E().CreateObject("Cell");
    p.cell->AddComponent<engine::RectTransform>();
    p.cell->AddComponent<engine::Image>();
    p.cell->AddComponent<engine::Toggle>();
    return p;
  }
  // A script-style build of `count` entries of `type`.
  LoopListGrid* Build(const Panel& p, int32_t count, Type type = Type::GuildRanking) {
    // A second build on the same panel goes through the LoopListInit already there, so a list can
    // be rebuilt in place with another count. The grid is looked up after Init because Make does
    // not put one on the panel.
    auto* init = p.scroll->GetComponent<LoopListInit>();
    if (!init) init = p.scroll->AddComponent<LoopListInit>();
    init->Init(p.scroll, p.content, p.cell, count, type);
    return p.scroll->GetComponent<LoopListGrid>();
  }
  // Entry numbers in the order of the grid's renderer list, not of the children under the content.
  // Renderers of another type are skipped and show up as a shorter result.
  static std::vector<int32_t> Indexes(LoopListGrid* grid) {
    std::vector<int32_t> out;
    for (auto& r : grid->mItemList)
      if (auto* item = dynamic_cast<LoopListItem*>(r.get())) out.push_back(item->mIndex);
    return out;
  }
  // Returns the space before the bound cells and the space after them. Adding both axes lets one
  // expectation serve vertical and horizontal lists, as long as the padding of the other axis
  // stays 0.
  static std::pair<int32_t, int32_t> Padding(const Panel& p) {
    return {p.layout->padding.top + p.layout->padding.left, p.layout->padding.bottom + p.layout->padding.right};
  }
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::vector<Value>> shown;
  std::vector<std::vector<Value>> chosen;
};

TEST_F(LoopListGridTest, OneColumnBindsTheVisibleRowsPlusAMarginAndPadsTheRest) {
  // The scroll fraction: y 1 (vertical) and x 0 (horizontal) are the start of the list.
  struct Case {
    bool vertical;
    engine::Vec2 start, end;
  };
  for (const Case& c : {Case{true, {0, 1}, {0, 0}}, Case{false, {0, 0}, {1, 0}}}) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    Panel p = Make(1, 20, 450, c.vertical);
    LoopListGrid* grid = Build(p, 20);
    ASSERT_TRUE(grid);
    // A view of 450 over rows of 100 shows 4.5 rows, counted as 5. One margin row makes the 6
    // cells expected below.
    EXPECT_EQ(grid->mViewItemCount, 5);
    grid->OnDragScrollRect(c.start);
    EXPECT_EQ(grid->mItemList.size(), 6u);
    EXPECT_EQ(Indexes(grid), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // Six of the 20 rows are bound, so the other 14 are replaced by 14 * 100 = 1400 of padding.
    // That keeps the content as long as if every row had a cell.
    EXPECT_EQ(Padding(p), std::make_pair(0, 1400));
    grid->OnDragScrollRect(c.end);
    // The last possible start is 20 entries - 6 cells = 14. The scrolled distance of 1550 alone
    // would give row 15, and the cells would run past the last entry.
    EXPECT_EQ(grid->mStartIndex, 14);
    EXPECT_EQ(Indexes(grid), (std::vector<int32_t>{14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(Padding(p), std::make_pair(1400, 0));
    grid->OnDragScrollRect(c.start);
    EXPECT_EQ(grid->mStartIndex, 0);
    // Both passes use the same kind, and the pool hands a kind's cells to the next grid that asks.
    // Destroying them makes the horizontal pass begin with cells of its own.
    UIItemPool::Instance()->DestroySpecifyItem(Type::GuildRanking);
  }
}

TEST_F(LoopListGridTest, ThreeColumnsKeepTwoMarginRowsWhenTheLastRowIsPartial) {
  Panel p = Make(3, 14);
  LoopListGrid* grid = Build(p, 40);
  // 40 entries fill 13 rows of three and leave one over. With 5 visible rows of three, a cache of
  // 4 gives 15 + 4 = 19 cells, and the last start is 40 - 19 = 21, exactly row 7. A cache of 3
  // would end at 22, in the middle of a row.
  EXPECT_EQ(grid->CacheCount(), 4);
  EXPECT_EQ(grid->mItemList.size(), 19u);
  // 19 cells take up 7 rows, the last one partly filled, so 14 - 7 = 7 rows are left as padding.
  // At the end of the list the same 700 lies in front instead.
  EXPECT_EQ(Padding(p), std::make_pair(0, 700));
  grid->OnDragScrollRect({0, 0});
  EXPECT_EQ(grid->mStartIndex, 21);
  EXPECT_EQ(Indexes(grid).back(), 39);
  EXPECT_EQ(Padding(p), std::make_pair(700, 0));
  // A move within the first row rebinds nothing.
  grid->OnDragScrollRect({0, 1});
  const size_t sent = shown.size();
  // The scroll range is 1400 - 450 = 950, so 0.95 means 47.5 from the start, less than one row of
  // 100. The start index stays put, and no cell is announced again.
  grid->OnDragScrollRect({0, 0.95f});
  EXPECT_EQ(shown.size(), sent);
  EXPECT_EQ(grid->mStartIndex, 0);
}

TEST_F(LoopListGridTest, FewEntriesAreAllBoundFromTheFirstRow) {
  Panel p = Make(3, 4, 300);
  LoopListGrid* grid = Build(p, 10);
  EXPECT_EQ(Indexes(grid), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The range is 400 - 300 = 100, one full row, which would move the start to entry 3. The view
  // alone holds 9 cells and the margin covers the tenth entry, so there is nothing to recycle and
  // the start must stay 0.
  grid->OnDragScrollRect({0, 0});
  EXPECT_EQ(grid->mStartIndex, 0);
}

TEST_F(LoopListGridTest, RowLengthZeroIsLoggedAndBindsNothing) {
  Panel p = Make(1, 20);
  // The row length is cell size plus spacing, so both have to be 0, and both must be set before
  // Build computes it.
  p.layout->cellSize = {0, 0};
  p.layout->spacing = {0, 0};
  LoopListGrid* grid = Build(p, 20);
  EXPECT_TRUE(ErrorContains("looplistgrid row length is 0"));
  // A drag after the failed build must be harmless too: the start row is found from the row
  // length, which is 0 here.
  grid->OnDragScrollRect({0, 0});
  EXPECT_TRUE(grid->mItemList.empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(LoopListGridTest, CellsAnnounceWhatTheyShow) {
  Panel p = Make(1, 3);
  Build(p, 3);
  ASSERT_EQ(shown.size(), 3u);
  // The arguments are the cell's transform, the kind's name and the entry number. Three entries
  // fit in the view, so the third announcement is that of entry 2.
  auto cell = shown[2][0].Get<engine::Ref<engine::Transform>>();
  ASSERT_TRUE(cell && *cell);
  EXPECT_EQ((*cell)->Parent(), p.content->GetTransform());
  EXPECT_EQ(shown[2][1], Value(std::string("GuildRanking")));
  EXPECT_EQ(shown[2][2], Value(2));
  // The template is hidden and the cells are copies of it.
  EXPECT_FALSE(p.cell->ActiveSelf());

  // Entries that are not decimal integers, and kinds that are not kind names, are logged.
  auto* item = (*cell)->Object()->GetComponent<LoopListItem>();
  // Drops the three announcements of the build, so that the checks below count just the direct
  // SetData calls.
  shown.clear();
  item->SetData({Value(std::string("x")), Value(Type::GuildRanking)});
  item->SetData({Value(std::string("1")), Value(std::string("7"))});
  item->SetData({Value(std::string("1")), Value(static_cast<Type>(9999))});
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(ErrorContains("not a decimal integer: x"));
  EXPECT_TRUE(ErrorContains("no loop list type named 7"));
  EXPECT_TRUE(ErrorContains("no loop list type named 9999"));

  // A kind given by name, as a script gives it, is announced like a boxed one.
  item->SetData({Value(std::string("4")), Value(std::string("LevelRanking"))});
  ASSERT_EQ(shown.size(), 1u);
  // The kind comes from the data passed in, not from the GuildRanking grid the cell belongs to.
  // The entry text "4" arrives as the number 4.
  EXPECT_EQ(shown[0][1], Value(std::string("LevelRanking")));
  EXPECT_EQ(shown[0][2], Value(4));
}

TEST_F(LoopListGridTest, PanelsShareTheCellsOfAKind) {
  Panel first = Make(1, 20);
  Panel second = Make(1, 20);
  LoopListGrid* a = Build(first, 20);
  EXPECT_EQ(UIItemPool::Instance()->GetItemLoopListCount(Type::GuildRanking), 6);
  LoopListGrid* b = Build(second, 20);
  // Still 6, not 12: the second grid takes over the cells the first one was using. They move under
  // its own content, which leaves the first content without children.
  EXPECT_EQ(UIItemPool::Instance()->GetItemLoopListCount(Type::GuildRanking), 6);
  EXPECT_EQ(b->mItemList.size(), 6u);
  EXPECT_EQ(first.content->GetTransform()->ChildCount(), 0u);
  a->RefreshView();  // drops its stale renderers and takes the cells back
  EXPECT_EQ(a->mItemList.size(), 6u);
  EXPECT_EQ(first.content->GetTransform()->ChildCount(), 6u);

  // Count 0 hides the kind's cells and leaves the grid in place.
  Build(first, 0);
  // The grid is the same component as before, so pointers held to it stay valid over a rebuild
  // with count 0.
  EXPECT_EQ(first.scroll->GetComponent<LoopListGrid>(), a);
  for (size_t i = 0; i < first.content->GetTransform()->ChildCount(); ++i)
    EXPECT_FALSE(first.content->GetTransform()->Child(i)->Object()->ActiveSelf());
}

TEST_F(LoopListGridTest, HideByNameTouchesOneKind) {
  Panel guild = Make(1, 3);
  Panel level = Make(1, 3);
  Build(guild, 3, Type::GuildRanking);
  Build(level, 3, Type::LevelRanking);
  UIItemPool::Instance()->HideItemLoopList_Lua("GuildRanking");
  UIItemPool::Instance()->HideItemLoopList_Lua("NoSuchList");
  EXPECT_TRUE(ErrorContains("no loop list type named NoSuchList"));
  EXPECT_FALSE(guild.content->GetTransform()->Child(0)->Object()->ActiveSelf());
  EXPECT_TRUE(level.content->GetTransform()->Child(0)->Object()->ActiveSelf());
}

TEST_F(LoopListGridTest, SelectionClicksAndDefaultSelection) {
  Panel p = Make(1, 20, 450, true, true);
  auto* marker = p.content->AddComponent<YarvGame::UI::NewNeedNormalSelectItem>();
  // Set before Build, so the marker is in place when the grid gets its entries.
  marker->SetNormalToggleIndex(2);
  LoopListGrid* grid = Build(p, 20);
  E().Step(0.02f);
  ASSERT_EQ(chosen.size(), 1u);  // the default selection
  EXPECT_EQ(chosen[0][0], Value(2));
  EXPECT_EQ(chosen[0][3], Value(true));
  // Takes a position in the renderer list, not an entry number; the entry shown there is the slot
  // plus mStartIndex.
  auto toggleOf = [&](int32_t slot) { return grid->mItemList[slot]->Object()->GetComponent<engine::Toggle>(); };
  EXPECT_TRUE(toggleOf(0)->isOn());  // mStartIndex 2: slot 0 shows entry 2

  // A click on the selected cell keeps it on and reports it as a click.
  engine::SceneObject* selected = grid->mItemList[0]->Object();
  selected->GetComponent<UGUIClickHandler>()->OnPointerClick(engine::PointerEventData{});
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1][0], Value(2));
  EXPECT_EQ(chosen[1][1], Value(std::string("GuildRanking")));
  // The fourth argument tells the two cases apart: true for a selection made by the grid, false
  // for a click.
  EXPECT_EQ(chosen[1][3], Value(false));
  EXPECT_TRUE(toggleOf(0)->isOn());

  // The second argument of InitSetToggle changes nothing.
  grid->InitSetToggle(3, false);
  // With a start of 2, entry 3 sits in slot 1. Its toggle goes on and that of entry 2 goes off.
  EXPECT_TRUE(toggleOf(1)->isOn());
  EXPECT_FALSE(toggleOf(0)->isOn());

  // Once per Data assignment, unless entry 0 is selected already.
  grid->set_Data(grid->Data());
  EXPECT_EQ(chosen.size(), 3u);
  // Selecting entry 0 by hand is reported once. After that the next Data assignment skips the
  // default selection, so the count stays at 4.
  grid->SelectItem(grid->Data()[0]);
  EXPECT_EQ(chosen.size(), 4u);
  grid->set_Data(grid->Data());
  EXPECT_EQ(chosen.size(), 4u);
}

TEST_F(LoopListGridTest, AScriptBuildsAListAndFillsItsCells) {
  Panel p = Make(1, 10);
  auto* init = p.scroll->AddComponent<LoopListInit>();
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("init"), init);
  env.Global().Set(std::string("scroll"), p.scroll);
  env.Global().Set(std::string("content"), p.content);
  env.Global().Set(std::string("cell"), p.cell);
  // The listener is registered before Init, because the cells are announced while the list is
  // being built. Lua counts from 1, so args[2] is the kind's name and args[3] the entry number.
  env.DoString<Value>(R"(
      filled = {}
      yarv.EventCenter.Instance():RegisterFromLua('OnSetLoopListItem', function(args)
        filled[#filled + 1] = args[2] .. ':' .. args[3]
      end)
      init:Init(scroll, content, cell, 3, 1)  -- GuildRanking
  )", "build");
  EXPECT_EQ(env.Global().Get<std::vector<std::string>>("filled"),
            (std::vector<std::string>{"GuildRanking:0", "GuildRanking:1", "GuildRanking:2"}));
}


TEST_F(LoopListGridTest, AScriptSelectsTogglesAndSweepsThePool) {
  Panel p = Make(1, 10);
  LoopListGrid* grid = Build(p, 5);
  chosen.clear();
  engine::SceneObject* extra = E().CreateObject("Extra");
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("grid"), grid);
  env.Global().Set(std::string("extra"), extra);
  // The pool counts positions from 0, so after - 1 is the object added last. SelectItem takes the
  // entry as text and InitSetToggle as a number.
  const auto got = env.DoString<Value>(R"(
      local pool = yarv.UIItemPool.Instance()
      local before = pool:GetItemLoopListCount(1)  -- GuildRanking
      pool:AddItemToLoopList(1, extra)
      local after = pool:GetItemLoopListCount(1)
      grid:SelectItem("2")
      grid:InitSetToggle(3, false)
      local cell = pool:GetItemLoopList(1, after - 1)
      pool:HideItemLoopList(1)
      return before, after, cell == extra
  )", "pool");
  ASSERT_EQ(got.size(), 3u);
  // The fallback of -1 cannot hide a missing result: if neither value were a number, -1 would be
  // compared with 0.
  EXPECT_EQ(got[1].AsNumber().value_or(-1), got[0].AsNumber().value_or(-1) + 1);
  EXPECT_EQ(got[2].Get<bool>(), true);
  // One report from two calls: SelectItem announces entry 2, while InitSetToggle moves the toggle
  // to entry 3 silently.
  ASSERT_EQ(chosen.size(), 1u);
  ASSERT_EQ(chosen[0].size(), 4u);
  EXPECT_EQ(chosen[0][0].AsNumber().value_or(-1), 2);
  EXPECT_EQ(chosen[0][1].Get<std::string>(), "GuildRanking");
  EXPECT_EQ(chosen[0][3].Get<bool>(), true);
  for (auto& r : grid->mItemList) {
    auto* item = dynamic_cast<LoopListItem*>(r.get());
    ASSERT_TRUE(item);
    // Make put no toggle group on this content, yet the toggle of entry 2 must be off again once
    // entry 3 is on.
    EXPECT_EQ(item->Object()->GetComponent<engine::Toggle>()->isOn(), item->mIndex == 3) << item->mIndex;
    EXPECT_FALSE(item->Object()->ActiveSelf()) << "hidden by the sweep";
  }
  // The sweep goes by the pool's list: this object was added to the pool but is not one of the
  // grid's renderers.
  EXPECT_FALSE(extra->ActiveSelf());
}

}  // namespace
}  // namespace yarv::testing
