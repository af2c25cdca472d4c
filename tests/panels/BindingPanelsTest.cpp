// The hero-giant binding panel and the binding success popup on the real hero cache, dungeon
// teams, system parameters, window manager and recycling lists: the tab order and the
// pre-selection, the addition columns, unbinding with its provisional partner writes and the
// refetch that settles them, the badges, and the popup's pair and refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/XLuaGenConfig.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HeroClient.h"
#include "modes/ClientDungeonData.h"
#include "net/ProtocolIds.h"
#include "peers/SampleHeroes.h"
#include "panels/herodev/BindingSuccessedUI.h"
#include "panels/herodev/GorunInheritSelectUI.h"
#include "panels/herodev/GorunInheritUI.h"
#include "session/GameUpdate.h"
#include "session/SystemConfig.h"
#include "tables/HeroTables.h"
#include "tests/panels/BagPanelsFixture.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using CardList = std::vector<std::shared_ptr<Card>>;

// A node per slash path; the names in `texts` get a text, other leaves an image.
JsonValue Tree(const std::vector<std::string>& paths, const std::vector<std::string>& texts) {
  // One node of a name tree in which paths sharing a beginning share their nodes. The children are
  // held by unique_ptr, so the raw pointer used while walking stays valid when a vector of
  // children grows.
  struct N {
    std::string name;
    bool listed = false;
    std::vector<std::unique_ptr<N>> kids;
    // Finds the child or appends it, so siblings keep the order in which the paths first named
    // them.
    N* Child(const std::string& n) {
      for (auto& k : kids)
        if (k->name == n) return k.get();
      kids.push_back(std::make_unique<N>());
      kids.back()->name = n;
      return kids.back().get();
    }
  };
  N root;
  for (const auto& p : paths) {
    // Walks one path from the root. For "mask/hero" the first slash is at 4, giving "mask"; start
    // becomes 5, no slash follows, and the rest, "hero", is the last node.
    N* at = &root;
    size_t start = 0;
    while (true) {
      const size_t slash = p.find('/', start);
      at = at->Child(p.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    at->listed = true;
  }
  // Held in a std::function because the lambda calls itself for the children, which a lambda
  // stored in auto cannot do by name.
  std::function<JsonValue(const N&)> build = [&](const N& n) {
    JsonValue node = {{"name", n.name}, {"components", JsonValue::array()}, {"children", JsonValue::array()}};
    node["components"].push_back({{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", {100.0, 100.0}}}}});
    // Just the leaves get a graphic. A node with children stays a bare 100 by 100 rect, even when
    // a path of its own names it.
    if (n.listed && n.kids.empty()) {
      const bool text = std::find(texts.begin(), texts.end(), n.name) != texts.end();
      node["components"].push_back({{"type", text ? "engine.Text" : "engine.Image"}});
    }
    for (const auto& k : n.kids) node["children"].push_back(build(*k));
    return node;
  };
  JsonValue out = JsonValue::array();
  for (const auto& k : root.kids) out.push_back(build(*k));
  return out;
}

// Matched against the last name of a path alone, so "name" becomes a text wherever it stands in a
// tree.
const std::vector<std::string> kTexts = {"name", "subname", "value", "valuename"};

// The paths of one large hero portrait under `at`. The binding panel, the popup and the selection
// differ in what they hold, and the first two use this for both their "heroItem" nodes.
std::vector<std::string> Portrait(const std::string& at) {
  std::vector<std::string> out;
  for (const char* p : {"subname", "name", "ssr", "mask/hero", "quality", "quality0", "lv/item", "power/item",
                        "power/pwImg", "stars", "subType", "bg", "fp"})
    out.push_back(at + "/" + p);
  return out;
}

// The paths of one small hero head. The icon's node name is a parameter because the popup calls it
// "headicon" and the list rows call it "hero".
std::vector<std::string> Head(const std::string& at, const char* icon) {
  std::vector<std::string> out;
  for (const char* p : {"qualityDi", "quality", "quality1/type", "quality1/lv/item", "ssr", "inteam", "closeBtn", "RedDot"})
    out.push_back(at + "/" + p);
  out.push_back(at + "/" + icon);
  return out;
}

// The name serves three times: in lower case for the bundle, and as it stands for the asset and
// for the panel's component type. It must therefore match the registered panel class exactly.
engine::PackedBundle Bundle(const std::string& name, const std::vector<std::string>& paths) {
  engine::PackedBundle b;
  std::string lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  b.name = "ui/" + lower;
  b.assets = {engine::PackedAsset::Template(
      name, PanelTemplate(name, {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}}, Tree(paths, kTexts), name))};
  return b;
}

// Both sides are built alike, so the test can open the popup with the hero on the left or on the
// right.
engine::PackedBundle PopupBundle() {
  std::vector<std::string> paths = {"bg"};
  for (auto& p : Portrait("heroItem")) paths.push_back(p);
  for (auto& p : Portrait("heroItem2")) paths.push_back(p);
  for (auto& p : Head("mainpanel/pairs/left", "headicon")) paths.push_back(p);
  for (auto& p : Head("mainpanel/pairs/right", "headicon")) paths.push_back(p);
  return Bundle("BindingSuccessedUI", paths);
}

engine::PackedBundle InheritPanelBundle() {
  std::vector<std::string> paths = {"left/panelgroup/role/RedDot", "left/panelgroup/gorun/RedDot", "nobinding",
                                    "right/rolevalues/skill/icon", "right/rolevalues/skill/name",
                                    "right/rolevalues/noskill"};
  // Both tabs get the same row, each with a hero head and a giant head. The row template "Item"
  // lies beside "Content" in the viewport, so it is not itself a row of the list.
  for (const char* list : {"left/rolelist", "left/gorunlist"}) {
    const std::string l = list;
    paths.push_back(l + "/Viewport/Content");
    paths.push_back(l + "/Viewport/pairs");
    const std::string row = l + "/Viewport/Item";
    for (const char* p : {"select", "image/normal", "image/light"}) paths.push_back(row + "/" + p);
    for (auto& p : Head(row + "/hero", "hero")) paths.push_back(p);
    for (auto& p : Head(row + "/gorun", "hero")) paths.push_back(p);
  }
  // The row names come from the panel's own table, so a row added there appears in this tree too.
  // The giant side also has "valuename", because SetGorunAddtionText rewrites the label beside the
  // value.
  for (const auto& r : GorunInheritUI::AdditionRows()) {
    paths.push_back("right/rolevalues/soldieraddition/Viewport/Content/" + std::string(r.row) + "/value");
    paths.push_back("right/rolevalues/gorunaddition/Viewport/Content/" + std::string(r.row) + "/value");
    paths.push_back("right/rolevalues/gorunaddition/Viewport/Content/" + std::string(r.row) + "/valuename");
  }
  for (auto& p : Portrait("heroItem")) paths.push_back(p);
  for (auto& p : Portrait("heroItem2")) paths.push_back(p);
  return Bundle("GorunInheritUI", paths);
}

engine::PackedBundle SelectBundle() {
  std::vector<std::string> paths = {"heroList/Viewport/Content", "infos/title/Text", "tips/bg/top/icon",
                                    "tips/bg/bottom/num", "tips/bg/mid_desc"};
  for (int i = 1; i <= 5; ++i) paths.push_back("toggleGroup/t" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) paths.push_back("sortToggleGroup/s" + std::to_string(i));
  const std::string row = "heroList/Viewport/Item/";
  for (const char* p : {"First/hero/qualityDi", "First/hero/quality", "First/hero/quality1/type",
                        "First/hero/quality1/lv/item", "First/hero/hero", "First/hero/ssr", "First/hero/inteam",
                        "First/hero/stage/item", "First/power/powerGroup/item", "First/skill/icon", "First/skill/name",
                        "First/noskill", "First/flag", "First/detailInfoBtn", "Second/bindingbut",
                        "Second/heroItem/bind/icon", "Second/heroItem/mask/hero", "Second/heroItem/fp",
                        "Second/heroItem/bg", "Second/heroItem/name", "Second/heroItem/subname"})
    paths.push_back(row + p);
  // Five lines with three parts each, fifteen paths in all; of the parts, "name" becomes a text
  // and the other two images.
  for (const char* line : {"First/Content/HP", "First/Content/Attack", "First/Content/Defense",
                           "Second/valueaddition/Content/_Critical", "Second/valueaddition/Content/_Will"})
    for (const char* part : {"icon", "num", "name"}) paths.push_back(row + line + "/" + part);
  return Bundle("GorunInheritSelectUI", paths);
}

class BindingPanelsTest : public BagPanelsTest {
 protected:
  // The hooks and recorders are set before a test calls Start, so what the panels do while they
  // open is recorded as well.
  void SetUp() override {
    BagPanelsTest::SetUp();
    hotfix::Bind("Message.sendNotice_Text", [this](Values v) {
      toasts.push_back(v.size() > 1 ? v[1].Get<std::string>().value_or("") : "");
      return Value();
    });
    // Records each image change as "path=image". The path is built from the node upwards and
    // leaves out the topmost object, so the tests search for a part of the string, such as
    // "/heroItem2/mask/hero=", and not for the whole.
    hotfix::Bind("UIHelper.SetImageByName", [this](Values v) {
      auto* obj = v.size() > 1 ? v[1].Get<engine::Transform*>().value_or(nullptr) : nullptr;
      std::string path;
      for (engine::Transform* t = obj; t && t->Parent(); t = t->Parent()) path = "/" + t->Object()->Name() + path;
      images.push_back(path + "=" + (v.size() > 2 ? v[2].Get<std::string>().value_or("") : std::string()));
      return Value(true);
    });
    // Both the binding request and the refetch request are recorded with their arguments. The
    // handler is kept beside its key, since UnRegister needs the same one again.
    for (EEventKey key : {EEventKey::CS_SendBindingIndexPair, EEventKey::RefreshCard}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { sent[key].emplace_back(v.begin(), v.end()); });
      EventCenter::Instance()->Register(key, h);
      handlers.emplace_back(key, h);
    }
  }
  // The handlers and hooks capture this fixture, and one test's hook captures a local that is gone
  // by now. They are removed before the base teardown, so nothing that it triggers can reach them.
  void TearDown() override {
    for (auto& [key, h] : handlers) EventCenter::Instance()->UnRegister(key, h);
    hotfix::ClearAll();
    BagPanelsTest::TearDown();
  }
  // "BindingSuccessedUI" and "GorunInheritSelectUI" are also probe names, so the real panels take
  // the place of those two probes; "GorunInheritUI" is simply added.
  void Start() {
    StartUI(30, {{"GorunInheritUI", InheritPanelBundle()},
                 {"BindingSuccessedUI", PopupBundle()},
                 {"GorunInheritSelectUI", SelectBundle()}});
  }
  // The selection takes the card object itself, whereas the binding panel and the popup are opened
  // with card indexes.
  GorunInheritSelectUI* OpenSelect(const std::shared_ptr<Card>& card) {
    return dynamic_cast<GorunInheritSelectUI*>(Open("GorunInheritSelectUI", {Value(card)}));
  }
  static std::vector<int32_t> Indexes(const CardList& list) {
    std::vector<int32_t> out;
    for (const auto& c : list) out.push_back(c->Index);
    return out;
  }

  // A card with a cards row of that quality; partner -1 unless given.
  static std::shared_ptr<Card> Make(int32_t id, int32_t index, int32_t quality = 2, int32_t partner = -1,
                                    const std::string& name = "") {
    // The quality goes into the table row and not into the card: Card.Quality is a separate field,
    // which the selection test sets on its own. A second call with the same id replaces the row.
    CardRow(id, quality);
    auto card = std::make_shared<Card>();
    card->ID = id;
    card->Index = index;
    card->Level = 10;
    card->Name = name.empty() ? "card " + std::to_string(id) : name;
    // A partner index of -1 means unbound.
    card->SetBrotherIndex(partner);
    return card;
  }
  // A bond is stored on both cards, each holding the other's index, so both need their Index
  // before this is called.
  static void Pair(const std::shared_ptr<Card>& a, const std::shared_ptr<Card>& b) {
    a->SetBrotherIndex(b->Index);
    b->SetBrotherIndex(a->Index);
  }
  GorunInheritUI* OpenPanel(std::vector<Value> args = {}) { return dynamic_cast<GorunInheritUI*>(Open("GorunInheritUI", std::move(args))); }
  static engine::Transform* At(UIBase* p, const std::string& path) { return p->GetTransform()->Find(path); }
  // The built row of the current list showing that card index.
  static engine::Transform* Row(GorunInheritUI* p, bool role, int32_t index) {
    // The list reuses its cells, so a row is found by the card it shows now and not by its place
    // among the cells. Null means that the list has not built a row for that card, for example
    // because it is scrolled out of view.
    for (engine::Transform* cell : p->List(role)->Cells())
      if (auto* info = cell->Object()->GetComponent<GorunInheritPairsInfo>(); info && info->leftcardIndex == index) return cell;
    return nullptr;
  }
  bool Set(const std::string& image) const { return std::find(images.begin(), images.end(), image) != images.end(); }

  std::vector<std::string> toasts;
  std::vector<std::string> images;
  // Indexed by event, then call, then argument: sent[key][1][0] is the first argument of the
  // second call.
  std::map<EEventKey, std::vector<std::vector<Value>>> sent;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> handlers;
};

TEST_F(BindingPanelsTest, TheHeroTabOrdersBoundThenTeamThenNamesFromLastToFirst) {
  Start();
  auto a = Make(1001, 1), b = Make(1002, 2), g = Make(2001, 50);
  // Gives each hero one of the two marks: b is bound and a is in the team, so the expected order
  // shows which mark weighs more. The giant g belongs to the other tab and must not appear among
  // the heroes.
  Pair(b, g);
  HoldCards({a, b, g});
  ClientDungeonData::Instance()->SetTeamCards({a});
  GorunInheritUI* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->OwnHeros(), (CardList{b, a})) << "a bound hero before one in the team";

  // Equal in every other key: names from last to first.
  CardList named = {Make(1003, 3, 2, -1, "Alpha"), Make(1004, 4, 2, -1, "Beta")};
  // Sorts the list it is given in place. These two cards were not put into the cache, so the
  // earlier check is not affected by them.
  panel->SortOwnCards(named, true);
  EXPECT_EQ(named[0]->Name, "Beta");
  EXPECT_EQ(named[1]->Name, "Alpha");

}

TEST_F(BindingPanelsTest, OpensOnTheHeroTabUnlessACardIsPreselected) {
  Start();
  CardList heroes, giants;
  for (int32_t i = 0; i < 3; ++i) heroes.push_back(Make(1001 + i, 1 + i));
  // Seven giants, battle points falling, so their order is their index order.
  for (int32_t i = 0; i < 7; ++i) {
    giants.push_back(Make(2001 + i, 50 + i));
    // The points run from 1000 down to 994, which makes position n in the list the card with index
    // 50 + n.
    giants.back()->BattlePoint = 1000 - i;
  }
  CardList all = heroes;
  all.insert(all.end(), giants.begin(), giants.end());
  HoldCards(all);
  GorunInheritUI* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CurPanelIndex(), 0);
  EXPECT_EQ(panel->CurRoleIndex(), 0);
  EXPECT_TRUE(BagPanelsTest::Active(At(panel, "left/rolelist")));
  EXPECT_FALSE(BagPanelsTest::Active(At(panel, "left/gorunlist")));
  EXPECT_TRUE(BagPanelsTest::Active(At(panel, "nobinding"))) << "row 0 is unbound";

  struct Case {
    size_t position;
    int32_t firstRow;
  };
  // In these cases the list starts one row before the chosen one and not below zero: position 5
  // starts at row 4, position 1 at row 0, and position 0 stays at 0.
  for (const Case& c : {Case{5, 4}, Case{0, 0}, Case{1, 0}}) {
    SCOPED_TRACE(c.position);
    // Closed before every opening, so that the new argument goes through a whole opening and not
    // into a panel that is already showing.
    ui->Close("GorunInheritUI");
    panel = OpenPanel({Value(giants[c.position]->Index)});
    EXPECT_EQ(panel->CurPanelIndex(), 1);
    EXPECT_EQ(panel->List(false)->FirstIndex(), c.firstRow);
    // CurGorunIndex is a position in the list and not a card index: position 5 belongs to the card
    // with index 55.
    EXPECT_EQ(panel->CurGorunIndex(), static_cast<int32_t>(c.position));
    engine::Transform* row = Row(panel, false, giants[c.position]->Index);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(BagPanelsTest::Active(row->Find("select")));
  }
  // Leaving on the giant tab: the next opening starts on the hero tab again.
  ui->Close("GorunInheritUI");
  panel = OpenPanel();
  EXPECT_EQ(panel->CurPanelIndex(), 0);
  EXPECT_TRUE(BagPanelsTest::Active(At(panel, "left/rolelist")));
}

TEST_F(BindingPanelsTest, GiantAdditionValuesScaleByTheServerParameters) {
  Start();
  // No panel is opened: SetGorunAddtionText is static and finds the name through the parent of the
  // value, so a parent with the two named children is enough.
  engine::Transform* parent = Rect("Row", nullptr, {0, 0}, {10, 10});
  engine::Transform* label = Rect("value", parent, {0, 0}, {10, 10});
  engine::Transform* name = Rect("valuename", parent, {0, 0}, {10, 10});
  label->Object()->AddComponent<engine::Text>();
  name->Object()->AddComponent<engine::Text>()->text = "Attack";
  const int32_t param = static_cast<int32_t>(YarvGame::SystemConfig::ESystemParsType::SPT_BrotherGorunByCardAttack);
  struct Case {
    int32_t p;
    std::string value, name;
  };
  // The parameter counts in ten-thousandths: 1234 * 5000 / 10000 is 617, and 15000 gives 1851. The
  // name gets a percentage only above 10000, so 10000 adds none and 10001 already shows 100%, with
  // the fraction cut off. The last case repeats 15000 on a name that already has its suffix, which
  // must be replaced and not added twice.
  for (const Case& c : {Case{5000, "617", "Attack"}, Case{10000, "1234", "Attack"}, Case{10001, "1234", "Attack(+100%)"},
                        Case{15000, "1851", "Attack(+150%)"}, Case{15000, "1851", "Attack(+150%)"}}) {
    SCOPED_TRACE(c.p);
    // The parameters arrive as one list indexed by type, so the list must be longer than `param`;
    // the other entries stay 0.
    std::vector<int32_t> paras(86, 0);
    paras[static_cast<size_t>(param)] = c.p;
    YarvGame::SystemConfig::Instance()->onSystemParas(paras);
    GorunInheritUI::SetGorunAddtionText(label, 1234, param);
    EXPECT_EQ(TextOf(label), c.value);
    EXPECT_EQ(TextOf(name), c.name);
  }
}

TEST_F(BindingPanelsTest, UnbindingWritesProvisionalPartnersThatTheRefetchSettles) {
  Start();
  CardList heroes, giants;
  // Every card is bound at the start, in the pairs 1 and 50, 2 and 51, 3 and 52. Without a free
  // card on either side both tab badges must be off.
  for (int32_t i = 0; i < 3; ++i) {
    heroes.push_back(Make(1001 + i, 1 + i));
    giants.push_back(Make(2001 + i, 50 + i));
    Pair(heroes.back(), giants.back());
  }
  CardRow(2001, 2);  // an empty binding skill
  CardList all = heroes;
  all.insert(all.end(), giants.begin(), giants.end());
  HoldCards(all);
  GorunInheritUI* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  engine::Transform* roleDot = At(panel, "left/panelgroup/role/RedDot");
  engine::Transform* gorunDot = At(panel, "left/panelgroup/gorun/RedDot");
  EXPECT_FALSE(BagPanelsTest::Active(roleDot));
  EXPECT_FALSE(BagPanelsTest::Active(gorunDot));

  // Read from the panel and not assumed: the first hero in its order is the one selected, and its
  // partner is looked up by the index it holds.
  const auto hero = panel->OwnHeros()[0];
  const auto giant = GorunInheritUI::SerachIndexForCard(hero->BrotherIndex());
  ASSERT_NE(giant, nullptr);
  EXPECT_TRUE(BagPanelsTest::Active(At(panel, "right/rolevalues/noskill"))) << "an empty bortherskill";
  EXPECT_FALSE(BagPanelsTest::Active(At(panel, "right/rolevalues/skill")));
  engine::Transform* row = Row(panel, true, hero->Index);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(BagPanelsTest::Active(row->Find("gorun/RedDot")));
  // No frame is stepped between this click and the checks below, so the panel has to send, write
  // and redraw within the click handler itself.
  UIComponents::SimulationClick(row->Find("gorun/closeBtn"));

  ASSERT_EQ(sent[EEventKey::CS_SendBindingIndexPair].size(), 1u);
  EXPECT_EQ(sent[EEventKey::CS_SendBindingIndexPair][0][0].Get<int32_t>(), hero->Index);
  // A partner of -1 in the request asks to unbind.
  EXPECT_EQ(sent[EEventKey::CS_SendBindingIndexPair][0][1].Get<int32_t>(), -1);
  // The client never connects, so no answer can have caused this: the panel writes both partners
  // itself, ahead of the server.
  EXPECT_EQ(hero->BrotherIndex(), -1);
  EXPECT_EQ(giant->BrotherIndex(), -1);
  // Both cards are asked for again, the hero first. These replies are what corrects the
  // provisional values if the server decides otherwise.
  ASSERT_EQ(sent[EEventKey::RefreshCard].size(), 2u);
  EXPECT_EQ(sent[EEventKey::RefreshCard][0][0].Get<int32_t>(), hero->Index);
  EXPECT_EQ(sent[EEventKey::RefreshCard][1][0].Get<int32_t>(), giant->Index);
  EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](const std::string& s) {
    return s.find("/gorun/hero=" + std::string(GorunInheritUI::kPlusImage)) != std::string::npos;
  })) << "the plus image";
  EXPECT_TRUE(BagPanelsTest::Active(row->Find("gorun/RedDot"))) << "a free giant exists now";
  EXPECT_FALSE(BagPanelsTest::Active(row->Find("gorun/closeBtn")));
  // One hero and one giant are free now, so each tab has something to bind and both badges light
  // up.
  EXPECT_TRUE(BagPanelsTest::Active(roleDot));
  EXPECT_TRUE(BagPanelsTest::Active(gorunDot));
  EXPECT_TRUE(BagPanelsTest::Active(At(panel, "nobinding")));

  // The server refused: the refetched cards still name each other, and the models follow them.
  for (const auto& card : {hero, giant}) {
    // A copy, as a reply brings a new object. The checks below read the old pointers, so they hold
    // only if the cache writes the new values into the card it already has.
    auto fresh = std::make_shared<Card>(*card);
    // The copy was made from a card that already says -1, so the partner the server still holds
    // has to be set again.
    fresh->SetBrotherIndex(card == hero ? giant->Index : hero->Index);
    HeroEvents(*GameUpdate::Instance()->GetClient()).OnGetCard.Invoke(fresh);
  }
  EXPECT_EQ(hero->BrotherIndex(), giant->Index);
  EXPECT_EQ(giant->BrotherIndex(), hero->Index);
  EXPECT_TRUE(BagPanelsTest::Active(row->Find("gorun/closeBtn"))) << "the row follows the refreshed card";

  // The giant tab shows the same absent skill.
  panel->PanelType(2);
  EXPECT_TRUE(BagPanelsTest::Active(At(panel, "right/rolevalues/noskill")));
}

