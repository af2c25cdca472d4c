// The common cells over their fixture templates: the reward and cost cell's layouts, the
// material, equipment and goods cells, the state image and the script-filled list cell; the
// digit images and the flip-book; the floating reward toasts on "RewardTips"; a recycling list
// of reward cells that never holds more images than its visible cells show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/ClipAnimation.h"
#include "engine/ScrollRect.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "heroes/ClientBagData.h"
#include "heroes/Item.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tests/support/UIPanels.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/cells/CommonCells.h"
#include "ui/widgets/lists/LoopListGrid.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/visuals/HoleMaskAndDigits.h"
#include "ui/widgets/visuals/ImageSequences.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv::testing {
namespace {

// Gives the sprite name a loaded image should report for a resource path: the asset name from the
// bundle manager's lookup plus "_sprite". Tests compare it with Shown(). An unknown path records a
// failure naming it but still returns, so the caller's own comparison runs as well.
std::string AssetOf(const std::string& path) {
  std::string bundle, asset;
  EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
  return asset + "_sprite";
}

// SetUp packs one bundle per path in this list. Add a path here before a test expects a cell to
// show it.
const std::vector<std::string> kSprites = {
    "ui/Common/wupingbaise", "ui/Common/kuang_lan", "ui/Common/kuang_card", "icons/torch", "icons/hero",
    "ui/Currency/gold",      "ui/Currency/gems",    "ui/NewCard/SR",        "ui/NewCard/ziseqizhi",
    "ui/NewCard/1",          "ui/NewCard/2",        "corner/new",           "texture/+",
    "texture/yellowframe",   "texture/lvkuang",     "texture/lankuang",     "texture/ziKuang",
    "texture/chengKuang",    "texture/dayuanlan",   "ui/Currency/plusGold"};

// Shared ground for the cell tests and, through RewardToastsTest, the toast tests: packed
// templates and sprites, one item row, one card row and a player who owns 100 of type 0. The
// expected texts below are worked out from these numbers, so changing a row or the amount changes
// what the tests must expect.
class CommonCellsTest : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    std::vector<engine::PackedBundle> bundles;
    for (const auto& p : kSprites) bundles.push_back(SpriteBundle(p));
    bundles.push_back(CommonRewardItemBundle(false));
    // The second template is built with true and then renamed, bundle and asset both, so that it
    // can be loaded by its own name next to the plain one. The card test reads its "card" block
    // and "heroQuadi" backdrop.
    engine::PackedBundle carded = CommonRewardItemBundle(true);
    carded.name = "ui/cardrewarditem";
    carded.assets[0].name = "CardRewardItem";
    bundles.push_back(carded);
    for (auto& b : WithUIRoots({RewardTipsBundle()})) bundles.push_back(std::move(b));
    Pack(bundles);
    // A fatal failure here ends SetUp, and googletest then skips the test body, so no test runs
    // against a manager that did not start.
    ASSERT_TRUE(StartManager()->IsInitialized());
    ItemRow(10000001, "Torch", 2, "icons/torch");
    CardRow(1000001, "Hero", 3, "icons/hero");
    // Frames are registered per set and quality: quality 2 under "item" for the torch, quality 3
    // under "card" for the hero. The card test depends on quality 3 having no entry under "item"
    // or "shop" here.
    QualityColor("item", 2, "00A2FFFF", "ui/Common/kuang_lan");
    QualityColor("card", 3, "C236E0FF", "ui/Common/kuang_card");
    player = std::make_shared<Player>();
    // The 100 is the boundary for the payment cases: a cost of 100 can be paid, 101 cannot, and
    // the material cell shows "100/50".
    player->AllRewards = {Reward(0, 100)};
    ClientPlayerData::Instance()->SetPlayerData(player);
  }
  void TearDown() override {
    // Bindings made by a test may capture the fixture, as the owned-count binding does with this,
    // so they are dropped before the fixture goes away.
    hotfix::ClearAll();
    SpritesTest::TearDown();
  }
  engine::Transform* Cell(const std::string& name = "CommonRewardItem") {
    // Each call makes a new "Holder" node and loads the named template under it, so two cells in
    // one test do not share a parent.
    return UIComponents::LoadNetAssetBudlesUI(Node("Holder"), name);
  }
  static std::string ShownAt(engine::Transform* cell, const std::string& path) {
    return Shown(cell->Find(path));
  }
  // Returns null when the child or its Text is missing. The tests dereference the result directly,
  // so the path must exist in the template.
  static engine::Text* TextAt(engine::Transform* cell, const std::string& path) {
    engine::Transform* t = cell->Find(path);
    return t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  }
  // Looks at the node's own flag, not at its parents'. A missing child counts as inactive, so an
  // EXPECT_FALSE on this also passes for a path the template does not have.
  static bool ActiveAt(engine::Transform* cell, const std::string& path) {
    engine::Transform* t = cell->Find(path);
    return t && t->Object()->ActiveSelf();
  }
  std::shared_ptr<Player> player;
  // Rows filled by the list test's event handler, used to tell that scrolling really rebound
  // cells.
  int fills = 0;
};

// --- the reward and cost cell ---

