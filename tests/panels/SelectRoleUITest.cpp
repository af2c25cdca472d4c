// The handbook panel on the real hero, bag and dungeon caches, the window manager, the toggles,
// the timed calls, the polled waits and the input mask: the three kinds, the classes and their
// order, the blank cells, the hero cell's states, the assembly flow, the overview buttons and
// the suit cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HandBookManager.h"
#include "modes/ClientDungeonData.h"
#include "net/Client.h"
#include "panels/herodev/SelectRoleUI.h"
#include "panels/herodev/SelectRoleUIHeroItem.h"
#include "panels/herodev/SelectRoleUISpeItem.h"
#include "session/GameUpdate.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/requests_a.pb.h"
#include "tests/panels/BagPanelsFixture.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"
#include "ui/widgets/MaskTool.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using yarv::YarvGame::UI::SelectRoleUI;
using Ids = std::vector<int32_t>;
using OwnType = HandBookManager::OwnType;

// Makes a component with a type and no "fields" key, so a caller that needs field values has to
// add that object itself, as HbNode does for its rect.
JsonValue HbComponent(const std::string& type) {
  JsonValue c = JsonValue::object();
  c["type"] = type;
  return c;
}
// Builds one template node. Each node gets a RectTransform 400 wide and 100 high unless the caller
// gives another height, so the tree has real sizes to lay out.
JsonValue HbNode(const std::string& name, std::vector<JsonValue> components = {}, const std::vector<JsonValue>& children = {},
                 float height = 100) {
  JsonValue rect = HbComponent("engine.RectTransform");
  rect["fields"] = JsonValue::object();
  rect["fields"]["sizeDelta"] = JsonValue::array();
  rect["fields"]["sizeDelta"].push_back(400.0);
  rect["fields"]["sizeDelta"].push_back(height);
  // The rect goes in front of the caller's components, so it is the first one in the node's
  // component array.
  components.insert(components.begin(), rect);
  JsonValue node = JsonValue::object();
  node["name"] = name;
  node["components"] = JsonValue::array();
  for (auto& c : components) node["components"].push_back(c);
  node["children"] = JsonValue::array();
  for (const auto& c : children) node["children"].push_back(c);
  return node;
}
JsonValue HbImage(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return HbNode(name, {HbComponent("engine.Image")}, children);
}
JsonValue HbText(const std::string& name) { return HbNode(name, {HbComponent("engine.Text")}); }

// Builds the panel's template with the node names that the tests look up by path. Names such as
// "procces" and "SynthesisBut" must keep exactly this spelling, since a path that does not match
// finds no node.
engine::PackedBundle SelectRoleUIBundle() {
  std::vector<JsonValue> toggles;
  // The order here is the child order that ToggleAt indexes, so "toggle3" must stay the fourth
  // child.
  for (const char* t : {"toggle0", "toggle1", "toggle2", "toggle3", "toggle4", "toggle5"})
    toggles.push_back(HbImage(t, {HbImage("light")}));
  JsonValue row = HbNode("topToggleGroup", {}, {HbNode("toggleGroup", {}, toggles)});
  JsonValue heroItem = HbNode(
      "heroItem", {},
      {HbText("subname"), HbText("name"), HbImage("ssr"), HbNode("mask", {}, {HbImage("hero"), HbNode("effect", {}, {HbImage("fx")})}),
       HbImage("quality"), HbImage("quality0"), HbImage("inTeamMark"), HbImage("procces", {HbText("Text")}),
       HbNode("lv", {}, {HbImage("item")}), HbNode("power", {}, {HbImage("item"), HbImage("pwImg")}), HbNode("stars"),
       HbImage("lvImg"), HbNode("mats"), HbImage("SynthesisBut"), HbImage("subType"), HbImage("bg"), HbImage("fp")});
  // The suit cell is a sibling of the hero cell under the list and has no "lv", "stars" or
  // "SynthesisBut" node, so the two kinds of cell cannot stand in for each other.
  std::vector<JsonValue> suit = {HbText("name"), HbNode("mask", {}, {HbImage("hero")}), HbImage("quality"),
                                 HbImage("qualityDi"), HbImage("quality0"), HbImage("subType")};
  for (const char* slot : {"item1", "item2"})
    suit.push_back(HbNode(slot, {}, {HbImage("Quality"), HbImage("Icon"), HbNode("Count", {}, {HbText("Count")})}));
  // The list is 700 high instead of the default 100. The tests read cells by index and expect
  // seven hero cells, or eight suit cells, to exist at the same time.
  JsonValue list = HbNode("heroList", {}, {heroItem, HbNode("speItem", {}, suit)}, 700);
  JsonValue infos = HbNode("infos", {},
                           {HbImage("changeArray"), HbNode("title", {}, {HbText("Text")}), HbImage("getCards", {HbImage("RedDot")})});
  JsonValue children = JsonValue::array();
  children.push_back(row);
  children.push_back(HbNode("logicNode", {}, {list, infos}));
  engine::PackedBundle b;
  b.name = "ui/selectroleui";
  b.assets = {engine::PackedAsset::Template(
      "SelectRoleUI", PanelTemplate("SelectRoleUI", {{"needAlwaysInMemery", true}}, children,
                                    std::string(SelectRoleUI::kTypeName)))};
  return b;
}

// A sprite at a load path, in the bundle the bundle manager reads that path from.
engine::PackedBundle HbSprite(const std::string& path) {
  // The load path is split into a bundle name and an asset name by the bundle manager itself, so
  // the sprite lies where a real load will look. The renderer points to a second asset with
  // "_sprite" added: "cardHalf/hero_1004" ends in the sprite "hero_1004_sprite", the name the
  // portrait test compares.
  std::string bundle, asset;
  EXPECT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) << path;
  JsonValue comps = JsonValue::array();
  comps.push_back({{"type", "engine.SpriteRenderer"}, {"fields", {{"sprite", {{"bundle", bundle}, {"asset", asset + "_sprite"}}}}}});
  engine::PackedBundle b;
  b.name = bundle;
  b.assets = {engine::PackedAsset::Template(asset, JsonValue{{"name", asset}, {"components", comps}}),
              engine::PackedAsset::SpriteOf(asset + "_sprite", 20, 30)};
  return b;
}

