// The list family: the shared contract, the vertical list, the horizontal list, the grid views
// and the auto-select list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "frame/CoroutineTool.h"
#include "frame/GameModule.h"
#include "session/TimeInvokeManager.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/animation/CurvePlayers.h"
#include "ui/widgets/lists/NewAutoSelectVerticalList.h"
#include "ui/widgets/lists/NewGridViews.h"
#include "ui/widgets/lists/NewHorizontalList.h"
#include "ui/widgets/lists/NewVerticalList.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewAutoSelectVerticalList;
using YarvGame::UI::NewHorizontalGridView;
using YarvGame::UI::NewHorizontalList;
using YarvGame::UI::NewLayoutElement;
using YarvGame::UI::NewVerticalGridView;
using YarvGame::UI::NewVerticalList;
using Strings = std::vector<std::string>;

// Runs the scroll-list widgets in a live engine scene and checks the size, position, order and
// visibility they give their children. A test builds a scroll view with ScrollView, puts a list
// widget on it, feeds it templates from Cell and often a callback from Note, then reads the
// outcome from the content's RectTransform or from the widget's own child lists. The fields
// content, notes and filled carry what happened back to the test body. Effects that take time are
// followed by stepping the engine in small frames, so expected moments are counted in frames, with
// some slack for rounding.
class ListWidgetsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    YarvBaseSettings settings;
    settings.m_CreateGameEntry = false;
    auto* boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
    YarvGame::TimeInvokeManager::Create(boot->CachedTransform());
    // The return value is dropped on purpose: the call brings the coroutine singleton into being
    // before a test adds a list or reads its PendingCount.
    CoroutineTool::Instance();
    E().Step(0.01f);
  }

  // Gives every object a RectTransform, which Rect() later looks up through the object. Without a
  // parent the object stays at the root, as the cell templates and each "List" do.
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  static engine::RectTransform* Rect(engine::Transform* t) { return engine::RectTransform::Of(t->Object()); }

  // A scroll view "List" with "Viewport/Content"; the content has a layout group of type G with
  // `spacing` and its pivot y at `pivotY`.
  template <class G>
  engine::Transform* ScrollView(float spacing, engine::Vec2 pivot = {0, 1}) {
    // No scroll rect is added here, yet the horizontal test reads list->scrollRect after Init, so
    // the widget has to come by one itself.
    engine::Transform* list = Node("List");
    engine::Transform* viewport = Node("Viewport", list);
    // The 250 is the viewport height that the setAsLast checks subtract or add.
    Rect(viewport)->SetSizeDelta({400, 250});
    // Overwrites the fixture's content, so a test that builds a second scroll view checks the
    // newer one from here on.
    content = Node("Content", viewport);
    Rect(content)->SetPivot(pivot);
    // The branch must be resolved at compile time: a grid's spacing is a Vec2 and it has
    // constraint members, while the linear groups take a single float, so neither branch would
    // compile for the other kind.
    if constexpr (std::is_base_of_v<engine::GridLayoutGroup, G>) {
      auto* grid = content->Object()->AddComponent<G>();
      grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
      // The grid size checks rest on this three: 7 cells make 3 groups, 4 cells make 2.
      grid->constraintCount = 3;
      grid->cellSize = {100, 100};
      grid->spacing = {spacing, spacing};
    } else {
      content->Object()->AddComponent<G>()->spacing = spacing;
    }
    return list;
  }
  // A cell template of preferred size (width, height), its rectangle of the same size.
  engine::Transform* Cell(const std::string& name, float width, float height, bool active = true) {
    engine::Transform* cell = Node(name);
    // The rectangle and the LayoutElement get the same numbers but serve different rules. A reused
    // vertical child takes over the template's rectangle size, while the content's length is
    // summed from the children's preferred sizes.
    Rect(cell)->SetSizeDelta({width, height});
    auto* element = cell->Object()->AddComponent<engine::LayoutElement>();
    element->preferredWidth = width;
    element->preferredHeight = height;
    // An inactive template yields inactive copies, which is how tests get children that don't
    // count towards the height.
    cell->Object()->SetActive(active);
    return cell;
  }
  NewVerticalList* VerticalList(float spacing = 10) {
    auto* list = ScrollView<engine::VerticalLayoutGroup>(spacing)->Object()->AddComponent<NewVerticalList>();
    // Init is called by hand, unlike the horizontal grid view, which reports isInited as soon as
    // it is added.
    list->Init();
    return list;
  }
  // A data callback that notes "name:value" and the child it filled.
  NewLayoutElement::SetDataCall Note(const std::string& name) {
    // Each call appends to both vectors, so notes[i] and filled[i] describe the same call until a
    // test clears one of them. The lambda keeps the fixture's address and must not be called after
    // the test ends.
    return NewLayoutElement::SetDataCall::Lambda([this, name](engine::Transform* t, Value v) {
      notes.push_back(name + ":" + ToText(v));
      filled.push_back(t);
    });
  }
  // Maps each entry to "on" or "off" so that a whole list compares in one line. A null entry reads
  // as "off" too, and only the child's own flag counts, not its parents'.
  static Strings Shown(const NewVerticalList::Children& children) {
    Strings out;
    for (const auto& c : children) out.push_back(c && c->Object()->ActiveSelf() ? "on" : "off");
    return out;
  }
  // Reads the size the list has written, so no frame or layout pass is needed between an addition
  // and the check.
  float ContentHeight() const { return Rect(content)->sizeDelta.y; }
  // Searches everything logged since the last ClearLog, so a test that expects a message from one
  // particular call has to clear the log just before it.
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  engine::Transform* content = nullptr;
  Strings notes;
  // Raw pointers that dangle once a list destroys a child; a test that removes children copies
  // them into engine::Ref first, which then reads as null.
  std::vector<engine::Transform*> filled;
};