TEST_F(CommonCellsTest, RewardCountsCostColoursAndOwnedOverNeeded) {
  // All cases run on one cell in the order listed, so each also checks that nothing is left over
  // from the one before. The red 101 case is followed by one that must not be red, and the
  // lowered, centred count comes after plain ones.
  struct Case {
    const char* what;
    Reward reward;
    int kind;  // 0 reward, 1 cost, 2 owned/needed with subItemNum 2
    std::string count;
    bool red;
  } cases[] = {{"value 1 shows no number", Reward(10000001, 1), 0, "", false},
               {"value 2 shows 2", Reward(10000001, 2), 0, "2", false},
               {"gold the player can pay", Reward(0, 100), 1, "100", false},
               {"gold the player cannot pay", Reward(0, 101), 1, "101", true},
               {"an item cost: owned 5 - 0 of 4", Reward(10000001, 4), 1, "5/4", false},
               {"5 owned, 2 taken, 4 needed", Reward(10000001, 4), 2, "<color=#DF2F2FFF>3</color>/4", false}};
  // Fixes the owned amounts: type 0 reads the player's 100, any other id gives 5. The item cost of
  // 4 therefore reads "5/4", and with 2 taken off it reads 3 of 4, which is too few and turns the
  // 3 red.
  hotfix::Bind("UIComponents.GetPlayerMaterialNum", [this](Values a) {
    const int32_t id = a[0].AsNumber().value_or(-1) == 0 ? 0 : 1;
    return Value(id == 0 ? player->AllRewards[0].Value : 5);
  });
  engine::Transform* cell = Cell();
  for (const Case& c : cases) {
    switch (c.kind) {
      case 0: UIComponents::SetCommonRewardItem(cell, nullptr, c.reward, false, "item", 1, nullptr, true); break;
      case 1: UIComponents::SetCommonCostItem(cell, nullptr, c.reward, false, "item", 1, nullptr, true); break;
      // The last argument, 2, is taken off the owned amount before it is compared with the need: 5
      // - 2 = 3.
      default: UIComponents::SetCommonRewardShowItem(cell, nullptr, c.reward, false, "item", 1, nullptr, false, 2);
    }
    engine::Text* count = TextAt(cell, "Count");
    EXPECT_EQ(count->text, c.count) << c.what;
    // This tests the Text component's colour. In the owned-over-needed case the red comes from a
    // tag inside the string, so the component colour is expected not to be red there.
    EXPECT_EQ(count->color == (engine::Color{1, 0, 0, 1}), c.red) << c.what << ": a reused cell shows no stale red";
    auto* rect = engine::RectTransform::Of(cell->Find("Count")->Object());
    // True for the cases drawn as owned/needed: kind 2, and a cost whose id is an item. Those
    // counts sit 15 lower and are centred. A gold cost is not an item, so it keeps the plain place
    // at 0.
    const bool shown = c.kind == 2 || (c.kind == 1 && UIComponents::ClassifyId(c.reward.Type) == UIComponents::IdKind::Item);
    EXPECT_EQ(rect->AnchoredPosition().y, shown ? -15 : 0) << c.what << ": the count moves back";
    EXPECT_EQ(count->alignment == engine::TextAnchor::MiddleCenter, shown) << c.what;
  }
  // The last case was the torch, so its icon and quality 2 frame must be what remains, not the
  // gold shown midway.
  EXPECT_EQ(ShownAt(cell, "Quality/Mask/Icon"), AssetOf("icons/torch"));
  EXPECT_EQ(ShownAt(cell, "Quality"), AssetOf("ui/Common/kuang_lan"));
}