TEST_F(BindingPanelsTest, AGiantRowRedrawnAfterARefreshKeepsItsHeroPartnersTeamMark) {
  Start();
  auto hero = Make(1001, 1), giant = Make(2001, 50);
  Pair(hero, giant);
  HoldCards({hero, giant});
  // Just the hero team is set, so a row that looked up the hero partner among the giant teams, or
  // the other way round, would show the wrong mark.
  ClientDungeonData::Instance()->SetTeamCards({hero});
  GorunInheritUI* panel = OpenPanel({Value(giant->Index)});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->CurPanelIndex(), 1);
  engine::Transform* row = Row(panel, false, giant->Index);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(BagPanelsTest::Active(row->Find("hero/inteam"))) << "the hero partner is in the hero team";
  EXPECT_FALSE(BagPanelsTest::Active(row->Find("gorun/inteam"))) << "the giant is in no giant team";
  // The refresh names the giant, the card the row belongs to, and the row is redrawn within this
  // call. The mark on the partner's head has to be worked out again and not lost with the redraw.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(giant->Index)});
  EXPECT_TRUE(BagPanelsTest::Active(row->Find("hero/inteam")));
  EXPECT_TRUE(BagPanelsTest::Active(row->Find("hero/closeBtn")));
}

TEST_F(BindingPanelsTest, TheSuccessPopupShowsThePairEitherWayAndRedrawsARefreshedPortrait) {
  Start();
  auto hero = Make(1001, 1, 3), giant = Make(2001, 50, 1);
  // Levels with different digits, so that the images of the two heads can be told apart below.
  hero->Level = 30;
  giant->Level = 5;
  Pair(hero, giant);
  auto lone = Make(1002, 2);
  HoldCards({hero, giant, lone});

  // Opens the popup from the hero and then from the giant: the card passed in stands on the left
  // both times. The images are cleared on each round, so only those of the second opening are left
  // afterwards.
  for (const auto& [left, right] : {std::pair{hero, giant}, std::pair{giant, hero}}) {
    images.clear();
    ui->Close("BindingSuccessedUI");
    auto* popup = dynamic_cast<BindingSuccessedUI*>(Open("BindingSuccessedUI", {Value(left->Index), Value(0)}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->LeftCard(), left);
    EXPECT_EQ(popup->RightCard(), right);
    EXPECT_EQ(popup->Portrait(true)->cacheId, left->ID);
    EXPECT_EQ(popup->Portrait(false)->cacheId, right->ID);
  }
  // The heads of the last opening: the giant (level 5) left, the hero (level 30) right.
  const auto digits = [this](const std::string& side) {
    // Takes the last character of each image set under the level node, which is the digit, and
    // sorts them so that the check does not depend on the order in which they were drawn: 3 and 0
    // become "03".
    std::string out;
    for (const auto& s : images)
      if (s.find("/mainpanel/pairs/" + side + "/quality1/lv/") != std::string::npos) out += s.substr(s.size() - 1);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(digits("left"), "5");
  EXPECT_EQ(digits("right"), "03") << "the digits of 30";

  // A refresh of the right card redraws its portrait only.
  images.clear();
  hero->Level = 31;
  // After the second opening the hero is the right card, so its portrait is "heroItem2".
  EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(hero->Index)});
  EXPECT_TRUE(std::any_of(images.begin(), images.end(),
                          [](const std::string& s) { return s.find("/heroItem2/mask/hero=") != std::string::npos; }));
  EXPECT_FALSE(std::any_of(images.begin(), images.end(),
                           [](const std::string& s) { return s.find("/mainpanel/pairs/") != std::string::npos; }));
  // The slash after "heroItem" keeps this search from matching "heroItem2", which was redrawn.
  EXPECT_FALSE(std::any_of(images.begin(), images.end(),
                           [](const std::string& s) { return s.find("/heroItem/mask/hero=") != std::string::npos; }));

  // No pair in either direction: logged, closed.
  ui->Close("BindingSuccessedUI");
  // Emptied first, so that the error found below must come from this opening.
  ClearLog();
  // The lone hero has partner -1 and no card names it as a partner. The returned panel is ignored,
  // because the popup closes itself again and the steps below give it time to do so.
  Open("BindingSuccessedUI", {Value(lone->Index), Value(0)});
  Step(2);
  EXPECT_TRUE(ErrorContains("no bound pair for card index 2"));
  EXPECT_FALSE(ui->IsWinOpen("BindingSuccessedUI"));
}