// ---- vertical list ----

TEST_F(ListWidgetsTest, VerticalHeightFollowsActiveChildrenAndIndexScrollsByPivot) {
  NewVerticalList* list = VerticalList();
  engine::Transform* cell = Cell("Cell", 300, 100);
  for (int i = 0; i < 3; ++i) EXPECT_NE(list->AddChild(cell, Note("a"), i), nullptr);
  EXPECT_EQ(notes, (Strings{"a:0", "a:1", "a:2"}));
  // Three cells of 100 and two gaps of 10 make 320: there is no gap after the last cell.
  EXPECT_EQ(ContentHeight(), 320);
  EXPECT_EQ(list->getHight(), 320);
  EXPECT_EQ(filled[2]->GetSiblingIndex(), 2u);

  // A nonzero x shows that SetIndex changes y alone.
  Rect(content)->SetAnchoredPosition({7, 0});
  // Moves past the two cells before index 2, each with its gap: 2 * (100 + 10) = 220.
  list->SetIndex(2);
  EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{7, 220}));
  list->SetIndex(3);
  EXPECT_EQ(Rect(content)->AnchoredPosition().y, 330) << "the count itself is accepted";
  // One past the accepted count, and a negative index. Both must log the message and leave the
  // position at the last good value, 330.
  for (int bad : {4, -1}) {
    ClearLog();
    list->SetIndex(bad);
    EXPECT_TRUE(ErrorContains("this index you want set is out of range")) << bad;
    EXPECT_EQ(Rect(content)->AnchoredPosition().y, 330) << bad;
  }

  // Pivot 0.5 takes half the content's height off; a hidden child counts in the spacing only.
  Rect(content)->SetPivot({0, 0.5f});
  // The content isn't resized by hiding a child, so its height is still 320 below. Of the two
  // cells before index 2 one is hidden: 100 + 2 * 10 - 160 = -40.
  filled[0]->Object()->SetActive(false);
  list->SetIndex(2);
  EXPECT_EQ(Rect(content)->AnchoredPosition().y, 100 + 20 - 0.5f * 320);

  list->setAsLast();
  EXPECT_EQ(Rect(content)->AnchoredPosition().y, 320 - 250) << "content height minus the viewport's";
}