TEST_F(CommonCellsTest, AnInvalidTypeHidesTheCellAndCallsNothingWhileAValidOneCallsBackWithTheMask) {
  engine::Transform* cell = Cell();
  // Rewards are stored by value, so they can be compared after the fills are over. The list must
  // stay empty through the three bad types.
  std::vector<std::pair<engine::Transform*, Reward>> calls;
  auto call = [&calls](engine::Transform* t, const Reward& r) { calls.emplace_back(t, r); };
  // Three ways to be invalid: an id shaped like the torch's and one shaped like the hero's,
  // neither with a row in SetUp, and 500, which resembles neither.
  for (const Reward& bad : {Reward(10000009, 3), Reward(1000009, 1), Reward(500, 1)}) {
    UIComponents::SetCommonRewardItem(cell, nullptr, bad, true, "item", 1, call, true);
    EXPECT_FALSE(cell->Object()->ActiveSelf()) << bad.Type;
  }
  EXPECT_TRUE(calls.empty());
  // The same hidden cell is filled again with a valid type. This one call checks four things: the
  // cell comes back, the "First" mark follows the true flag, the scale of 0.5 goes to all three
  // axes, and the callback gets the mask node rather than the cell root.
  UIComponents::SetCommonRewardItem(cell, nullptr, Reward(0, 5), true, "item", 0.5f, call, true);
  EXPECT_TRUE(cell->Object()->ActiveSelf()) << "a valid fill shows the cell it hid itself";
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, cell->Find("Quality/Mask"));
  EXPECT_EQ(calls[0].second, Reward(0, 5));
  EXPECT_EQ(cell->LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(ActiveAt(cell, "First"));
  EXPECT_EQ(ShownAt(cell, "Quality"), AssetOf("ui/Common/wupingbaise"));
  EXPECT_EQ(ShownAt(cell, "Quality/Mask/Icon"), AssetOf("ui/Currency/gold"));

  auto* fresh = Node("Bare")->Object()->AddComponent<NewCommonRewardItem>();
  fresh->UnloadResources();  // before Init: a warning only, nothing breaks
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CommonCellsTest, ACardRewardUsesTheCardFrameSetAndFillsTheCardBlock) {
  (*DataBase::corner::Instance()->m_cachedDataTable)[1000001] = [] {
    auto row = std::make_shared<DataBase::corner_LocalDataTable>();
    row->Corner = "corner/new";
    return row;
  }();
  // The level has to be set before the fill, which turns it into digit images: 12 becomes "1" and
  // "2" under card/lv.
  DataBase::cards::Instance()->GetData(1000001)->Level = 12;
  engine::Transform* cell = Cell("CardRewardItem");
  // Neither set has a frame for quality 3, yet both give the card frame: the card id decides the
  // frame set, not the name passed in.
  for (const char* set : {"item", "shop"}) {
    UIComponents::SetCommonRewardItem(cell, nullptr, Reward(1000001, 1), false, set, 1, nullptr, true);
    EXPECT_EQ(ShownAt(cell, "Quality"), AssetOf("ui/Common/kuang_card")) << set;
  }
  EXPECT_TRUE(ActiveAt(cell, "heroQuadi") && ActiveAt(cell, "card"));
  EXPECT_EQ(ShownAt(cell, "card/ssr"), AssetOf("ui/NewCard/SR"));
  EXPECT_EQ(ShownAt(cell, "card/quality0"), AssetOf("ui/NewCard/ziseqizhi"));
  EXPECT_EQ(ShownAt(cell, "SubIcon"), AssetOf("corner/new"));
  engine::Transform* lv = cell->Find("card/lv");
  // Reads the level back from the images in child order. Inactive children are passed over,
  // because they are not part of the number on screen.
  std::string digits;
  for (size_t i = 0; i < lv->ChildCount(); ++i)
    if (lv->Child(i)->Object()->ActiveSelf()) digits += Shown(lv->Child(i)) == AssetOf("ui/NewCard/1") ? "1" : "2";
  EXPECT_EQ(digits, "12");

  // Reused for an item: the card block and its backdrop go.
  UIComponents::SetCommonRewardItem(cell, nullptr, Reward(10000001, 1), false, "item", 1, nullptr, true);
  EXPECT_FALSE(ActiveAt(cell, "heroQuadi") || ActiveAt(cell, "card") || ActiveAt(cell, "SubIcon"));

  // Qualifications outside 1 to 4: no badge, an error, no crash.
  CardRow(1000002, "Odd", 7, "icons/hero");
  // Empties the log first, so the error found below must come from this fill and not from an
  // earlier one.
  ClearLog();
  UIComponents::SetCommonRewardItem(cell, nullptr, Reward(1000002, 1), false, "card", 1, nullptr, true);
  EXPECT_FALSE(ActiveAt(cell, "card/ssr"));
  EXPECT_TRUE(ErrorContains("outside 1 to 4"));
}

// --- the material, equipment and goods cells ---