constexpr int32_t kFragment = 30000001;  // the first fragment item id; entry n uses kFragment + n

// Opens the panel on sample data and records what leaves it: notices go into toasts and four kinds
// of event into sent. The tests then compare these records with the panel's own state.
class SelectRoleUITest : public BagPanelsTest {
 protected:
  void SetUp() override {
    BagPanelsTest::SetUp();
    // Descriptions become "text" plus the requested id, so a test can tell which id was asked for
    // without loading any text table: id 128 gives "text 128".
    hotfix::Bind("UIComponents.GetDescription", [](Values v) {
      return Value("text " + std::to_string(v.empty() ? 0 : v[0].Get<int32_t>().value_or(0)));
    });
    // Only the second argument, the text, is kept; a call with fewer arguments is still recorded,
    // as an empty string.
    hotfix::Bind("Message.sendNotice_Text", [this](Values v) {
      toasts.push_back(v.size() > 1 ? v[1].Get<std::string>().value_or("") : "");
      return Value();
    });
    // Each handler is stored as well as registered, because UnRegister needs the same handler
    // again. The arguments are copied into a vector so they can be compared after the notification
    // has ended.
    const auto record = [this](EEventKey key) {
      auto handler = EventCenter::EventHandler::Lambda([this, key](Values v) { sent.push_back({key, {v.begin(), v.end()}}); });
      handlers.emplace_back(key, handler);
      EventCenter::Instance()->Register(key, handler);
    };
    for (EEventKey key : {EEventKey::SetCommonTitleInfo, EEventKey::CardCombine, EEventKey::RequireGorunTeam,
                          EEventKey::RequireTeamSlotInfo})
      record(key);
  }
  // The server announces hero 1003 (index 3); its record is then awaited.
  static void AnnounceHero1003() {
    // The ASSERT checks leave only this helper and not the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. The last check confirms that the cache is now waiting for the
    // record, which is the state the result tests start from.
    Client* client = GameUpdate::Instance()->GetClient();
    ASSERT_NE(client, nullptr);
    gorun::protobuf::ModifiedCardInfo added;
    added.set_card_id(1003);
    added.set_card_index(3);
    added.set_card_num(1);
    client->NotifyAddCard.Invoke(added);
    ASSERT_FALSE(ClientCardsData::Instance()->GetCardInfoGot());
  }
  // The handlers and bound functions capture this fixture, so they are removed before the base
  // class tears down; an event sent later would otherwise reach a destroyed object.
  void TearDown() override {
    for (const auto& [key, handler] : handlers) EventCenter::Instance()->UnRegister(key, handler);
    hotfix::ClearAll();
    BagPanelsTest::TearDown();
  }

  // Brings up the UI with the panel, four probe windows and one sprite bundle for each given path.
  // A portrait whose path is not listed gets no bundle from here.
  void Start(std::vector<std::string> sprites = {}) {
    std::vector<std::pair<std::string, engine::PackedBundle>> panels{{"SelectRoleUI", SelectRoleUIBundle()}};
    for (const char* probe : {"RoleOverview", "GorunOverview", "CardDrawUI", "CardDrawGetUI"})
      panels.emplace_back(probe, ProbeBundle(probe));
    for (const auto& path : sprites) {
      engine::PackedBundle b = HbSprite(path);
      // The name is copied out first because the next line moves the bundle away.
      const std::string name = b.name;
      panels.emplace_back(name, std::move(b));
    }
    StartUIWithGray(10, std::move(panels));
    // Each kind reads the row one above its own number: heroes (0) row 1, giants (1) row 2, suits
    // (2) row 3. The list totals in the tests are therefore the entries plus 2, 3 or 4.
    for (int32_t row = 1; row <= 3; ++row) Blank(row, row + 1);  // 2, 3 and 4 blank cells
  }
  static void Blank(int32_t row, int32_t num) {
    auto r = std::make_shared<DataBase::handbookblack_LocalDataTable>();
    r->Num = num;
    (*DataBase::handbookblack::Instance()->m_cachedDataTable)[row] = r;
  }
  // A handbook entry (heroes: handbookcards; giants: handbookgoruns) with its cards row (quality
  // 0: none) and Combine cell (empty: no cardcombines row).
  static void Entry(bool hero, int32_t id, int32_t quality, const std::string& combine) {
    // The row key equals the card id here, but the panel goes by CardID: the round test at the end
    // keys its row 1 and still gets entry 1003.
    const int32_t key = id;
    if (hero) {
      auto r = std::make_shared<DataBase::handbookcards_LocalDataTable>();
      r->CardID = id;
      (*DataBase::handbookcards::Instance()->m_cachedDataTable)[key] = r;
    } else {
      auto r = std::make_shared<DataBase::handbookgoruns_LocalDataTable>();
      r->CardID = id;
      (*DataBase::handbookgoruns::Instance()->m_cachedDataTable)[key] = r;
    }
    if (quality > 0) {
      CardRow(id, quality);
      // Relies on CardRow having just stored this row; for a missing key, operator[] would insert
      // a null pointer and the next line would dereference it. The ModelPath "hero_1004" matches
      // the sprite path "cardHalf/hero_1004".
      auto& row = (*DataBase::cards::Instance()->m_cachedDataTable)[id];
      row->ModelPath = "hero_" + std::to_string(id);
    }
    if (!combine.empty()) {
      auto r = std::make_shared<DataBase::cardcombines_LocalDataTable>();
      r->CardID = id;
      r->Combine = combine;
      (*DataBase::cardcombines::Instance()->m_cachedDataTable)[id] = r;
    }
  }
  // Gives a Combine cell of the form "item,count". For 1003 and 5, the item is 30000001 + 3, so
  // the text is "30000004,5".
  static std::string Need(int32_t id, int32_t count) { return std::to_string(kFragment + id % 100) + "," + std::to_string(count); }
  // A card as the hero cache holds it, with fixed level and star. Index tells cards apart, so each
  // held card in a test needs its own.
  static std::shared_ptr<Card> Held(int32_t id, int32_t index, int32_t battlePoint = 100) {
    auto card = std::make_shared<Card>();
    card->ID = id;
    card->Index = index;
    card->Level = 12;
    card->Star = 3;
    card->BattlePoint = battlePoint;
    return card;
  }