TEST_F(ListWidgetsTest, VerticalHeightPicksUpChildChangesOfEarlierFrames) {
  NewVerticalList* list = VerticalList();
  engine::Transform* cell = Cell("Cell", 300, 100);
  for (int i = 0; i < 3; ++i) list->AddChild(cell, {}, i);
  // Lets a frame pass so that any layout values held from the first additions belong to an earlier
  // frame; the next addition must then see the changed height and the hidden child.
  E().Step(0.01f);
  filled.clear();
  list->childItemList[0]->Object()->GetComponent<engine::LayoutElement>()->preferredHeight = 50;
  list->childItemList[1]->Object()->SetActive(false);
  list->AddChild(cell, {}, 3);
  // Child 0 now counts 50, child 1 nothing, the other two 100 each, with two gaps between the
  // three active ones: 270.
  EXPECT_EQ(ContentHeight(), 50 + 100 + 100 + 2 * 10);
}

TEST_F(ListWidgetsTest, VerticalClearedChildIsReusedWithTheNewTemplateSizeAndCallback) {
  NewVerticalList* list = VerticalList();
  engine::Transform* cell = Cell("Cell", 300, 100);
  for (int i = 0; i < 3; ++i) list->AddChild(cell, Note("a"), i);
  engine::Transform* first = filled[0];
  // Clear moves the children to the cache and hides them instead of destroying them; the cached
  // objects are handed out again by later additions.
  list->Clear();
  EXPECT_EQ(Shown(list->childItemList), Strings{});
  EXPECT_EQ(list->childCache.size(), 3u);
  EXPECT_EQ(ContentHeight(), 320) << "Clear keeps the height";
  EXPECT_FALSE(first->Object()->ActiveSelf());

  engine::Transform* wide = Cell("Wide", 360, 40);
  // The template only supplies size and callback here: the object comes from the cache, so its own
  // LayoutElement still says 100 although the rectangle becomes 40 high.
  engine::Transform* reused = list->AddChild(wide, Note("b"), 9);
  EXPECT_EQ(reused, first) << "first in, first out, whatever template made it";
  EXPECT_TRUE(reused->Object()->ActiveSelf());
  EXPECT_EQ(Rect(reused)->sizeDelta, (engine::Vec2{360, 40}));
  EXPECT_EQ(notes.back(), "b:9");
  EXPECT_EQ(filled.back(), reused);
  EXPECT_EQ(list->childCache.size(), 2u);
  // Its layout properties are its own (100 high), so the rule still reads 100.
  EXPECT_EQ(ContentHeight(), 100);
}

