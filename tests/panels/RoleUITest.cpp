// The hero detail screen and its level-up tab on the real hero cache, role calculator, window
// manager, toggle group and timed callbacks: opening by the panel parameters, tab switching,
// the arrows, the left column, the check lists of both level-up buttons, the refresh after a
// successful level-up with frames stepped, the attribute lines and the bound giant box; the skill tab,
// its items and tip; and the skill level-up panel with its material selection on the bag cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/HeroClient.h"
#include "net/messages/records.pb.h"
#include "peers/SampleHeroes.h"
#include "panels/herodev/RoleUI.h"
#include "panels/herodev/RoleUIBreach.h"
#include "panels/herodev/RoleUILevelUp.h"
#include "panels/herodev/RoleUISkill.h"
#include "panels/herodev/RoleUIStarUp.h"
#include "panels/herodev/RoleUIStartUpEffect.h"
#include "panels/herodev/SkillLevelUpUI.h"
#include "tables/SkillTables.h"
#include "session/AttributeType.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "heroes/RedDotType.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tests/panels/BagPanelsFixture.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/animation/ProgressBars.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using CardList = std::vector<std::shared_ptr<Card>>;
using SOFT = SystemOnOffManager::ESystemOnOffType;
using PanelType = ClientRoleSyatemManeger::CardPanelType;