// A panel script drops the bound cards from a list of its own: it gets a new list and its own
// stays as it was.
TEST_F(BindingPanelsTest, AScriptGetsAListWithoutTheBoundCards) {
  // The window manager is not started: table rows and card objects are enough, as the script calls
  // a static function on the list it receives.
  auto a = Make(1001, 1), b = Make(1002, 2), g = Make(2001, 50);
  Pair(b, g);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The script returns three numbers: the length of its own list after the call, the length of the
  // new one and the index of its first card; Lua counts from 1. Of a, b and g just a is unbound,
  // so the result is 3, 1, 1.
  const auto got = env.Load(R"(
      local cards = ...
      local left = yarv.GorunInheritSelectUI.HideBindingedItem(cards)
      return #cards, #left, left[1].Index
  )", "=select.lua").CallMulti<int32_t>(CardList{a, b, g});
  EXPECT_EQ(got, (std::vector<int32_t>{3, 1, 1}));
}

TEST_F(BindingPanelsTest, TheSelectionListsTheOtherKindWithoutThePartnerByQualityAndSort) {
  Start();
  auto hero = Make(1001, 1);
  CardList all = {hero};
  // Twelve giants: quality 4, 4, 3, 2, 1, 1, ... of equal level apart from the first pair.
  for (int32_t i = 0; i < 12; ++i) {
    auto g = Make(2001 + i, 50 + i, i < 2 ? 4 : (i == 2 ? 3 : (i == 3 ? 2 : 1)));
    // Card.Quality is set apart from the table quality on purpose of the two rules tested here:
    // index 52 has 3 in its row but 1 on the card. The type filter goes by the row, the tie in the
    // level sort by the card.
    g->Quality = i < 2 ? 4 : 1;
    g->Level = 20;
    g->BattlePointWithoutBrother = 100;
    all.push_back(g);
  }
  // The hero is all[0], so giant i stands at all[i + 1] with index 50 + i: all[12] is index 61 and
  // all[11] is index 60.
  Pair(hero, all[12]);  // G, the last giant
  auto other = Make(1002, 2);
  Pair(other, all[11]);  // a giant bound to another hero
  all.push_back(other);
  HoldCards(all);
  // The number of rows is the total in the title, 80. The collected count is 12 and not 11,
  // because it includes the hero's own giant, which the list leaves out.
  for (int32_t i = 0; i < 80; ++i)
    (*DataBase::handbookgoruns::Instance()->m_cachedDataTable)[i] = std::make_shared<DataBase::handbookgoruns_LocalDataTable>();

  GorunInheritSelectUI* select = OpenSelect(hero);
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->IsChoosingGorunCard());
  const auto shown = Indexes(select->Shown());
  EXPECT_EQ(shown.size(), 11u);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 61), 0) << "the hero's own giant is not offered";
  EXPECT_EQ(shown.front(), 60) << "a bound giant first";
  engine::Transform* title = At(select, "infos/title/Text");
  EXPECT_EQ(TextOf(title), "Cards Collected. 12/80");
  // Type 2 shows quality 4 and type 5 shows quality 1, while type 1 brings back the whole list.
  // The title counts the collection and so does not follow the filter.
  select->SelectType(2);
  EXPECT_EQ(Indexes(select->Shown()), (std::vector<int32_t>{50, 51}));
  EXPECT_EQ(TextOf(title), "Cards Collected. 12/80");
  select->SelectType(5);
  for (const auto& c : select->Shown()) EXPECT_EQ(DataBase::cards::Instance()->GetData(c->ID)->Qualifications, 1);
  select->SelectType(1);

  // Level: ties by Card.Quality rising, then battle point falling, then id; bound ones first.
  select->SelectSoryType(2);
  all[2]->Level = 30;  // index 51 leads the unbound
  all[5]->BattlePointWithoutBrother = 500;  // index 54
  // The cards were changed directly, without an event, so the list has to be told to sort again.
  select->Refresh();
  const auto again = Indexes(select->Shown());
  ASSERT_EQ(again.size(), 11u);
  EXPECT_EQ(again[0], 60);
  EXPECT_EQ(again[1], 51);
  EXPECT_EQ(again[2], 54) << "quality 1, the higher battle point";
  EXPECT_EQ(again[3], 52) << "quality 1, lowest id";
  EXPECT_EQ(again.back(), 50) << "quality 4 after every quality 1 of its level";
}

