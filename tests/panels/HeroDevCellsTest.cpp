// The hero development cells on the real caches: the hero cell (its two fills, the survival
// display, the cool-down mask on the fixed step and its toasts), the special-equipment suit cell
// on the bag, and the hero picker drawer with its "HeroItem" template, heights and sorts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/TeamLocalData.h"
#include "modes/ClientSurveyData.h"
#include "modes/Survey.h"
#include "panels/herodev/HeroItem.h"
#include "panels/herodev/RoleSelectPanel.h"
#include "panels/herodev/SelectRoleUISpeItem.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tests/panels/BagPanelsFixture.h"
#include "ui/UIComponents.h"
#include "ui/widgets/controls/ToggleWidgets.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using CardList = std::vector<std::shared_ptr<Card>>;
using Sort = ClientRoleSyatemManeger::CardSortType;

// In seconds. The cool-down test adds offsets such as 0.5 to it, and a whole number this small
// keeps those sums exact in a double.
constexpr double kNow = 1'000'000.0;

JsonValue Component(const std::string& type) {
  JsonValue c = JsonValue::object();
  c["type"] = type;
  return c;
}
// Builds one template node as JSON. The components arrive by value, so the insert below changes a
// private copy and a caller's vector stays as it was. Children nest by passing the results of
// further Node or Image calls.
JsonValue Node(const std::string& name, std::vector<JsonValue> components = {}, const std::vector<JsonValue>& children = {}) {
  JsonValue rect = Component("engine.RectTransform");
  rect["fields"] = JsonValue::object();
  rect["fields"]["sizeDelta"] = JsonValue::array();
  rect["fields"]["sizeDelta"].push_back(100.0);
  rect["fields"]["sizeDelta"].push_back(100.0);
  // The 100 by 100 rect goes in front, so a node given no components still has one and
  // "engine.Image" or "HeroItem" comes after it.
  components.insert(components.begin(), rect);
  JsonValue node = JsonValue::object();
  node["name"] = name;
  node["components"] = JsonValue::array();
  for (auto& c : components) node["components"].push_back(c);
  node["children"] = JsonValue::array();
  for (const auto& c : children) node["children"].push_back(c);
  return node;
}
JsonValue Image(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return Node(name, {Component("engine.Image")}, children);
}

// The drawer's cell template: a hero cell with the children the drawer's runs read.
engine::PackedBundle HeroItemBundle() {
  // The numeral samples sit at different depths: "lv/lv/item" for the level and "stage/item" for
  // the stage. MakeCell builds the same paths by hand, so a change to one layout has to be made in
  // both.
  JsonValue cell = Node("HeroItem", {Component("HeroItem")},
                        {Image("choice"), Image("quality"), Image("hero"), Node("stars"),
                         Node("lv", {}, {Node("lv", {}, {Image("item")})}), Node("stage", {}, {Image("item")}),
                         Image("inteam"), Image("RedDot"), Image("coolDownMask")});
  engine::PackedBundle b;
  b.name = "ui/heroitem";
  b.assets = {engine::PackedAsset::Template("HeroItem", cell)};
  return b;
}

// Starts each test with a clock the test controls and with recorders in place of the toast call
// and the image call. It also listens for OnChangeHeroShow, so a test reads what a cell did from
// toasts, images and shown. The suit cell and drawer fixtures further down derive from it and
// share these recorders.
class HeroDevCellsTest : public BagPanelsTest {
 protected:
  void SetUp() override {
    BagPanelsTest::SetUp();
    // The lambda reads the member on every call, so a test moves time just by assigning now.
    E().Wall().utcNow = [this] { return now; };
    // A zero offset keeps local time equal to UTC, so results do not depend on the machine's time
    // zone.
    E().Wall().localOffset = [] { return int64_t{0}; };
    hotfix::Bind("Message.sendNotice_Text", [this](Values v) {
      // The text is the second argument. A call without one, or with something other than a string
      // there, still adds an empty entry, so an unexpected toast shows up in the count.
      toasts.push_back(v.size() > 1 ? v[1].Get<std::string>().value_or("") : "");
      return Value();
    });
    // The sprites are not packed: note each path set and on which object.
    hotfix::Bind("UIHelper.SetImageByName", [this](Values v) {
      // Argument 1 is the target transform and argument 2 the sprite path. A null or missing
      // target is noted as "?", giving entries such as "quality=ui/NewCard/head/lanse".
      auto* obj = v.size() > 1 ? v[1].Get<engine::Transform*>().value_or(nullptr) : nullptr;
      images.push_back((obj ? obj->Object()->Name() : std::string("?")) + "=" +
                       (v.size() > 2 ? v[2].Get<std::string>().value_or("") : std::string()));
      return Value(true);
    });
    // The arguments are copied into a vector of their own, so they can be checked after the notice
    // has returned. The handler is kept in a member because TearDown must unregister the same one.
    onShow = EventCenter::EventHandler::Lambda([this](Values v) { shown.emplace_back(v.begin(), v.end()); });
    EventCenter::Instance()->Register(EEventKey::OnChangeHeroShow, onShow);
  }
  void TearDown() override {
    EventCenter::Instance()->UnRegister(EEventKey::OnChangeHeroShow, onShow);
    // The bound hooks hold this fixture's pointer, so they are dropped while the fixture is still
    // alive and before the base tears down.
    hotfix::ClearAll();
    BagPanelsTest::TearDown();
  }