  // The sample heroes: 1001 (SSR, team), 1002 (SR, owned), 1003 (R, 5 of 5 fragments), 1004
  // (SSR, 1 of 4), 1005 (no cards row), 1006 (no cardcombines row), 1007 (a bad Combine), and the
  // team hero 1099 (SR) outside the handbook.
  void SampleHeroes() {
    Entry(true, 1001, 4, Need(1001, 3));
    Entry(true, 1002, 3, Need(1002, 3));
    Entry(true, 1003, 2, Need(1003, 5));
    Entry(true, 1004, 4, Need(1004, 4));
    Entry(true, 1005, 0, Need(1005, 1));
    Entry(true, 1006, 2, "");
    Entry(true, 1007, 2, "30000007;2");
    // 1099 gets a cards row, so its quality is known, but no handbook row; it can enter the list
    // only through the team.
    CardRow(1099, 3);
    for (int32_t id : {1003, 1004}) ItemRow(kFragment + id % 100, 3, 1);
    // The bag decides between the two heroes that are not owned: five pieces cover the five that
    // 1003 needs, while one piece falls short of the four for 1004.
    LoadBag({Stack(1, kFragment + 3, 5), Stack(2, kFragment + 4, 1)});
    // 1099 has more battle points than 1001 but a lower quality. The tests expect 1001 first, so
    // battle points must not come before quality in the order.
    team = {Held(1001, 1, 500), Held(1099, 9, 900)};
    // The team entries and the held cards are the same Card objects, so the hero cache and the
    // dungeon cache cannot disagree about them.
    HoldCards({team[0], Held(1002, 2), team[1]});
    ClientDungeonData::Instance()->SetTeamCards(team);
  }

  // The kind is the second opening argument and the first stays empty. It is passed as a Value
  // because both a number and a text such as "1" are accepted. A failed cast only records a
  // failure here, so callers still have to stop on null.
  SelectRoleUI* OpenKind(const Value& kind) {
    auto* panel = dynamic_cast<SelectRoleUI*>(Open("SelectRoleUI", {Value(), kind}));
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  static engine::Transform* At(UIBase* panel, const char* path) { return panel->GetTransform()->Find(path); }
  // Inited() is asked first, so that reading the list after the panel has closed does not go
  // through Instance() when there is no handbook module.
  static Ids Shown() {
    return HandBookManager::Inited() ? *HandBookManager::Instance()->mCardList : Ids{};
  }
  static engine::Toggle* ToggleAt(UIBase* panel, size_t i) {
    return At(panel, "topToggleGroup/toggleGroup")->Child(i)->Object()->GetComponent<engine::Toggle>();
  }
  // Cells without the hero component are skipped, so a size check on the result also shows that
  // the list really made hero cells. The order is that of the list, which lets tests use an
  // entry's position as the index.
  static std::vector<SelectRoleUIHeroItem*> HeroCells(SelectRoleUI* panel) {
    std::vector<SelectRoleUIHeroItem*> out;
    for (engine::Transform* cell : panel->List()->Cells())
      if (auto* c = cell->Object()->GetComponent<SelectRoleUIHeroItem>()) out.push_back(c);
    return out;
  }
  // Counts from SetUp onwards. The record is not cleared between the openings in a test, so a test
  // that opens the panel several times sees the sum.
  int Sent(EEventKey key) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [key](const auto& s) { return s.first == key; }));
  }
  // Searches from the newest entry backwards. If the event was never sent the result is empty,
  // which fails a comparison with any expected arguments.
  std::vector<Value> LastSent(EEventKey key) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->first == key) return it->second;
    return {};
  }
  // Steps in frames of 0.05 s until the sum reaches the given time, so it can run up to one frame
  // longer. Checks around a deadline need more distance from it than that.
  void StepFor(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) E().Step(0.05f);
  }

  // Kept so that a test which replaces the team can put the sample team back.
  std::vector<std::shared_ptr<Card>> team;
  std::vector<std::string> toasts;
  std::vector<std::pair<EEventKey, std::vector<Value>>> sent;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> handlers;
};