TEST_F(ListWidgetsTest, VerticalRemovalsAndTheCap) {
  NewVerticalList* list = VerticalList();
  engine::Transform* cell = Cell("Cell", 300, 100);
  for (int i = 0; i < 25; ++i) list->AddChild(cell, Note("a"), i);
  // Taken before any removal. A Ref turns null when its object is destroyed, which is how the test
  // tells destroyed children from cached ones.
  std::vector<engine::Ref<engine::Transform>> all(filled.begin(), filled.end());

  // The five oldest go, and unlike Clear and RemoveItem this destroys them, so the cache stays
  // empty and index 0 is now the child that was added with value 5.
  list->RemoveFirstWhenOverMax(20);
  ASSERT_EQ(list->childItemList.size(), 20u);
  EXPECT_EQ(list->childsList.size(), 20u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(all[i].IsNull()) << "destroyed: " << i;
  EXPECT_EQ(list->childItemList.front().get(), all[5].get());
  EXPECT_EQ(ToText(list->childsList.front()->data), "5");
  EXPECT_TRUE(list->childCache.empty());
  EXPECT_EQ(ContentHeight(), 20 * 100 + 19 * 10);

  // Sets the height for five children first, so the 2190 below can only come from the capped call
  // recomputing it for 20: 2000 + 190.
  list->ResetRect(5);
  list->RemoveFirstWhenOverMax(20);
  EXPECT_EQ(list->childItemList.size(), 20u);
  EXPECT_EQ(ContentHeight(), 2190) << "at the cap it only resizes";

  // Removes from childItemList and caches the object but leaves childsList alone, so the two lists
  // differ in length afterwards: 19 and 20.
  list->RemoveItem(all[6].get());
  EXPECT_EQ(list->childItemList.size(), 19u);
  EXPECT_EQ(list->childsList.size(), 20u) << "the wrapper stays";
  EXPECT_EQ(list->childCache.back().get(), all[6].get());
  EXPECT_FALSE(all[6]->Object()->ActiveSelf());
  EXPECT_EQ(ContentHeight(), 19 * 100 + 18 * 10);
  // Neither null nor a transform that was never added as a child may change the list; the template
  // itself is such a stranger.
  list->RemoveItem(nullptr);
  list->RemoveItem(cell);
  EXPECT_EQ(list->childItemList.size(), 19u);
}

TEST_F(ListWidgetsTest, VerticalAdoptedObjectsAndHiddenTemplates) {
  NewVerticalList* list = VerticalList();
  engine::Transform* hidden = Cell("Hidden", 300, 100, false);
  // The copy inherits the template's inactive state, and nothing in this callback switches it on.
  // The next child is shown by its own callback and is the only one that counts, giving 100.
  list->AddChild(hidden, Note("h"), 0);
  list->AddChild(hidden, NewLayoutElement::SetDataCall::Lambda([](engine::Transform* t, Value) {
                   t->Object()->SetActive(true);
                 }),
                 1);
  EXPECT_EQ(Shown(list->childItemList), (Strings{"off", "on"}));
  EXPECT_EQ(ContentHeight(), 100) << "a hidden child does not count";

  engine::Transform* own = Cell("Own", 300, 500);
  // Takes the object itself rather than a copy: it is moved under the content as last sibling and
  // filled, but stays out of childItemList.
  list->AddChildWithoutCreat(own, Note("own"), 5);
  EXPECT_EQ(own->Parent(), content);
  EXPECT_EQ(own->GetSiblingIndex(), content->ChildCount() - 1);
  EXPECT_EQ(notes.back(), "own:5");
  list->AddChild(Cell("Cell", 300, 100), {}, 2);
  // The two active list children make 100 + 10 + 100; the adopted object's 500 is not part of the
  // sum.
  EXPECT_EQ(ContentHeight(), 210);
  list->Clear();
  EXPECT_TRUE(own->Object()->ActiveSelf()) << "Clear leaves the adopted object alone";
  // The cache receives the three children made by AddChild, the hidden one included, and not the
  // adopted object.
  EXPECT_EQ(list->childCache.size(), 3u);
}

TEST_F(ListWidgetsTest, VerticalMissingTemplateOrContentAddsNothing) {
  NewVerticalList* list = VerticalList();
  EXPECT_EQ(list->AddChild(nullptr, Note("a"), 0), nullptr);
  EXPECT_TRUE(ErrorContains("this transform you want to append is null"));
  EXPECT_TRUE(list->childItemList.empty());
  EXPECT_TRUE(notes.empty());

  // A cleared child still needs the template's size.
  list->AddChild(Cell("Cell", 300, 100), {}, 0);
  list->Clear();
  // Fails even though a cached child is waiting, and the failure must not use that child up.
  EXPECT_EQ(list->AddChild(nullptr, {}, 0), nullptr);
  EXPECT_EQ(list->childCache.size(), 1u);

  // This list sits on an object with no content below it, so the scroll position and size have
  // nothing to act on.
  auto* bare = Node("Bare")->Object()->AddComponent<NewVerticalList>();
  bare->Init();
  ClearLog();
  EXPECT_EQ(bare->AddChild(Cell("Cell", 300, 100), {}, 0), nullptr);
  EXPECT_TRUE(ErrorContains("cant get this recttransform"));
  // These three have no result to check; the point is that they return without a content to move
  // or resize.
  bare->SetIndex(0);
  bare->setAsLast();
  bare->ResetRect(3);
}

TEST_F(ListWidgetsTest, VerticalStagedAddsBuildOnePerFrameInOrder) {
  NewVerticalList* list = VerticalList();
  engine::Transform* hidden = Cell("Hidden", 300, 100, false);
  // AddChild1 only queues the request in nvList, and impactList starts the building. The template
  // is inactive, so "on" below shows that staged copies are activated explicitly.
  for (int i = 0; i < 3; ++i) list->AddChild1(hidden, Note("s"), i);
  EXPECT_TRUE(list->childItemList.empty()) << "nothing until impactList";
  list->impactList();
  // One child must appear per engine step, neither earlier nor in a batch, and the queue must be
  // empty at the end.
  for (size_t frame = 1; frame <= 3; ++frame) {
    E().Step(0.01f);
    EXPECT_EQ(list->childItemList.size(), frame);
  }
  EXPECT_EQ(notes, (Strings{"s:0", "s:1", "s:2"}));
  EXPECT_EQ(Shown(list->childItemList), (Strings{"on", "on", "on"})) << "staged copies are shown";
  EXPECT_TRUE(list->nvList.empty());
  EXPECT_EQ(ContentHeight(), 320);
}

TEST_F(ListWidgetsTest, VerticalCurveEffectShowsChildrenOneByOneAndReplaysOnEnable) {
  NewVerticalList* list = VerticalList();
  list->NeedCurveEffect = true;
  // Equals ten frames of the 0.01 s used below.
  list->DelayTimePerChild = 0.1f;
  engine::Transform* cell = Cell("Cell", 300, 100);
  for (int i = 0; i < 5; ++i) list->AddChild(cell, {}, i);
  // With the effect on, AddChild leaves its children hidden; one running effect, flagged by
  // courotineCreated, reveals all five.
  EXPECT_EQ(Shown(list->childItemList), Strings(5, "off"));
  EXPECT_TRUE(list->courotineCreated) << "one effect for the batch";

  // The frame at which each child shows, at 0.01 s frames.
  std::vector<int> shownAt(5, -1);
  // 60 frames are enough: the first child shows at frame 1 and the last at frame 45 at the latest,
  // with 11 frames per gap.
  for (int frame = 1; frame <= 60; ++frame) {
    E().Step(0.01f);
    for (size_t i = 0; i < 5; ++i)
      if (shownAt[i] < 0 && list->childItemList[i]->Object()->ActiveSelf()) shownAt[i] = frame;
  }
  EXPECT_FALSE(list->courotineCreated);
  EXPECT_EQ(shownAt[0], 1) << "0.01 s later";
  for (size_t i = 1; i < 5; ++i) {
    // Summing 0.01 in floats may fall just short of 0.1, so a gap may take an eleventh frame.
    EXPECT_GE(shownAt[i] - shownAt[i - 1], 10) << i;
    EXPECT_LE(shownAt[i] - shownAt[i - 1], 11) << i;
  }

  // The templates' curves are handed to players on every child, which play as each shows.
  list->ScaleCurveTemplate = std::make_shared<engine::AnimationCurve>();
  list->ScaleCurveTemplate->AddKey(0, 1);
  // The replay on enable doesn't depend on this flag: the children are hidden and revealed again
  // with it off.
  list->NeedCurveEffect = false;
  list->Object()->SetActive(false);
  list->Object()->SetActive(true);
  // On the replay the first child shows at once, without a frame passing.
  EXPECT_EQ(Shown(list->childItemList), (Strings{"on", "off", "off", "off", "off"}));
  auto* scale = list->childItemList[0]->Object()->GetComponent<YarvGame::UI::NewScaleCurve>();
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->Curve, list->ScaleCurveTemplate);
  EXPECT_TRUE(scale->isStarted);
  EXPECT_FALSE(list->childItemList[1]->Object()->GetComponent<YarvGame::UI::NewScaleCurve>()->isStarted);
  // Only the scale template was set, so no colour player is added.
  EXPECT_EQ(list->childItemList[0]->Object()->GetComponent<YarvGame::UI::NewColorCurve>(), nullptr);
  // Four gaps of at most 11 frames need 44.
  E().StepFrames(45, 0.01f);
  EXPECT_EQ(Shown(list->childItemList), Strings(5, "on"));
}