  // The parent comes second so that calls can nest: Obj("item", Obj("stage", cell, false)) makes
  // "stage" first and then "item" under it. Pass image as false for plain holders and for objects
  // that get a Text instead.
  engine::Transform* Obj(const std::string& name, engine::Transform* parent, bool image = true) {
    engine::Transform* t = Rect(name, parent, {0, 0}, {100, 100});
    if (image) t->Object()->AddComponent<engine::Image>();
    return t;
  }
  // A hero cell with every child the cell reads, in a list with a toggle group.
  HeroItem* MakeCell() {
    // Every call makes its own list and group, so two cells in one test do not share a toggle
    // group. Switching off is allowed because the cool-down test turns a toggle off with no other
    // one to take over.
    engine::Transform* list = Obj("List", nullptr, false);
    list->Object()->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;
    engine::Transform* cell = Obj("Cell", list, false);
    for (const char* name : {"choice", "quality", "hero", "qualityDi", "qualityFlag", "ssr", "inteam", "dead", "RedDot",
                             "coolDownMask"})
      Obj(name, cell);
    Obj("stars", cell, false);
    Obj("item", Obj("lv", Obj("lv", cell, false), false));
    Obj("type", Obj("quality1", cell));
    Obj("item", Obj("stage", cell, false));
    engine::Transform* hp = Obj("hp", cell, false);
    for (const char* fill : {"hpdec", "hpinc", "hpmask"}) Obj(fill, hp);
    engine::Transform* power = Obj("power", cell, false);
    Obj("powermask", power);
    engine::Transform* effects = Obj("EffectPanel", power, false);
    Obj("newpowerEffect", effects, false);
    Obj("UI_KaPainuqi_01", effects, false);
    // The component goes on last, when all the children it looks for by name are in place.
    return cell->Object()->AddComponent<HeroItem>();
  }
  // ID picks the table row and Index tells one owned card from another, so survival records and
  // injury states are matched on Index while cool-downs use ID. Star is fixed at 3.
  static std::shared_ptr<Card> Hero(int32_t id, int32_t index, int32_t level = 10, int32_t upgrade = 0) {
    auto card = std::make_shared<Card>();
    card->ID = id;
    card->Index = index;
    card->Level = level;
    card->Star = 3;
    card->UpgradeLevel = upgrade;
    return card;
  }
  // Compares with the one shared gray material by pointer. A null transform, an object without an
  // Image and an Image without a material all read as not grey.
  static bool Grey(engine::Transform* t) {
    auto* img = t ? t->Object()->GetComponent<engine::Image>() : nullptr;
    return img && img->material && img->material == UIComponents::GrayMaterial();
  }
  static engine::Transform* At(HeroItem* cell, const char* path) { return cell->GetTransform()->Find(path); }

  double now = kNow;
  std::vector<std::string> toasts;
  // One "object=path" entry per image call, in call order. Tests clear it before a step whose
  // redraws they want to count.
  std::vector<std::string> images;
  // Searches everything noted since the last clear, not just the newest entry for that object.
  bool Set(const std::string& image) const { return std::find(images.begin(), images.end(), image) != images.end(); }
  EventCenter::EventHandler onShow;
  // One argument list per OnChangeHeroShow notice, so its size is the number of selections
  // announced.
  std::vector<std::vector<Value>> shown;
};

TEST_F(HeroDevCellsTest, ACellFilledFromAHeroIsNeverAToggleAndShowsItsStageNameAndStars) {
  StartUI();
  CardRow(1001, 2);
  CardRow(2001, 4);
  struct Case {
    int32_t id;
    bool needToggle;
    bool stars;
  };
  // Hero 1001 runs with the fourth argument both ways to show that it changes nothing. Quality 2
  // gives the "lanse" head frame and the "R" mark, quality 4 gives "chengse" and "SSR".
  for (const Case c : {Case{1001, true, true}, Case{1001, false, true}, Case{2001, true, false}}) {
    SCOPED_TRACE(c.id);
    HeroItem* cell = MakeCell();
    cell->SetInfo(Hero(c.id, 7, 12, 2), false, true, c.needToggle);
    EXPECT_FALSE(cell->needtoggle);
    EXPECT_EQ(cell->Object()->GetComponent<engine::Toggle>(), nullptr) << "no toggle whatever the fourth argument";
    EXPECT_EQ(cell->Object()->GetComponent<YarvGame::UI::NewToggleItem>(), nullptr);
    EXPECT_EQ(cell->Object()->Name(), std::to_string(c.id));
    EXPECT_EQ(cell->cardID, c.id);
    EXPECT_EQ(Active(At(cell, "stars")), c.stars) << "stars for heroes only";
    engine::Transform* stage = At(cell, "stage");
    // The sample "item" plus one clone of it. The numeral is drawn on the clone, which is why the
    // image entry below is named "item(Clone)"; with UpgradeLevel 2 its path ends in 3.
    ASSERT_EQ(stage->ChildCount(), 2u);
    EXPECT_FALSE(Active(stage));
    EXPECT_TRUE(Set("item(Clone)=ui/NewCard/romannumerals/3")) << "the stage numeral is UpgradeLevel + 1";
    EXPECT_EQ(Set("quality=ui/NewCard/head/" + std::string(c.id == 1001 ? "lanse" : "chengse")), true);
    EXPECT_EQ(Set("ssr=ui/NewCard/" + std::string(c.id == 1001 ? "R" : "SSR")), true);
    // The second case expects the same entries as the first, so without this it would pass on what
    // the first one left behind.
    images.clear();
  }
}