// Of the seven handbook heroes, 1005, 1006 and 1007 are dropped for bad table data, which leaves
// 1001 to 1004. The title's 3 is 1001, 1099 and 1002, the heroes owned, and its 4 is the entries
// kept, so a team hero outside the handbook raises only the first number.
TEST_F(SelectRoleUITest, TheHeroHandbookClassesOrdersAndCountsItsEntries) {
  Start();
  SampleHeroes();
  // Empties the log, so the errors checked below can only come from this opening.
  ClearLog();
  SelectRoleUI* panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  for (const char* error : {"cards has no row for handbook id 1005; it is left out",
                            "cardcombines has no row for handbook id 1006; it is left out",
                            "cardcombines row 1007: Combine '30000007;2' is not two whole numbers; it is left out"})
    EXPECT_TRUE(ErrorLogged(std::string("#SelectRoleUI# ") + error)) << error;
  EXPECT_EQ(panel->mCanComposeTab, Ids{1003});
  EXPECT_EQ(panel->mUnactives, Ids{1004});
  EXPECT_EQ(*HandBookManager::Instance()->mOtherHave, Ids{1002});
  // Every team hero counts, 1099 too; the entries are those kept.
  EXPECT_EQ(TextOf(At(panel, "logicNode/infos/title/Text")), "Cards Collected: 3/4");
  // The second value differs with the kind: 264 here, 265 for giants and 266 for suits in the
  // tests below.
  EXPECT_EQ(LastSent(EEventKey::SetCommonTitleInfo), (std::vector<Value>{Value(2), Value(264)}));
  EXPECT_TRUE(Active(At(panel, "topToggleGroup/toggleGroup/toggle5")));

  struct Case {
    size_t toggle;
    Ids shown;
  };
  // Toggle 0 shows all classes in the order ready to assemble, in the team, owned, lacking.
  // Toggles 1, 2 and 3 keep qualities 4, 3 and 2 and hold to the same class order, so 1099 from
  // the team precedes 1002. The sample has nothing for toggles 4 and 5.
  const Case cases[] = {{0, {1003, 1001, 1099, 1002, 1004}}, {1, {1001, 1004}}, {2, {1099, 1002}}, {3, {1003}}, {4, {}}, {5, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    ToggleAt(panel, c.toggle)->SetIsOn(true);
    EXPECT_EQ(panel->mCurToggleIndex, static_cast<int32_t>(c.toggle));
    EXPECT_EQ(Shown(), c.shown);
    // The blank cells of handbookblack row 1 always follow, also behind an empty filter.
    EXPECT_EQ(panel->List()->totalCount, static_cast<int32_t>(c.shown.size()) + 2);
    // All six lights are checked, so the one of the previous toggle must have gone out as well.
    for (size_t i = 0; i < 6; ++i)
      EXPECT_EQ(Active(At(panel, "topToggleGroup/toggleGroup")->Child(i)->Find("light")), i == c.toggle) << i;
  }
  // The last case left an empty filter, so the full list is shown again before its cells are read:
  // five entries and two blanks make seven.
  ToggleAt(panel, 0)->SetIsOn(true);
  const auto cells = HeroCells(panel);
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(HandBookManager::Instance()->GetOwnType(1099), OwnType::InTeam);
  const OwnType classes[] = {OwnType::CanCompose, OwnType::InTeam, OwnType::InTeam, OwnType::OtherHave, OwnType::UnActive};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(HandBookManager::Instance()->GetOwnType(cells[i]->EntryId()), classes[i]);
  EXPECT_EQ(cells[5]->EntryId(), 0) << "blank";
  EXPECT_EQ(cells[6]->EntryId(), 0) << "blank";
}

// Uses the giant tables with 2001 owned and 2002 lacking, then opens the hero kind to show that
// nothing carries over. The classes live in the handbook module, which is why it has to go away
// with the panel.
TEST_F(SelectRoleUITest, GiantsAreNeverInTheTeamAndClosingDestroysTheHandbookModule) {
  Start();
  SampleHeroes();
  Entry(false, 2001, 4, Need(2001, 1));
  Entry(false, 2002, 2, Need(2002, 9));
  HoldCards({Held(2001, 21)});
  ClientDungeonData::Instance()->GorunTeam->push_back(Held(2001, 21));
  // A team entry with a giant's id still classes the giant as owned, not as in the team.
  ClientDungeonData::Instance()->SetTeamCards({team[0], Held(2001, 21)});
  // The kind is given as text on purpose; it must select giants just as the number 1 does.
  SelectRoleUI* panel = OpenKind(Value("1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Shown(), (Ids{2001, 2002}));
  EXPECT_EQ(HandBookManager::Instance()->GetOwnType(2001), OwnType::OtherHave);
  // at() throws for a missing key, so the class must be present with an empty list and not merely
  // be absent.
  EXPECT_EQ(HandBookManager::Instance()->mAllCard->at(OwnType::InTeam), Ids{});
  EXPECT_EQ(TextOf(At(panel, "logicNode/infos/title/Text")), "Cards Collected: 1/2") << "giants count only what is owned";
  EXPECT_EQ(panel->List()->totalCount, 2 + 3) << "handbookblack row 2";
  EXPECT_EQ(LastSent(EEventKey::SetCommonTitleInfo), (std::vector<Value>{Value(2), Value(265)}));

  ui->Close("SelectRoleUI");
  EXPECT_FALSE(HandBookManager::Inited());
  // The team was replaced above, so the sample team is restored first. 1002 still comes before
  // 1004 in spite of its lower quality, because being owned puts it in an earlier class.
  ClientDungeonData::Instance()->SetTeamCards(team);
  panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Shown(), (Ids{1003, 1001, 1099, 1002, 1004})) << "no giant left from the last opening";
  EXPECT_EQ(panel->List()->totalCount, 5 + 2);
}

// Reads the cells by position in the unfiltered list: 0 is 1003, 1 is 1001, 3 is 1002, 4 is 1004,
// and 5 and 6 are blank.
TEST_F(SelectRoleUITest, ACellShowsItsClassAndABlankCardKeepsItsPlaceForAnEntryWithoutOne) {
  Start();
  SampleHeroes();
  auto& row1003 = (*DataBase::cards::Instance()->m_cachedDataTable)[1003];
  auto& row1002 = (*DataBase::cards::Instance()->m_cachedDataTable)[1002];
  // Set before the panel opens, and only for 1002. The row of 1003 keeps both fields empty, so the
  // two heroes cover both branches of the placing.
  row1002->Coordinate = "12.5,-3";
  row1002->CardScale = "0.8,0.7";
  SelectRoleUI* panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  auto cells = HeroCells(panel);
  ASSERT_EQ(cells.size(), 7u);
  SelectRoleUIHeroItem* lacking = cells[4];  // 1004: 1 of 4
  EXPECT_TRUE(Active(lacking->Node("procces")));
  EXPECT_FALSE(Active(lacking->Node("SynthesisBut")));
  // The progress shows pieces held over pieces needed. It gives way to the assemble button once
  // the count is reached, so a cell has one of the two and never both.
  EXPECT_EQ(TextOf(lacking->Node("procces/Text")), "1/4");
  SelectRoleUIHeroItem* ready = cells[0];  // 1003: 5 of 5
  EXPECT_FALSE(Active(ready->Node("procces")));
  EXPECT_TRUE(Active(ready->Node("SynthesisBut")));
  SelectRoleUIHeroItem* inTeam = cells[1];
  EXPECT_TRUE(Active(inTeam->Node("inTeamMark")));
  EXPECT_TRUE(Active(inTeam->Node("stars")));
  for (auto* cell : {ready, lacking, inTeam}) EXPECT_FALSE(Active(cell->Node("mats")));

  // A tap on a filled cell shows the hero; a blank cell takes none.
  UIComponents::SimulationClick(lacking->GetTransform());
  // Windows open asynchronously, so frames are stepped until the probe appears. The limit of ten
  // keeps a window that never opens from hanging the test, and the assertion after the loop
  // reports it.
  for (int i = 0; i < 10 && !Probe("NewHeroShowUI"); ++i) E().Step(0.02f);
  ASSERT_NE(Probe("NewHeroShowUI"), nullptr);
  EXPECT_EQ(Probe("NewHeroShowUI")->opened, (std::vector<Value>{Value(), Value(1004), Value("IsfromAltas")}));
  EXPECT_FALSE(UIComponents::HasClick(cells[6]->GetTransform()));

  // The blank card, then an entry without Coordinate or CardScale: the place stays; one with
  // them moves.
  SelectRoleUIHeroItem* cell = cells[0];
  // Index 99 lies beyond the five entries, which turns this cell into a card back: the name is
  // hidden while the portrait node stays on.
  cell->SetHeroItem(99, cell->GetTransform());
  engine::Transform* hero = cell->Node("mask/hero");
  EXPECT_EQ(Active(cell->Node("name")), false);
  EXPECT_TRUE(Active(hero));
  // Checks the premise of the next lines: if the row had a place of its own, they would no longer
  // show that the portrait keeps the card back's place.
  ASSERT_TRUE(row1003->Coordinate.empty() && row1003->CardScale.empty());
  cell->SetHeroItem(0, cell->GetTransform());
  EXPECT_EQ(cell->EntryId(), 1003);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(hero->Object())->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(hero->Object())->AnchoredPosition().y, 0);
  // The bundle gives this node no scale and the row of 1003 has none, so 0.55 by 0.9 is the card
  // back's setting, still in force after the refill.
  EXPECT_FLOAT_EQ(hero->LocalScale().x, 0.55f);
  EXPECT_FLOAT_EQ(hero->LocalScale().y, 0.9f);
  EXPECT_FLOAT_EQ(hero->LocalScale().z, 1);
  // The same cell is filled again for 1002, whose "12.5,-3" and "0.8,0.7" are read as x and y and
  // replace the values left before.
  cell->SetHeroItem(3, cell->GetTransform());
  EXPECT_EQ(cell->EntryId(), 1002);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(hero->Object())->AnchoredPosition().x, 12.5f);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(hero->Object())->AnchoredPosition().y, -3);
  EXPECT_FLOAT_EQ(hero->LocalScale().x, 0.8f);
  EXPECT_FLOAT_EQ(hero->LocalScale().y, 0.7f);
}