// ---- horizontal list ----

TEST_F(ListWidgetsTest, HorizontalWidthAndIndexByPivot) {
  // The second pass builds a new scroll view and points content at it.
  for (float pivotX : {0.0f, 0.5f}) {
    auto* list = ScrollView<engine::HorizontalLayoutGroup>(10, {pivotX, 0.5f})->Object()->AddComponent<NewHorizontalList>();
    list->Init();
    EXPECT_FALSE(list->scrollRect->vertical);
    engine::Transform* cell = Cell("Cell", 100, 300);
    Rect(content)->SetAnchoredPosition({0, 7});
    for (int i = 0; i < 3; ++i) list->AddChild(cell, {}, i);
    EXPECT_EQ(Rect(content)->sizeDelta.x, 320);
    EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{0, 7})) << "the position is kept";
    list->SetIndex(2);
    // Horizontal scrolling goes the negative way: -2 * 110 = -220 with the pivot at the left edge.
    // A centred pivot adds half the width of 320, giving -60. The 7 in y must survive.
    EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{pivotX == 0 ? -220.0f : -60.0f, 7})) << pivotX;
    list->SetIndex(4);
    EXPECT_TRUE(ErrorContains("this index you want set is out of range"));
  }
}

TEST_F(ListWidgetsTest, HorizontalReusedChildKeepsItsWidth) {
  auto* list = ScrollView<engine::HorizontalLayoutGroup>(10)->Object()->AddComponent<NewHorizontalList>();
  list->Init();
  list->AddChild(Cell("Cell", 100, 300), Note("a"), 0);
  list->Clear();
  list->AddChild(Cell("Wide", 250, 300), Note("b"), 1);
  ASSERT_EQ(list->childItemList.size(), 1u);
  // Unlike the vertical list, a reused child does not take the new template's 250 in this
  // direction.
  EXPECT_EQ(Rect(list->childItemList[0].get())->sizeDelta.x, 100);
  EXPECT_EQ(Rect(content)->sizeDelta.x, 100) << "its own preferred width";
  EXPECT_EQ(notes.back(), "b:1");
}