TEST_F(HeroDevCellsTest, AHeroWithoutACardsRowGivesABlankCellAndALoggedError) {
  StartUI();
  HeroItem* cell = MakeCell();
  ClearLog();
  // Id 1999 has no CardRow call, so the lookup fails. The fill logs and stops before any image is
  // set.
  cell->SetInfo(Hero(1999, 1), true, false, false);
  EXPECT_TRUE(ErrorLogged("HeroItem: no cards row for hero 1999; the cell stays blank"));
  EXPECT_TRUE(images.empty());

  // A list cell that showed a hero before keeps neither its portrait nor its taps.
  CardRow(1001, 2);
  // Position 0 holds a hero with a row and position 1 one without, so a single cell can be
  // scrolled between the two.
  ClientRoleSyatemManeger::Instance()->SetSortCardList(Sort::Default, {Hero(1001, 1), Hero(1999, 2)});
  HeroItem* listed = MakeCell();
  listed->ScrollCellIndex(0);
  auto* toggle = listed->Object()->GetComponent<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  // The reused cell takes the new id even though it draws nothing. Its toggle component stays but
  // stops being interactable, so a tap cannot select the hero shown before.
  listed->ScrollCellIndex(1);
  EXPECT_EQ(listed->cardID, 1999);
  for (const char* part : {"hero", "quality", "quality1", "stars", "inteam"}) EXPECT_FALSE(Active(At(listed, part))) << part;
  EXPECT_FALSE(toggle->IsInteractable());
  // Going back to a hero with a row has to undo the block, since a scrolling list keeps reusing
  // its cells.
  listed->ScrollCellIndex(0);
  EXPECT_TRUE(toggle->IsInteractable());
}

TEST_F(HeroDevCellsTest, TheListFillShowsTheSortedHeroAndAnIndexPastTheListChangesNothing) {
  StartUI();
  CardRow(1001, 1);
  CardRow(1002, 1);
  ClientRoleSyatemManeger::Instance()->SetSortCardList(Sort::Default, {Hero(1001, 1, 20), Hero(1002, 2, 10)});
  HeroItem* cell = MakeCell();
  cell->ScrollCellIndex(1);
  EXPECT_EQ(cell->cardID, 1002);
  EXPECT_EQ(cell->Object()->Name(), "1002");
  ASSERT_NE(cell->Object()->GetComponent<engine::Toggle>(), nullptr) << "a list cell is a toggle";
  // With two heroes the valid indexes are 0 and 1. So 2 is the first one past the end, 9 is far
  // past it and -1 lies before the start; for each the cell keeps the hero it already had.
  for (int32_t past : {2, 9, -1}) {
    cell->ShowInfo(past);
    EXPECT_EQ(cell->cardID, 1002);
    EXPECT_EQ(cell->Object()->Name(), "1002");
  }
}

TEST_F(HeroDevCellsTest, TheInTeamMarkAndTheBusKeysFollowTheTeamAndTheHero) {
  StartUI();
  CardRow(1001, 2);
  CardRow(1002, 2);
  auto first = Hero(1001, 3);
  auto second = Hero(1002, 4);
  ClientRoleSyatemManeger::Instance()->SetSortCardList(Sort::Default, {first, second});
  // GetTeam hands out the live list, so the push_back and clear calls here change what the cells
  // read. Editing the list tells nobody; the marks move when OnTeamChange runs.
  auto team = TeamLocalData::Instance()->GetTeam(TeamType::SurveyTeam);
  team->push_back(first);
  HeroItem* a = MakeCell();
  a->ScrollCellIndex(0);
  HeroItem* b = MakeCell();
  b->ScrollCellIndex(1);
  EXPECT_TRUE(Active(At(a, "inteam")));
  EXPECT_FALSE(Active(At(b, "inteam")));
  HeroItem* hidden = MakeCell();
  // Shows the same hero as cell a, who is in the team at this point, so a missing mark can only
  // come from the second argument being false.
  hidden->SetInfo(first, false, false, false);
  EXPECT_FALSE(Active(At(hidden, "inteam"))) << "showInTeam off";

  // The team cache's change notice runs the check again on every cell.
  team->clear();
  team->push_back(second);
  TeamLocalData::Instance()->OnTeamChange();
  EXPECT_FALSE(Active(At(a, "inteam")));
  EXPECT_TRUE(Active(At(b, "inteam")));

  // A redraw for one hero redraws only that hero's cell.
  auto changed = std::make_shared<Card>(*second);
  changed->UpgradeLevel = 4;
  images.clear();
  EventCenter::Instance()->SendNotify(EEventKey::RefreshCardItem, {Value(changed)});
  EXPECT_EQ(std::count(images.begin(), images.end(), "item(Clone)=ui/NewCard/romannumerals/5"), 1);

  // The unselect key hides "choice" on every cell, hidden ones too.
  a->ShowChoice();
  b->ShowChoice();
  // An inactive cell still has to hear the unselect key, or it would come back later with an old
  // "choice" mark.
  b->Object()->SetActive(false);
  EventCenter::Instance()->SendNotify(EEventKey::UnSelectHeroItem);
  EXPECT_FALSE(Active(At(a, "choice")));
  EXPECT_FALSE(Active(At(b, "choice")));

  // A destroyed cell has left the bus.
  E().DestroyImmediate(a->Object());
  images.clear();
  EventCenter::Instance()->SendNotify(EEventKey::RefreshCardItem, {Value(first)});
  EXPECT_EQ(std::count(images.begin(), images.end(), "quality=ui/NewCard/head/lanse"), 1) << "only the third cell";
}