// Covers two races of the portrait load: the grey is requested before there is a sprite to colour,
// and the cell is refilled while an earlier load is still running.
TEST_F(SelectRoleUITest, AGreyAskedForWhileThePortraitLoadsComesWithItAndAStaleLoadLandsNowhere) {
  Start({"cardHalf/hero_1004", "cardHalf/hero_1003"});
  SampleHeroes();
  SelectRoleUI* panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  ToggleAt(panel, 1)->SetIsOn(true);  // SSR: 1001 in the team, 1004 lacking
  // The SSR filter lists 1001 and then 1004, so the second cell is the lacking hero, whose
  // portrait has to be grey.
  SelectRoleUIHeroItem* cell = HeroCells(panel)[1];
  ASSERT_EQ(cell->EntryId(), 1004);
  engine::Transform* hero = cell->Node("mask/hero");
  // The material is tested for null before the comparison; otherwise an image without a material
  // would count as grey if the grey material were missing too.
  const auto grey = [hero] {
    auto* image = hero->Object()->GetComponent<engine::Image>();
    return image && image->material && image->material == UIComponents::GrayMaterial();
  };
  const auto shown = [hero] {
    auto* image = hero->Object()->GetComponent<engine::Image>();
    return image && image->overrideSprite ? image->overrideSprite->Name() : std::string();
  };
  // Must hold directly after the fill. If the portrait were already there, the grey would not have
  // had to wait for anything.
  EXPECT_TRUE(cell->HeroImageLoading());
  for (int i = 0; i < 10 && cell->HeroImageLoading(); ++i) E().Step(0.02f);
  EXPECT_FALSE(cell->HeroImageLoading());
  EXPECT_EQ(shown(), "hero_1004_sprite");
  EXPECT_TRUE(grey()) << "the grey waited for the portrait";

  // Refilled for another entry before its load ends, the cell shows only the new portrait.
  ToggleAt(panel, 3)->SetIsOn(true);  // R: 1003
  // The index counts within the filter shown, so each toggle has to come before its fill. The kept
  // cell is filled directly, which makes the test independent of the cell the list itself would
  // reuse.
  cell->SetHeroItem(0, cell->GetTransform());
  ASSERT_EQ(cell->EntryId(), 1003);
  ToggleAt(panel, 1)->SetIsOn(true);
  cell->SetHeroItem(1, cell->GetTransform());  // 1004 again, its load still under way
  ToggleAt(panel, 3)->SetIsOn(true);
  cell->SetHeroItem(0, cell->GetTransform());
  // Runs a fixed ten frames and does not stop when loading ends, so a late result for 1004 has
  // time to arrive and would be noticed.
  for (int i = 0; i < 10; ++i) E().Step(0.02f);
  EXPECT_EQ(shown(), "hero_1003_sprite");
}