// A tree of nodes from slash paths; a path's last name decides its widget: texts by the set
// below, everything else an image. Parents are plain rectangles unless listed themselves.
JsonValue Tree(const std::string& name, const std::vector<std::string>& paths, const std::vector<std::string>& texts) {
  // An intermediate tree, built first because the paths may name a parent and its children in any
  // order. The children are held by pointer, so a node's address stays valid while its parent's
  // list grows during the walk.
  struct N {
    std::string name;
    bool listed = false;
    std::vector<std::unique_ptr<N>> kids;
    // Finds the child or adds it, so two paths with a common beginning share their nodes. Children
    // keep the order of their first mention, which becomes the child order in the template.
    N* Child(const std::string& n) {
      for (auto& k : kids)
        if (k->name == n) return k.get();
      kids.push_back(std::make_unique<N>());
      kids.back()->name = n;
      return kids.back().get();
    }
  };
  N root;
  root.name = name;
  for (const auto& p : paths) {
    N* at = &root;
    size_t start = 0;
    // Cuts one name per round: for "a/b" it takes "a" up to the slash, starts again at 2, finds no
    // further slash, takes "b" and leaves the loop.
    while (start <= p.size()) {
      const size_t slash = p.find('/', start);
      at = at->Child(p.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    // Marks the node a path ends at, as opposed to one that was merely passed on the way.
    at->listed = true;
  }
  // Turns a node and its children into template JSON, depth first. The path starts below the
  // panel's root, so it has the same form as the paths passed in and can be compared with the
  // full-path entries of the text list.
  std::function<JsonValue(const N&, const std::string&)> build = [&](const N& n, const std::string& path) {
    JsonValue rect = {{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", {100.0, 100.0}}}}};
    JsonValue node = {{"name", n.name}, {"components", JsonValue::array()}, {"children", JsonValue::array()}};
    node["components"].push_back(rect);
    // A widget goes to listed leaves alone. "logicNode/right/breach" is listed too, but other
    // paths run through it, so it stays a plain rectangle that holds its children.
    if (n.listed && n.kids.empty()) {
      // Matched by last name or by full path. The full path serves names with two uses: the skill
      // item's "baseInfo/lock" is a text with the unlock condition, while the "lock" inside a
      // level pip stays an image.
      const bool text = std::find(texts.begin(), texts.end(), n.name) != texts.end() ||
                        std::find(texts.begin(), texts.end(), path) != texts.end();
      node["components"].push_back({{"type", text ? "engine.Text" : "engine.Image"}});
    }
    for (const auto& k : n.kids) node["children"].push_back(build(*k, path.empty() ? k->name : path + "/" + k->name));
    return node;
  };
  // Returns the root's children as an array; the panel's own root node is made by PanelTemplate,
  // which takes this array.
  JsonValue out = JsonValue::array();
  for (const auto& k : root.kids) out.push_back(build(*k, k->name));
  return out;
}

engine::PackedBundle RoleUIBundle() {
  const std::string lu = "logicNode/right/levelup/";
  std::vector<std::string> paths = {
      "logicNode/right/tips/bg/top/icon", "logicNode/right/tips/bg/bottom/num", "logicNode/right/tips/bg/mid_desc",
      "logicNode/left/charactor/bigIcon", "logicNode/left/charactor/shadow", "logicNode/left/heroInfo/ssr",
      "logicNode/left/heroInfo/name", "logicNode/left/heroInfo/subName", "logicNode/left/heroInfo/power/powerGroup/item",
      "logicNode/left/heroInfo/power/powerGroup/pwImg", "logicNode/left/heroInfo/type", "logicNode/left/heroInfo/lv/item",
      "logicNode/left/heroInfo/stars", "logicNode/left/heroInfo/quality", "logicNode/left/heroInfo/stage/item",
      "logicNode/left/roleInfo/name", "logicNode/left/roleInfo/subName", "logicNode/left/roleInfo/lv/item",
      "logicNode/left/roleInfo/stars", "logicNode/left/roleInfo/stage/item", "logicNode/left/roleInfo/stagelabel",
      "logicNode/left/roleInfo/quality", "logicNode/left/roleInfo/hero", "logicNode/left/roleInfo/qualityDi",
      "logicNode/left/toLeft", "logicNode/left/toRight", "logicNode/left/levelupEffect",
      "logicNode/right/breach", "logicNode/right/skill", "logicNode/UpgradeStar/StarEffect",
      "logicNode/UpgradeStar/Head/Icon",
      "logicNode/bind/qualityDi", "logicNode/bind/icon/attr/type", "logicNode/bind/icon/attr/lv/item",
      "logicNode/bind/icon/attr/quality", "logicNode/bind/icon/attr/except/except/Text",
      lu + "exp/ProccessBar/Item", lu + "exp/curLevel", lu + "exp/ExpTex", lu + "exp/des/Text", lu + "LevelUp",
      lu + "AutoLevelUp", lu + "DetailPanel/secondary/mask/content/AttributeItem/icon",
      lu + "DetailPanel/secondary/mask/content/AttributeItem/num",
      lu + "DetailPanel/secondary/mask/content/AttributeItem/name", lu + "btnDetial",
      lu + "Tag/mask/content/tagTemp/Text"};
  // The four tab toggles have the same two children. "light" is what the tests read to see which
  // tab is selected.
  for (const char* t : {"toggleLevelUp", "toggleStage", "toggleSkill", "toggleStar"}) {
    paths.push_back(std::string("logicNode/right/toggleGroup/") + t + "/light");
    paths.push_back(std::string("logicNode/right/toggleGroup/") + t + "/RedDot");
  }
  for (const char* line : {"attack", "defense", "life"})
    for (const char* part : {"icon", "num", "name", "Add/nextValue", "Add/nextIma"})
      paths.push_back(lu + "basic/" + line + "/" + part);
  const std::string sk = "logicNode/right/skill/";
  const std::string item = sk + "[itemPool]/skill/";
  // The skill tab's pools start from one title and one skill item, kept below the bracketed pool
  // nodes; the tab multiplies them as it needs rows.
  for (const std::string& p :
       {sk + "Scroll View/Viewport/Content", sk + "[titlePool]/title", item + "baseInfo/icon/effect",
        item + "baseInfo/name", item + "baseInfo/level/level", item + "baseInfo/levelShow/item/image",
        item + "baseInfo/levelShow/item/itemAdd", item + "baseInfo/levelShow/item/lock",
        item + "baseInfo/levelShow/item/effect", item + "baseInfo/lock", item + "baseInfo/showDetail",
        item + "baseInfo/btn", item + "detailInfo/levelUp",
        item + "detailInfo/Scroll View/Viewport/Content/material/CommonRewardItem",
        item + "detailInfo/Scroll View/Viewport/Content/material/Text"})
    paths.push_back(p);
  const std::string br = "logicNode/right/breach/";
  for (const char* part : {"level/level", "breach", "MyReward/material/CommonRewardItem", "MyReward/material/Text",
                           "maxLevel/now/lv/item", "maxLevel/will/lv/item", "unlock/UnlockSkill/skillName",
                           "unlock/UnlockSkill/Content", "unlock/UnlockAttr/name", "unlock/UnlockAttr/value", "change",
                           "max"})
    paths.push_back(br + part);
  const std::string st = "logicNode/right/star/";
  for (const char* part : {"head/CommonRewardItem", "head/Text", "stars", "breach", "Unlock/skillName", "max/stars",
                           "skillNextPanel/Content", "skillNextPanel/Text"})
    paths.push_back(st + part);
  for (const char* line : {"attack", "defense", "life"})
    for (const char* part : {"icon", "num", "name", "Add/nextValue"})
      paths.push_back(st + "attributes/" + line + "/" + part);
  paths.push_back("logicNode/right/skillSmallIcon/icon");
  paths.push_back("logicNode/right/skillNexttips/baseInfo/icon");
  const std::string tip = "logicNode/right/tipHolder/skillTip/";
  for (const char* part : {"icon", "name", "lv", "close", "Scroll View/Viewport/Content/desc",
                           "Scroll View/Viewport/Content/descNextLevel"})
    paths.push_back(tip + part);
  // Names that become texts wherever they end a path. A parent with such a name is not affected:
  // "lv" is a text in the skill tip, but a plain box in the hero columns, where it has an "item"
  // below it.
  const std::vector<std::string> texts = {"name", "subName", "num", "mid_desc", "curLevel", "ExpTex", "Text",
                                          "nextValue", "title", "level", "lv", "desc", "descNextLevel", "skillName",
                                          item + "baseInfo/lock"};
  engine::PackedBundle b;
  b.name = "ui/roleui";
  // The template sets needAlwaysInMemery, and tests below go on using the same panel pointer after
  // a close and a second opening.
  b.assets = {engine::PackedAsset::Template(
      "RoleUI", PanelTemplate("RoleUI", {{"needAlwaysInMemery", true}}, Tree("RoleUI", paths, texts), "RoleUI"))};
  return b;
}

// Runs the real screen on the real caches and records its three ways out: toasts, images set by
// name, and events sent. Most checks in the tests are comparisons with these records, so a test
// clears the one it needs just before the action it examines.
class RoleUITest : public BagPanelsTest {
 protected:
  void SetUp() override {
    BagPanelsTest::SetUp();
    // Captures the toast instead of showing it. The text is the second argument; a call without
    // one is recorded as an empty string, so it still counts.
    hotfix::Bind("Message.sendNotice_Text", [this](Values v) {
      toasts.push_back(v.size() > 1 ? v[1].Get<std::string>().value_or("") : "");
      return Value();
    });
    // Replaces the loading of images by a list of "object name=image path" entries, such as
    // "bigIcon=cardHalf/m1001". No sprite has to be packed for this screen, and returning true
    // reports the image as set.
    hotfix::Bind("UIHelper.SetImageByName", [this](Values v) {
      auto* obj = v.size() > 1 ? v[1].Get<engine::Transform*>().value_or(nullptr) : nullptr;
      images.push_back((obj ? obj->Object()->Name() : std::string("?")) + "=" +
                       (v.size() > 2 ? v[2].Get<std::string>().value_or("") : std::string()));
      return Value(true);
    });
    // Listens beside the real receivers. The arguments are copied into lists of their own, so a
    // test can read them after the notification has returned. Some of these events, such as
    // OnChangeHeroShow, are handled by the screen too.
    for (EEventKey key : {EEventKey::OnChangeHeroShow, EEventKey::ShowSkillTips, EEventKey::AddCardExpByExpPool,
                          EEventKey::OnCardRefresh, EEventKey::RefreshCardItem, EEventKey::GetBuyCommoditiesNumInfo,
                          EEventKey::RequireTeamSlotInfo, EEventKey::UpgradeSkill,
                          EEventKey::RequireCardUpGrade, EEventKey::RefreshCard, EEventKey::RequireCardUpStar}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { sent[key].emplace_back(v.begin(), v.end()); });
      EventCenter::Instance()->Register(key, h);
      // Kept with its key because TearDown needs the same handler to take it off again.
      handlers.emplace_back(key, h);
    }
  }
  // The event handlers and the bound functions capture this fixture, so they are removed before
  // the base class takes down the rest; a late event would otherwise write into records that no
  // longer exist.
  void TearDown() override {
    for (auto& [key, h] : handlers) EventCenter::Instance()->UnRegister(key, h);
    handlers.clear();
    hotfix::ClearAll();
    BagPanelsTest::TearDown();
  }

  // The window manager with the screen; the player at `level` with `pool` experience and the
  // open levels given.
  void Start(int32_t level = 30, int32_t pool = 0, int32_t trainLevel = 10, int32_t levelUpLevel = 5) {
    StartUI(level, {{"RoleUI", RoleUIBundle()}});
    auto player = ClientPlayerData::Instance()->PlayerData();
    // The experience pool is an entry of the player's rewards under its attribute type. The button
    // test changes it as AllRewards[0], so it has to stay the first entry.
    player->AllRewards.emplace_back(static_cast<int32_t>(AttributeType::AT_ExpPool), pool);
    auto* players = ClientPlayerData::Instance();
    // A feature opens at the player level given as the value. By default the breakthrough opens at
    // 10 and the level-up at 5, both below the default player level of 30.
    for (auto [soft, open] : {std::pair{SOFT::SOFT_CardTrain, trainLevel}, std::pair{SOFT::SOFT_CardLevelUp, levelUpLevel}}) {
      gorun::protobuf::SOnOffInfo info;
      info.set_id(static_cast<int32_t>(soft));
      info.set_value(open);
      players->mSystemOnOffInfos.push_back(info);
    }
    // Level l takes 100 * l experience, so level 11 takes 1100. The table ends at 20, which makes
    // 20 the highest hero level in these tests.
    for (int32_t l = 1; l <= 20; ++l) LevelRow(l, 100 * l);
  }
  static void LevelRow(int32_t level, int32_t exp) {
    auto row = std::make_shared<DataBase::cardlevelup_LocalDataTable>();
    row->Level = level;
    row->Exp = exp;
    row->Gorunexp = exp * 2;
    (*DataBase::cardlevelup::Instance()->m_cachedDataTable)[level] = row;
  }
  // Rows are keyed by hero and then by breakthrough stage. A second call for the same pair
  // replaces the row, which the button test uses to change the cap from case to case.
  static void CapRow(int32_t id, int32_t upgrade, const std::string& unlock) {
    auto row = std::make_shared<DataBase::cardupgrade_LocalDataTable>();
    row->ID = id;
    row->Level = upgrade;
    row->UnlockLevel = unlock;
    (*DataBase::cardupgrade::Instance()->m_cachedDataTable)[id][upgrade] = row;
  }
  static void TagRow(int32_t id, const std::string& display) {
    auto row = std::make_shared<DataBase::tag_LocalDataTable>();
    row->Index = id;
    row->Display = display;
    (*DataBase::tag::Instance()->m_cachedDataTable)[id] = row;
  }
  // A hero with a cards row (quality 2, the model "m{id}") and a cap of 20 at breakthrough 0.
  static std::shared_ptr<Card> Hero(int32_t id, int32_t index, int32_t level = 10, int32_t exp = 0) {
    // The row exists before the hero that refers to it. The model name is derived from the id, so
    // the images recorded for hero 1001 read "cardHalf/m1001".
    CardRow(id, 2);
    auto* row = DataBase::cards::Instance()->GetData(id).get();
    row->ModelPath = "m" + std::to_string(id);
    CapRow(id, 0, "20");
    auto card = std::make_shared<Card>();
    card->ID = id;
    card->Index = index;
    card->Level = level;
    card->Experience = exp;
    // Equals the experience row of the next level, as LevelRow writes it: a hero at level 10 gets
    // 1100.
    card->MaxExp = 100 * (level + 1);
    card->Star = 2;
    return card;
  }

  // Null when the window did not open or is of another class, so tests check the result before
  // they use it.
  RoleUI* OpenScreen() { return dynamic_cast<RoleUI*>(Open("RoleUI")); }
  RoleUILevelUp* Tab(RoleUI* s) { return s->GetShareData()->mRoleUILevelUp.get(); }
  static engine::Transform* At(RoleUI* s, const std::string& path) { return s->GetTransform()->Find(path); }
  static engine::Transform* Lu(RoleUI* s, const std::string& path) { return At(s, "logicNode/right/levelup/" + path); }
  void Click(engine::Transform* t) { UIComponents::SimulationClick(t); }
  size_t Count(EEventKey key) { return sent[key].size(); }
  // Searches everything recorded since the list was last cleared, so an old entry can satisfy it.
  // Tests that wait for a redraw clear the list first.
  bool Set(const std::string& image) const { return std::find(images.begin(), images.end(), image) != images.end(); }
  // Reads the hero out of an event's first argument and gives null for an empty list or another
  // type, so a wrong event fails a comparison and does not crash the test.
  static std::shared_ptr<Card> CardOf(const std::vector<Value>& args) {
    return args.empty() ? nullptr : args[0].Get<std::shared_ptr<Card>>().value_or(nullptr);
  }

  std::vector<std::string> toasts;
  std::vector<std::string> images;
  std::map<EEventKey, std::vector<std::vector<Value>>> sent;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> handlers;
};

// Two parameters steer the opening and live differently: "RoleUI" carries the hero and is used up,
// while "RoleUIJumpIndex" stays for later openings. With both given the screen starts on the
// level-up tab; with the index alone, 1 leads to the breakthrough tab.
TEST_F(RoleUITest, OpensOnTheGivenHeroAndTheJumpIndexThatStaysSet) {
  Start();
  auto a = Hero(1001, 1, 12), b = Hero(1002, 2, 10);
  HoldCards({a, b});
  ui->SetUIParam("RoleUI", {Value(b)});
  ui->SetUIParam("RoleUIJumpIndex", {Value(1)});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetShareData()->mCurCard, b);
  EXPECT_EQ(ClientRoleSyatemManeger::Instance()->mCurCard, b);
  EXPECT_EQ(ClientRoleSyatemManeger::Instance()->mCurLevelForEffect, 10);
  EXPECT_EQ(screen->CurPanelType(), PanelType::LevelUp) << "a hero given overrides the jump index";
  EXPECT_TRUE(Active(At(screen, "logicNode/right/levelup")));
  EXPECT_TRUE(Active(At(screen, "logicNode/right/toggleGroup/toggleLevelUp/light")));
  for (const char* other : {"breach", "skill", "star"}) EXPECT_FALSE(Active(At(screen, std::string("logicNode/right/") + other)));
  EXPECT_TRUE(ui->GetUIParam("RoleUI").empty());
  ASSERT_EQ(ui->GetUIParam("RoleUIJumpIndex").size(), 1u) << "kept for scripts";
  EXPECT_EQ(TextOf(Lu(screen, "exp/curLevel")), "10");

  // The hero parameter is gone by now, so this opening shows the effect of the jump index alone.
  ui->Close("RoleUI");
  screen = OpenScreen();
  EXPECT_EQ(screen->CurPanelType(), PanelType::Stage) << "the jump index is still set";
  EXPECT_TRUE(Active(At(screen, "logicNode/right/breach")));
  EXPECT_FALSE(Active(At(screen, "logicNode/right/levelup")));
  EXPECT_FALSE(Active(At(screen, "logicNode/right/toggleGroup/toggleLevelUp/light")));
  EXPECT_EQ(screen->GetShareData()->mCurCard, b) << "the hero of the earlier opening stays";

  // Selecting the shown tab again: no skill-tip close, nothing refilled.
  const size_t tips = Count(EEventKey::ShowSkillTips);
  // The skill-tip close is sent with every real tab change, so an unchanged count shows that the
  // repeated choice was dropped early.
  screen->ChangePanel(At(screen, "logicNode/right/toggleGroup/toggleStage"), Value(1));
  EXPECT_EQ(Count(EEventKey::ShowSkillTips), tips);

  // The same tab on a later opening: its toggle is on already, the tab shows all the same.
  ui->Close("RoleUI");
  screen = OpenScreen();
  EXPECT_TRUE(Active(At(screen, "logicNode/right/breach")));
  EXPECT_EQ(screen->CurPanelType(), PanelType::Stage);
}

// The levels 15, 12 and 10 fix the order a, b, c. Left of the first hero is the last and right of
// the last is the first.
TEST_F(RoleUITest, ArrowsWrapAroundTheSortedRoster) {
  Start();
  auto a = Hero(1001, 1, 15), b = Hero(1002, 2, 12), c = Hero(1003, 3, 10);
  HoldCards({a, b, c});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->CardListAtOpening(), (CardList{a, b, c})) << "the owned heroes by level when no list was sorted";
  struct Case {
    std::shared_ptr<Card> shown;
    const char* arrow;
    std::shared_ptr<Card> sent;
  };
  for (const Case& k : {Case{a, "toLeft", c}, Case{a, "toRight", b}, Case{c, "toRight", a}, Case{b, "toLeft", a}}) {
    // Set by hand for each case, because the event from the previous click has already moved the
    // screen to another hero.
    screen->GetShareData()->mCurCard = k.shown;
    sent[EEventKey::OnChangeHeroShow].clear();
    Click(At(screen, std::string("logicNode/left/") + k.arrow));
    ASSERT_EQ(Count(EEventKey::OnChangeHeroShow), 1u);
    EXPECT_EQ(CardOf(sent[EEventKey::OnChangeHeroShow][0]), k.sent) << k.arrow;
  }
  // The event shows that hero: the calculator and the tab follow, the tab fills at once.
  EXPECT_EQ(screen->GetShareData()->mCurCard, a);
  EXPECT_EQ(ClientRoleSyatemManeger::Instance()->mCurLevelForEffect, 15);
  EXPECT_EQ(TextOf(Lu(screen, "exp/curLevel")), "15");

  // One hero: both arrows send it; a hero missing from the list: nothing.
  ClientRoleSyatemManeger::Instance()->SetSortCardList(ClientRoleSyatemManeger::CardSortType::Default, {b});
  // The sorted list now holds b alone. Both neighbours of a single entry are the entry itself, so
  // each arrow still sends an event.
  screen->GetShareData()->mCurCard = b;
  sent[EEventKey::OnChangeHeroShow].clear();
  Click(At(screen, "logicNode/left/toLeft"));
  Click(At(screen, "logicNode/left/toRight"));
  ASSERT_EQ(Count(EEventKey::OnChangeHeroShow), 2u);
  for (const auto& args : sent[EEventKey::OnChangeHeroShow]) EXPECT_EQ(CardOf(args), b);
  screen->GetShareData()->mCurCard = c;
  Click(At(screen, "logicNode/left/toLeft"));
  EXPECT_EQ(Count(EEventKey::OnChangeHeroShow), 2u);
}

TEST_F(RoleUITest, LeftColumnPlacementStageNumeralAndFeatureGate) {
  // The player's level 8 lies below the breakthrough's opening level 10 and above the level-up's
  // 5, so exactly one of the two gates is shut.
  Start(/*level=*/8, /*pool=*/0, /*trainLevel=*/10);
  auto a = Hero(1001, 1, 7);
  // Set apart from the model name because the column uses both: the portrait comes from
  // "cardHalf/" plus ModelPath, the small head from CardIcon.
  DataBase::cards::Instance()->GetData(1001)->CardIcon = "icons/1001";
  HoldCards({a});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  // Reads position and scale together, since the placement sets both on the portrait and on the
  // shadow.
  const auto pos = [&](const char* path) {
    auto* t = At(screen, path);
    return std::pair{t->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition(), t->LocalScale()};
  };
  const auto [portrait, portraitScale] = pos("logicNode/left/charactor/bigIcon");
  const auto [shadow, shadowScale] = pos("logicNode/left/charactor/shadow");
  // This hero's row gives no placement, so these are the default numbers, the same ones
  // PlacementOf returns for an empty text in the table below.
  EXPECT_EQ(portrait.x, -68);
  EXPECT_EQ(portrait.y, 94);
  EXPECT_EQ(shadow.x, -68);
  EXPECT_EQ(shadow.y, 163);
  EXPECT_EQ(portraitScale.x, 1);
  EXPECT_EQ(shadowScale.z, 1);
  EXPECT_TRUE(Set("bigIcon=cardHalf/m1001"));
  EXPECT_TRUE(Set("ssr=ui/NewCard/R"));
  EXPECT_TRUE(Set("quality=ui/NewCard/lanseqizhi"));
  EXPECT_TRUE(Set("hero=icons/1001"));
  EXPECT_TRUE(Set("quality=ui/NewCard/head/lanse"));
  EXPECT_TRUE(Set("item(Clone)=ui/NewCard/romannumerals/1")) << "never broken through: numeral 1";
  EXPECT_TRUE(Active(At(screen, "logicNode/left/roleInfo/stagelabel")));

  // Below the breakthrough's open level only its toggle hides; the giant box is always hidden.
  EXPECT_FALSE(Active(At(screen, "logicNode/right/toggleGroup/toggleStage")));
  for (const char* t : {"toggleLevelUp", "toggleSkill", "toggleStar"})
    EXPECT_TRUE(Active(At(screen, std::string("logicNode/right/toggleGroup/") + t))) << t;
  EXPECT_FALSE(Active(At(screen, "logicNode/bind")));

  struct Case {
    std::string text;
    bool parsed;
    float px, py, ps, sx, sy, ss;
  };
  // The text holds six numbers, portrait x, y and scale and then the same for the shadow; a space
  // after a comma does no harm. Empty text gives the defaults, but three numbers or a part that is
  // no number give no placement at all, which callers must be ready for.
  for (const Case& c : {Case{"", true, -68, 94, 1, -68, 163, 1}, Case{"10,-20,2, 30,40,0.5", true, 10, -20, 2, 30, 40, 0.5f},
                        Case{"1,2,3", false, 0, 0, 0, 0, 0, 0}, Case{"1,2,x,4,5,6", false, 0, 0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.text);
    const auto p = RoleUI::PlacementOf(c.text);
    ASSERT_EQ(p.has_value(), c.parsed);
    if (!p) continue;
    EXPECT_EQ(p->portrait.x, c.px);
    EXPECT_EQ(p->portrait.y, c.py);
    EXPECT_EQ(p->portraitScale, c.ps);
    EXPECT_EQ(p->shadow.x, c.sx);
    EXPECT_EQ(p->shadow.y, c.sy);
    EXPECT_EQ(p->shadowScale, c.ss);
  }
}

TEST_F(RoleUITest, WithoutAHeroTheRosterShortcutRefusesAndTheScreenStaysInert) {
  // The pool holds 1000, so the level-up buttons staying silent below is due to the absent hero
  // and not to a lack of experience.
  Start(30, 1000);
  EXPECT_FALSE(RoleUI::OpenWithRoster());
  EXPECT_EQ(toasts, std::vector<std::string>{"No Card!"});
  Step(3);
  EXPECT_FALSE(ui->IsWinOpen("RoleUI"));

  ClearLog();
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetShareData()->mCurCard, nullptr);
  EXPECT_TRUE(ErrorLogged("#RoleUI# the player owns no hero; the screen shows none"));
  EXPECT_TRUE(images.empty()) << "an empty left column";
  Click(Lu(screen, "LevelUp"));
  Click(Lu(screen, "AutoLevelUp"));
  Click(At(screen, "logicNode/left/toLeft"));
  EXPECT_EQ(Count(EEventKey::AddCardExpByExpPool), 0u);
  EXPECT_EQ(Count(EEventKey::OnChangeHeroShow), 0u);
  // A refresh may arrive while no hero is shown. The steps that follow give a delayed redraw time
  // to run, and it must neither touch a hero nor send a cell refresh.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(1)});
  Step(50);
  EXPECT_EQ(Count(EEventKey::RefreshCardItem), 0u);

  // With heroes the shortcut sorts them, hands the first over and opens the screen on it.
  ui->Close("RoleUI");
  auto low = Hero(1001, 1, 5), high = Hero(1002, 2, 9);
  HoldCards({low, high});
  EXPECT_TRUE(RoleUI::OpenWithRoster());
  Step(3);
  // The higher level comes first: 9 before 5. The first entry of this list is the hero handed to
  // the screen, which then replaces the earlier state without one.
  EXPECT_EQ(ClientRoleSyatemManeger::Instance()->GetSortCardList(), (CardList{high, low}));
  // The pointer is from the first opening; the second opening reuses the same panel object.
  EXPECT_EQ(screen->GetShareData()->mCurCard, high);
}

// A refused press gives one reaction, so when two conditions fail at once the reaction shows which
// check came first. The single button tests the highest level before the player's level and the
// opening level; the automatic one tests both of those first.
TEST_F(RoleUITest, TheButtonsRunTheirChecksInTheirOwnOrders) {
  // One row sets the player's level, the feature's opening level, the hero's level and experience,
  // the pool and the cap, then names the expected reaction of the single and of the automatic
  // button.
  struct Case {
    const char* what;
    int32_t player, openLevel, heroLevel, heroExp, pool;
    std::string cap;
    std::string single, autoLevel;  // a toast, "gems", or "send N"
  };
  Start();
  const std::string d4 = UIComponents::GetDescription(4), d93 = UIComponents::GetDescription(93),
                    d129 = UIComponents::GetDescription(129), d433 = UIComponents::GetDescription(433);
  // Level 11 takes 1100 and level 12 takes 1200. With 100 in hand the single button asks for 1100
  // - 100 = 1000, and the automatic one, up to the cap 12, for 2300 - 100 = 2200. At 1099 one
  // point is short, yet the single button leads to the purchase because the pool of 1000 is below
  // the level's 1100; the automatic one sends what the pool holds.
  const std::vector<Case> cases = {
      {"highest level", 30, 5, 20, 0, 5000, "30", d93, d93},
      {"highest level at the player's level", 20, 5, 20, 0, 5000, "30", d93, d129},
      {"locked", 12, 15, 10, 0, 5000, "30", d4 + "15", d4 + "15"},
      {"locked at the highest level", 12, 15, 20, 0, 5000, "30", d93, d4 + "15"},
      {"at the player's level", 10, 5, 10, 0, 5000, "30", d129, d129},
      {"at the breakthrough cap", 30, 5, 10, 0, 5000, "10", d433, d433},
      {"one short, pool below the level's Exp", 30, 5, 10, 1099, 1000, "30", "gems", "send 1000"},
      {"empty pool", 30, 5, 10, 0, 0, "30", "gems", "gems"},
      {"pool of 5, 1000 needed", 30, 5, 10, 1300, 5, "12", "gems", "send 5"},
      {"enough for the next level", 30, 5, 10, 100, 5000, "12", "send 1000", "send 2200"},
  };
  auto hero = Hero(1001, 7);
  HoldCards({hero});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  auto* players = ClientPlayerData::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    players->PlayerData()->Level = c.player;
    players->PlayerData()->AllRewards[0].Value = c.pool;
    // The list holds one entry per feature, so the level-up's entry is found by its id and the
    // breakthrough's stays as it was.
    for (auto& info : players->mSystemOnOffInfos)
      if (info.id() == static_cast<int32_t>(SOFT::SOFT_CardLevelUp)) info.set_value(c.openLevel);
    hero->Level = c.heroLevel;
    hero->Experience = c.heroExp;
    CapRow(1001, 0, c.cap);
    // Pass 0 presses the single button, pass 1 the automatic one, on the same state. That works
    // because the requests are recorded and not answered, so the hero and the pool do not change
    // between the passes.
    for (int pass = 0; pass < 2; ++pass) {
      toasts.clear();
      sent.clear();
      Click(Lu(screen, pass == 0 ? "LevelUp" : "AutoLevelUp"));
      const std::string& want = pass == 0 ? c.single : c.autoLevel;
      // Folds the three kinds of reaction into one text for the comparison. The count below makes
      // sure that they did not occur together, which this folding would hide.
      std::string got = !toasts.empty() ? toasts[0] : Count(EEventKey::GetBuyCommoditiesNumInfo) ? "gems" : "";
      if (Count(EEventKey::AddCardExpByExpPool)) {
        const auto& args = sent[EEventKey::AddCardExpByExpPool][0];
        // Requests name the hero by its index in the player's collection, 7, and not by its card
        // id 1001.
        EXPECT_EQ(args[0].Get<int32_t>(), 7);
        got = "send " + std::to_string(args[1].Get<int32_t>().value_or(-1));
      }
      EXPECT_EQ(got, want) << (pass == 0 ? "single" : "automatic");
      EXPECT_LE(toasts.size() + Count(EEventKey::GetBuyCommoditiesNumInfo) + Count(EEventKey::AddCardExpByExpPool), 1u)
          << "each press stops at its first refusal";
      if (got == "gems") {
        const auto& args = sent[EEventKey::GetBuyCommoditiesNumInfo][0];
        ASSERT_EQ(args.size(), 1u);
        EXPECT_EQ(args[0].Get<EnumCenter::BuyType>(), EnumCenter::BuyType::T_ExpPoolNum);
      }
    }
  }
}