TEST_F(ListWidgetsTest, HorizontalPopInShowsChildrenFromFiveTimesTheirScale) {
  auto* list = ScrollView<engine::HorizontalLayoutGroup>(10)->Object()->AddComponent<NewHorizontalList>();
  list->Init();
  engine::Transform* cell = Cell("Cell", 100, 300);
  for (int i = 0; i < 4; ++i) list->AddChild(cell, {}, i);
  // Start scale 2 shows that the pop-in multiplies the child's own scale, 5 * 2 = 10, yet ends at
  // 1 rather than returning to 2.
  list->childItemList[1]->SetLocalScale({2, 2, 2});
  list->DoEffect();
  EXPECT_EQ(Shown(list->childItemList), (Strings{"on", "off", "off", "off"}));
  EXPECT_EQ(list->childItemList[0]->LocalScale(), (engine::Vec3{5, 5, 5}));
  std::vector<int> shownAt(4, -1);
  for (int frame = 1; frame <= 130; ++frame) {
    E().Step(0.01f);
    for (size_t i = 1; i < 4; ++i)
      if (shownAt[i] < 0 && list->childItemList[i]->Object()->ActiveSelf()) {
        shownAt[i] = frame;
        if (i == 1) {
          EXPECT_EQ(list->childItemList[1]->LocalScale(), (engine::Vec3{10, 10, 10}));
        }
      }
    // The first child has shrunk back by about 0.3 s, which is also when the second one appears.
    if (frame == 31) {
      EXPECT_EQ(list->childItemList[0]->LocalScale(), (engine::Vec3{1, 1, 1}));
    }
  }
  for (size_t i = 1; i < 4; ++i) {
    // Each step takes 30 frames of 0.01 s and may slip by up to two, and the slips add up: child 3
    // may show from frame 90 to 96.
    EXPECT_GE(shownAt[i], static_cast<int>(30 * i)) << i;
    EXPECT_LE(shownAt[i], static_cast<int>(30 * i + 2 * i)) << i;
    EXPECT_EQ(list->childItemList[i]->LocalScale(), (engine::Vec3{1, 1, 1})) << i;
  }
}

// ---- grid views ----

TEST_F(ListWidgetsTest, VerticalGridSizesByRowsNamesCellsAndResetsThePosition) {
  auto* grid = ScrollView<engine::GridLayoutGroup>(10)->Object()->AddComponent<NewVerticalGridView>();
  grid->Init();
  engine::Transform* cell = Cell("Cell", 100, 100);
  Strings names;
  for (int i = 0; i < 7; ++i) {
    // A mark set before every addition; it is gone only if that addition moved the content.
    Rect(content)->SetAnchoredPosition({5, 5});
    names.push_back(grid->AddChild(cell, {}, i)->Object()->Name());
    if (i == 3) {
      EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{0, 0})) << "a new row";
    }
    if (i == 4) {
      EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{5, 5})) << "no change";
    }
  }
  // Seven cells in three columns need 3 rows, and every row counts its gap, the last included: 3 *
  // 110 = 330, where the linear lists would give 320.
  EXPECT_EQ(Rect(content)->sizeDelta.y, 330);
  EXPECT_EQ(grid->getHight(), 330);
  EXPECT_EQ((Strings{names[0], names[1], names[2]}), (Strings{"1", "2", "3"}));
  grid->Clear();
  // The reused object is still one of the content's seven children, so it is renamed "7" and not
  // "1".
  EXPECT_EQ(grid->AddChild(Cell("Other", 50, 50), {}, 0)->Object()->Name(), "7") << "the parent's child count";
  EXPECT_EQ(Rect(grid->childItemList[0].get())->sizeDelta, (engine::Vec2{100, 100}));
}