TEST_F(HeroDevCellsTest, TheRedDotFollowsTheChecksOfTheCardsKind) {
  StartUI();
  CardRow(1001, 2);
  CardRow(2001, 2);
  // The table below refers to these by position. A dot for hero 1001 can come from checks 0 to 3,
  // and for equipment 2001 from checks 0 and 4.
  const char* const checks[] = {"RedDotCheckManager.CheckCardUpgradeStar", "RedDotCheckManager.CheckCardUpStar",
                                "RedDotCheckManager.CheckCardSkillLevelUp", "RedDotCheckManager.CheckEquipUpgradeStar",
                                "ClientGorunData.CheakGorunKiller"};
  struct Case {
    int32_t id;
    const char* passing;  // the one check that answers true; null: none
    bool dot;
  };
  const Case cases[] = {{1001, nullptr, false},
                        {1001, checks[0], true},
                        {1001, checks[1], true},
                        {1001, checks[2], true},
                        {1001, checks[3], true},
                        {1001, checks[4], false},
                        {2001, checks[0], true},
                        {2001, checks[4], true},
                        {2001, checks[1], false},
                        {2001, checks[2], false},
                        {2001, checks[3], false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + (c.passing ? c.passing : "none"));
    for (const char* check : checks) {
      // At most one check answers true per case, so a dot can be traced to that check. With
      // passing null they all answer false.
      const bool answer = c.passing && std::string(check) == c.passing;
      hotfix::Bind(check, [answer](Values) { return Value(answer); });
    }
    auto card = Hero(c.id, 2);
    // The card wears an item in slot 1, so the CheckEquipUpgradeStar cases run on an equipped
    // hero.
    card->Equipments[1] = Card::EquipInfo{std::make_shared<Item>(), 1};
    for (bool asked : {false, true}) {
      HeroItem* cell = MakeCell();
      // Set before the fill, because the dot is decided during SetInfo. With the option off no dot
      // may appear, even when a check passes.
      cell->needCheckRedDot = asked;
      cell->SetInfo(card, true, false, false);
      EXPECT_EQ(Active(At(cell, "RedDot")), asked && c.dot) << "asked " << asked;
    }
  }
}