TEST_F(CommonCellsTest, MaterialCellCountsFramesAndPlaceholder) {
  // Builds the tree SetItem looks up by name: an Image on the root for the frame, the texts "Num1"
  // and "Num2", and the "+" image for the placeholder.
  engine::Transform* cell = Node("Material");
  cell->Object()->AddComponent<engine::Image>();
  for (const char* child : {"Num1", "Num2"}) Node(child, cell)->Object()->AddComponent<engine::Text>();
  Node("+", cell)->Object()->AddComponent<engine::Image>();
  auto num = [cell](const char* n) { return cell->Find(n)->Object()->GetComponent<engine::Text>(); };
  auto shown = [cell](const char* n) { return cell->Find(n)->Object()->ActiveSelf(); };

  // Id -1 is an empty slot. The value 3 and need 4 passed with it must not appear: both numbers
  // stay hidden and the placeholder shows instead.
  UIComponents::SetItem(cell, -1, 3, 4, nullptr);
  EXPECT_EQ(Shown(cell), AssetOf("texture/yellowframe"));
  EXPECT_EQ(Shown(cell->Find("+")), AssetOf("texture/+"));
  EXPECT_FALSE(shown("Num1") || shown("Num2"));
  EXPECT_FALSE(cell->Object()->GetComponent<::yarv::YarvGame::UI::PushListener>()) << "no press tip on an empty slot";

  // Num1 holds owned/needed and Num2 a plain amount. A need of -1 drops the comparison, so 7 gives
  // "x7". A value of -1 with a need has the cell look the amount up: 0 for the card gives a red
  // "0/1", the player's 100 gives a green "100/50". With both at -1 neither text shows.
  struct Case {
    int32_t id, value, need;
    const char* num1;  // null: hidden
    const char* num2;
  } cases[] = {{1000001, -1, 1, "<color=red>0/1</color>", nullptr},
               {10000001, 7, -1, nullptr, "<color=#d2ff33>x7</color>"},
               {10000001, 2, 5, "<color=red>2/5</color>", nullptr},
               {0, -1, 50, "<color=green>100/50</color>", nullptr},
               {10000001, -1, -1, nullptr, nullptr}};
  for (const Case& c : cases) {
    UIComponents::SetItem(cell, c.id, c.value, c.need, nullptr);
    EXPECT_EQ(shown("Num1"), c.num1 != nullptr) << c.id << " " << c.value;
    EXPECT_EQ(shown("Num2"), c.num2 != nullptr) << c.id << " " << c.value;
    // The text is compared where it is meant to show. A hidden text may still hold the string of
    // an earlier case.
    if (c.num1) {
      EXPECT_EQ(num("Num1")->text, c.num1);
    }
    if (c.num2) {
      EXPECT_EQ(num("Num2")->text, c.num2);
    }
  }
  EXPECT_EQ(Shown(cell), AssetOf("texture/yellowframe")) << "an item the player does not own";
  // The same cell had no listener as an empty slot; filling it with real ids has added one.
  EXPECT_TRUE(cell->Object()->GetComponent<::yarv::YarvGame::UI::PushListener>());

  // Owned stacks give their quality's band; a quality outside 0 to 16 draws no frame.
  for (auto [quality, frame] : std::vector<std::pair<int32_t, const char*>>{
           {0, "texture/yellowframe"}, {4, "texture/lvkuang"}, {6, "texture/lankuang"}, {12, "texture/ziKuang"},
           {13, "texture/chengKuang"}, {17, nullptr}}) {
    // The row is written again each round with the next quality, so one item id walks through the
    // bands.
    ItemRow(10000002, "Stone", quality, "icons/torch");
    // Makes the bag answer with a single stack of the item. Without it the item counts as not
    // owned and the frame stays yellow whatever its quality, as in the check above the loop.
    hotfix::Bind("ClientBagData.GetItemInBagByID", [](Values) {
      return Value::Boxed(ClientBagData::ItemList{std::make_shared<Item>(1, 10000002, 1, 1, 0, 0, 0, 0)});
    });
    // Cleared each round, so that the range error must come from quality 17 itself.
    ClearLog();
    UIComponents::SetItem(cell, 10000002, 1, -1, nullptr);
    auto* frameImage = cell->Object()->GetComponent<engine::Image>();
    if (frame) {
      EXPECT_EQ(Shown(cell), AssetOf(frame)) << quality;
      EXPECT_TRUE(frameImage->Enabled());
    } else {
      EXPECT_FALSE(frameImage->Enabled()) << quality;
      EXPECT_TRUE(ErrorContains("outside 0 to 16"));
    }
  }
}

TEST_F(CommonCellsTest, EquipmentCellBadgeNameAndStarsAndGoodsCountOfNothingOwned) {
  ItemRow(30000001, "Blade", 6, "icons/torch");
  engine::Transform* cell = Node("Equip");
  Node("+", cell);
  Node("desc", cell)->Object()->AddComponent<engine::Text>();
  Node("lv", Node("little", cell))->Object()->AddComponent<engine::Text>();
  // The stars node starts with one child, yet three stars must show below, so the cell has to make
  // the others itself.
  Node("On", Node("stars", cell));
  Card::EquipInfo info;
  // This item starts with 3 stars, a 5 that appears in the name as "Blade+5", and advance level 0,
  // which hides the "little" badge.
  info.item = std::make_shared<Item>(3, 30000001, 1, 1, 3, 5, 0, 0);
  UIComponents::SetEquipItem(cell, info);
  EXPECT_FALSE(cell->Find("little")->Object()->ActiveSelf()) << "advance level 0";
  EXPECT_EQ(cell->Find("desc")->Object()->GetComponent<engine::Text>()->text, "<color=#00a2ff>Blade+5</color>");
  // Quality 6 gives the same frame here as in the material cell's bands.
  EXPECT_EQ(Shown(cell), AssetOf("texture/lankuang"));
  size_t stars = 0;
  // Counts active children, not all children: once the cell goes from three stars to one, hidden
  // spares may remain under the node.
  for (size_t i = 0; i < cell->Find("stars")->ChildCount(); ++i) stars += cell->Find("stars")->Child(i)->Object()->ActiveSelf();
  EXPECT_EQ(stars, 3u);
  // The item is shared with info, so changing it and filling the same cell again is enough. Level
  // 2 must bring the badge back, and one star must leave two of the three earlier ones unseen.
  info.item->AdvanceLevel = 2;
  info.item->Star = 1;
  UIComponents::SetEquipItem(cell, info);
  EXPECT_TRUE(cell->Find("little")->Object()->ActiveSelf());
  EXPECT_EQ(Shown(cell->Find("little")), AssetOf("texture/dayuanlan"));
  EXPECT_EQ(cell->Find("little/lv")->Object()->GetComponent<engine::Text>()->text, "<color=#00a2ff>2</color>");
  stars = 0;
  for (size_t i = 0; i < cell->Find("stars")->ChildCount(); ++i) stars += cell->Find("stars")->Child(i)->Object()->ActiveSelf();
  EXPECT_EQ(stars, 1u);

  engine::Transform* goods = Node("Goods");
  engine::Transform* panel = Node("Panel", goods);
  Node("image", Node("Icon", panel));
  for (const char* t : {"Name", "Details"}) Node(t, panel)->Object()->AddComponent<engine::Text>();
  Node("Count", Node("Have", panel))->Object()->AddComponent<engine::Text>();
  // The text is still empty at this point, so "texts kept" shows as an empty name. The valid id
  // afterwards proves that the same tree can be filled.
  UIComponents::SetGoodsDetails(goods, 1);  // not an item: texts kept
  EXPECT_EQ(goods->Find("Panel/Name")->Object()->GetComponent<engine::Text>()->text, "");
  UIComponents::SetGoodsDetails(goods, 30000001);
  EXPECT_EQ(goods->Find("Panel/Name")->Object()->GetComponent<engine::Text>()->text, "Blade");
  // The bag holds no such item, so the owned count is a red 0 rather than an empty text.
  EXPECT_EQ(goods->Find("Panel/Have/Count")->Object()->GetComponent<engine::Text>()->text, "<color=red>0</color>");
}