TEST_F(RoleUITest, TheTabShowsExperienceGainsSecondaryValuesAndTags) {
  Start(30, 340);
  auto hero = Hero(1001, 7, 10, 120);
  // Replaces the 1100 from the helper, so the bar has a plain fraction: 120 / 300 = 0.4.
  hero->MaxExp = 300;
  hero->FinalAttributes.Attack = 55;
  hero->FinalAttributes.CriticalRate = 7;
  // Rates are stored in hundredths of a percent: 1550 shows as 15.5% and 1500 as 15%, without
  // trailing zeros.
  hero->FinalAttributes.Will = 1550;
  hero->FinalAttributes.Physique = 1500;
  // The middle part is no number. It still takes up a cell, which keeps the later tags in their
  // places.
  DataBase::cards::Instance()->GetData(1001)->Tag = "3,x,5";
  TagRow(3, "Tank");
  TagRow(5, "Healer");
  HoldCards({hero});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextOf(Lu(screen, "exp/ExpTex")), "120 / 300");
  EXPECT_FLOAT_EQ(Lu(screen, "exp/ProccessBar/Item")->Object()->GetComponent<engine::Image>()->FillAmount(), 0.4f);
  EXPECT_EQ(TextOf(Lu(screen, "exp/des/Text")), "(Have:340)");
  EXPECT_EQ(TextOf(Lu(screen, "basic/attack/num")), "55");
  EXPECT_TRUE(Active(Lu(screen, "basic/attack/Add/nextIma")));

  // The secondary box: seven lines after the hidden template, value / 100 in the shortest form.
  engine::Transform* content = Lu(screen, "DetailPanel/secondary/mask/content");
  // Eight children for seven lines, because the template stays in the list as the hidden first
  // child. The lines therefore start at child 1.
  ASSERT_EQ(content->ChildCount(), 8u);
  EXPECT_FALSE(Active(content->Child(0)));
  const std::vector<std::string> want = {"0.07%", "0%", "0%", "15.5%", "0%", "0%", "15%"};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(TextOf(content->Child(i + 1)->Find("num")), want[i]) << i;
  EXPECT_FALSE(Active(Lu(screen, "DetailPanel")));
  Click(Lu(screen, "btnDetial"));
  EXPECT_TRUE(Active(Lu(screen, "DetailPanel")));

  // Tags "3,x,5": three cells, the middle one without text or click.
  engine::Transform* tags = Lu(screen, "Tag/mask/content");
  // Three children for three tags; unlike the secondary box there is no hidden template among
  // them.
  ASSERT_EQ(tags->ChildCount(), 3u);
  EXPECT_EQ(TextOf(tags->Child(0)->Find("Text")), "Tank");
  EXPECT_EQ(TextOf(tags->Child(1)->Find("Text")), "");
  EXPECT_FALSE(UIComponents::HasClick(tags->Child(1)));
  EXPECT_EQ(TextOf(tags->Child(2)->Find("Text")), "Healer");
  Click(tags->Child(2));
  Step(3);
  ASSERT_NE(Probe("TagUI"), nullptr);
  // The tag window receives the tag's id from the clicked cell, 5 for the third one, and not the
  // cell's position.
  EXPECT_EQ(Probe("TagUI")->opened[1].Get<int32_t>(), 5);

  // At the highest level: MAX, a full bar, MAX gains without arrows.
  hero->Level = 20;
  screen->UpdatePanel(true);
  EXPECT_EQ(TextOf(Lu(screen, "exp/ExpTex")), "MAX");
  EXPECT_FLOAT_EQ(Lu(screen, "exp/ProccessBar/Item")->Object()->GetComponent<engine::Image>()->FillAmount(), 1.0f);
  for (const char* line : {"attack", "defense", "life"}) {
    EXPECT_EQ(TextOf(Lu(screen, std::string("basic/") + line + "/Add/nextValue")), "MAX") << line;
    EXPECT_TRUE(Active(Lu(screen, std::string("basic/") + line + "/Add/nextValue")));
    EXPECT_FALSE(Active(Lu(screen, std::string("basic/") + line + "/Add/nextIma"))) << line;
  }

  // Covers the whole range of forms: a value below one percent, a dropped trailing zero, a whole
  // number, zero, and a negative value, whose sign has to survive although -25 / 100 has no whole
  // part.
  for (const auto& [value, text] : std::vector<std::pair<int32_t, std::string>>{
           {7, "0.07%"}, {1550, "15.5%"}, {1500, "15%"}, {0, "0%"}, {-25, "-0.25%"}})
    EXPECT_EQ(RoleUILevelUp::PercentText(value), text);
}

// Walks the chain from request to redraw: the button sends the request, the accepted result asks
// for the hero again, the new record updates the held hero, and that raises OnCardRefresh, on
// which the tab, the left column and the hero cells are redrawn.
TEST_F(RoleUITest, ASuccessfulLevelUpRefreshesTheTabTheLeftColumnAndTheHeroCells) {
  Start(30, 5000);
  auto hero = Hero(1001, 7, 10, 100);
  // The record sent later has 950, so the power gain shown must be 50.
  hero->BattlePoint = 900;
  HoldCards({hero});
  // Set so that its removal after the level-up can be seen.
  ui->SetUIParam("SelectedCards", {Value(1)});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleUILevelUp* tab = Tab(screen);
  Click(Lu(screen, "AutoLevelUp"));
  ASSERT_EQ(Count(EEventKey::AddCardExpByExpPool), 1u);
  // The held hero is later updated in place, so the values from before the level-up survive only
  // in a separate object. The summary's old level 10 depends on that copy.
  ASSERT_NE(tab->CacheCard(), nullptr);
  EXPECT_NE(tab->CacheCard(), hero) << "a copy";

  // A failure changes nothing.
  EventCenter::Instance()->SendNotify(EEventKey::OnAddCardExpByExpPoolResult, {Value(3)});
  EXPECT_EQ(Count(EEventKey::OnCardRefresh), 0u);

  // The result: the hero is asked for again, and nothing is redrawn from the held one.
  Step(60);  // the delayed level number of the opening has run
  images.clear();
  EventCenter::Instance()->SendNotify(EEventKey::OnAddCardExpByExpPoolResult, {Value(0)});
  ASSERT_EQ(Count(EEventKey::RefreshCard), 1u);
  EXPECT_EQ(sent[EEventKey::RefreshCard][0][0].Get<int32_t>(), 7);
  EXPECT_EQ(sent[EEventKey::RefreshCard][0][1].Get<int32_t>(), 1);
  EXPECT_EQ(Count(EEventKey::OnCardRefresh), 0u);
  // The hero cache takes the server's record of the hero, with the grant.
  auto fresh = std::make_shared<Card>(*hero);
  fresh->Level = 12;
  fresh->Experience = 0;
  fresh->MaxExp = 1300;
  fresh->BattlePoint = 950;
  // Raises the client's event as an arriving hero record would, so the cache's own handler does
  // the update.
  HeroEvents(*GameUpdate::Instance()->GetClient()).OnGetCard.Invoke(fresh);
  EXPECT_EQ(hero->Level, 12) << "the held hero, updated in place";
  ASSERT_EQ(Count(EEventKey::OnCardRefresh), 1u);
  EXPECT_EQ(sent[EEventKey::OnCardRefresh][0][0].Get<int32_t>(), 7);
  // The flag marks a level-up waiting for its refresh and is used up by the refill; left set, an
  // unrelated refresh later would replay the animation.
  EXPECT_FALSE(tab->LevelUpSuccess()) << "the refill started the bar animation";
  EXPECT_NE(Lu(screen, "exp/ProccessBar/Item")->Object()->GetComponent<YarvGame::UI::NewProgressDynamicAdd>(), nullptr);
  EXPECT_TRUE(ui->GetUIParam("SelectedCards").empty());
  ASSERT_EQ(Count(EEventKey::RefreshCardItem), 1u);
  EXPECT_EQ(CardOf(sent[EEventKey::RefreshCardItem][0]), hero);
  EXPECT_EQ(UIComponents::State().PowerTipUICache, std::vector<int32_t>{50}) << "the power gain pops up";
  Step(3);
  BagProbePanel* summary = Probe("CommonUpgradeUI");
  ASSERT_NE(summary, nullptr);
  // The summary's arguments by position: 1 is the kind of upgrade, 2 and 3 the old and the new
  // level, 6 the card id. The star and breakthrough effects open the same window in the same form.
  ASSERT_EQ(summary->opened.size(), 7u);
  EXPECT_EQ(summary->opened[1].Get<int32_t>(), 8);
  EXPECT_EQ(summary->opened[2].Get<int32_t>(), 10);
  EXPECT_EQ(summary->opened[3].Get<int32_t>(), 12);
  EXPECT_EQ(summary->opened[6].Get<int32_t>(), 1001);
  EXPECT_TRUE(Active(At(screen, "logicNode/left/levelupEffect"))) << "the level rose above the opening's";

  // The level number and the left column follow 0.75 s later.
  EXPECT_EQ(TextOf(Lu(screen, "exp/curLevel")), "10");
  // 30 frames of 0.02 s are 0.6 s, still short of 0.75 s; the ten frames that follow bring 0.8 s.
  // Number and portrait change together with the delay.
  Step(30, 0.02f);
  EXPECT_EQ(TextOf(Lu(screen, "exp/curLevel")), "10");
  EXPECT_FALSE(Set("bigIcon=cardHalf/m1001"));
  Step(10, 0.02f);
  EXPECT_EQ(TextOf(Lu(screen, "exp/curLevel")), "12");
  EXPECT_TRUE(Set("bigIcon=cardHalf/m1001"));

  // Closing cancels the delayed column.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(7)});
  images.clear();
  ui->Close("RoleUI");
  Step(60);
  EXPECT_FALSE(Set("bigIcon=cardHalf/m1001"));
}