TEST_F(HeroDevCellsTest, TheSurvivalDisplayShowsLifePowerDeathAndTheFatalInjuryGrey) {
  StartUI(10, {}, true);
  CardRow(1001, 3);
  // State 55 is marked as forbidding the fight. The second case puts it on the hero to grey a cell
  // whose hero is alive.
  StateRow(55, 1, "fatal");
  (*DataBase::outbattlestate::Instance()->m_cachedDataTable)[55]->ForbiddenFight = 1;
  struct Case {
    int32_t life;
    bool fatal;
    int32_t power;
    bool dead, grey, effects;
  };
  // In order: no life left, so dead and grey; 60 of 120 life with the fatal state, so grey but not
  // dead; 60 life and full power, so in colour with the effects on. Power 99 against 100 pins the
  // effects to a full bar.
  const Case cases[] = {{0, false, 50, true, true, false},
                        {60, true, 99, false, true, false},
                        {60, false, 100, false, false, true}};
  // Called for its side effect: asking for a team makes its type the recent one, as the next line
  // confirms. The cells here are meant to be filled with the dungeon team as the recent type.
  TeamLocalData::Instance()->GetTeam(TeamType::STDungeonTeam);
  ASSERT_EQ(TeamLocalData::Instance()->GetRecentType(), TeamType::STDungeonTeam);
  auto* survival = ClientSurvivalTrainingData::Instance();
  for (const Case& c : cases) {
    // Packs both numbers into one trace value, so 60099 is the case with 60 life and 99 power.
    SCOPED_TRACE(c.life * 1000 + c.power);
    gorun::protobuf::S_CardInfoForBattle record;
    record.set_index(4);
    record.set_id(1001);
    record.set_cur_life(c.life);
    record.set_life(120);
    record.set_base_power(c.power);
    survival->SetSurvivalCards({record});
    // Drops the fatal state of the case before; otherwise the third case would still be grey.
    survival->CurOutBattleStates.clear();
    if (c.fatal) {
      gorun::protobuf::S_OutBattleState state;
      state.set_id(55);
      // The state names the card by index 4, the same number as the record's index and the Index
      // of the hero in the list. All three must agree for the cell to find its life and its
      // injury.
      state.set_targetindex(4);
      survival->CurOutBattleStates.push_back(state);
    }
    ClientRoleSyatemManeger::Instance()->SetSortCardList(Sort::Default, {Hero(1001, 4)});
    HeroItem* cell = MakeCell();
    cell->ScrollCellIndex(0);
    EXPECT_TRUE(Active(At(cell, "hp")));
    EXPECT_EQ(Active(At(cell, "dead")), c.dead);
    EXPECT_EQ(Grey(At(cell, "hero")), c.grey);
    auto* toggle = cell->Object()->GetComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    // Grey turns the toggle component itself off, unlike the blank cell above, which is checked
    // through IsInteractable.
    EXPECT_EQ(toggle->Enabled(), !c.grey) << "grey cells take no clicks";
    EXPECT_TRUE(Active(At(cell, "power")));
    EXPECT_FLOAT_EQ(At(cell, "power/powermask")->Object()->GetComponent<engine::Image>()->FillAmount(),
                    static_cast<float>(c.power) / 100);
    EXPECT_EQ(Active(At(cell, "power/EffectPanel/newpowerEffect")), c.effects);
    EXPECT_EQ(Active(At(cell, "power/EffectPanel/UI_KaPainuqi_01")), c.effects);
    EXPECT_FLOAT_EQ(At(cell, "hp/hpmask")->Object()->GetComponent<engine::Image>()->FillAmount(),
                    static_cast<float>(c.life) / 120);
  }
}

TEST_F(HeroDevCellsTest, ACoolingHeroIsNotSelectedAndTheToastTellsTheWait) {
  StartUI();
  CardRow(1001, 2);
  auto hero = Hero(1001, 3);
  ClientRoleSyatemManeger::Instance()->SetSortCardList(Sort::Default, {hero});
  struct Case {
    int64_t endsAfter;  // whole seconds after kNow
    double clock;       // seconds after kNow when the cell is tapped
    const char* toast;
  };
  // 3909 s is 3600 + 5 * 60 + 9, so 1h5m9s. 130 s has no hour part and starts at the minutes,
  // 2m10s. 41 s read half a second later leaves 40.5, and under a minute the fraction is shown.
  const Case cases[] = {{3909, 0, "The soldier can be assgined to battle in 1h5m9s"},
                        {41, 0.5, "The soldier can be assgined to battle in 40.5s"},
                        {130, 0, "The soldier can be assgined to battle in 2m10s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    toasts.clear();
    shown.clear();
    // The survey cache's own fill at kNow from the server's seconds left.
    google::protobuf::RepeatedPtrField<gorun::protobuf::AttackCoolDownCard> records;
    auto* record = records.Add();
    record->set_cardid(1001);
    record->set_timeleft(static_cast<int32_t>(c.endsAfter));
    // The end of the case before moved the clock on. It has to be back at kNow for the fill,
    // because the server sends seconds left and the cache counts them from the present time.
    now = kNow;
    Survey::FillCoolDowns(ClientSurveyData::Instance()->AttackCoolDownCards, records);
    now = kNow + c.clock;
    HeroItem* cell = MakeCell();
    // Set before the fill, as with the red-dot option.
    cell->needShowCoolDownMask = true;
    cell->ScrollCellIndex(0);
    E().Step(0.05f);  // at least one fixed step
    ASSERT_TRUE(cell->coolDownMaskImage->Enabled());
    // The mask is full from one hour up: 3909 / 3600 is above 1 and is held at 1, while 40.5 /
    // 3600 gives about 0.011.
    EXPECT_NEAR(cell->coolDownMaskImage->FillAmount(), std::min(1.0, (c.endsAfter - c.clock) / 3600.0), 1e-4);
    // Turning the toggle on stands in for the tap. While the hero cools down this gives one toast,
    // no notice and no "choice" mark.
    cell->Object()->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Active(At(cell, "choice")));

    // Once the time is over the mask goes on the next fixed step and the tap selects.
    now = kNow + static_cast<double>(c.endsAfter);
    E().Step(0.05f);
    EXPECT_FALSE(cell->coolDownMaskImage->Enabled());
    // Off first, so that turning it on is a real change whatever state the refused tap left. The
    // single notice expected below also shows that turning it off announces nothing.
    cell->Object()->GetComponent<engine::Toggle>()->SetIsOn(false);
    cell->Object()->GetComponent<engine::Toggle>()->SetIsOn(true);
    ASSERT_EQ(shown.size(), 1u);
    // Compares pointers: the notice carries the very card held in the sorted list, not a copy.
    EXPECT_EQ(shown[0][0].Get<std::shared_ptr<Card>>().value_or(nullptr), hero);
    EXPECT_TRUE(Active(At(cell, "choice")));
  }
}