TEST_F(ListWidgetsTest, VerticalGridWithASizeFitterNeverResizes) {
  auto* grid = ScrollView<engine::GridLayoutGroup>(10)->Object()->AddComponent<NewVerticalGridView>();
  grid->Init();
  // Added after Init, so the list has to notice the fitter later, when it would resize. The odd
  // height 5 and position (5, 5) must then outlast a second row.
  content->Object()->AddComponent<engine::ContentSizeFitter>();
  Rect(content)->SetSizeDelta({400, 5});
  Rect(content)->SetAnchoredPosition({5, 5});
  for (int i = 0; i < 4; ++i) grid->AddChild(Cell("Cell", 100, 100), {}, i);
  EXPECT_TRUE(grid->ignoreResetRect);
  EXPECT_EQ(Rect(content)->sizeDelta.y, 5);
  EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{5, 5}));
}

TEST_F(ListWidgetsTest, GridWithoutColumnsCountsOne) {
  auto* grid = ScrollView<engine::GridLayoutGroup>(10)->Object()->AddComponent<NewVerticalGridView>();
  grid->Init();
  // Set after Init, so the count must be taken from the group at each addition. Zero works as one
  // column: two cells give 2 * 110 = 220.
  grid->layoutGroup->constraintCount = 0;
  grid->AddChild(Cell("Cell", 100, 100), {}, 0);
  grid->AddChild(Cell("Cell", 100, 100), {}, 1);
  EXPECT_EQ(Rect(content)->sizeDelta.y, 220);
  EXPECT_TRUE(ErrorContains("constraint count must be positive"));
}

TEST_F(ListWidgetsTest, HorizontalGridResizesOnlyOnStartEffectAndResetsAtTheEndOfTheFrame) {
  auto* grid = ScrollView<engine::GridLayoutGroup>(10)->Object()->AddComponent<NewHorizontalGridView>();
  EXPECT_TRUE(grid->isInited) << "set up when created";
  for (int i = 0; i < 4; ++i) grid->AddChild(Cell("Cell", 100, 100), {}, i);
  // Exactly the width for four cells in groups of three, 2 * 110, so StartEffect finds nothing to
  // change and leaves the position alone.
  Rect(content)->SetSizeDelta({220, 50});
  Rect(content)->SetAnchoredPosition({5, 5});
  grid->StartEffect();
  E().Step(0.01f);
  EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{5, 5})) << "unchanged width: nothing";

  grid->AddChild(Cell("Cell", 100, 100), {}, 4);
  grid->AddChild(Cell("Cell", 100, 100), {}, 5);
  grid->AddChild(Cell("Cell", 100, 100), {}, 6);
  EXPECT_EQ(Rect(content)->sizeDelta.x, 220) << "no resize at an addition";
  // Seven cells make three groups, 330 wide. The width is written at once, but the move to (0, 0)
  // waits until the next step.
  grid->StartEffect();
  EXPECT_EQ(Rect(content)->sizeDelta, (engine::Vec2{330, 50}));
  EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{5, 5}));
  E().Step(0.01f);
  EXPECT_EQ(Rect(content)->AnchoredPosition(), (engine::Vec2{0, 0}));
}

// ---- auto-select list ----