// Follows one assembly through a refusal, a success with the hero record still awaited, the
// delayed rebuild and the result window, and last a success followed at once by closing the panel.
TEST_F(SelectRoleUITest, AnAssemblyToastsRebuildsTheFilterShownAndOpensTheResultOnceNoHeroIsAwaited) {
  Start();
  SampleHeroes();
  SelectRoleUI* panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  // A filter other than the first is chosen, so that a rebuild which fell back to toggle 0 would
  // be noticed.
  ToggleAt(panel, 3)->SetIsOn(true);  // R: only 1003
  ASSERT_EQ(Shown(), Ids{1003});
  SelectRoleUIHeroItem* cell = HeroCells(panel).front();
  // The click puts up the mask and sends the fragment's item id, 30000004, not the id of the hero.
  UIComponents::SimulationClick(cell->Node("SynthesisBut"));
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kCombineMask), 1);
  EXPECT_EQ(LastSent(EEventKey::CardCombine), std::vector<Value>{Value(kFragment + 3)});

  // A refusal only takes the mask away.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardCombineResult, {Value(7), Value(1003), Value(2), Value(1)});
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kCombineMask), 0);
  EXPECT_TRUE(toasts.empty());
  EXPECT_FALSE(panel->m_forceUpdateUI);

  // The server announces the new hero; its record is still awaited when the success arrives.
  ASSERT_NO_FATAL_FAILURE(AnnounceHero1003());
  UIComponents::SimulationClick(cell->Node("SynthesisBut"));
  // The values are the result, the hero id, its quality and its star, matching the peer's answer
  // in the round test. A result of 0 is success, and the 7 above is a refusal.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardCombineResult, {Value(0), Value(1003), Value(2), Value(1)});
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kCombineMask), 0);
  EXPECT_EQ(toasts, std::vector<std::string>{"text 128"});
  EXPECT_EQ(panel->mShowCardId, 1003);
  EXPECT_TRUE(panel->m_forceUpdateUI);
  // 0.4 s stays short of the 0.5 s delay and the 0.3 s further down passes it. The result window
  // must not show yet, because the hero record is still missing.
  StepFor(0.4f);
  EXPECT_EQ(Shown(), Ids{1003}) << "not rebuilt before 0.5 s";
  EXPECT_EQ(Probe("CardDrawGetUI"), nullptr);

  HoldCards({Held(1003, 3)});  // the record arrives
  StepFor(0.3f);
  EXPECT_FALSE(panel->m_forceUpdateUI);
  EXPECT_EQ(panel->mCurToggleIndex, 3) << "the filter shown";
  EXPECT_EQ(Shown(), Ids{1003});
  // The rebuild moves 1003 from ready to assemble to owned. It stays listed under the same filter,
  // since its quality has not changed.
  EXPECT_EQ(HandBookManager::Instance()->GetOwnType(1003), OwnType::OtherHave);
  // The cell is fetched from the list again rather than reusing the earlier pointer, because the
  // rebuild may have given the entry another cell.
  EXPECT_TRUE(Active(HeroCells(panel).front()->Node("lv")));
  for (int i = 0; i < 10 && !Probe("CardDrawGetUI"); ++i) E().Step(0.02f);
  ASSERT_NE(Probe("CardDrawGetUI"), nullptr);
  EXPECT_EQ(Probe("CardDrawGetUI")->opened, (std::vector<Value>{Value(), Value(1003), Value(false), Value(0)}));
  EXPECT_EQ(Probe("CardDrawGetUI")->opens, 1);

  // A success just before the panel closes: its refresh goes with the panel, so no title is set
  // for a closed panel and no handbook module comes back.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardCombineResult, {Value(0), Value(1003), Value(2), Value(1)});
  ui->Close("SelectRoleUI");
  // Counted after the close, so only a title sent during the 0.7 s that follows, past the 0.5 s
  // delay, can change the number.
  const int titles = Sent(EEventKey::SetCommonTitleInfo);
  StepFor(0.7f);
  EXPECT_EQ(Sent(EEventKey::SetCommonTitleInfo), titles);
  EXPECT_FALSE(HandBookManager::Inited());
}

TEST_F(SelectRoleUITest, AHeroRecordThatNeverComesEndsTheResultWaitWithoutTheResult) {
  Start();
  SampleHeroes();
  SelectRoleUI* panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  // Without this no record would be awaited, and there would be no wait to run out.
  ASSERT_NO_FATAL_FAILURE(AnnounceHero1003());
  EventCenter::Instance()->SendNotify(EEventKey::OnCardCombineResult, {Value(0), Value(1003), Value(2), Value(1)});

  // Scaled time stands still: the wait is counted on unscaled time.
  E().Time().timeScale = 0;
  // The two steps lie on either side of the limit: first half a second before kCardInfoWait, with
  // no error yet, then half a second after it.
  StepFor(SelectRoleUI::kCardInfoWait - 0.5f);
  EXPECT_FALSE(ErrorContains("did not come"));
  StepFor(1.0f);
  EXPECT_TRUE(ErrorContains("the hero records awaited after assembling hero 1003 did not come"));
  // Normal time is restored before the late record, so the missing window cannot be put down to a
  // stopped clock.
  E().Time().timeScale = 1;
  // The record after the end of the wait opens nothing.
  HoldCards({Held(1003, 3)});
  StepFor(0.5f);
  EXPECT_EQ(Probe("CardDrawGetUI"), nullptr);
}

TEST_F(SelectRoleUITest, TheOverviewAndCardDrawButtonsFollowTheKind) {
  Start();
  SampleHeroes();
  SelectRoleUI* panel = OpenKind(Value(1));
  ASSERT_NE(panel, nullptr);
  UIComponents::SimulationClick(At(panel, "logicNode/infos/getCards"));
  for (int i = 0; i < 10 && !Probe("CardDrawUI"); ++i) E().Step(0.02f);
  ASSERT_NE(Probe("CardDrawUI"), nullptr);
  EXPECT_EQ(Probe("CardDrawUI")->opened, (std::vector<Value>{Value(), Value(2), Value(1)}));

  // Giants: the team is asked for under the mask; only its answer opens the overview.
  UIComponents::SimulationClick(At(panel, "logicNode/infos/changeArray"));
  // The first value is 1 for the button; the request sent after OnSetGorunTeam at the end of this
  // test has 2 there.
  EXPECT_EQ(LastSent(EEventKey::RequireGorunTeam), (std::vector<Value>{Value(1), Value(0)}));
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kGorunTeamMask), 1);
  // The panel opens the overview only while it is waiting. The answer ends both the wait and the
  // mask.
  EXPECT_TRUE(panel->WaitingForGorunTeam());
  EventCenter::Instance()->SendNotify(EEventKey::OnGorunTeamGot);
  for (int i = 0; i < 10 && !Probe("GorunOverview"); ++i) E().Step(0.02f);
  ASSERT_NE(Probe("GorunOverview"), nullptr);
  EXPECT_EQ(Probe("GorunOverview")->opened, (std::vector<Value>{Value(), Value("ETT_Arena"), Value(0)}));
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kGorunTeamMask), 0);
  EXPECT_FALSE(panel->WaitingForGorunTeam());
  // Closed so that a null probe below means the late answer opened nothing.
  ui->Close("GorunOverview");

  // An answer after the panel has closed opens nothing; the mask expires by itself.
  UIComponents::SimulationClick(At(panel, "logicNode/infos/changeArray"));
  ui->Close("SelectRoleUI");
  EventCenter::Instance()->SendNotify(EEventKey::OnGorunTeamGot);
  // Has to stay longer than the mask's own time limit, or the count below would still be 1.
  StepFor(3.2f);
  EXPECT_EQ(Probe("GorunOverview"), nullptr);
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kGorunTeamMask), 0);

  // Heroes: the overview opens, and with an overview there the button closes the handbook.
  panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  UIComponents::SimulationClick(At(panel, "logicNode/infos/changeArray"));
  for (int i = 0; i < 10 && !Probe("RoleOverview"); ++i) E().Step(0.02f);
  ASSERT_NE(Probe("RoleOverview"), nullptr);
  EXPECT_TRUE(Probe("RoleOverview")->opened.empty());
  // RoleOverview is still open from the first click, so the same button now takes the other path
  // and closes the handbook.
  UIComponents::SimulationClick(At(panel, "logicNode/infos/changeArray"));
  EXPECT_FALSE(ui->IsWinOpen("SelectRoleUI"));

  // The team changing asks for the slots again.
  panel = OpenKind(Value(0));
  EventCenter::Instance()->SendNotify(EEventKey::OnChangeTeamSlotIndex);
  // The count covers the whole test. Exactly 1 also shows that the panels closed before no longer
  // listen, as a leftover handler would have sent a second request.
  EXPECT_EQ(Sent(EEventKey::RequireTeamSlotInfo), 1);
  EventCenter::Instance()->SendNotify(EEventKey::OnSetGorunTeam);
  EXPECT_EQ(LastSent(EEventKey::RequireGorunTeam), (std::vector<Value>{Value(2), Value(0)}));
}