TEST_F(CommonCellsTest, StateImageAndTheScriptFilledListCell) {
  engine::Transform* t = Node("State");
  auto* image = t->Object()->AddComponent<engine::Image>();
  auto* state = t->Object()->AddComponent<StateImage>();
  auto sprite = std::make_shared<engine::Sprite>();
  // Entry 0 has a sprite and entry 1 is null. The second argument of ChangeState is the
  // hideWhenNull choice.
  state->sprites = {sprite, nullptr};
  state->ChangeState(0, true);
  EXPECT_EQ(image->overrideSprite, sprite);
  state->ChangeState(1, true);
  EXPECT_FALSE(image->Enabled()) << "an empty entry with hideWhenNull";
  // Switched back on by hand, because the null entry has just turned the image off and the next
  // check is about the enabled state being left alone.
  image->SetEnabled(true);
  // Puts the sprite back first, so that index -1 has something to clear. It clears the override
  // but, unlike a null entry, does not hide the image even with the flag set.
  state->ChangeState(0, false);
  state->ChangeState(-1, true);
  EXPECT_EQ(image->overrideSprite, nullptr);
  EXPECT_TRUE(image->Enabled()) << "outside the list the enabled state stays";

  std::vector<std::vector<Value>> got;
  // Copies the arguments into a vector of their own, so they can be examined after the event has
  // been raised.
  auto handler = EventCenter::EventHandler::Lambda([&got](Values v) { got.emplace_back(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::CSE_SpeEquipScrollCellInit, handler);
  auto* item = Node("Row")->Object()->AddComponent<LuaUIItem>();
  item->ScrollCellIndex(4);
  // Unregistered before the ASSERT lines, which leave the test on failure. The handler writes to
  // the local list by reference, and the event centre is a singleton that would otherwise go on
  // holding it.
  EventCenter::Instance()->UnRegister(EEventKey::CSE_SpeEquipScrollCellInit, handler);
  ASSERT_EQ(got.size(), 1u);
  // The arguments are checked by position: index 1 is the cell index passed in, index 2 the cell's
  // text. The size is asserted first because the lines below index into the list.
  ASSERT_EQ(got[0].size(), 3u);
  EXPECT_EQ(got[0][1].AsNumber().value_or(-1), 4);
  EXPECT_EQ(got[0][2].Get<std::string>(), "setInPrefab");
}

// --- digits and the flip-book ---

TEST_F(CommonCellsTest, DigitImagesAreReusedAndDrawnOncePerChange) {
  engine::Transform* t = Node("Level");
  // The sprites are named after their digits and stored at the matching index, so the drawn number
  // can be read back from sprite names.
  auto* bank = t->Object()->AddComponent<NewImageBank>();
  for (int d = 0; d < 10; ++d) {
    auto s = std::make_shared<engine::Sprite>();
    s->SetName(std::to_string(d));
    bank->Sprites.push_back(s);
  }
  auto* helper = t->Object()->AddComponent<ImageNumTextHelper>();
  // Writes the state as shown digits, a slash, and the number of hidden images. After "98765", the
  // text "120" gives "120/2": three of the five images are used and two wait.
  auto shown = [helper] {
    std::string out;
    size_t hidden = 0;
    for (const auto& image : helper->NumList()) {
      if (image->Object()->ActiveSelf()) out += image->sprite->Name();
      else ++hidden;
    }
    return out + "/" + std::to_string(hidden);
  };
  // Order matters, because the images carry over from case to case. Five are made first and reused
  // until the seven-digit text needs two more. Text without digits draws a single 0, empty text
  // hides all, and the minus sign is dropped.
  struct Case {
    const char* text;
    const char* want;  // shown digits / hidden images
  } cases[] = {{"98765", "98765/0"}, {"120", "120/2"}, {"abc", "0/4"}, {"", "/5"}, {"-7", "7/4"}, {"4444444", "4444444/0"}};
  for (const Case& c : cases) {
    helper->SetText(c.text);
    // SetText does not draw by itself; the drawing happens on a frame. DrawNow, tested at the end,
    // is the way around that wait.
    Step();
    EXPECT_EQ(shown(), c.want) << c.text;
  }
  EXPECT_EQ(helper->NumList().size(), 7u);
  // Taken after the last drawing of the same text, so an unchanged count shows that setting it
  // again caused no further pass.
  const int32_t passes = helper->RedrawCount();
  helper->SetText("4444444");
  Step();
  EXPECT_EQ(helper->RedrawCount(), passes) << "the same text draws once";
  helper->SetText("31");
  helper->DrawNow();
  EXPECT_EQ(shown(), "31/5") << "drawn at once on demand";
}

TEST_F(CommonCellsTest, FlipBookHidesOnEmptySpritesAndAnimationTakesItsWrapMode) {
  engine::Transform* t = Node("Flip");
  auto* image = t->Object()->AddComponent<engine::Image>();
  auto* flip = t->Object()->AddComponent<ImageSequenceAnimation>();
  auto a = std::make_shared<engine::Sprite>(), c = std::make_shared<engine::Sprite>();
  // The null in the middle is a sprite-less entry: the image must be hidden for its turn and come
  // back for the next one.
  flip->sprites = {a, nullptr, c};
  flip->timeInterval = 0.25f;
  std::vector<std::shared_ptr<engine::Sprite>> seen;  // what shows, at each change (null: hidden)
  // Sampling every 0.1 s is finer than the 0.25 s interval, so no entry can be missed. Recording
  // changes alone keeps the exact number of frames per sprite out of the expected list, which
  // covers two rounds.
  for (int i = 0; i < 16; ++i) {
    Step(1, 0.1f);
    auto now = image->Enabled() ? image->overrideSprite : nullptr;
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  EXPECT_EQ(seen, (std::vector<std::shared_ptr<engine::Sprite>>{a, nullptr, c, a, nullptr, c}));

  engine::Transform* anim = Node("Anim");
  auto* animation = anim->Object()->AddComponent<engine::Animation>();
  // The clip lasts 0.1 s and three steps of 0.1 s follow. A clip that played once would have ended
  // by then, so still playing means it wrapped around.
  animation->clip = std::make_shared<engine::AnimationClip>("once", 0.1f);
  anim->Object()->AddComponent<UGUIAnimationControler>();
  Step(3, 0.1f);
  EXPECT_EQ(animation->wrapMode, engine::WrapMode::Loop);
  EXPECT_TRUE(animation->isPlaying()) << "a once clip loops under the wrap mode";
}

// A script draws digits at once, times two flip-books on game and on real time while the game
// is paused, and announces a list cell through the class-level fill.
TEST_F(CommonCellsTest, ScriptsDrawDigitsTimeFlipBooksAndAnnounceCells) {
  engine::Transform* level = Node("Level");
  auto* bank = level->Object()->AddComponent<NewImageBank>();
  for (int d = 0; d < 10; ++d) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->SetName(std::to_string(d));
    bank->Sprites.push_back(sprite);
  }
  auto* digits = level->Object()->AddComponent<ImageNumTextHelper>();
  auto a = std::make_shared<engine::Sprite>(), b = std::make_shared<engine::Sprite>();
  // Makes a flip-book with two sprites. The interval and time source are left for the script to
  // set.
  auto flip = [&](const std::string& name) {
    engine::Transform* t = Node(name);
    t->Object()->AddComponent<engine::Image>();
    auto* f = t->Object()->AddComponent<ImageSequenceAnimation>();
    f->sprites = {a, b};
    return f;
  };
  ImageSequenceAnimation* real = flip("Real");
  ImageSequenceAnimation* scaled = flip("Scaled");
  engine::Transform* row = Node("Row");
  std::vector<std::vector<Value>> announced;
  auto handler = EventCenter::EventHandler::Lambda([&](Values v) { announced.emplace_back(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::CSE_Static_SpeEquipScrollCellInit_Suit, handler);

  engine::lua::Env env;
  // The script reaches classes through the yarv table, so they are exposed before it runs.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("digits"), digits);
  env.Global().Set(std::string("real"), real);
  env.Global().Set(std::string("scaled"), scaled);
  env.Global().Set(std::string("row"), row);
  // Lua counts from 1, so real.sprites[2] is b and the scaled flip-book ends up with {b, a}. The
  // returned string carries a list length, a float and a bool back across the binding.
  const auto seen = env.DoString<std::string>(R"(
    digits:SetText("31")
    digits:DrawNow()
    for _, f in ipairs({real, scaled}) do f.timeInterval = 0.25 end
    real.ignoreTimeScale = true
    scaled.sprites = {real.sprites[2], real.sprites[1]}
    yarv.LuaUIItem.Static_ScrollCellIndex(row, 7)
    return tostring(#real.sprites) .. "/" .. tostring(real.timeInterval) .. "/" .. tostring(scaled.ignoreTimeScale)
  )", "cells");
  EXPECT_EQ(seen, std::vector<std::string>{"2/0.25/false"});
  std::string shown;
  for (const auto& image : digits->NumList())
    if (image->Object()->ActiveSelf()) shown += image->sprite->Name();
  EXPECT_EQ(shown, "31") << "drawn inside the call, before any frame";

  // Game time stands still while 0.5 s of real time passes. With two sprites an even number of
  // changes would land on index 0 again, so the step count matters to this check.
  E().Time().timeScale = 0;
  Step(5, 0.1f);
  EXPECT_EQ(real->curIndex, 1) << "real time runs while the game is paused";
  EXPECT_EQ(scaled->curIndex, 0);
  EXPECT_EQ(scaled->sprites, (std::vector<std::shared_ptr<engine::Sprite>>{b, a})) << "set by the script";

  EventCenter::Instance()->UnRegister(EEventKey::CSE_Static_SpeEquipScrollCellInit_Suit, handler);
  ASSERT_EQ(announced.size(), 1u);
  // The class-level call announces two arguments, the row and the index, where the component's own
  // ScrollCellIndex announced three.
  ASSERT_EQ(announced[0].size(), 2u);
  EXPECT_EQ(announced[0][1].AsNumber().value_or(-1), 7);
}

// --- a recycling list of reward cells ---

TEST_F(CommonCellsTest, AScrolledListOf500RewardCellsHoldsOnlyTheImagesOfItsVisibleCells) {
  constexpr int32_t kRows = 500;
  constexpr size_t kImagesPerCell = 2;  // frame and icon
  engine::SceneObject* scroll = E().CreateObject("Scroll");
  scroll->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 450});
  auto* view = scroll->AddComponent<engine::ScrollRect>();
  view->vertical = true;
  view->horizontal = false;
  engine::SceneObject* content = E().CreateObject("Content");
  content->GetTransform()->SetParent(scroll->GetTransform(), false);
  // A cell of 90 plus spacing of 10 makes 100 per row, so 500 rows are 50,000 high. The window of
  // 450 can touch six rows at most; the limit of 8 checked below leaves room for two more.
  content->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100.0f * kRows});
  auto* layout = content->AddComponent<engine::GridLayoutGroup>();
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 1;
  layout->cellSize = {90, 90};
  layout->spacing = {10, 10};
  engine::Transform* cellTemplate = Cell();

  // The panel's part: fill each bound row with its reward, as a script would.
  auto fill = EventCenter::EventHandler::Lambda([this](Values v) {
    // Expects three arguments with the cell first and the row last. Anything of another shape ends
    // as an empty cell and is skipped without counting as a fill.
    auto cell = v.size() == 3 ? v[0].Get<engine::Ref<engine::Transform>>() : std::nullopt;
    const int32_t row = v.size() == 3 ? static_cast<int32_t>(v[2].AsNumber().value_or(0)) : 0;
    if (!cell || !*cell) return;
    // Even rows show the torch and odd rows gold, so a reused cell often changes its icon and must
    // let go of the old one. Adding 1 keeps the amount of row 0 above zero.
    const Reward reward = row % 2 == 0 ? Reward(10000001, row + 1) : Reward(0, row + 1);
    UIComponents::SetCommonRewardItem(cell->get(), nullptr, reward, false, "item", 1, nullptr, true);
    ++fills;
  });
  // Registered before Init, so that rows bound while the list is being set up are filled and
  // counted too.
  EventCenter::Instance()->Register(EEventKey::OnSetLoopListItem, fill);
  auto* init = scroll->AddComponent<LoopListInit>();
  init->Init(scroll, content, cellTemplate->Object(), kRows, EnumCenter::LoopListType::GuildRanking);
  auto* grid = scroll->GetComponent<LoopListGrid>();
  ASSERT_TRUE(grid);

  size_t mostLoaded = 0, visible = 0;
  // Each step moves 1% of the scroll range: (50,000 - 450) / 100 = 495.5, more than the window's
  // height. The visible rows are therefore replaced at each step, which presses hardest on giving
  // images back.
  for (int step = 0; step <= 200; ++step) {
    const float y = step <= 100 ? 1.0f - step / 100.0f : (step - 100) / 100.0f;  // down, then back up
    grid->OnDragScrollRect({0, y});
    Step();  // one scroll position a frame
    size_t loaded = 0;
    // The true includes inactive cells, so images still held by a cell that was put aside are
    // counted as well.
    for (auto* cell : content->GetComponentsInChildren<NewCommonRewardItem>(true)) loaded += cell->Helper().m_loadedImage.size();
    mostLoaded = std::max(mostLoaded, loaded);
    visible = std::max(visible, grid->mItemList.size());
  }
  EventCenter::Instance()->UnRegister(EEventKey::OnSetLoopListItem, fill);
  EXPECT_GT(fills, kRows) << "every row was bound at least once, scrolled both ways";
  EXPECT_LE(visible, 8u);
  // Compares the two peaks: with 8 cells at most, no more than 16 images may be held at any of the
  // sampled positions, although 500 rows were shown.
  EXPECT_LE(mostLoaded, visible * kImagesPerCell);
  Step(30);  // the bundle manager works its release queue off over frames
  EXPECT_LE(Refs("icons/torch"), static_cast<int>(visible)) << "the bundles of scrolled-off cells are given back";
}

// --- the toasts ---

class RewardToastsTest : public CommonCellsTest {
 protected:
  // The base runs first, since it packs the bundles, the toast panel among them, and sets the
  // player. The manager needs some frames to come up; the bound of ten turns a failed start into a
  // failed assertion instead of an endless loop.
  void SetUp() override {
    CommonCellsTest::SetUp();
    UsePanelScripts();
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  // Raises the rewards and waits for the panel to exist. Ten frames of 0.01 s are 0.1 s at most,
  // well under the 0.3 s between toasts, so a test still starts before the first one. Returns null
  // if the panel did not open, so callers assert on it.
  NewRewardTips* Show(const std::vector<Reward>& rewards) {
    UIComponents::ShowTipsRewards(rewards);
    for (int i = 0; i < 10 && !ui->GetExistsUI("RewardTips"); ++i) Step(1, 0.01f);
    UIBase* panel = ui->GetExistsUI("RewardTips");
    return panel ? panel->Object()->GetComponent<NewRewardTips>() : nullptr;
  }
  // The toasts shown now, oldest first: "name|X|num" ("X" when the mark shows).
  std::vector<std::string> Toasts(NewRewardTips* tips) {
    std::vector<std::string> out;
    engine::Transform* root = tips->Object()->GetTransform();
    for (size_t i = 0; i < root->ChildCount(); ++i) {
      engine::Transform* toast = root->Child(i);
      // Passes over the template the toasts are made from, and pooled toasts, which are inactive
      // children of the same root.
      if (toast == tips->mItem.get() || !toast->Object()->ActiveSelf()) continue;
      out.push_back(TextAt(toast, "Name")->text + "|" + (ActiveAt(toast, "X") ? "X" : "") + "|" +
                    TextAt(toast, "Num")->text);
    }
    return out;
  }
  YarvGame::UIManager* ui = nullptr;
};

TEST_F(RewardToastsTest, MergedRewardsPopOneEveryThreeTenthsAndReturnToThePool) {
  ItemRow(10000003, "Gem", 2, "icons/torch");
  // Rewards of one type are added together before queueing: 10 + 20 + 30 = 60 of type 1 and 2 + 3
  // = 5 gems, so five rewards make two toasts.
  NewRewardTips* tips = Show({Reward(1, 10), Reward(10000003, 2), Reward(1, 20), Reward(10000003, 3), Reward(1, 30)});
  ASSERT_TRUE(tips);
  EXPECT_TRUE(tips->mIsRunning);
  EXPECT_EQ(tips->mItemQueue.size(), 2u);
  // Two steps make 0.25 s and show nothing; the third reaches 0.375 s, passes 0.3 s and pops one
  // toast. The later groups of three steps work the same way.
  Step(2, 0.125f);
  EXPECT_TRUE(Toasts(tips).empty()) << "not yet 0.3 s";
  Step(1, 0.125f);
  ASSERT_EQ(Toasts(tips).size(), 1u);
  // Compares from the first bar on, leaving out the name. Type 1 shows a signed, coloured amount
  // without the mark, while the gem shows the mark and a plain number.
  EXPECT_EQ(Toasts(tips)[0].substr(Toasts(tips)[0].find('|')), "||<color=green>+60</color>");
  // Added while the gem is still queued, so the gem must come next and this reward after it. Its
  // amount of 0 is drawn red and without a plus.
  tips->SetTipsRewardData({Reward(2, 0)});  // a second batch follows the first
  Step(3, 0.125f);
  ASSERT_EQ(Toasts(tips).size(), 2u);
  EXPECT_EQ(Toasts(tips)[1], "Gem|X|5");
  Step(3, 0.125f);
  ASSERT_EQ(Toasts(tips).size(), 3u);
  EXPECT_EQ(Toasts(tips)[2].substr(Toasts(tips)[2].find('|')), "||<color=red>0</color>");
  Step(3, 0.125f);
  EXPECT_FALSE(tips->mIsRunning) << "one step after the last toast";
  // 20 steps are 2.5 s, longer than the 2 s a toast lives. The three toasts overlapped, so three
  // had to be made, and all three are now in the pool.
  Step(20, 0.125f);
  EXPECT_TRUE(Toasts(tips).empty()) << "every toast back in the pool after 2 s";
  EXPECT_EQ(tips->mItems.size(), 3u);
  EXPECT_EQ(tips->ToastCount(), 3);

  // Fifty rewards: never more than seven toasts made.
  std::vector<Reward> one = {Reward(10000003, 1)};
  // A toast lives 2 s and one starts every 0.3 s, so 2 / 0.3 = 6.7 means seven at once at most.
  // The 25 s that follow are enough for fifty toasts even at 0.375 s each.
  for (int i = 0; i < 50; ++i) tips->SetTipsRewardData(one);
  Step(200, 0.125f);
  EXPECT_LE(tips->ToastCount(), 7);
  EXPECT_FALSE(tips->mIsRunning);
}

TEST_F(RewardToastsTest, WithThePanelClosedRewardsAreConsumedUnseen) {
  NewRewardTips* tips = Show({Reward(1, 10), Reward(0, 5)});
  ASSERT_TRUE(tips);
  // Closed before 0.3 s have passed, so no toast has been made yet. The test goes on reading tips,
  // so closing must leave the component alive. In the 1.5 s that follow, both queued rewards have
  // to run out without a toast.
  ui->Close("RewardTips");
  Step(12, 0.125f);
  EXPECT_TRUE(tips->mItemQueue.empty());
  EXPECT_FALSE(tips->mIsRunning);
  EXPECT_EQ(tips->ToastCount(), 0);
}

}  // namespace
}  // namespace yarv::testing