TEST_F(BindingPanelsTest, BindingWritesPartnersAtOnceAndAsksBeforeTakingABoundCard) {
  Start();
  std::vector<std::string> boxes;
  // Records the question and does not answer it. Yes is played later by calling BindChosen, which
  // makes it possible to check that nothing was sent in between.
  hotfix::Bind("Message.ShowYesAndNo", [&](Values v) {
    boxes.push_back(v.size() > 1 ? v[1].Get<std::string>().value_or("") : "");
    return Value();
  });
  auto x = Make(1001, 1), h = Make(1002, 2), g = Make(2001, 50), free = Make(2002, 51), taken = Make(2003, 52);
  // Three situations in one setup: g is the old partner of x, taken belongs to another hero, and
  // free belongs to nobody.
  Pair(x, g);
  Pair(h, taken);
  HoldCards({x, h, g, free, taken});
  GorunInheritSelectUI* select = OpenSelect(x);
  ASSERT_NE(select, nullptr);

  // An unbound giant: sent at once, G unbound, hero, G and the giant refetched.
  select->SelectBidingCard(nullptr, Value(free));
  // The request holds the hero's index first and the giant's second, 1 and 51. The partner writes
  // below follow at once, with no reply and no step.
  ASSERT_EQ(sent[EEventKey::CS_SendBindingIndexPair].size(), 1u);
  EXPECT_EQ(sent[EEventKey::CS_SendBindingIndexPair][0][0].Get<int32_t>(), 1);
  EXPECT_EQ(sent[EEventKey::CS_SendBindingIndexPair][0][1].Get<int32_t>(), 51);
  EXPECT_EQ(x->BrotherIndex(), 51);
  EXPECT_EQ(free->BrotherIndex(), 1);
  EXPECT_EQ(g->BrotherIndex(), -1);
  std::vector<int32_t> refetched;
  for (const auto& args : sent[EEventKey::RefreshCard]) refetched.push_back(args[0].Get<int32_t>().value_or(-9));
  // Three cards changed, so three are asked for: the hero, the partner it gave up and the new one.
  // The -9 stands for a missing argument and equals no index used here.
  EXPECT_EQ(refetched, (std::vector<int32_t>{1, 50, 51}));
  EXPECT_TRUE(boxes.empty());

  // A giant bound to H, for X (bound to the free giant now): asked first, then swapped pairs.
  sent.clear();
  select->SelectBidingCard(nullptr, Value(taken));
  EXPECT_EQ(boxes, std::vector<std::string>{std::string(GorunInheritSelectUI::kUsedTitle)});
  EXPECT_TRUE(sent[EEventKey::CS_SendBindingIndexPair].empty()) << "nothing before Yes";
  select->BindChosen(taken);
  EXPECT_EQ(x->BrotherIndex(), 52);
  EXPECT_EQ(taken->BrotherIndex(), 1);
  // The two cards left over are bound to each other: x goes from 51 to 52, so h, who had 52,
  // receives 51. No card ends up unbound.
  EXPECT_EQ(h->BrotherIndex(), 51);
  EXPECT_EQ(free->BrotherIndex(), 2);
  refetched.clear();
  for (const auto& args : sent[EEventKey::RefreshCard]) refetched.push_back(args[0].Get<int32_t>().value_or(-9));
  // Four cards changed this time: the hero, its old partner, the new partner and the hero who had
  // it before.
  EXPECT_EQ(refetched, (std::vector<int32_t>{1, 51, 52, 2}));

  // The service's success: the binding panel hears of it and the selection closes.
  std::vector<int32_t> told;
  auto onTold = EventCenter::EventHandler::Lambda([&](Values v) { told.push_back(v[0].Get<int32_t>().value_or(-9)); });
  EventCenter::Instance()->Register(EEventKey::GorunInheritSelectToGorunInherit, onTold);
  // The service's answer is played by hand, with the hero's index and the giant's. Only the hero's
  // index is passed on to the binding panel.
  EventCenter::Instance()->SendNotify(EEventKey::SC_GetBindingIndexPairResult, {Value(1), Value(52)});
  // The handler holds a reference to a local vector, so it is removed as soon as the notification
  // is through.
  EventCenter::Instance()->UnRegister(EEventKey::GorunInheritSelectToGorunInherit, onTold);
  EXPECT_EQ(told, std::vector<int32_t>{1});
  Step(2);
  EXPECT_FALSE(ui->IsWinOpen("GorunInheritSelectUI"));
}