// ---- the special-equipment suit cell ----

class SuitCellTest : public HeroDevCellsTest {
 protected:
  // Builds the paths the suit cell reads: the picture at "mask/hero", four frames directly under
  // the cell, and two part slots. Each slot's number is a Text on the inner "Count", hence
  // "item1/Count/Count" in the tests. The component goes on last, once the children exist.
  SelectRoleUISpeItem* MakeSuitCell() {
    engine::Transform* cell = Obj("Suit", nullptr, false);
    auto* name = Obj("name", cell, false);
    name->Object()->AddComponent<engine::Text>();
    Obj("hero", Obj("mask", cell, false));
    for (const char* frame : {"quality", "qualityDi", "quality0", "subType"}) Obj(frame, cell);
    for (const char* slot : {"item1", "item2"}) {
      engine::Transform* s = Obj(slot, cell, false);
      Obj("Quality", s);
      Obj("Icon", s);
      Obj("Count", Obj("Count", s, false), false)->Object()->AddComponent<engine::Text>();
    }
    return cell->Object()->AddComponent<SelectRoleUISpeItem>();
  }
  static SelectRoleUISpeItem::PartRow Part(int32_t id, int32_t quality) {
    auto row = std::make_shared<DataBase::itemspecequip_LocalDataTable>();
    row->ID = id;
    row->Quality = quality;
    return row;
  }
  // Address is the picture's sprite path, so suit 7 is expected to draw "hero=ui/suit/7".
  static SelectRoleUISpeItem::SuitRow Suit(int32_t id) {
    auto row = std::make_shared<DataBase::itemsuit_LocalDataTable>();
    row->ID = id;
    row->SuitName = "suit " + std::to_string(id);
    row->Address = "ui/suit/" + std::to_string(id);
    return row;
  }
  static engine::Transform* Under(SelectRoleUISpeItem* cell, const char* path) { return cell->GetTransform()->Find(path); }
  // The bag holding these stacks (index, id, num) of the two part items.
  void StartWithBag(const std::vector<std::array<int32_t, 3>>& stacks) {
    StartUI(10, {}, true);
    // Both parts get a table row whether or not the bag holds them, so a part that is not owned
    // still has item data.
    for (int32_t id : {2001, 2002}) ItemRow(id, 2, 3);
    std::vector<std::shared_ptr<Item>> items;
    for (const auto& [index, id, num] : stacks) items.push_back(Stack(index, id, num));
    LoadBag(items);
  }
};

TEST_F(SuitCellTest, OnlyTheOwnedPartIsInColourAndThePictureTooWhenOneIsOwned) {
  StartWithBag({{1, 2002, 2}});
  SelectRoleUISpeItem* cell = MakeSuitCell();
  // The frames follow the second argument and not the parts' own quality: 2 gives the "lanse"
  // paths checked below although both parts have quality 3.
  cell->Setup(Suit(7), 2, {Part(2001, 3), Part(2002, 3)});
  EXPECT_TRUE(Grey(Under(cell, "item1/Icon")));
  EXPECT_EQ(TextOf(Under(cell, "item1/Count/Count")), "0");
  EXPECT_FALSE(Grey(Under(cell, "item2/Icon")));
  EXPECT_EQ(TextOf(Under(cell, "item2/Count/Count")), "2");
  // One owned part is enough for the picture to keep its colour and for hasnoparts to be false.
  EXPECT_FALSE(Grey(Under(cell, "mask/hero")));
  EXPECT_FALSE(cell->hasnoparts);
  EXPECT_EQ(TextOf(Under(cell, "name")), "suit 7");
  for (const char* frame : {"quality=ui/NewCard/zhuangbeilansekuang", "qualityDi=ui/NewCard/lansedi",
                            "quality0=ui/NewCard/lanseqizhi", "hero=ui/suit/7"})
    EXPECT_TRUE(Set(frame)) << frame;
  for (const char* shown : {"item1", "item2", "subType", "quality", "qualityDi", "quality0"})
    EXPECT_TRUE(Active(Under(cell, shown))) << shown;
}

TEST_F(SuitCellTest, WithNothingOwnedAllIsGreyAndAPartStillOpensItsInformation) {
  StartWithBag({});
  SelectRoleUISpeItem* cell = MakeSuitCell();
  cell->Setup(Suit(7), 1, {Part(2001, 3), Part(2002, 3)});
  for (const char* grey : {"item1/Icon", "item2/Icon", "item1/Quality", "mask/hero"})
    EXPECT_TRUE(Grey(Under(cell, grey))) << grey;
  EXPECT_TRUE(cell->hasnoparts);
  UIComponents::SimulationClick(Under(cell, "item2/Icon"));
  // The window does not have to open on the click itself, so this steps up to ten frames and stops
  // as soon as it is there.
  for (int i = 0; i < 10 && !Probe("EquipInfo"); ++i) E().Step(0.02f);
  ASSERT_NE(Probe("EquipInfo"), nullptr);
  // The part is passed by its item id as the second argument, which works without a bag item. The
  // other arguments are empty apart from the false at the end.
  EXPECT_EQ(Probe("EquipInfo")->opened, (std::vector<Value>{Value(), Value(2002), Value(), Value(), Value(false)}));
}