// Common std::sort implementations leave short ranges to insertion sort, which happens to keep
// equal elements in order. With 120 entries, 30 of each quality, an unstable sort would show.
TEST_F(SelectRoleUITest, EqualQualitiesKeepTheHandbookOrderInEveryClass) {
  Start();
  // 120 entries not owned, none with fragments, qualities 1 to 4 in turn.
  Ids expected;
  // Builds the expected order without sorting. Quality 4 belongs to n = 0, 4, 8 and so on, so the
  // list starts 5000, 5004, 5008 and goes on with 5001 once all of quality 4 are in.
  for (int32_t q = 4; q >= 1; --q)
    for (int32_t n = 0; n < 120; ++n)
      if (4 - n % 4 == q) expected.push_back(5000 + n);
  for (int32_t n = 0; n < 120; ++n) Entry(true, 5000 + n, 4 - n % 4, "30000001,1");
  SelectRoleUI* panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->mUnactives, expected);
  EXPECT_EQ(Shown(), expected);
}

// ---- special equipment ----

class SelectRoleUISuitTest : public SelectRoleUITest {
 protected:
  // Adds a suit and its parts to both part caches, by part id and by suit id, with the same row
  // objects in each. A suit without parts gets no list in the second cache at all.
  static void Suit(int32_t id, std::vector<std::pair<int32_t, int32_t>> parts) {
    auto s = std::make_shared<DataBase::itemsuit_LocalDataTable>();
    s->ID = id;
    s->SuitName = "suit " + std::to_string(id);
    (*DataBase::itemsuit::Instance()->m_cachedDataTable)[id] = s;
    auto* table = DataBase::itemspecequip::Instance();
    for (const auto& [partId, quality] : parts) {
      auto p = std::make_shared<DataBase::itemspecequip_LocalDataTable>();
      p->ID = partId;
      p->SuitID = id;
      p->Quality = quality;
      (*table->m_cachedDataTable)[partId] = p;
      // A reference into the map, so the list made on the next line is stored there and later
      // parts of the suit are added to it.
      auto& list = table->m_cachedDataTableBySuitID[id];
      if (!list) list = std::make_shared<DataBase::itemspecequip::RowList>();
      list->push_back(p);
    }
  }
};