TEST_F(RoleUITest, AttributeLinesReadTheScriptTablesAndShowTheirTipWhileHeld) {
  Start();
  // The screen reads icons, names and descriptions of the attributes from these script tables.
  // Defense is left out of all three and Life has a name alone, so the test also covers absent
  // keys, which cost a name and a logged error but not the whole tab.
  XLuaManager::Instance()->DoString(
      "global = {Attributes = {Attack = 'gongji'}, AttributesDesc = {Attack = 'hits harder'},"
      " AttributesName = {Attack = 'Attack', Life = 'Life'}}");
  auto hero = Hero(1001, 7);
  hero->FinalAttributes.Attack = 55;
  HoldCards({hero});
  ClearLog();
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  engine::Transform* attack = Lu(screen, "basic/attack");
  EXPECT_TRUE(Set("icon=skillIcons/gongji"));
  EXPECT_EQ(TextOf(attack->Find("name")), "Attack");
  EXPECT_EQ(TextOf(Lu(screen, "basic/life/name")), "Life");
  EXPECT_EQ(TextOf(Lu(screen, "basic/defense/name")), "") << "a missing key leaves the name empty";
  EXPECT_TRUE(ErrorLogged("#RoleUI# the script table global.AttributesName has no key \"Defense\""));

  auto* press = attack->Object()->GetComponent<YarvGame::UI::PushListener>();
  ASSERT_NE(press, nullptr);
  EXPECT_FLOAT_EQ(press->CurTime, 0.05f);
  engine::Transform* tips = At(screen, "logicNode/right/tips");
  // Each refill sets the press listener up anew. Were the handlers added instead of replaced, the
  // press below would set the tip's icon twice, which the count of 1 rules out.
  screen->UpdatePanel(false);  // a refill replaces the tip instead of adding one
  images.clear();
  // Calls the listener's handler directly, so no frames are needed to reach its holding time of
  // 0.05 s.
  press->DownCall.Invoke(attack, Value());
  EXPECT_TRUE(Active(tips));
  EXPECT_EQ(TextOf(tips->Find("bg/bottom/num")), "55");
  EXPECT_EQ(TextOf(tips->Find("bg/mid_desc")), "hits harder");
  EXPECT_EQ(std::count(images.begin(), images.end(), "icon=skillIcons/gongji"), 1);
  press->UpCall.Invoke(attack, Value());
  EXPECT_FALSE(Active(tips));
}

TEST_F(RoleUITest, BoundGiantBoxAndTheBindingResult) {
  Start();
  auto hero = Hero(1001, 7);
  auto giant = Hero(2001, 40, 15);
  giant->UpgradeLevel = 3;
  // Replaces the quality 2 that the helper gave the giant's row, so its images differ from those
  // of the hero's own quality and cannot be confused with them.
  CardRow(2001, 4);
  HoldCards({hero, giant});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  engine::Transform* icon = At(screen, "logicNode/bind/icon");

  // -1 stands for no bound giant. The box then shows the empty slot, and its click opens the
  // choice of a giant for this hero.
  hero->SetBrotherIndex(-1);
  screen->SetBindInfo();
  EXPECT_FALSE(Active(icon->Find("attr")));
  EXPECT_TRUE(Set("icon=" + std::string(RoleUI::kEmptySlotImage)));
  Click(icon);
  Step(3);
  ASSERT_NE(Probe("GorunInheritSelectUI"), nullptr);
  EXPECT_EQ(CardOf(Probe("GorunInheritSelectUI")->opened), hero);

  // Bound to a giant the player does not own: the empty slot, no click.
  hero->SetBrotherIndex(99);
  images.clear();
  ClearLog();
  screen->SetBindInfo();
  EXPECT_FALSE(Active(icon->Find("attr")));
  EXPECT_TRUE(Set("icon=" + std::string(RoleUI::kEmptySlotImage)));
  EXPECT_FALSE(UIComponents::HasClick(icon));
  EXPECT_TRUE(ErrorContains("does not own"));

  // 40 is the giant's index in the collection, not its card id 2001; the binding is kept by index.
  hero->SetBrotherIndex(40);
  screen->SetBindInfo();
  EXPECT_TRUE(Active(icon->Find("attr")));
  EXPECT_TRUE(Active(At(screen, "logicNode/bind/qualityDi")));
  EXPECT_EQ(TextOf(icon->Find("attr/except/except/Text")), "+3");
  EXPECT_TRUE(Set("quality=ui/NewCard/chengseqizhi"));
  EXPECT_TRUE(Set("qualityDi=ui/NewCard/head/chengse"));

  // The result of the binding arrives as an event with the giant's index. The success window is
  // opened with the hero's index, and the team slots are asked for again since the binding
  // concerns them.
  EventCenter::Instance()->SendNotify(EEventKey::GorunInheritSelectToGorunInherit, {Value(40)});
  Step(3);
  ASSERT_NE(Probe("BindingSuccessedUI"), nullptr);
  EXPECT_EQ(Probe("BindingSuccessedUI")->opened[0].Get<int32_t>(), 7);
  EXPECT_EQ(Count(EEventKey::RequireTeamSlotInfo), 1u);

  // A material cell's icon opens the source panel with the count owned when it was filled.
  engine::Transform* cell = Rect("Cell", nullptr, {0, 0}, {10, 10});
  Rect("Icon", cell, {0, 0}, {10, 10});
  // The pair is an item id and a count, so the player owns 777 of id 0. The later change to 1
  // shows whether the click reads the count again or keeps the one from the fill.
  ClientPlayerData::Instance()->PlayerData()->AllRewards.emplace_back(0, 777);
  RoleUI::DefaultSetRewardsCallBack(cell, Reward(0, 50));
  ClientPlayerData::Instance()->PlayerData()->AllRewards.back().Value = 1;
  Click(cell->Find("Icon"));
  Step(3);
  ASSERT_NE(Probe("PropsGetUI"), nullptr);
  const auto& args = Probe("PropsGetUI")->opened;
  ASSERT_EQ(args.size(), 4u);
  EXPECT_TRUE(args[0].IsNone());
  EXPECT_EQ(args[1].Get<int32_t>(), 0);
  EXPECT_EQ(args[2].Get<int32_t>(), 50);
  EXPECT_EQ(args[3].Get<int32_t>(), 777);
}

TEST_F(RoleUITest, BreakthroughTabShowsTheNextRowAndChecksLevelPlayerLevelAndMaterials) {
  Start(30);
  auto player = ClientPlayerData::Instance()->PlayerData();
  player->AllRewards.emplace_back(501, 3);
  player->AllRewards.emplace_back(502, 1);
  auto hero = Hero(1001, 7, 29);
  CapRow(1001, 1, "40");
  // A reference into the cached table: the changes below, such as an emptied SkillChange, reach
  // the tab with its next update.
  auto& next = *(*DataBase::cardupgrade::Instance()->m_cachedDataTable)[1001][1];
  next.NeedLevel = "30";
  next.PlayerLevel = 20;
  // Entries are separated by semicolons, each an id and a count. Of the three the middle one
  // cannot be read. The player owns 3 of 501 and 1 of 502, so the first requirement is met and the
  // second is not.
  next.Material01 = "501,2;bad;502,5";
  next.SkillChange = "300";
  HoldCards({hero});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  screen->ChangePanel(At(screen, "logicNode/right/toggleGroup/toggleStage"), Value(1));
  const auto br = [&](const std::string& p) { return At(screen, "logicNode/right/breach/" + p); };
  ASSERT_NE(dynamic_cast<RoleUIBreach*>(screen->GetShareData()->mRoleUIStage.get()), nullptr);

  // The part that falls short is coloured red, here level 29 of the 30 needed; the same form is
  // used for the second material, 1 of 5.
  EXPECT_EQ(TextOf(br("level/level")), "<color=#DF2F2FFF>29</color>/30");
  // The entry that is no "id,count" is left out.
  engine::Transform* mats = br("MyReward");
  ASSERT_EQ(mats->ChildCount(), 2u);
  EXPECT_EQ(TextOf(mats->Child(0)->Find("Text")), "3/2");
  EXPECT_EQ(TextOf(mats->Child(1)->Find("Text")), "<color=#DF2F2FFF>1</color>/5");
  engine::Transform* icons = br("unlock/UnlockSkill/Content");
  EXPECT_TRUE(Active(br("unlock/UnlockSkill")));
  ASSERT_EQ(icons->ChildCount(), 1u);
  // Each unlock icon is named after its skill id, which lets the tests read the shown skills from
  // the node names.
  EXPECT_EQ(icons->Child(0)->Object()->Name(), "300");
  EXPECT_FALSE(Active(br("unlock/UnlockAttr")));
  EXPECT_FALSE(Active(br("max")));

  // The checks in order: level (434), player level (435), each material (96); then the request.
  Click(br("breach"));
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), UIComponents::GetDescription(434));
  hero->Level = 30;
  player->Level = 19;
  // Puts the next press past the listeners' click interval; otherwise it could be swallowed as a
  // repeat and the old toast would still be the last one.
  E().Step(0.5f);
  Click(br("breach"));
  EXPECT_EQ(toasts.back(), UIComponents::GetDescription(435));
  player->Level = 30;
  E().Step(0.5f);
  Click(br("breach"));
  EXPECT_EQ(toasts.back(), UIComponents::GetDescription(96));
  EXPECT_EQ(Count(EEventKey::RequireCardUpGrade), 0u);
  // The last reward is item 502. Raising it from 1 to the 5 needed removes the final obstacle, so
  // this press sends the request.
  player->AllRewards.back().Value = 5;
  E().Step(0.5f);
  Click(br("breach"));
  ASSERT_EQ(Count(EEventKey::RequireCardUpGrade), 1u);
  EXPECT_EQ(sent[EEventKey::RequireCardUpGrade][0][0].Get<int32_t>(), 7);
  // The accepted reply asks for the hero again.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardUpgrade, {});
  ASSERT_EQ(Count(EEventKey::RefreshCard), 1u);
  EXPECT_EQ(sent[EEventKey::RefreshCard][0][1].Get<int32_t>(), 1);

  // SkillChange empty or no integer: no unlock box.
  for (const char* change : {"", "x"}) {
    next.SkillChange = change;
    screen->UpdatePanel(false);
    EXPECT_FALSE(Active(br("unlock/UnlockSkill"))) << change;
  }
  // At the highest level: the five boxes hidden, "max", the plain level.
  hero->UpgradeLevel = 1;
  screen->UpdatePanel(false);
  for (const char* p : {"unlock", "maxLevel", "breach", "MyReward", "change"}) EXPECT_FALSE(Active(br(p))) << p;
  EXPECT_TRUE(Active(br("max")));
  EXPECT_EQ(TextOf(br("level/level")), "30");
}

// Skill rows: id -> (level, name); upgrade rows: id -> (next, need, quality, stars).
void SkillRow(int32_t id, int32_t level) {
  // The texts are made from the id, so skill 400 is called "s400" and a wrong row is recognised at
  // once.
  auto row = std::make_shared<DataBase::skills_LocalDataTable>();
  row->ID = id;
  row->Level = level;
  row->Name = "s" + std::to_string(id);
  row->Icon = "i" + std::to_string(id);
  row->Desc = "d" + std::to_string(id);
  (*DataBase::skills::Instance()->m_cachedDataTable)[id] = row;
}
void UpgradeRow(int32_t id, int32_t next, const std::string& need, int32_t stars) {
  auto row = std::make_shared<DataBase::skillupgrade_LocalDataTable>();
  row->LevelUpBefore = id;
  row->LevelUpAfter = next;
  row->Need = need;
  row->Stars = stars;
  (*DataBase::skillupgrade::Instance()->m_cachedDataTable)[id] = row;
}

// Adds to the screen's fixture a hero whose skills cover the cases of the skill tab, and helpers
// that read the tab's list back. The rows are listed by content rather than by position, because
// titles and items share one container.
class RoleUISkillTest : public RoleUITest {
 protected:
  // Hero 1001 at star 3 with the active skill 101 (chain 100 -> 103 at stars 2, 3, 5), the
  // passives 200 (no upgrade row) and 201 (-> 211), the breakthrough skill 300 and the star skill
  // 400 still to unlock.
  std::shared_ptr<Card> SkillHero(std::vector<int32_t> skills) {
    for (auto [id, level] : std::vector<std::pair<int32_t, int32_t>>{
             {100, 1}, {101, 2}, {102, 3}, {103, 4}, {200, 1}, {201, 1}, {211, 2}, {202, 1}, {300, 1}, {400, 1}})
      SkillRow(id, level);
    // Each row leads from one skill id to the id of its next level, so the chain is 100, 101, 102,
    // 103. The last number is the star the hero needs for that step.
    UpgradeRow(100, 101, "501,3;502,1", 2);
    UpgradeRow(101, 102, "501,3;502,1", 3);
    UpgradeRow(102, 103, "501,3", 5);
    UpgradeRow(201, 211, "502,1", 0);
    auto hero = Hero(1001, 7);
    hero->Star = 3;
    hero->Skills = std::move(skills);
    (*DataBase::cardupgrade::Instance()->m_cachedDataTable)[1001][0]->SkillChange = "300";
    // The star skill comes from the row of star 4 while the hero is at star 3, so 400 still counts
    // as something to unlock.
    auto waken = std::make_shared<DataBase::cardwaken_LocalDataTable>();
    waken->ID = 1001;
    waken->Star = 4;
    waken->Skill = "400";
    (*DataBase::cardwaken::Instance()->m_cachedDataTable)[1001][4] = waken;
    return hero;
  }
  RoleUISkill* OpenSkillTab(RoleUI* screen) {
    // The second argument is the toggle's tab index: 1 for the breakthrough, 2 for the skills, 3
    // for the stars.
    screen->ChangePanel(At(screen, "logicNode/right/toggleGroup/toggleSkill"), Value(2));
    return dynamic_cast<RoleUISkill*>(screen->GetShareData()->mRoleUISkill.get());
  }
  // Flattens the list into texts: an item gives its skill id, a title its caption. One comparison
  // then covers the groups, their order and their contents.
  static std::vector<std::string> Rows(RoleUISkill* tab) {
    std::vector<std::string> out;
    engine::Transform* c = tab->Content();
    for (size_t i = 0; i < c->ChildCount(); ++i) {
      auto* item = c->Child(i)->Object()->GetComponent<RoleSkillItem>();
      out.push_back(item ? std::to_string(item->SkillId()) : TextOf(c->Child(i)));
    }
    return out;
  }
  static RoleSkillItem* ItemOf(RoleUISkill* tab, int32_t skill) {
    engine::Transform* c = tab->Content();
    for (size_t i = 0; i < c->ChildCount(); ++i)
      if (auto* item = c->Child(i)->Object()->GetComponent<RoleSkillItem>(); item && item->SkillId() == skill) return item;
    return nullptr;
  }
  static float Height(RoleSkillItem* item) {
    return item->GetTransform()->Object()->GetComponent<engine::RectTransform>()->sizeDelta.y;
  }
  // Every skill object the tab owns: pooled and listed.
  static size_t SkillObjects(RoleUI* screen, RoleUISkill* tab) {
    // Listed items are moved out of the pool node, so the pooled ones and the listed ones have to
    // be added up. A listed row counts as an item when its text starts with a digit, since the
    // titles start with a letter.
    size_t n = At(screen, "logicNode/right/skill/[itemPool]")->ChildCount();
    for (const auto& row : Rows(tab)) n += row.front() >= '0' && row.front() <= '9';
    return n;
  }
  // Gives the tip node its component unless it is already there. The tip test calls this before it
  // opens the skill tab, so the tip is present for the events the tab sends.
  RoleSkillTip* Tip(RoleUI* screen) {
    engine::Transform* holder = At(screen, "logicNode/right/tipHolder");
    auto* tip = holder->Object()->GetComponent<RoleSkillTip>();
    return tip ? tip : holder->Object()->AddComponent<RoleSkillTip>();
  }
};