TEST_F(BindingPanelsTest, OneExpandedRowSurvivesScrollingUntilAnotherOpens) {
  Start();
  auto hero = Make(1001, 1);
  CardList all = {hero};
  for (int32_t i = 0; i < 8; ++i) {
    all.push_back(Make(2001 + i, 50 + i));
    // Falling points make the row number equal to the order of creation: row 3 is the giant with
    // index 53.
    all.back()->BattlePointWithoutBrother = 1000 - i;
  }
  HoldCards(all);
  GorunInheritSelectUI* select = OpenSelect(hero);
  ASSERT_NE(select, nullptr);
  LoopVerticalScrollRect* list = select->List();
  // Looks a row up by the index its cell shows now, since cells are reused while scrolling. Null
  // means that the row is not built at the moment.
  const auto rowAt = [&](int32_t index) -> GorunInheritSelectUIItem* {
    for (engine::Transform* cell : list->Cells())
      if (auto* item = cell->Object()->GetComponent<GorunInheritSelectUIItem>(); item && item->m_index == index) return item;
    return nullptr;
  };
  list->ScrollToCell(3);
  ASSERT_NE(rowAt(3), nullptr);
  rowAt(3)->OnClickItem(nullptr, Value());
  EXPECT_TRUE(rowAt(3)->SecondShown());
  auto* rowObj = rowAt(3)->Object();
  // The template makes each part 100 wide, so both together give 200. The layout width must follow
  // the rect, or the list would go on placing its rows by the old size.
  EXPECT_EQ(rowObj->GetComponent<engine::RectTransform>()->sizeDelta.x, 200) << "First and Second side by side";
  EXPECT_EQ(rowObj->GetComponent<engine::LayoutElement>()->preferredWidth, 200);
  // Row 3 is gone and its cell may serve another row now; none of the visible rows may inherit the
  // expansion.
  list->ScrollToCell(6);
  for (engine::Transform* cell : list->Cells())
    EXPECT_FALSE(cell->Object()->GetComponent<GorunInheritSelectUIItem>()->SecondShown());
  // The expansion belongs to the row number and not to the cell, so it returns with the row,
  // whichever cell shows it.
  list->ScrollToCell(3);
  ASSERT_NE(rowAt(3), nullptr);
  EXPECT_TRUE(rowAt(3)->SecondShown()) << "expanded again";
  EXPECT_FALSE(rowAt(3)->DetailShown()) << "on its portrait page";

  // Row 5 has to be built before it can be clicked, and starting at row 4 brings it into view.
  list->ScrollToCell(4);
  ASSERT_NE(rowAt(5), nullptr);
  rowAt(5)->OnClickItem(nullptr, Value());
  // Row 3 was out of view or collapsed when row 5 opened; on its return it must read the new state
  // and not its earlier one.
  list->ScrollToCell(3);
  EXPECT_FALSE(rowAt(3)->SecondShown()) << "row 5 took the expansion";
}