TEST_F(SuitCellTest, ABadQualityDrawsNoFrameExtraPartsAreLoggedAndTheFakeShowsTheCardBackAlone) {
  StartWithBag({{1, 2001, 1}});
  SelectRoleUISpeItem* cell = MakeSuitCell();
  ClearLog();
  // Quality -1 has no frame sprite, so the three frames are hidden. The third part has no slot: it
  // is left out and logged, and the first two are filled as usual.
  cell->Setup(Suit(8), -1, {Part(2001, 3), Part(2002, 3), Part(2001, 3)});
  for (const char* frame : {"quality", "qualityDi", "quality0"}) EXPECT_FALSE(Active(Under(cell, frame))) << frame;
  EXPECT_TRUE(ErrorLogged("SelectRoleUISpeItem: suit 8 has 3 parts; only the first 2 are shown"));
  EXPECT_EQ(TextOf(Under(cell, "item1/Count/Count")), "1");

  // A full setup first, so that the fake has a name, frames and slots to hide.
  cell->Setup(Suit(7), 4, {Part(2001, 3)});
  cell->SetupFake();
  for (const char* hidden : {"name", "quality", "qualityDi", "quality0", "item1", "item2", "subType"})
    EXPECT_FALSE(Active(Under(cell, hidden))) << hidden;
  EXPECT_TRUE(Active(Under(cell, "mask/hero")));
  // The card back must be the last image set, after the suit picture from the setup before it.
  EXPECT_EQ(images.back(), "hero=cardHalf/kabei");
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(Under(cell, "mask/hero")->Object())->AnchoredPosition().y, 20);

  // The same cell given a real suit again shows its name, frames and slots.
  cell->Setup(Suit(9), 3, {Part(2001, 3)});
  for (const char* shown : {"name", "quality", "qualityDi", "quality0", "item1", "item2", "subType"})
    EXPECT_TRUE(Active(Under(cell, shown))) << shown;
  EXPECT_TRUE(Set("quality=ui/NewCard/zhuangbeizisekuang"));
}

// ---- the hero picker drawer ----

class DrawerTest : public HeroDevCellsTest {
 protected:
  // Builds the closed drawer: the body "di" rests at -440 and holds the horizontal strip, the
  // vertical grid and the open button, while the sort buttons sit under "heisedi". Adding the
  // panel at the end looks up the "HeroItem" template at once, so StartUI must have been given the
  // bundle before this is called.
  RoleSelectPanel* MakeDrawer() {
    engine::Transform* root = Obj("Drawer", nullptr, false);
    Obj("EmptyRaycast", root);
    engine::Transform* body = Obj("di", root, false);
    engine::RectTransform::Of(body->Object())->SetSizeDelta({800, 800});
    engine::RectTransform::Of(body->Object())->SetAnchoredPosition({0, -440});
    Obj("image", body);
    Obj("Btn", body);
    for (const char* view : {"Scroll View Horizontal", "Scroll View Vertical"}) {
      engine::Transform* list = Obj(view, body, false);
      list->Object()->AddComponent<LoopVerticalScrollRect>();
      Obj("Content", Obj("Viewport", list, false), false);
    }
    Obj("[ItemPool]", body, false);
    engine::Transform* buttons = Obj("button", Obj("heisedi", root), false);
    for (const char* sort : {"default", "function", "class", "level"}) Obj(sort, buttons);
    return root->Object()->AddComponent<RoleSelectPanel>();
  }
  // n heroes 1001.. with levels falling and qualities rising, held by the role calculator.
  CardList Heroes(int32_t n) {
    CardList cards;
    for (int32_t i = 0; i < n; ++i) {
      // Qualities run 1, 2, 3, 4 and start again. Of eight heroes both 1004 and 1008 have quality
      // 4; 1004 has the higher level, 97 against 93, and is the one expected first after the class
      // sort.
      CardRow(1001 + i, 1 + i % 4);
      cards.push_back(Hero(1001 + i, i + 1, 100 - i));
    }
    ClientRoleSyatemManeger::Instance()->SetSortCardList(Sort::Default, cards);
    // Returns the calculator's own sorted list and not the local one, so the drawer opens on the
    // order the cells will index into.
    return ClientRoleSyatemManeger::Instance()->GetSortCardList();
  }
  // A filled cell is named after its hero's ID, so the name tells which hero comes first.
  static std::string FirstCell(LoopVerticalScrollRect* list) {
    const auto cells = list->Cells();
    return cells.empty() ? std::string("(none)") : cells[0]->Object()->Name();
  }
  static float Height(RoleSelectPanel* d) {
    return engine::RectTransform::Of(d->GetTransform()->Find("di")->Object())->AnchoredPosition().y;
  }
  // 40 steps of 0.02 s are 0.8 s of game time, enough for the drawer's slide to end before its
  // height is read.
  void Settle() {
    for (int i = 0; i < 40; ++i) E().Step(0.02f);
  }
};