TEST_F(RoleUISkillTest, GroupsInOrderFromPoolsThatGrowOnlyWhenEmpty) {
  Start();
  // The first slot of the list is -1 and yields no row, so the active group contains 101 alone.
  HoldCards({SkillHero({-1, 101})});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleUISkill* tab = OpenSkillTab(screen);
  ASSERT_NE(tab, nullptr);
  // No passives: the active group, then the skills still to unlock.
  EXPECT_EQ(Rows(tab), (std::vector<std::string>{"Active skill", "101", "Unlock skill", "300", "400"}));

  // The same object the screen shows; changing its skills and updating the panel is enough for a
  // new list.
  auto full = ClientCardsData::Instance()->GetCardByID(1001);
  full->Skills = {-1, 101, 200, 201, 202};
  screen->UpdatePanel(false);
  EXPECT_EQ(Rows(tab), (std::vector<std::string>{"Active skill", "101", "Passive skill", "200", "201", "202",
                                                  "Unlock skill", "300", "400"}));
  // 3 titles and 6 items: each pool grew once (2 + 2 titles, 5 + 5 items).
  EXPECT_EQ(tab->FreeTitles(), 1u);
  EXPECT_EQ(tab->FreeSkills(), 4u);
  EXPECT_EQ(SkillObjects(screen, tab), 10u);
  // A refill has to give its rows back before it takes new ones. If it did not, the same six items
  // would empty the pool and make it grow past ten objects.
  screen->UpdatePanel(false);
  EXPECT_EQ(tab->FreeTitles(), 1u);
  EXPECT_EQ(tab->FreeSkills(), 4u);
  EXPECT_EQ(SkillObjects(screen, tab), 10u);
  // The pooled objects stay hidden under their pools.
  engine::Transform* pool = At(screen, "logicNode/right/skill/[itemPool]");
  for (size_t i = 0; i < pool->ChildCount(); ++i) EXPECT_FALSE(Active(pool->Child(i))) << i;
}

// Both sources of locked skills are emptied, the breakthrough row's SkillChange and the star
// table. A group without entries must leave no title behind.
TEST_F(RoleUISkillTest, AHeroWithNothingToUnlockShowsOneTitleAndOneItem) {
  Start();
  auto hero = SkillHero({-1, 101});
  (*DataBase::cardupgrade::Instance()->m_cachedDataTable)[1001][0]->SkillChange = "";
  DataBase::cardwaken::Instance()->m_cachedDataTable->clear();
  HoldCards({hero});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleUISkill* tab = OpenSkillTab(screen);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(Rows(tab), (std::vector<std::string>{"Active skill", "101"}));
}

TEST_F(RoleUISkillTest, PipsMaxLockedItemsFoldOutsAndTheTip) {
  Start();
  auto player = ClientPlayerData::Instance()->PlayerData();
  // 4 of material 502 and none of 501, so one of the two requirements of skill 101 is short and
  // the other is met.
  player->AllRewards.emplace_back(502, 4);
  HoldCards({SkillHero({-1, 101, 200, 201})});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleSkillTip* tip = Tip(screen);
  RoleUISkill* tab = OpenSkillTab(screen);
  ASSERT_NE(tab, nullptr);

  // Skill 101 at level 2, walked from itself: level 4 at star 9 (T 3), 3 at star 3 (N 2), 2 at
  // star 1 (A 1).
  RoleSkillItem* active = ItemOf(tab, 101);
  ASSERT_NE(active, nullptr);
  engine::Transform* a = active->GetTransform();
  EXPECT_EQ(TextOf(a->Find("baseInfo/level/level")), "2");
  engine::Transform* pips = a->Find("baseInfo/levelShow");
  ASSERT_EQ(pips->ChildCount(), 3u);
  // One line per pip, with the columns "image", "itemAdd" and "lock". Level 2 is reached, level 3
  // is within the hero's three stars, and level 4 needs five stars and therefore also shows the
  // lock.
  const std::vector<std::array<bool, 3>> want = {{true, false, false}, {false, true, false}, {false, true, true}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(Active(pips->Child(i)->Find("image")), want[i][0]) << i;
    EXPECT_EQ(Active(pips->Child(i)->Find("itemAdd")), want[i][1]) << i;
    EXPECT_EQ(Active(pips->Child(i)->Find("lock")), want[i][2]) << i;
  }
  EXPECT_TRUE(Active(a->Find("baseInfo/showDetail")));
  // 105 is the height of a folded item and 245 that of an open one. The list is laid out from
  // these heights, so the fold has to change the size and not just show the detail part.
  EXPECT_FLOAT_EQ(Height(active), 105);
  // Materials of the next level, owned / needed, red when short.
  engine::Transform* mats = a->Find("detailInfo/Scroll View/Viewport/Content");
  ASSERT_EQ(mats->ChildCount(), 2u);
  EXPECT_EQ(TextOf(mats->Child(0)->Find("Text")), "<color=#DF2F2FFF>0</color>/3");
  EXPECT_EQ(TextOf(mats->Child(1)->Find("Text")), "4/1");

  // 200 has no upgrade row: "Max", no arrow, no button; its main button opens the tip.
  RoleSkillItem* max = ItemOf(tab, 200);
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(TextOf(max->GetTransform()->Find("baseInfo/level/level")), "Max");
  EXPECT_FALSE(Active(max->GetTransform()->Find("baseInfo/showDetail")));
  EXPECT_FALSE(Active(max->GetTransform()->Find("detailInfo/levelUp")));
  Click(max->GetTransform()->Find("baseInfo/btn"));
  EXPECT_EQ(tip->SkillID(), 200);
  EXPECT_TRUE(Active(At(screen, "logicNode/right/tipHolder/skillTip")));
  EXPECT_EQ(TextOf(At(screen, "logicNode/right/tipHolder/skillTip/lv")), "Lv. 1");
  EXPECT_EQ(TextOf(At(screen, "logicNode/right/tipHolder/skillTip/Scroll View/Viewport/Content/descNextLevel")),
            "Max Level");

  // The breakthrough skill is locked: its condition, no pips, the tip on its main button.
  RoleSkillItem* locked = ItemOf(tab, 300);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->IsLockedSkill());
  EXPECT_EQ(TextOf(locked->GetTransform()->Find("baseInfo/lock")), "card upgrade at 1");
  EXPECT_FALSE(Active(locked->GetTransform()->Find("baseInfo/levelShow")));
  Click(locked->GetTransform()->Find("baseInfo/btn"));
  EXPECT_EQ(tip->SkillID(), 300);

  // Folding out 101, then 201: the second closes the first and moves the tip.
  Click(a->Find("baseInfo/btn"));
  Step(1);
  EXPECT_TRUE(active->DetailOpen());
  EXPECT_FLOAT_EQ(Height(active), 245);
  EXPECT_EQ(tip->SkillID(), 101);
  RoleSkillItem* passive = ItemOf(tab, 201);
  ASSERT_NE(passive, nullptr);
  Click(passive->GetTransform()->Find("baseInfo/btn"));
  EXPECT_FALSE(active->DetailOpen());
  EXPECT_FLOAT_EQ(Height(active), 105);
  Step(1);
  EXPECT_TRUE(passive->DetailOpen());
  EXPECT_EQ(tip->SkillID(), 201);

  // The level-up button asks for the upgrade of its skill.
  Click(a->Find("detailInfo/levelUp"));
  ASSERT_EQ(Count(EEventKey::UpgradeSkill), 1u);
  // The request carries the hero's index and the current skill id, the one before the upgrade. The
  // reply is what brings the new id.
  EXPECT_EQ(sent[EEventKey::UpgradeSkill][0][0].Get<int32_t>(), 7);
  EXPECT_EQ(sent[EEventKey::UpgradeSkill][0][1].Get<int32_t>(), 101);

  // The screen's [-1, false] closes the tip whatever it shows.
  EventCenter::Instance()->SendNotify(EEventKey::ShowSkillTips, {Value(-1), Value(false)});
  EXPECT_EQ(tip->SkillID(), -1);
  EXPECT_FALSE(Active(At(screen, "logicNode/right/tipHolder/skillTip")));
}

// The Need column comes in two forms. A single number is an experience cost and gives no material
// cells; otherwise it is a list of id and count pairs, and an entry that breaks that form is
// logged with its row and its text.
TEST_F(RoleUISkillTest, ANeedOfOneNumberIsAnExperienceCostWithoutMaterialsAndAMalformedEntryIsLogged) {
  Start();
  auto hero = SkillHero({-1, 101, 201});
  UpgradeRow(101, 102, "300", 3);  // the form of the sample table and the skill level-up panel
  UpgradeRow(201, 211, "502,x", 0);
  HoldCards({hero});
  ClearLog();
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleUISkill* tab = OpenSkillTab(screen);
  ASSERT_NE(tab, nullptr);
  // Counts the visible cells only, since unused ones may remain in the container as hidden
  // objects.
  const auto shownCells = [&](int32_t skill) {
    RoleSkillItem* item = ItemOf(tab, skill);
    engine::Transform* mats = item ? item->GetTransform()->Find("detailInfo/Scroll View/Viewport/Content") : nullptr;
    size_t n = 0;
    for (size_t i = 0; mats && i < mats->ChildCount(); ++i) n += Active(mats->Child(i)) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shownCells(101), 0u);
  EXPECT_FALSE(ErrorContains("skillupgrade 101")) << "the experience form is no fault";
  EXPECT_EQ(shownCells(201), 1u);
  EXPECT_TRUE(ErrorContains("skillupgrade 201: Need entry \"502,x\" is not an item id and a count"));
}

// Packs the level-up panel in the same way as the hero screen. The scrollbar node is a plain image
// here; a test that checks the bar's value adds the scrollbar component itself.
engine::PackedBundle SkillLevelUpBundle() {
  const std::string cell = "logicNode/right/list/Viewport/Content/CommonRewardItem/";
  const std::vector<std::string> paths = {
      "bg", "logicNode/x", "logicNode/left/list/Viewport/Content", "logicNode/left/list/Item/icon",
      "logicNode/left/list/Item/lock", "logicNode/left/list/Item/choose", "logicNode/right/skill/skillItem1/icon",
      "logicNode/right/skill/skillItem1/effect", "logicNode/right/skill/name", "logicNode/right/skill/level/level",
      "logicNode/right/skill/nextLevel/level", "logicNode/right/skill/levelUp", "logicNode/right/skill/des",
      "logicNode/right/ProgressBg/Progress", "logicNode/right/ProgressBg/value", "logicNode/right/ProgressBg/bar/Scrollbar",
      cell + "Quality/Mask/Icon", cell + "Count", cell + "SubIcon", cell + "Effect", cell + "choose"};
  engine::PackedBundle b;
  b.name = "ui/skilllevelupui";
  b.assets = {engine::PackedAsset::Template(
      "SkillLevelUpUI", PanelTemplate("SkillLevelUpUI", {{"needAlwaysInMemery", true}},
                                      Tree("SkillLevelUpUI", paths, {"name", "level", "des", "value", "Count"}),
                                      "SkillLevelUpUI"))};
  return b;
}

// The level-up panel on the real bag and hero caches, with the press listeners driven by stepped
// frames. Hero 1001 (index 7) holds skill 100 at position 1 and 500 at 5; the chain 100 -> 101
// -> 102 needs 100 experience per level; consumable stacks give 1 experience a piece.
class SkillLevelUpUITest : public RoleUITest {
 protected:
  // The first digit of an id gives the item type passed to the row: 40000001 / 10000000 is 4. The
  // panel offers types 4 and 5 and leaves out 3, so kOther must not appear in its list.
  static constexpr int32_t kConsumable = 40000001;
  static constexpr int32_t kMaterial = 50000001;
  static constexpr int32_t kOther = 30000001;