// The logged-in client on the connector peer's sample heroes (heroes 1001 and 1002 at indexes
// 1 and 2, giant 2001 at 3, none bound): the selection panel's button walked through the binding
// service and the peer to the success popup and the partner indexes the peer sends again.
class BindingRoundTest : public SessionTest {
 protected:
  // Runs before the start, since the scripts must be there when the tables load. Just the cards
  // table has rows, with the ids of the sample heroes; the others are empty.
  void BeforeBoot() override {
    std::vector<std::pair<std::string, std::string>> scripts = {
        {"ui_GorunInheritUI", "return {}"},
        {"ui_GorunInheritSelectUI", "return {}"},
        {"ui_BindingSuccessedUI", "return {}"},
        {"luasettings_cards",
         "return { [1001] = { ID = 1001, Qualifications = 3 }, [1002] = { ID = 1002, Qualifications = 2 },"
         " [2001] = { ID = 2001, Qualifications = 2 }, [2002] = { ID = 2002, Qualifications = 1 } }"}};
    for (const char* table : {"handbookcards", "handbookgoruns", "qualitycolor", "skills", "states", "skillupgrade",
                              "Exskill", "cardupgrade", "cardwaken", "itemtemplateset", "bag"})
      scripts.emplace_back(std::string("luasettings_") + table, "return {}");
    UsePanelScripts(scripts);
  }
  std::vector<engine::PackedBundle> ExtraBundles() override { return {InheritPanelBundle(), SelectBundle(), PopupBundle()}; }
  // Pumps until the panel arrives instead of stepping a fixed number of frames, and returns null
  // if the waiting ends without it.
  UIBase* OpenPanel(const std::string& name, std::vector<Value> args) {
    UIBase* panel = nullptr;
    YarvGame::UIManager::Instance()->GetAsync(name, [&](UIBase* p) { panel = p; }, true, false, std::move(args));
    PumpUntil([&] { return panel != nullptr; });
    return panel;
  }
  // The game-logic ids of the connector requests the peer received, from the `from`-th packet on.
  std::vector<int32_t> ProxiedSince(size_t from) const {
    // `first` is the number of the oldest packet in the list, so first + i is a packet's own
    // number and can be compared with receivedCount. With first 10 and from 12, the entries from i
    // = 2 on count. A negative proxyId marks a packet that carries no game-logic request.
    std::vector<int32_t> out;
    size_t first = 0;
    const auto all = peer->received(&first);
    for (size_t i = 0; i < all.size(); ++i)
      if (first + i >= from && all[i].proxyId >= 0) out.push_back(all[i].proxyId);
    return out;
  }
};