TEST_F(DrawerTest, TheDrawerOpensToItsHeightSortsTheGridAloneAndTheArrowOpensAgain) {
  StartUI(10, {HeroItemBundle()});
  RoleSelectPanel* drawer = MakeDrawer();
  ASSERT_NE(drawer->TemplateCell(), nullptr);
  // Set on the template before the window opens. The empty argument list that follows must leave
  // it alone.
  drawer->SetHeroItemCheckRedDot(true);
  drawer->OpenWindow(Heroes(8), {});
  EXPECT_TRUE(drawer->TemplateCell()->needCheckRedDot) << "no arguments keep the red-dot option";
  EXPECT_TRUE(drawer->IsShowHorizontalCardsPanel());
  EXPECT_EQ(drawer->mScrollRectHorizontal->Cells().size(), 8u);
  EXPECT_EQ(FirstCell(drawer->mScrollRectHorizontal.get()), "1001");

  // The same button opens and closes. The grid replaces the strip on the click itself, while the
  // height is right only after the slide, hence Settle before it is read.
  UIComponents::SimulationClick(drawer->GetTransform()->Find("di/Btn"));
  EXPECT_FALSE(drawer->IsShowHorizontalCardsPanel()) << "the grid at once";
  Settle();
  EXPECT_FLOAT_EQ(Height(drawer), -245);
  EXPECT_TRUE(Active(drawer->GetTransform()->Find("heisedi")));
  EXPECT_TRUE(Active(drawer->GetTransform()->Find("EmptyRaycast")));

  // A sort while open: the grid shows the new order, the strip keeps the old one.
  UIComponents::SimulationClick(drawer->GetTransform()->Find("heisedi/button/class"));
  EXPECT_EQ(drawer->recentSortType, Sort::Class);
  EXPECT_EQ(FirstCell(drawer->mScrollRectVertical.get()), "1004") << "highest quality first";
  EXPECT_EQ(FirstCell(drawer->mScrollRectHorizontal.get()), "1001");

  // The arrow while open runs the opening again.
  UIComponents::SimulationClick(drawer->GetTransform()->Find("di/image"));
  Settle();
  EXPECT_FLOAT_EQ(Height(drawer), -245);
  EXPECT_FALSE(drawer->IsShowHorizontalCardsPanel());

  // Closing hides "heisedi" at once, then the body slides back to -440 and the strip returns. The
  // strip takes over the class order only now, so its first cell changes from 1001 to 1004.
  UIComponents::SimulationClick(drawer->GetTransform()->Find("di/Btn"));
  EXPECT_FALSE(Active(drawer->GetTransform()->Find("heisedi")));
  Settle();
  EXPECT_FLOAT_EQ(Height(drawer), -440);
  EXPECT_TRUE(drawer->IsShowHorizontalCardsPanel());
  EXPECT_EQ(FirstCell(drawer->mScrollRectHorizontal.get()), "1004") << "the strip after the close";

  // A first argument of "0", passed as a string, switches the red-dot option off on the template.
  const std::vector<Value> off{Value(std::string("0"))};
  drawer->OpenWindow(Heroes(30), off);
  EXPECT_FALSE(drawer->TemplateCell()->needCheckRedDot);
  UIComponents::SimulationClick(drawer->GetTransform()->Find("di/Btn"));
  Settle();
  EXPECT_FLOAT_EQ(Height(drawer), -125);
  // Each full eight heroes raise the drawer by 120, up to two steps: 7 gives -365, 8 gives -245
  // and 16 gives -125. From there it is capped, so 24 stays at -125, as do the 30 heroes opened
  // above.
  for (const auto& [heroes, height] : std::vector<std::pair<size_t, float>>{{0, -365}, {7, -365}, {8, -245}, {15, -245}, {16, -125}, {23, -125}, {24, -125}})
    EXPECT_FLOAT_EQ(RoleSelectPanel::OpenHeight(heroes), height) << heroes;
}

TEST_F(DrawerTest, WithoutItsCellTemplateTheDrawerLogsAndStaysEmpty) {
  StartUI();
  // The log is cleared before the drawer is made, because the error comes while the panel is being
  // added and not when the window opens.
  ClearLog();
  RoleSelectPanel* drawer = MakeDrawer();
  EXPECT_TRUE(ErrorLogged("HeroItem Error!!"));
  // Opening with five heroes must still return normally; the list gets a count of 0, so it never
  // asks for a cell it cannot make.
  drawer->OpenWindow(Heroes(5), {});
  EXPECT_TRUE(drawer->mScrollRectHorizontal->Cells().empty());
  EXPECT_EQ(drawer->mScrollRectHorizontal->totalCount, 0);
}

}  // namespace
}  // namespace yarv::testing