  // Stacks as (bag index, template id, pieces).
  void StartPanel(std::vector<int32_t> skills, const std::vector<std::array<int32_t, 3>>& stacks) {
    StartUI(30, {{"SkillLevelUpUI", SkillLevelUpBundle()}});
    for (auto [id, level] : std::vector<std::pair<int32_t, int32_t>>{{100, 1}, {101, 2}, {102, 3}, {500, 1}, {600, 1}})
      SkillRow(id, level);
    UpgradeRow(100, 101, "100", 0);
    UpgradeRow(101, 102, "100", 0);
    for (int32_t id : {kConsumable, kMaterial, kOther}) {
      ItemRow(id, id / 10000000, 1);
      // A material gives 0 experience here. Tapping one changes the choice without moving the
      // progress, which keeps the two effects apart.
      DataBase::ItemTemplateSet::Instance()->GetData(id)->SkillExp = id == kMaterial ? 0 : 1;
    }
    hero = Hero(1001, 7);
    hero->Skills = std::move(skills);
    HoldCards({hero});
    std::vector<std::shared_ptr<Item>> items;
    for (const auto& [index, id, num] : stacks) items.push_back(Stack(index, id, num));
    LoadBag(items);
  }
  SkillLevelUpUI* OpenPanel(int32_t skill) {
    // The skill and the card id are the second and third opening arguments; the first is left
    // empty.
    auto* panel = dynamic_cast<SkillLevelUpUI*>(Open("SkillLevelUpUI", {Value(), Value(skill), Value(1001)}));
    if (panel) E().Step(0.5f);  // past the click interval of the panel's listeners
    return panel;
  }
  static engine::Transform* Cell(SkillLevelUpUI* p, size_t i) {
    return p->GetTransform()->Find("logicNode/right/list/Viewport/Content")->Child(i);
  }
  static std::string Text(SkillLevelUpUI* p, const std::string& path) { return TextOf(p->GetTransform()->Find(path)); }
  // The choice is a list of records whose key is the bag index and whose value is the number of
  // pieces. Two stacks of one template therefore stay separate entries.
  std::map<int32_t, int32_t> Chosen(SkillLevelUpUI* p) {
    std::map<int32_t, int32_t> out;
    for (const auto& r : p->Choice()) out[r.key()] = r.value();
    return out;
  }
  void Tap(engine::Transform* t) {
    Click(t);
    E().Step(0.5f);
  }
  // Holds `t` for `repeats` repeats of 0.5 s, noting the pieces of bag index `key` after each.
  std::vector<int32_t> Hold(SkillLevelUpUI* p, engine::Transform* t, int32_t key, int repeats) {
    auto* pl = t->Object()->GetComponent<YarvGame::UI::PushListener>();
    std::vector<int32_t> after;
    if (!pl) return after;
    engine::PointerEventData data;
    pl->OnPointerDown(data);
    for (int i = 0; i < repeats; ++i) {
      E().Step(0.25f);
      E().Step(0.25f);
      after.push_back(Chosen(p)[key]);
    }
    pl->OnPointerUp(data);
    return after;
  }
  // Rows broken after the first level: the walk shows "MAX", adding stops, and the error names
  // the table, the row and the skill.
  void BrokenChain(const std::function<void()>& rows) {
    // The bag holds 1000 pieces, far more than the chain can use, so the adding must be stopped by
    // the end of the walk and not by the stack.
    StartPanel({-1, 100, -1, -1, -1, 500, -1}, {{1, kConsumable, 1000}});
    rows();
    SkillLevelUpUI* panel = OpenPanel(100);
    ASSERT_NE(panel, nullptr);
    // Opening the panel may have logged errors of its own, so the count is taken after it and
    // compared after the hold.
    const size_t errors = E().Log().Count(engine::LogLevel::Error);
    Hold(panel, Cell(panel, 0), 1, 12);
    EXPECT_EQ(Text(panel, "logicNode/right/ProgressBg/value"), "MAX");
    // The first level takes 100 and nothing lies behind the broken row. The full test asks whether
    // the choice exceeds what is reachable, so one piece more, the 101st, is taken before the
    // adding stops.
    EXPECT_EQ(Chosen(panel)[1], 101);  // past the 100 reachable, then full
    EXPECT_TRUE(panel->IsProgressFull());
    EXPECT_GT(E().Log().Count(engine::LogLevel::Error), errors);
    bool named = false;
    for (const auto& line : E().Log().Texts(engine::LogLevel::Error))
      named = named || (line.find("skillupgrade row 101") != std::string::npos && line.find("skill 100") != std::string::npos);
    EXPECT_TRUE(named);
  }
  std::shared_ptr<Card> hero;
};

TEST_F(SkillLevelUpUITest, TogglesCoverPositionsOneFiveAndSixWithTheUnlockTest) {
  // Positions 1, 5 and 6 of the hero's skills feed the three toggles, and here position 6 holds
  // -1. Each toggle exists all the same and is hidden when its position is empty.
  StartPanel({-1, 100, -1, -1, -1, 500, -1}, {});
  SkillLevelUpUI* panel = OpenPanel(100);
  ASSERT_NE(panel, nullptr);
  engine::Transform* toggles = panel->GetTransform()->Find("logicNode/left/list/Viewport/Content");
  ASSERT_EQ(toggles->ChildCount(), 3u);
  EXPECT_TRUE(Active(toggles->Child(0)));
  EXPECT_TRUE(Active(toggles->Child(1)));
  EXPECT_FALSE(Active(toggles->Child(2)));  // -1 at position 6
  // Maps a skill id to the number of its toggle, whereas CurIndex is the position in the hero's
  // skills. Skill 500 sits at position 5 but has toggle 1.
  EXPECT_EQ(panel->ToggleIndex(), (std::map<int32_t, int32_t>{{100, 0}, {500, 1}}));
  EXPECT_EQ(panel->CurIndex(), 1);
  EXPECT_EQ(Text(panel, "logicNode/right/ProgressBg/value"), "0/100");

  // skillunlock: no key, a row the hero's breakthrough reaches or not, a key without a row.
  auto* unlock = DataBase::skillunlock::Instance()->m_cachedDataTable.get();
  // CardStar 2 is compared with the hero's breakthrough stage: locked at stage 0, open at stage 2.
  // An id without a key counts as open, and a key with an empty row counts as open too but logs an
  // error.
  auto row = std::make_shared<DataBase::skillunlock_LocalDataTable>();
  row->CardStar = 2;
  (*unlock)[600] = row;
  (*unlock)[601] = nullptr;
  EXPECT_TRUE(panel->isUnlock(599));
  EXPECT_FALSE(panel->isUnlock(600));
  hero->UpgradeLevel = 2;
  EXPECT_TRUE(panel->isUnlock(600));
  const size_t errors = E().Log().Count(engine::LogLevel::Error);
  EXPECT_TRUE(panel->isUnlock(601));
  ASSERT_GT(E().Log().Count(engine::LogLevel::Error), errors);
  EXPECT_NE(E().Log().Texts(engine::LogLevel::Error).back().find("skillunlock has no ID:601"), std::string::npos);

  // A locked skill at position 6: the lock shows and choosing it answers "unLock".
  hero->UpgradeLevel = 0;
  hero->Skills[6] = 600;
  panel->InsSkillList();
  EXPECT_TRUE(Active(toggles->Child(2)));
  EXPECT_TRUE(Active(toggles->Child(2)->Find("lock")));
  // The choice arrives as a boxed pair of position and skill id. A locked skill answers with a
  // toast and leaves the current skill as it was, 100.
  panel->OnSelectSkill(toggles->Child(2), Value::Boxed(std::vector<int32_t>{6, 600}));
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "unLock");
  EXPECT_EQ(panel->CurSkillID(), 100);
}

TEST_F(SkillLevelUpUITest, TapsAndHoldsChooseByBagIndexUpToTheStackAndTheFullTest) {
  // Stacks 1 and 2 share a template, which tests that the choice goes by bag index; stack 4 is of
  // a type the panel does not offer.
  StartPanel({-1, 100, -1, -1, -1, 500, -1},
             {{1, kConsumable, 100}, {2, kConsumable, 150}, {3, kMaterial, 3}, {4, kOther, 9}});
  SkillLevelUpUI* panel = OpenPanel(100);
  ASSERT_NE(panel, nullptr);
  // Consumables and materials only, each a cell with its owned number.
  engine::Transform* content = panel->GetTransform()->Find("logicNode/right/list/Viewport/Content");
  ASSERT_EQ(content->ChildCount(), 3u);
  // The cells are found by their owned number, which is different for each stack, so the test does
  // not depend on the order in which the bag lists them.
  std::map<std::string, engine::Transform*> byCount;
  for (size_t i = 0; i < 3; ++i) byCount[TextOf(Cell(panel, i)->Find("Count"))] = Cell(panel, i);
  ASSERT_EQ(byCount.size(), 3u);
  engine::Transform* a = byCount["100"];
  engine::Transform* b = byCount["150"];
  engine::Transform* m = byCount["3"];
  ASSERT_TRUE(a && b && m);

  // A tap adds one; taking the last one back hides "choose" and shows the owned number alone.
  Tap(m);
  EXPECT_EQ(TextOf(m->Find("Count")), "1/3");
  EXPECT_TRUE(Active(m->Find("choose")));
  Tap(m->Find("choose"));
  EXPECT_FALSE(Active(m->Find("choose")));
  EXPECT_EQ(TextOf(m->Find("Count")), "3");
  EXPECT_TRUE(panel->Choice().empty());

  // 4 s of holding: 1, 1, 5, 5, 10, 10, 30, 30 pieces.
  EXPECT_EQ(Hold(panel, a, 1, 8), (std::vector<int32_t>{1, 2, 7, 12, 22, 32, 62, 92}));
  EXPECT_EQ(TextOf(a->Find("Count")), "92/100");
  EXPECT_EQ(Text(panel, "logicNode/right/ProgressBg/value"), "92/100");
  EXPECT_FALSE(Active(panel->GetTransform()->Find("logicNode/right/skill/nextLevel")));
  // A new hold starts at one piece again and stops at the stack size.
  EXPECT_EQ(Hold(panel, a, 1, 3), (std::vector<int32_t>{93, 94, 99}));
  EXPECT_EQ(Hold(panel, a, 1, 3), (std::vector<int32_t>{100, 100, 100}));
  // The walk crosses a level: 100 - 100 = 0 towards the next 100, with the preview of level 2.
  EXPECT_EQ(Text(panel, "logicNode/right/ProgressBg/value"), "0/100");
  EXPECT_TRUE(Active(panel->GetTransform()->Find("logicNode/right/skill/nextLevel")));
  EXPECT_EQ(Text(panel, "logicNode/right/skill/nextLevel/level"), "2");

  // The second stack of the template is its own entry; adding stops once past the 200 needed.
  Hold(panel, b, 2, 12);
  EXPECT_EQ(Chosen(panel), (std::map<int32_t, int32_t>{{1, 100}, {2, 101}}));
  EXPECT_EQ(Text(panel, "logicNode/right/ProgressBg/value"), "MAX");
  EXPECT_TRUE(panel->IsProgressFull());
  // The panel is full, so even an item without experience is refused.
  Tap(m);
  EXPECT_EQ(Chosen(panel).count(3), 0u);
  // Holding "choose" over the needed experience takes pieces back.
  EXPECT_EQ(Hold(panel, b->Find("choose"), 2, 3), (std::vector<int32_t>{100, 99, 94}));
  EXPECT_EQ(TextOf(b->Find("Count")), "94/150");
}

// Skill 102 has no upgrade row, and that is what makes it the highest level. The button is hidden,
// the bar is full with "MAX", and a tap leaves both the choice and the number shown on the cell
// unchanged.
TEST_F(SkillLevelUpUITest, AtTheHighestLevelNothingCanBeChosen) {
  StartPanel({-1, 102, -1, -1, -1, 500, -1}, {{1, kConsumable, 10}});
  SkillLevelUpUI* panel = OpenPanel(102);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->CanLevelUp());
  EXPECT_FALSE(Active(panel->GetTransform()->Find("logicNode/right/skill/levelUp")));
  auto* bar = panel->GetTransform()->Find("logicNode/right/ProgressBg/bar/Scrollbar")->Object()->AddComponent<engine::Scrollbar>();
  panel->ShowProgress(0, true);
  EXPECT_EQ(Text(panel, "logicNode/right/ProgressBg/value"), "MAX");
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  Tap(Cell(panel, 0));
  EXPECT_TRUE(panel->Choice().empty());
  EXPECT_EQ(TextOf(Cell(panel, 0)->Find("Count")), "10");
}

TEST_F(SkillLevelUpUITest, LevelUpSendsTheChoiceAndTheReplyMovesOntoTheNewSkillId) {
  StartPanel({-1, 100, -1, -1, -1, 500, -1}, {{1, kConsumable, 300}});
  SkillLevelUpUI* panel = OpenPanel(100);
  ASSERT_NE(panel, nullptr);
  Tap(panel->GetTransform()->Find("logicNode/right/skill/levelUp"));
  EXPECT_EQ(Count(EEventKey::UpgradeSkill), 0u);
  // The refused press gave one toast. The count is kept because the successful reply must add
  // exactly one more.
  const size_t toastsBefore = toasts.size();
  EXPECT_EQ(toastsBefore, 1u);  // the nothing-chosen text

  Hold(panel, Cell(panel, 0), 1, 8);
  Tap(panel->GetTransform()->Find("logicNode/right/skill/levelUp"));
  ASSERT_EQ(Count(EEventKey::UpgradeSkill), 1u);
  const auto& args = sent[EEventKey::UpgradeSkill][0];
  // The request holds the hero's index, the skill id before the upgrade, and the chosen pieces as
  // pairs of bag index and number; eight repeats of holding chose 92.
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0].Get<int32_t>(), 7);
  EXPECT_EQ(args[1].Get<int32_t>(), 100);
  const auto choice = args[2].Get<std::vector<gorun::protobuf::Repair>>();
  ASSERT_TRUE(choice && choice->size() == 1);
  EXPECT_EQ((*choice)[0].key(), 1);
  EXPECT_EQ((*choice)[0].value(), 92);
  EXPECT_EQ(args[3].Get<int32_t>(), 1);

  // Two levels up: the new id takes the old one's place in the skills and the toggle map.
  EventCenter::Instance()->SendNotify(EEventKey::OnSkillUpgrade, {Value(7), Value(102), Value(5)});
  EXPECT_EQ(panel->CurSkillID(), 102);
  // Replaced at its old position. The toggles are bound to positions, so an appended skill would
  // no longer belong to its toggle.
  EXPECT_EQ(hero->Skills[1], 102);
  EXPECT_EQ(panel->ToggleIndex(), (std::map<int32_t, int32_t>{{102, 0}, {500, 1}}));
  ASSERT_FALSE(hero->SkillInfo.empty());
  EXPECT_EQ(hero->SkillInfo.back().SkillID, 102);
  EXPECT_EQ(hero->SkillInfo.back().Exp, 5);
  EXPECT_TRUE(panel->Choice().empty());
  EXPECT_EQ(toasts.size(), toastsBefore + 1);
  EXPECT_EQ(Text(panel, "logicNode/right/ProgressBg/value"), "MAX");
}

TEST_F(SkillLevelUpUITest, ANeedOfZeroEndsTheWalkWithALoggedError) {
  // A level that costs nothing uses up no experience, so a walk that went on with this row could
  // not tell when to stop.
  BrokenChain([] { UpgradeRow(101, 102, "0", 0); });
}

TEST_F(SkillLevelUpUITest, ALoopingChainEndsTheWalkWithALoggedError) {
  // Here 101 leads back to 100. Following the rows would circle between the two ids, each time
  // with a cost that looks valid, so the walk has to notice the loop itself.
  BrokenChain([] { UpgradeRow(101, 100, "100", 0); });
}