TEST_F(BindingRoundTest, TheSelectionButtonBindsThroughThePeerToThePopupAndTheRefetchedPartners) {
  peer::PeerOptions options;
  options.samplePages = true;
  Start(options);
  Login();
  EnterGameRun();
  auto* cards = ClientCardsData::Instance();
  // The cards arrive over the connection after entering the game, so the lookups by index wait
  // until both are there.
  ASSERT_TRUE(PumpUntil([&] { return cards->GetCardByID(1001) && cards->GetCardByID(2001); }));
  const auto hero = cards->GetCardByIndex(1), giant = cards->GetCardByIndex(3);
  ASSERT_EQ(hero->BrotherIndex(), -1);
  ASSERT_EQ(giant->BrotherIndex(), -1);
  std::vector<int32_t> notices;
  // Bound before the first binding, so that the empty list after it shows that the success raised
  // no notice.
  hotfix::Bind("Message.sendNotice_Code", [&](Values v) {
    notices.push_back(v.size() > 1 ? v[1].Get<int32_t>().value_or(-9) : -9);
    return Value();
  });

  auto* ui = YarvGame::UIManager::Instance();
  // The binding panel has to be open first: it is the one that opens the popup when the selection
  // reports success.
  ASSERT_NE(OpenPanel("GorunInheritUI", {}), nullptr);
  auto* select = dynamic_cast<GorunInheritSelectUI*>(OpenPanel("GorunInheritSelectUI", {Value(hero)}));
  ASSERT_NE(select, nullptr);
  engine::Transform* button = nullptr;
  // Finds the button in the row that shows the giant. A cell may hold no valid row, so its index
  // is checked against both ends before it is used on the shown cards, and the sign is tested
  // before the cast to size_t.
  for (engine::Transform* cell : select->List()->Cells())
    if (auto* row = cell->Object()->GetComponent<GorunInheritSelectUIItem>();
        row && row->m_index >= 0 && static_cast<size_t>(row->m_index) < select->Shown().size() &&
        select->Shown()[static_cast<size_t>(row->m_index)] == giant)
      button = cell->Find("Second/bindingbut");
  ASSERT_NE(button, nullptr);
  std::vector<int32_t> refreshed;
  auto onRefresh = EventCenter::EventHandler::Lambda([&](Values v) {
    refreshed.push_back(v.empty() ? -9 : v[0].Get<int32_t>().value_or(-9));
  });
  EventCenter::Instance()->Register(EEventKey::OnCardRefresh, onRefresh);
  // Taken after both panels are open, so that the list of requests below starts with the click.
  const size_t before = peer->receivedCount();
  // From here on nothing is played by hand: the click sends the request, the service passes it to
  // the peer, and the answer comes back as the event that closes the selection.
  UIComponents::SimulationClick(button);

  // The success: the selection closes and the binding panel opens the popup on the pair.
  ASSERT_TRUE(PumpUntil([&] { return ui->IsWinOpen("BindingSuccessedUI"); }));
  auto* popup = dynamic_cast<BindingSuccessedUI*>(ui->GetExistsUI("BindingSuccessedUI"));
  ASSERT_NE(popup, nullptr);
  // The popup opens from the hero's side, so the hero stands on the left although it was the
  // giant's row that was clicked.
  EXPECT_EQ(popup->LeftCard(), hero);
  EXPECT_EQ(popup->RightCard(), giant);
  EXPECT_FALSE(ui->IsWinOpen("GorunInheritSelectUI"));
  // Both cards were asked for again after the binding, and hold the partners the peer sent.
  ASSERT_TRUE(PumpUntil([&] {
    return std::count(refreshed.begin(), refreshed.end(), 1) == 1 &&
           std::count(refreshed.begin(), refreshed.end(), 3) == 1;
  }));
  EventCenter::Instance()->UnRegister(EEventKey::OnCardRefresh, onRefresh);
  const auto ids = ProxiedSince(before);
  const auto setBrother = static_cast<int32_t>(C2SProtocol::C2S_SetBrother);
  const auto getCard = static_cast<int32_t>(C2SProtocol::C2S_GetCard);
  // The exact order matters: the binding goes out before the two refetches, or the peer would
  // answer with the old partners. A further request of any kind would also fail this.
  EXPECT_EQ(ids, (std::vector<int32_t>{setBrother, getCard, getCard}));
  EXPECT_EQ(hero->BrotherIndex(), 3);
  EXPECT_EQ(giant->BrotherIndex(), 1);
  EXPECT_TRUE(notices.empty());

  // A refusal (two heroes): the peer's code as a notice, and no success.
  ui->Close("BindingSuccessedUI");
  // Waits for the popup to be closed before the second round.
  ASSERT_TRUE(PumpUntil([&] { return !ui->IsWinOpen("BindingSuccessedUI"); }));
  std::vector<Value> told;
  auto onTold = EventCenter::EventHandler::Lambda([&](Values v) { told.insert(told.end(), v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::SC_GetBindingIndexPairResult, onTold);
  // Sent directly as an event, because the selection offers a hero giants only and could not
  // produce a pair of two heroes.
  EventCenter::Instance()->SendNotify(EEventKey::CS_SendBindingIndexPair, {Value(1), Value(2)});
  // The notice is the sign that the refusal has arrived. Without this wait an empty `told` would
  // prove nothing, as the answer might still be on its way.
  ASSERT_TRUE(PumpUntil([&] { return !notices.empty(); }));
  EventCenter::Instance()->UnRegister(EEventKey::SC_GetBindingIndexPairResult, onTold);
  EXPECT_EQ(notices, std::vector<int32_t>{peer::SampleHeroes::kRefused});
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(hero->BrotherIndex(), 3) << "a refusal changes no partner";
}

}  // namespace
}  // namespace yarv::testing