// Suits 1 to 6 cover two equal parts, one part, no parts, quality 0, mixed parts and an unknown
// quality. The cache is shared by all panels, so the test also adds a suit after it has been
// built.
TEST_F(SelectRoleUISuitTest, TheSuitCacheListsEachQualityAndAllOfThemOnceForEveryPanel) {
  Start();
  Suit(1, {{6101, 2}, {6102, 2}});
  Suit(2, {{6201, 11}});
  Suit(3, {});
  Suit(4, {{6401, 0}});
  Suit(5, {{6501, 11}, {6502, 6}});
  Suit(6, {{6601, 7}});
  ClearLog();
  SelectRoleUI* panel = OpenKind(Value(2));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(ErrorLogged("#SelectRoleUI# itemspecequip row 6601: quality 7 is none of 11, 6, 2, 1, 0; suit 6 is left out"));
  // Key -1 is the quality lists joined in the order 11, 6, 2, 1, 0. Suit 5, with parts of 11 and
  // 6, is listed once, under 11. Suit 3 has no parts and suit 6 has an unknown quality, so both
  // are absent, while an unused quality keeps an empty list.
  const std::map<int32_t, Ids> expected = {{-1, {2, 5, 1, 4}}, {11, {2, 5}}, {6, {}}, {2, {1}}, {1, {}}, {0, {4}}};
  EXPECT_EQ(SelectRoleUI::SpecialEquipCache(), expected);
  for (int32_t type = 0; type <= 5; ++type) {
    // Maps a toggle position to its cache key, so type 3 asks for quality 2. Type 6, past the end
    // of this table, must give an empty list.
    static constexpr int32_t kKeys[] = {-1, 11, 6, 2, 1, 0};
    EXPECT_EQ(SelectRoleUI::GetSpecialEquipWithType(type), expected.at(kKeys[type])) << type;
  }
  EXPECT_TRUE(SelectRoleUI::GetSpecialEquipWithType(6).empty());
  EXPECT_FALSE(Active(At(panel, "topToggleGroup/toggleGroup/toggle5")));
  EXPECT_FALSE(Active(At(panel, "logicNode/infos/title")));
  EXPECT_FALSE(Active(At(panel, "logicNode/infos/changeArray")));
  EXPECT_EQ(LastSent(EEventKey::SetCommonTitleInfo), (std::vector<Value>{Value(2), Value(266)}));

  // The list: the four suits, then the card backs of handbookblack row 3.
  EXPECT_EQ(panel->List()->totalCount, 4 + 4);
  const auto cells = panel->List()->Cells();
  ASSERT_EQ(cells.size(), 8u);
  // The cells follow the joined list 2, 5, 1, 4, so cell 2 is suit 1, cell 3 is suit 4 and cell 4
  // is the first card back.
  EXPECT_EQ(TextOf(cells[0]->Find("name")), "suit 2");
  EXPECT_EQ(TextOf(cells[2]->Find("name")), "suit 1");
  EXPECT_TRUE(Active(cells[3]->Find("name")));
  EXPECT_FALSE(Active(cells[4]->Find("name"))) << "a card back";
  EXPECT_EQ(cells[0]->Object()->GetComponent<SelectRoleUIHeroItem>(), nullptr);

  // A second panel of the process uses the same cache, built from the first tables.
  Suit(7, {{6701, 6}});
  auto* other = E().CreateObject("SecondHandbook")->AddComponent<SelectRoleUI>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(SelectRoleUI::SpecialEquipCache(), expected);

  // Opened again for heroes, the same panel drops the suit cells for hero cells.
  ui->Close("SelectRoleUI");
  SampleHeroes();
  panel = OpenKind(Value(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Active(At(panel, "topToggleGroup/toggleGroup/toggle5")));
  // One frame passes before the cells are read, and then each cell must have the hero component; a
  // suit cell left over from the last opening would fail the loop.
  E().Step(0.02f);
  for (engine::Transform* cell : panel->List()->Cells())
    EXPECT_NE(cell->Object()->GetComponent<SelectRoleUIHeroItem>(), nullptr) << cell->Object()->Name();
  EXPECT_EQ(panel->List()->totalCount, 5 + 2);
}

// ---- the assembly against the connector peer ----

// Logged in at the peer with the real chapter service and hero cache: the cell's assemble request
// reaches the peer, and the peer's answer reaches the panel through the service.
class HandbookRoundTest : public DungeonTest {
 protected:
  // The tables come from scripts here instead of being written into the caches. One hero is
  // enough, since only the path of the request and its answer matters, and each kind gets a single
  // blank cell.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    return {{"luasettings_handbookcards", "return { [1] = { CardID = 1003 } }"},
            {"luasettings_handbookgoruns", "return {}"},
            {"luasettings_cardcombines", "return { [1003] = { CardID = 1003, Combine = '30000003,2' } }"},
            {"luasettings_handbookblack", "return { [1] = { Num = 1 }, [2] = { Num = 1 }, [3] = { Num = 1 } }"},
            {"luasettings_itemsuit", "return {}"},
            {"ui_SelectRoleUI", "return {}"},
            {"ui_CardDrawGetUI", "return {}"}};
  }
  std::string CardsScript() const override {
    return "return { [1001] = { ID = 1001, Qualifications = 4 }, [1003] = { ID = 1003, Qualifications = 2 } }";
  }
  std::vector<engine::PackedBundle> ExtraBundles() override { return {SelectRoleUIBundle(), ProbeBundle("CardDrawGetUI")}; }
  // The window arrives through a callback that writes to a local variable, so frames are pumped
  // until it has been set.
  UIBase* OpenPanel(const std::string& name, std::vector<Value> args) {
    UIBase* panel = nullptr;
    YarvGame::UIManager::Instance()->GetAsync(name, [&](UIBase* p) { panel = p; }, true, false, std::move(args));
    PumpUntil([&] { return panel != nullptr; });
    return panel;
  }
};

TEST_F(HandbookRoundTest, AnAssemblyGoesToThePeerAndItsAnswerOpensTheResult) {
  StartAndLogin();
  hotfix::Bind("UIComponents.GetDescription", [](Values v) {
    return Value("text " + std::to_string(v.empty() ? 0 : v[0].Get<int32_t>().value_or(0)));
  });
  auto* panel = dynamic_cast<SelectRoleUI*>(OpenPanel("SelectRoleUI", {Value(), Value(0)}));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(*HandBookManager::Instance()->mCardList, Ids{1003});
  // A cell outside the list is used and its assemble call made directly with the item id. That
  // sends the request without a click and without fragments in a bag.
  auto* cell = E().CreateObject("Cell")->AddComponent<SelectRoleUIHeroItem>();
  cell->StartCardCanCompose(nullptr, Value(30000003));
  // Lets the request travel to the peer before the peer's record of it is read. The mask must
  // still be up afterwards, because only the answer takes it away.
  Settle();
  EXPECT_EQ(LastRequest<gorun::protobuf::GSC2SCardCombine>(C2SProtocol::C2S_CardCombine).item_id(), 30000003);
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kCombineMask), 1);

  gorun::protobuf::GSS2CCardCombine done;
  done.set_result(0);
  done.set_card_id(1003);
  done.set_card_quality(2);
  done.set_card_star(1);
  // The answer takes the real way through the service, which passes it on as the event the other
  // tests send by hand.
  Push(S2CProtocol::S2C_CardCombine, done);
  EXPECT_EQ(MaskTool::Instance()->Count(SelectRoleUI::kCombineMask), 0);
  EXPECT_EQ(panel->mShowCardId, 1003);
  EXPECT_EQ(Box()->Notices().size(), 1u);
  EXPECT_EQ(Box()->Notices().empty() ? std::string() : Box()->Notices().back(), "text 128");
  // Up to 40 frames of 0.05 s give 2 s, well beyond the 0.5 s delay, and the loop stops as soon as
  // the rebuild has run.
  for (int i = 0; i < 40 && panel->m_forceUpdateUI; ++i) Frame(0.05f);
  EXPECT_FALSE(panel->m_forceUpdateUI) << "rebuilt 0.5 s later";
  PumpUntil([&] { return YarvGame::UIManager::Instance()->IsWinOpen("CardDrawGetUI"); });
  auto* result = dynamic_cast<BagProbePanel*>(YarvGame::UIManager::Instance()->GetExistsUI("CardDrawGetUI"));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->opened, (std::vector<Value>{Value(), Value(1003), Value(false), Value(0)}));
  // The description function was bound in this test and not in a SetUp, so it is taken away here;
  // otherwise it would still answer in later tests.
  hotfix::ClearAll();
}

}  // namespace
}  // namespace yarv::testing