// The star-up tab and the result effect on the skill fixture's hero, at star 4 with the rows of
// stars 4 and 5 (which unlocks 400); the active chain reaches 103 only at star 5, and the
// breakthrough skill 300 and the star skill 400 get upgrade rows at star 5 too.
class RoleUIStarUpTest : public RoleUISkillTest {
 protected:
  std::shared_ptr<Card> StarHero() {
    // 201 has its next level without a star requirement. A further star changes nothing for it, so
    // it must not appear among the gains.
    auto hero = SkillHero({-1, 101, 201});
    hero->Star = 4;
    hero->UUID = "uuid-7";
    for (auto [id, next] : {std::pair{300, 301}, std::pair{400, 401}}) {
      SkillRow(next, 2);
      UpgradeRow(id, next, "501,1", 5);
    }
    // The row of star 4 replaces the one from the skill fixture, which unlocked 400; that unlock
    // now belongs to star 5. The second pair in star 5's material is there to show that it is left
    // aside.
    for (auto [star, material, skill] : {std::tuple{4, "501,2", ""}, std::tuple{5, "501,4;1,900", "400"}}) {
      auto row = std::make_shared<DataBase::cardwaken_LocalDataTable>();
      row->ID = 1001;
      row->Star = star;
      row->Material = material;
      row->Skill = skill;
      (*DataBase::cardwaken::Instance()->m_cachedDataTable)[1001][star] = row;
    }
    return hero;
  }
  void OpenWaken(int32_t open) {
    gorun::protobuf::SOnOffInfo info;
    info.set_id(static_cast<int32_t>(SOFT::SOFT_CardWaken));
    info.set_value(open);
    ClientPlayerData::Instance()->mSystemOnOffInfos.push_back(info);
  }
  RoleUIStarUp* OpenStarTab(RoleUI* screen) {
    screen->ChangePanel(At(screen, "logicNode/right/toggleGroup/toggleStar"), Value(3));
    return dynamic_cast<RoleUIStarUp*>(screen->GetShareData()->mRoleUIStarUp.get());
  }
  static engine::Transform* St(RoleUI* s, const std::string& path) { return At(s, "logicNode/right/star/" + path); }
  static std::vector<std::string> Icons(RoleUI* s) {
    std::vector<std::string> out;
    engine::Transform* c = St(s, "skillNextPanel/Content");
    for (size_t i = 0; i < c->ChildCount(); ++i)
      if (Active(c->Child(i))) out.push_back(c->Child(i)->Object()->Name());
    return out;
  }
  void Reply(int32_t result) {
    // The result travels as the error enum and not as a plain integer, so the handler finds the
    // type it asks for.
    EventCenter::Instance()->SendNotify(EEventKey::OnCardUpStar, {Value(static_cast<SysError>(result))});
  }
};

TEST_F(RoleUIStarUpTest, TheTabShowsTheNextStarItsGainsItsSkillsAndTheHighestStar) {
  Start();
  std::vector<std::string> grey;
  // Records which icons are turned grey. The binding is taken off again by the fixture's TearDown,
  // which matters because it captures a local of this test.
  hotfix::Bind("UIComponents.ImageToGray", [&grey](Values v) {
    auto* t = v[0].Get<engine::Transform*>().value_or(nullptr);
    grey.push_back(t ? t->Object()->Name() : "?");
    return Value();
  });
  ClientPlayerData::Instance()->PlayerData()->AllRewards.emplace_back(501, 3);
  auto hero = StarHero();
  HoldCards({hero});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleUIStarUp* tab = OpenStarTab(screen);
  ASSERT_NE(tab, nullptr);

  // Only the first "id,count" of Material is the star's material.
  EXPECT_EQ(TextOf(St(screen, "head/Text")), "<color=#DF2F2FFF>3</color>/4");
  for (const char* p : {"breach", "skillNextPanel/Text", "Unlock"}) EXPECT_TRUE(Active(St(screen, p))) << p;
  EXPECT_FALSE(Active(St(screen, "max")));
  EXPECT_EQ(TextOf(St(screen, "Unlock/skillName")), "s400");
  // Next-star gains are the increment plus the current gain.
  auto* calc = ClientRoleSyatemManeger::Instance();
  const int32_t attack = calc->GetCardAttackAddValue(*hero, false);
  EXPECT_EQ(TextOf(St(screen, "attributes/attack/num")), std::to_string(attack));
  // The calculator's flag chooses the increment of the next star (true) or the gain of the current
  // one (false). The increment alone is not what the line shows, so the current gain has to be
  // added.
  EXPECT_EQ(TextOf(St(screen, "attributes/attack/Add/nextValue")),
            std::to_string(calc->GetCardAttackAddValue(*hero, true) + attack));
  EXPECT_TRUE(Active(St(screen, "attributes/life/Add")));
  // 201 keeps its cap (no icon); the upgrade and star kinds are grey, the active one is not.
  EXPECT_EQ(Icons(screen), (std::vector<std::string>{"101", "300", "400"}));
  EXPECT_EQ(grey, (std::vector<std::string>{"300", "400"}));

  // A press shows the shared tip item filled with that skill, the release hides it.
  engine::Transform* icon = St(screen, "skillNextPanel/Content")->Child(0);
  auto* pl = icon->Object()->GetComponent<YarvGame::UI::PushListener>();
  ASSERT_NE(pl, nullptr);
  engine::PointerEventData data;
  pl->OnPointerDown(data);
  E().Step(0.1f);
  engine::Transform* tips = At(screen, "logicNode/right/skillNexttips");
  EXPECT_TRUE(Active(tips));
  EXPECT_EQ(tips->Object()->GetComponent<RoleSkillItem>()->SkillId(), 101);
  pl->OnPointerUp(data);
  EXPECT_FALSE(Active(tips));
  // A refill takes the pooled icons again, named and filled anew.
  screen->UpdatePanel(false);
  EXPECT_EQ(Icons(screen), (std::vector<std::string>{"101", "300", "400"}));

  // An empty Skill hides "Unlock".
  (*DataBase::cardwaken::Instance()->m_cachedDataTable)[1001][5]->Skill = "";
  screen->UpdatePanel(false);
  EXPECT_FALSE(Active(St(screen, "Unlock")));

  // The highest star: the owned count alone, no button, caption or gains; "max" with the stars.
  hero->Star = 5;
  (*DataBase::cardwaken::Instance()->m_cachedDataTable)[1001][5]->Skill = "400";
  screen->UpdatePanel(false);
  EXPECT_EQ(TextOf(St(screen, "head/Text")), "3");
  for (const char* p : {"breach", "skillNextPanel/Text"}) EXPECT_FALSE(Active(St(screen, p))) << p;
  EXPECT_TRUE(Active(St(screen, "max")));
  for (const char* line : {"attack", "defense", "life"}) {
    EXPECT_FALSE(Active(St(screen, std::string("attributes/") + line + "/Add"))) << line;
    EXPECT_EQ(TextOf(St(screen, std::string("attributes/") + line + "/Add/nextValue")), "") << line;
  }
  EXPECT_TRUE(Icons(screen).empty()) << ::testing::PrintToString(Icons(screen));
}

// Follows the button's lock through each way it can end: a refusal, the refresh after an accepted
// request, the time limit, and a change of the hero shown. In between it proves that a locked
// button sends nothing.
TEST_F(RoleUIStarUpTest, TheButtonChecksLocksUntilTheRefreshAndNeverForGood) {
  Start();
  OpenWaken(40);
  auto player = ClientPlayerData::Instance()->PlayerData();
  player->AllRewards.emplace_back(501, 3);
  auto hero = StarHero();
  auto other = Hero(1003, 8);
  HoldCards({hero, other});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleUIStarUp* tab = OpenStarTab(screen);
  ASSERT_NE(tab, nullptr);
  const auto press = [&] {
    Click(St(screen, "breach"));
    // With half a second after each press, the click interval has passed before the next one. If a
    // second press then sends nothing, the tab's own lock is the reason.
    E().Step(0.5f);
  };

  // The feature's level (toast 4 and the level), then the material (96): nothing sent.
  press();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), UIComponents::GetDescription(4) + "40");
  player->Level = 40;
  press();
  EXPECT_EQ(toasts.back(), UIComponents::GetDescription(96));
  EXPECT_EQ(Count(EEventKey::RequireCardUpStar), 0u);

  // Two quick presses send one request with the UUID; the snapshot holds the star.
  player->AllRewards.back().Value = 4;
  press();
  press();
  ASSERT_EQ(Count(EEventKey::RequireCardUpStar), 1u);
  EXPECT_EQ(sent[EEventKey::RequireCardUpStar][0][0].Get<std::string>(), "uuid-7");
  ASSERT_TRUE(ClientCardsData::Instance()->CardUpgradeStarData.has_value());
  // The field is called UpgradeLevel but carries the star here, 4. It is taken at the request,
  // because the refresh overwrites the hero before the summary opens.
  EXPECT_EQ(ClientCardsData::Instance()->CardUpgradeStarData->UpgradeLevel, 4);
  // A refusal unlocks.
  Reply(5);
  EXPECT_FALSE(tab->ClickLock());
  press();
  ASSERT_EQ(Count(EEventKey::RequireCardUpStar), 2u);

  // Accepted: the hero is asked for again and the button stays locked until the refresh.
  Reply(0);
  ASSERT_EQ(Count(EEventKey::RefreshCard), 1u);
  EXPECT_EQ(sent[EEventKey::RefreshCard][0][0].Get<int32_t>(), 7);
  press();
  EXPECT_EQ(Count(EEventKey::RequireCardUpStar), 2u);
  EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(7)});
  EXPECT_FALSE(tab->ClickLock());
  EXPECT_TRUE(screen->GetShareData()->mRoleUIStartUpEffect->Pending());

  // A refresh that never comes: unlocked after the bounded wait on unscaled time.
  press();
  Reply(0);
  ASSERT_TRUE(tab->ClickLock());
  // Stops 1 s short of the limit, counted in steps of 0.5 s, and finds the lock still on. The four
  // steps after it go 1 s past the limit.
  Step(static_cast<int>(RoleUIStarUp::kLockWait / 0.5f) - 2, 0.5f);
  EXPECT_TRUE(tab->ClickLock());
  Step(4, 0.5f);
  EXPECT_FALSE(tab->ClickLock());

  // Or when another hero is shown: a late refresh then starts no effect for it.
  press();
  Reply(0);
  ASSERT_TRUE(tab->ClickLock());
  // The pending state belongs to the hero that was shown. Both the lock and the success flag are
  // dropped, or the other hero would inherit a star-up that was not its own.
  EventCenter::Instance()->SendNotify(EEventKey::OnChangeHeroShow, {Value(other)});
  EXPECT_FALSE(tab->ClickLock());
  EXPECT_FALSE(tab->StarUpSuccess());
}

// Starts the effect directly, without the tab, to check what it makes of the snapshot: the old
// values come from it, the new ones from the current hero, and it is cleared once the summary has
// opened.
TEST_F(RoleUIStarUpTest, TheEffectOpensTheSummaryFromTheSnapshotAndIsCancelledWhenDisabled) {
  Start();
  auto hero = StarHero();
  hero->Star = 2;
  HoldCards({hero});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  RoleUIStartUpEffect* effect = screen->GetShareData()->mRoleUIStartUpEffect.get();
  ASSERT_NE(effect, nullptr);
  engine::Transform* root = At(screen, "logicNode/UpgradeStar");
  EXPECT_FALSE(Active(root));
  EXPECT_FALSE(Active(At(screen, "logicNode/UpgradeStar/StarEffect")));
  auto* cards = ClientCardsData::Instance();
  struct Case {
    int32_t kind, level, oldValue, newValue;
  };
  // Both cases start from the snapshot value 2. The star kind shows 2 and 3 as they are; the
  // breakthrough kind shows stages counted from one, so the same 2 becomes 3 and the next one 4.
  for (const Case& c : {Case{RoleUIStartUpEffect::kStarUpKind, 2, 2, 3}, Case{RoleUIStartUpEffect::kBreachKind, 2, 3, 4}}) {
    // The three distinct numbers reveal the order: given as 11, 22, 33 they appear in the summary
    // as 22, 11, 33, with life first.
    cards->SetCardUpgradeStarData(c.level, 11, 22, 33);
    images.clear();
    effect->SetCommonUpgradeStarPanel(true, 4, c.kind);
    EXPECT_TRUE(Active(root));
    EXPECT_TRUE(Active(At(screen, "logicNode/UpgradeStar/StarEffect")));
    EXPECT_TRUE(Set("Icon=cardHalf/m1001"));
    // After 3.5 s the summary must still be closed; the next four steps bring 5.5 s, by which time
    // it is open.
    Step(7, 0.5f);
    EXPECT_EQ(Probe("CommonUpgradeUI"), nullptr) << c.kind;
    Step(4, 0.5f);
    BagProbePanel* summary = Probe("CommonUpgradeUI");
    ASSERT_NE(summary, nullptr) << c.kind;
    ASSERT_EQ(summary->opened.size(), 7u);
    EXPECT_EQ(summary->opened[1].Get<int32_t>(), c.kind);
    EXPECT_EQ(summary->opened[2].Get<int32_t>(), c.oldValue);
    EXPECT_EQ(summary->opened[3].Get<int32_t>(), c.newValue);
    const auto old = summary->opened[4].Get<std::vector<Card::UpAttr>>();
    ASSERT_TRUE(old.has_value());
    ASSERT_EQ(old->size(), 3u);
    EXPECT_EQ((*old)[0].Name, "Life:");
    EXPECT_EQ((*old)[0].Value, 22);
    EXPECT_EQ((*old)[1].Value, 11);
    EXPECT_EQ((*old)[2].Value, 33);
    EXPECT_TRUE(summary->opened[5].Is<std::vector<Card::UpAttr>>());
    EXPECT_EQ(summary->opened[6].Get<int32_t>(), 1001);
    EXPECT_FALSE(Active(root));
    EXPECT_FALSE(cards->CardUpgradeStarData.has_value()) << "consumed";
    // Closed and stepped so that the next round, which first expects no summary, does not find
    // this one.
    ui->Close("CommonUpgradeUI");
    Step(1);
  }

  // No snapshot: the effect goes away and no summary opens.
  effect->SetCommonUpgradeStarPanel(false, 1, RoleUIStartUpEffect::kStarUpKind);
  EXPECT_FALSE(Active(At(screen, "logicNode/UpgradeStar/StarEffect")));
  Step(4, 0.5f);
  EXPECT_FALSE(Active(root));
  EXPECT_EQ(Probe("CommonUpgradeUI"), nullptr);

  // Disabled before the delay (the screen closing): the step is cancelled, the snapshot stays.
  cards->SetCardUpgradeStarData(2, 1, 1, 1);
  effect->SetCommonUpgradeStarPanel(true, 4, RoleUIStartUpEffect::kStarUpKind);
  Step(2, 0.5f);
  ui->Close("RoleUI");
  // Six seconds, past the time at which the summary opened in the cases above, so a step that had
  // not been cancelled would have run.
  Step(12, 0.5f);
  EXPECT_EQ(Probe("CommonUpgradeUI"), nullptr);
  EXPECT_TRUE(cards->CardUpgradeStarData.has_value());
}