TEST_F(ListWidgetsTest, AutoSelectCapKeepsTheFirstChildrenAndTheHeight) {
  auto* list = ScrollView<engine::VerticalLayoutGroup>(10)->Object()->AddComponent<NewAutoSelectVerticalList>();
  list->Init();
  for (int i = 0; i < 5; ++i) list->AddChild(Cell("Cell", 300, 100), {}, i);
  std::vector<engine::Ref<engine::Transform>> all(list->childItemList);
  EXPECT_EQ(ContentHeight(), 540);
  list->RemoveFirstWhenOverMax(5);
  EXPECT_EQ(list->childItemList.size(), 5u);
  // Trims from the end, so the two newest go, the reverse of the vertical list, and the content
  // keeps its 540.
  list->RemoveFirstWhenOverMax(3);
  EXPECT_EQ(list->childItemList.size(), 3u);
  EXPECT_EQ(list->childsList.size(), 3u);
  EXPECT_TRUE(all[3].IsNull());
  EXPECT_TRUE(all[4].IsNull());
  EXPECT_EQ(list->childItemList[2].get(), all[2].get());
  EXPECT_EQ(ContentHeight(), 540) << "as tall as before";

  Rect(content)->SetAnchoredPosition({0, 40});
  // Works from the current position instead of setting a fixed one, using 320 for the three
  // remaining cells rather than the content's 540: 40 - 320 + 250 = -30.
  list->setAsLast();
  EXPECT_EQ(Rect(content)->AnchoredPosition().y, 40 - 320 + 250);
}

TEST_F(ListWidgetsTest, AutoSelectTurnBackReleasesOneChildAboutEveryTwentiethSecond) {
  auto* list = ScrollView<engine::VerticalLayoutGroup>(10)->Object()->AddComponent<NewAutoSelectVerticalList>();
  list->Init();
  for (int i = 0; i < 4; ++i) list->AddChild(Cell("Cell", 300, 100), {}, i);
  // A baseline, since other coroutines may be pending; the effect is over when the count is back
  // to this.
  const size_t before = CoroutineTool::CoroutineObject::Instance()->PendingCount();
  list->DoEffect1();
  EXPECT_EQ(list->childItemList[0]->LocalRotation(), engine::Quat::Euler({90, 0, 0}));
  const float frame = 1.0f / 60;
  std::vector<int> backAt(4, -1);
  int endedAt = -1;
  for (int f = 1; f <= 60; ++f) {
    E().Step(frame);
    for (size_t i = 0; i < 4; ++i)
      if (backAt[i] < 0 && list->childItemList[i]->LocalRotation() != engine::Quat::Euler({90, 0, 0})) backAt[i] = f;
    if (endedAt < 0 && CoroutineTool::CoroutineObject::Instance()->PendingCount() == before) endedAt = f;
  }
  for (size_t i = 1; i < 4; ++i) {
    // A twentieth of a second is 3 frames at 60 per second, with one frame of slack either way.
    EXPECT_GE(backAt[i] - backAt[i - 1], 2) << i;
    EXPECT_LE(backAt[i] - backAt[i - 1], 4) << i;
  }
  EXPECT_GT(endedAt, backAt[3]);
  EXPECT_LE(endedAt, backAt[3] + 8);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(list->childItemList[i]->LocalRotation().EulerAngles(), (engine::Vec3{0, 0, 0}));

  list->DoEffect1();
  E().Step(frame);
  // Destroys the widget while its effect is still running; the coroutine must drop out within the
  // next two frames instead of staying pending.
  E().DestroyImmediate(list);
  E().Step(frame);
  E().Step(frame);
  EXPECT_EQ(CoroutineTool::CoroutineObject::Instance()->PendingCount(), before) << "ends once the widget is gone";
}

TEST_F(ListWidgetsTest, AScriptFillsAListThroughTheDataCallback) {
  NewVerticalList* list = VerticalList();
  engine::Transform* cell = Cell("Cell", 300, 100);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("list"), list);
  env.Global().Set(std::string("cell"), cell);
  // calls and got are Lua globals, so the second chunk can still read what the callbacks left
  // there.
  env.DoString<Value>(R"(
      calls = 0
      for i = 1, 2 do
        list:AddChild(cell, function(child, value) calls = calls + 1; got = value end, "row-" .. i)
      end
  )", "fill");
  const auto got = env.DoString<Value>("return calls, got", "read");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 2);
  EXPECT_EQ(got[1].Get<std::string>(), "row-2");
  EXPECT_EQ(ContentHeight(), 210);
  // The streamed part is evaluated only when the check fails, and then there is a first error to
  // print.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