TEST_F(RoleUITest, ABreakthroughRefreshStartsTheEffectWithStageNumbers) {
  Start(30);
  auto hero = Hero(1001, 7, 30);
  hero->UpgradeLevel = 2;
  CapRow(1001, 3, "40");
  (*DataBase::cardupgrade::Instance()->m_cachedDataTable)[1001][3]->NeedLevel = "30";
  HoldCards({hero});
  RoleUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  screen->ChangePanel(At(screen, "logicNode/right/toggleGroup/toggleStage"), Value(1));
  Click(At(screen, "logicNode/right/breach/breach"));
  ASSERT_EQ(Count(EEventKey::RequireCardUpGrade), 1u);
  // Refused (no OnCardUpgrade): a refresh changes nothing and the snapshot stays.
  EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(7)});
  EXPECT_FALSE(Active(At(screen, "logicNode/UpgradeStar")));
  ASSERT_TRUE(ClientCardsData::Instance()->CardUpgradeStarData.has_value());
  EXPECT_EQ(ClientCardsData::Instance()->CardUpgradeStarData->UpgradeLevel, 2);
  EventCenter::Instance()->SendNotify(EEventKey::OnCardUpgrade, {});
  // Changed by hand, since no server answers here. The accepted reply alone does not start the
  // effect; it is the refresh after it that does, and by then the hero must have its new stage.
  hero->UpgradeLevel = 3;
  EventCenter::Instance()->SendNotify(EEventKey::OnCardRefresh, {Value(7)});
  EXPECT_TRUE(Active(At(screen, "logicNode/UpgradeStar")));
  Step(12, 0.5f);
  BagProbePanel* summary = Probe("CommonUpgradeUI");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->opened[1].Get<int32_t>(), 6);
  EXPECT_EQ(summary->opened[2].Get<int32_t>(), 3);
  EXPECT_EQ(summary->opened[3].Get<int32_t>(), 4);
}


// The logged-in client on the connector peer's sample heroes and bag: a breakthrough and a
// star-up of hero 1001 (index 1, level 12, star 2) walked from the tab's button to the summary.
class HeroUpgradeRoundTest : public SessionTest {
 protected:
  void BeforeBoot() override {
    // The panels and tables ask for these scripts as they load. Empty tables satisfy them, and the
    // rows that matter are written by the tests, so no game data is involved.
    std::vector<std::pair<std::string, std::string>> scripts = {{"ui_RoleUI", "return {}"},
                                                                {"ui_CommonUpgradeUI", "return {}"}};
    for (const char* table : {"itemtemplateset", "itemspecequip", "bag", "corner", "cards", "cardcombines",
                              "outbattlestate", "currencyrescorce", "qualitycolor", "cardrelations", "equiprelations",
                              "cardupgrade", "cardwaken", "cardlevelup", "cardlevelparam", "tag", "skills", "states",
                              "skillupgrade", "Exskill", "skillunlock"})
      scripts.emplace_back(std::string("luasettings_") + table, "return {}");
    UsePanelScripts(scripts);
  }
  // The hero screen is the packed tree from above; the summary is a probe that just keeps its
  // opening arguments.
  std::vector<engine::PackedBundle> ExtraBundles() override { return {RoleUIBundle(), ProbeBundle("CommonUpgradeUI")}; }
  // Logs in to the peer's sample pages (the player pushed) and waits for hero 1001 and the player.
  void LogInHoldingHero1001() {
    // The peer sends its sample pages of heroes and pushes the player without being asked. Both
    // arrive some time after the login, which is why the helper pumps until the two are there.
    peer::PeerOptions options;
    options.samplePages = true;
    options.pushPlayer = true;
    Start(options);
    Login();
    EnterGameRun();
    ASSERT_TRUE(PumpUntil([] {
      return ClientCardsData::Instance()->GetCardByID(1001) && ClientPlayerData::Instance()->PlayerData();
    }));
  }
  // Steps frames of `dt` until `pred` holds or `frames` have passed.
  bool StepUntil(const std::function<bool()>& pred, int frames = 40, float dt = 0.25f) {
    // The condition is tested before each frame, so no frame is spent when it already holds, and
    // once more at the end for the last frame's effect.
    for (int i = 0; i < frames && !pred(); ++i) Frame(dt);
    return pred();
  }
  static BagProbePanel* Summary() {
    auto* ui = YarvGame::UIManager::Instance();
    return dynamic_cast<BagProbePanel*>(ui->GetExistsUI("CommonUpgradeUI"));
  }
};

TEST_F(HeroUpgradeRoundTest, ABreakthroughAndAStarUpReachTheSummaryThroughThePeer) {
  ASSERT_NO_FATAL_FAILURE(LogInHoldingHero1001());
  auto* cards = ClientCardsData::Instance();
  // The material is the player's gold (attribute 0).
  auto player = ClientPlayerData::Instance()->PlayerData();
  player->Level = 10;
  // Enough gold for both walks, which cost 100 each.
  player->AllRewards.emplace_back(0, 500);
  auto card = cards->GetCardByID(1001);
  ASSERT_EQ(card->UUID, "hero-1");
  // Stage 1 asks for level 10, which the hero at level 12 passes. Its level reaches the need of
  // stage 1 but not that of stage 2, so one breakthrough is all this hero could do.
  for (auto [level, need] : {std::pair{1, "10"}, std::pair{2, "20"}}) {
    auto row = std::make_shared<DataBase::cardupgrade_LocalDataTable>();
    row->ID = 1001;
    row->Level = level;
    row->NeedLevel = need;
    row->UnlockLevel = need;
    row->Material01 = "0,100";
    (*DataBase::cardupgrade::Instance()->m_cachedDataTable)[1001][level] = row;
  }
  auto waken = std::make_shared<DataBase::cardwaken_LocalDataTable>();
  waken->ID = 1001;
  waken->Star = 3;
  waken->Material = "0,100";
  (*DataBase::cardwaken::Instance()->m_cachedDataTable)[1001][3] = waken;

  auto* ui = YarvGame::UIManager::Instance();
  ui->SetUIParam("RoleUI", {Value(card)});
  RoleUI* screen = nullptr;
  // The panel is loaded over several frames, so the callback stores it and the test pumps until it
  // has arrived.
  ui->GetAsync("RoleUI", [&](UIBase* p) { screen = dynamic_cast<RoleUI*>(p); });
  ASSERT_TRUE(PumpUntil([&] { return screen != nullptr; }));
  engine::Transform* root = screen->GetTransform();

  struct Walk {
    const char* toggle;
    int32_t index;
    const char* button;
    int32_t kind, oldValue, newValue;
  };
  // Each walk gives a tab, its button and the expected summary. The breakthrough goes from stage 0
  // to 1 and is shown as 1 and 2; the star goes from 2 to 3 and is shown unchanged.
  for (const Walk& w : {Walk{"toggleStage", 1, "logicNode/right/breach/breach", 6, 1, 2},
                        Walk{"toggleStar", 3, "logicNode/right/star/breach", 1, 2, 3}}) {
    screen->ChangePanel(root->Find(std::string("logicNode/right/toggleGroup/") + w.toggle), Value(w.index));
    UIComponents::SimulationClick(root->Find(w.button));
    // The request, its reply, the card request and the refresh go through the peer.
    ASSERT_TRUE(PumpUntil([&] { return screen->GetShareData()->mRoleUIStartUpEffect->Pending(); })) << w.kind;
    ASSERT_TRUE(StepUntil([&] { return ui->IsWinOpen("CommonUpgradeUI") && Summary(); })) << w.kind;
    BagProbePanel* summary = Summary();
    ASSERT_EQ(summary->opened.size(), 7u);
    EXPECT_EQ(summary->opened[1].Get<int32_t>(), w.kind);
    EXPECT_EQ(summary->opened[2].Get<int32_t>(), w.oldValue);
    EXPECT_EQ(summary->opened[3].Get<int32_t>(), w.newValue);
    EXPECT_EQ(summary->opened[6].Get<int32_t>(), 1001);
    ui->Close("CommonUpgradeUI");
    // Waits until the window is really gone. Otherwise the second walk could take the first one's
    // summary for its own.
    ASSERT_TRUE(StepUntil([&] { return !ui->IsWinOpen("CommonUpgradeUI"); }));
  }
  EXPECT_EQ(card->UpgradeLevel, 1) << "the refresh updated the held hero in place";
  EXPECT_EQ(card->Star, 3);
  auto* tab = dynamic_cast<RoleUIStarUp*>(screen->GetShareData()->mRoleUIStarUp.get());
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->ClickLock());
}

// A level-up and a skill upgrade of hero 1001 (index 1, level 12, skills 101 and 102): the peer
// grants them, and the tabs show the hero the peer sends again, not the one held before.
TEST_F(HeroUpgradeRoundTest, ALevelUpAndASkillUpgradeRedrawTheHeroThePeerSendsAgain) {
  ASSERT_NO_FATAL_FAILURE(LogInHoldingHero1001());
  auto* cards = ClientCardsData::Instance();
  auto player = ClientPlayerData::Instance()->PlayerData();
  // The player's level stops the automatic level-up at 14, below the cap of 20. Two levels at 100
  // each make the request 200, which the pool of 500 covers.
  player->Level = 14;
  player->AllRewards.emplace_back(static_cast<int32_t>(AttributeType::AT_ExpPool), 500);
  auto card = cards->GetCardByID(1001);
  ASSERT_EQ(card->Level, 12);
  ASSERT_EQ(card->Skills, (std::vector<int32_t>{101, 102}));
  // Levels 13 and 14 a hundred apart, as the peer counts them; the breakthrough cap at 20.
  for (int32_t level : {13, 14}) {
    auto row = std::make_shared<DataBase::cardlevelup_LocalDataTable>();
    // Uses the peer's own constant, so the client asks for exactly the experience at which the
    // peer grants two levels.
    row->Exp = peer::SampleHeroes::kLevelExp;
    (*DataBase::cardlevelup::Instance()->m_cachedDataTable)[level] = row;
  }
  auto cap = std::make_shared<DataBase::cardupgrade_LocalDataTable>();
  cap->ID = 1001;
  cap->UnlockLevel = "20";
  (*DataBase::cardupgrade::Instance()->m_cachedDataTable)[1001][0] = cap;
  // The sample skill chain: 102 (level 1) -> 104 (level 2) for 300 experience.
  for (auto [id, level] : {std::pair{101, 1}, std::pair{102, 1}, std::pair{104, 2}}) SkillRow(id, level);
  // A single number, so the upgrade costs experience and the client checks no materials before it
  // sends the request.
  UpgradeRow(102, 104, "300", 0);

  auto* ui = YarvGame::UIManager::Instance();
  ui->SetUIParam("RoleUI", {Value(card)});
  RoleUI* screen = nullptr;
  ui->GetAsync("RoleUI", [&](UIBase* p) { screen = dynamic_cast<RoleUI*>(p); });
  ASSERT_TRUE(PumpUntil([&] { return screen != nullptr; }));
  engine::Transform* root = screen->GetTransform();

  // The automatic level-up: 200 experience, two levels at the peer; the summary shows 12 -> 14.
  UIComponents::SimulationClick(root->Find("logicNode/right/levelup/AutoLevelUp"));
  // The pointer was taken before the request, so this also proves that the cache updates the held
  // object and does not swap in a new one.
  ASSERT_TRUE(PumpUntil([&] { return card->Level == 14; })) << "the refetch updates the held hero in place";
  ASSERT_TRUE(StepUntil([&] { return ui->IsWinOpen("CommonUpgradeUI") && Summary(); }));
  BagProbePanel* summary = Summary();
  ASSERT_EQ(summary->opened.size(), 7u);
  EXPECT_EQ(summary->opened[1].Get<int32_t>(), RoleUILevelUp::kSummaryKind);
  EXPECT_EQ(summary->opened[2].Get<int32_t>(), 12);
  EXPECT_EQ(summary->opened[3].Get<int32_t>(), 14);
  const auto level = [root] {
    auto* text = root->Find("logicNode/right/levelup/exp/curLevel")->Object()->GetComponent<engine::Text>();
    return text ? text->text : std::string();
  };
  // The number on the tab follows with a delay after the refresh, so it is waited for in stepped
  // frames and not read at once.
  ASSERT_TRUE(StepUntil([&] { return level() == "14"; }));
  ui->Close("CommonUpgradeUI");

  // The skill upgrade from the skill tab: the peer moves 102 to 104, and the tab lists 104.
  screen->ChangePanel(root->Find("logicNode/right/toggleGroup/toggleSkill"), Value(2));
  auto* tab = dynamic_cast<RoleUISkill*>(screen->GetShareData()->mRoleUISkill.get());
  ASSERT_NE(tab, nullptr);
  // Looks the item up anew at each call. A refresh rebuilds the list, so a pointer kept from
  // before could by then show another skill or lie in the pool.
  const auto item = [tab](int32_t skill) -> RoleSkillItem* {
    engine::Transform* c = tab->Content();
    for (size_t i = 0; c && i < c->ChildCount(); ++i)
      if (auto* it = c->Child(i)->Object()->GetComponent<RoleSkillItem>(); it && it->SkillId() == skill) return it;
    return nullptr;
  };
  RoleSkillItem* power = item(102);
  ASSERT_NE(power, nullptr);
  UIComponents::SimulationClick(power->GetTransform()->Find("detailInfo/levelUp"));
  // The new id stands where the old one stood, second in the list, and 101 is untouched.
  ASSERT_TRUE(PumpUntil([&] { return card->Skills == std::vector<int32_t>{101, 104}; }));
  // The data arrives first and the tab is redrawn later, hence the second wait. After it 102 must
  // be gone from the list, or the tab would have added the new skill beside the old one.
  ASSERT_TRUE(StepUntil([&] { return item(104) != nullptr; }));
  EXPECT_EQ(item(102), nullptr);
  EXPECT_FALSE(tab->LevelUpSuccess()) << "the refresh ran";
}

}  // namespace
}  // namespace yarv::testing
