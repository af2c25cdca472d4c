// The guild list cells on the guild cache: the difficulty markers and the choice, the ranking
// places, the rank rewards with their reward cells and tips, and the log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "panels/social/GuildCells.h"
#include "session/ServerTimeManager.h"
#include "social/guild/ClientGuildData.h"
#include "tables/FightTables.h"
#include "tables/StoryTables.h"
#include "tests/panels/BagPanelsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/MaskTool.h"
#include "ui/widgets/cells/CommonCells.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using namespace YarvGame::UI;

// Each test fills the ClientGuildData singleton, builds a cell object by hand and binds it through
// SetData, whose argument is the entry's index written as a string. The results are then read from
// the cell's children and from two recorders that SetUp installs: images for calls to
// UIHelper.SetImageByName and setups for the SetupGuildDungeonType event.
class GuildCellsTest : public BagPanelsTest {
 protected:
  void SetUp() override {
    BagPanelsTest::SetUp();
    StartUI(10, std::vector<engine::PackedBundle>{CommonRewardItemBundle()});
    std::string preload;
    // A function in package.preload answers a Lua require before any file search, so requiring one
    // of these three settings modules yields an empty table.
    for (const char* t : {"position", "description", "avatar"})
      preload += std::string("package.preload['luasettings/") + t + "'] = function() return {} end ";
    XLuaManager::Instance()->DoString(preload);
    hotfix::Bind("UIHelper.SetImageByName", [this](Values v) {
      auto* obj = v.size() > 1 ? v[1].Get<engine::Transform*>().value_or(nullptr) : nullptr;
      // An entry reads object name, equals sign, image name, such as "icon=ui/guild/13". The
      // object comes from argument 1 and the image from argument 2; a missing object is recorded
      // as "?" and a missing image as an empty string.
      images.push_back((obj ? obj->Object()->Name() : std::string("?")) + "=" +
                       (v.size() > 2 ? v[2].Get<std::string>().value_or("") : std::string()));
      return Value(true);
    });
    // The arguments of each event are copied into their own vector, so a test can read them after
    // the event call has returned. The handler is kept in a member because TearDown has to
    // unregister the same one.
    onSetup = EventCenter::EventHandler::Lambda([this](Values v) { setups.emplace_back(v.begin(), v.end()); });
    EventCenter::Instance()->Register(EEventKey::SetupGuildDungeonType, onSetup);
  }
  // Both the event handler and the hook capture this, and gtest destroys the fixture after each
  // test. They have to go here, or a later event or image call would reach a dead object.
  void TearDown() override {
    EventCenter::Instance()->UnRegister(EEventKey::SetupGuildDungeonType, onSetup);
    hotfix::ClearAll();
    BagPanelsTest::TearDown();
  }
  // Builds the object at a slash-separated path, reusing the parents that Find returns and
  // creating the others as bare rects. The leaf is created on every call without a lookup, so a
  // path given twice makes two siblings. A parent that needs its own Image must therefore be built
  // before its children.
  engine::Transform* Obj(const std::string& path, engine::Transform* root, bool text = false) {
    engine::Transform* parent = root;
    std::string rest = path;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
      const std::string head = rest.substr(0, slash);
      engine::Transform* found = parent->Find(head);
      parent = found ? found : Rect(head, parent, {0, 0}, {10, 10});
    }
    engine::Transform* t = Rect(rest, parent, {0, 0}, {10, 10});
    if (text)
      t->Object()->AddComponent<engine::Text>();
    else
      t->Object()->AddComponent<engine::Image>();
    return t;
  }
  // A cell object with its children, the cell component added last (it looks them up then).
  template <class Cell>
  Cell* MakeCell(const std::vector<std::string>& images, const std::vector<std::string>& texts,
                 engine::Transform* parent = nullptr) {
    engine::Transform* root = Rect("Cell", parent, {0, 0}, {100, 100});
    // Images come before texts because a text may sit below an image. With "mask/name" built
    // first, "mask/name/Text" finds it and hangs below it; in the reverse order a bare "name"
    // would exist already and the image would become a second one.
    for (const auto& p : images) Obj(p, root);
    for (const auto& p : texts) Obj(p, root, true);
    return root->Object()->AddComponent<Cell>();
  }
  // The key is the position a guild member carries, and PositionID is what the table maps it to.
  // The two differ: PositionRow(7, 3) means that a member at position 7 has PositionID 3.
  static void PositionRow(int32_t key, int32_t positionId) {
    auto row = std::make_shared<DataBase::position_LocalDataTable>();
    row->PositionID = positionId;
    auto& rows = DataBase::position::Instance()->m_cachedDataTable;
    // The map is created only when the table has none, so rows added earlier stay. The decay
    // strips the reference from the dereferenced pointer to name the map type.
    if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
    (*rows)[key] = row;
  }
  static void DescriptionRow(int32_t id, const std::string& text) {
    auto row = std::make_shared<DataBase::Description_LocalDataTable>();
    row->Desc = text;
    auto& rows = DataBase::Description::Instance()->m_cachedDataTable;
    if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
    (*rows)[id] = row;
  }
  ClientGuildData& Cache() { return *ClientGuildData::Instance(); }
  // The player's guild at `level`, the player's own entry at `position`.
  void MyGuild(int32_t level, int32_t position) {
    // A fresh info object replaces the cached one as a whole, so any Records put there before this
    // call are gone.
    auto mine = std::make_shared<Guild::GetMyGuildInfo>();
    mine->Level = level;
    mine->MyInfo = std::make_shared<pb::GuildMemberInfo>();
    mine->MyInfo->set_position(position);
    Cache().MyGuildInfo = mine;
  }

  // Grows across all cells of a test until it is cleared, in call order.
  std::vector<std::string> images;
  std::vector<std::vector<Value>> setups;
  EventCenter::EventHandler onSetup;
};

// The guild is at level 3, so the three types cover the cases in turn: 11 needs level 9 but is the
// next type, 12 needs level 5 and is locked, 13 needs level 2 and is open. For the open one, the
// player's position decides whether the choice is offered.
TEST_F(GuildCellsTest, DifficultyMarkersFollowTheNextTypeTheGuildLevelAndThePosition) {
  auto types = std::make_shared<Guild::GetGuildDungeonTypeInfo>();
  types->NextID = 11;
  for (auto [id, level] : {std::pair{11, 9}, std::pair{12, 5}, std::pair{13, 2}}) {
    pb::GuildDungeonTypeInfo t;
    t.set_id(id);
    t.set_guild_level(level);
    t.set_name("Type " + std::to_string(id));
    t.set_image_url("ui/guild/" + std::to_string(id));
    types->Types.push_back(t);
  }
  Cache().GuildDungeonTypeData = types;
  MyGuild(3, 7);
  PositionRow(7, 3);  // an ordinary member
  PositionRow(1, 2);  // an officer
  const std::vector<std::string> markers = {"mask/SELECTED", "mask/SELECT", "mask/LOCKED", "mask/value"};
  auto cell = [&] {
    std::vector<std::string> imgs = markers;
    imgs.insert(imgs.end(), {"mask/icon", "mask/name"});
    return MakeCell<GuildDungeonDifficultyItem>(imgs, {"mask/name/Text", "mask/value/Text"});
  };
  // Returns the active markers in the order of the markers list, so one comparison proves both
  // which are shown and that the others are hidden.
  auto shown = [&](GuildDungeonDifficultyItem* c) {
    std::vector<std::string> out;
    for (const auto& m : markers)
      if (Active(c->GetTransform()->Find(m))) out.push_back(m);
    return out;
  };

  // The next type: only its marker, though the guild is below its level.
  auto* next = cell();
  next->SetData({Value("0")});
  EXPECT_EQ(shown(next), (std::vector<std::string>{"mask/SELECTED"}));
  EXPECT_EQ(next->ID, 11);
  EXPECT_EQ(TextOf(next->GetTransform()->Find("mask/name/Text")), "Type 11");

  // Level 5 needed in a level-3 guild: the greyed lock and its text.
  auto* locked = cell();
  locked->SetData({Value("1")});
  EXPECT_EQ(shown(locked), (std::vector<std::string>{"mask/LOCKED", "mask/value"}));
  EXPECT_EQ(TextOf(locked->GetTransform()->Find("mask/value/Text")), "Squadrons that haven't reached Lv.5");

  // Open to the guild: an ordinary member sees no marker and cannot choose.
  auto* open = cell();
  open->SetData({Value("2")});
  EXPECT_TRUE(shown(open).empty());
  EXPECT_NE(std::find(images.begin(), images.end(), "name=chaptericon/nanduyanse3"), images.end());
  EXPECT_NE(std::find(images.begin(), images.end(), "icon=ui/guild/13"), images.end());

  // An officer chooses it: the touch mask, then the choice on the bus.
  MyGuild(3, 1);
  // The same cell is bound again after the cache has changed, so this also covers a marker that
  // the previous bind had left hidden.
  open->SetData({Value("2")});
  EXPECT_EQ(shown(open), (std::vector<std::string>{"mask/SELECT"}));
  auto* click = open->GetTransform()->Find("mask/SELECT")->Object()->GetComponent<ClickListener>();
  ASSERT_TRUE(click);
  // Invokes the listener directly, without any pointer input.
  click->OnListenerInvoke();
  ASSERT_EQ(setups.size(), 1u);
  // The event carries the type's id, 13, and not the index 2 that the cell was bound with.
  EXPECT_EQ(setups[0][0].Get<int32_t>(), 13);
  EXPECT_EQ(MaskTool::Instance()->Count(GuildDungeonDifficultyItem::kMaskKey), 1);
}

TEST_F(GuildCellsTest, RanksOneToThreeShowMedalsAndLaterOnesTheirNumber) {
  auto ranks = std::make_shared<Guild::GetGuildDungeonRanks>();
  for (int i = 0; i < 4; ++i) {
    pb::GuildDungeonRankInfo r;
    r.set_name(i == 3 ? "<b>Bold</b>" : "P" + std::to_string(i));
    // Five billion does not fit in 32 bits, so a damage value narrowed on its way to the text
    // would fail the comparison below.
    r.set_damage(5'000'000'000LL + i);
    ranks->Ranks.push_back(r);
  }
  Cache().GuildDungeonRanks = ranks;
  for (int i = 0; i < 4; ++i) {
    // Cleared for each cell so that front() is the first image this cell set, for example
    // "Icon=ui/Ranking/NO1" at index 0.
    images.clear();
    auto* cell = MakeCell<GuildDungeonRankItem>({"Rank/Icon", "IconBg/Icon"}, {"Rank/Text", "Name", "Damage"});
    cell->SetData({Value(std::to_string(i))});
    engine::Transform* root = cell->GetTransform();
    EXPECT_EQ(Active(root->Find("Rank/Icon")), i < 3) << i;
    EXPECT_EQ(Active(root->Find("Rank/Text")), i == 3) << i;
    if (i < 3) EXPECT_EQ(images.front(), "Icon=ui/Ranking/NO" + std::to_string(i + 1));
    if (i == 3) {
      EXPECT_EQ(TextOf(root->Find("Rank/Text")), "4");
      EXPECT_EQ(TextOf(root->Find("Name")).find("<b>"), std::string::npos) << "another player's mark-up is escaped";
    }
    EXPECT_EQ(TextOf(root->Find("Damage")), std::to_string(5'000'000'000LL + i));
  }
}

TEST_F(GuildCellsTest, RankRewardRowHoldsOneTippedRewardCellPerReward) {
  auto ranks = std::make_shared<Guild::GetGuildDungeonRanks>();
  // Only the second entry gets rewards. The list's typeindex of 1 selects it, while a cell reading
  // entry 0 would find no rewards at all.
  ranks->RanksRewards.resize(2);
  auto* place = ranks->RanksRewards[1].add_rank_rewards();
  for (int i = 0; i < 3; ++i) {
    auto* r = place->add_rewards();
    r->set_type(1);
    r->set_value(100 * (i + 1));
  }
  Cache().GuildDungeonRanks = ranks;
  // The marker sits on the list, the cell's third ancestor.
  engine::Transform* list = Rect("List", nullptr, {0, 0}, {100, 100});
  // typeindex is set before the cell is bound, since the bind needs it to pick the reward list.
  list->Object()->AddComponent<GuildDungeonRankRewardType>()->typeindex = 1;
  engine::Transform* content = Rect("Content", Rect("Viewport", list, {0, 0}, {100, 100}), {0, 0}, {100, 100});
  auto* cell = MakeCell<GuildDungeonRankRewardItem>({"Rank/Icon", "Rank/di", "MyRewardScroll/Grid"}, {"Rank/di/Text"},
                                                    content);
  cell->SetData({Value("0")});
  Step();
  engine::Transform* grid = cell->GetTransform()->Find("MyRewardScroll/Grid");
  std::vector<engine::Transform*> rewards;
  // Only active children count, so objects left inactive in the grid do not disturb the result.
  for (size_t i = 0; i < grid->ChildCount(); ++i)
    if (Active(grid->Child(i))) rewards.push_back(grid->Child(i));
  ASSERT_EQ(rewards.size(), 3u);
  for (size_t i = 0; i < rewards.size(); ++i) {
    auto* item = rewards[i]->Object()->GetComponent<NewCommonRewardItem>();
    ASSERT_TRUE(item) << i;
    // The values 100, 200 and 300 differ, so this also checks that the cells follow the order of
    // the rewards.
    EXPECT_EQ(item->mReward, Reward(1, static_cast<int32_t>(100 * (i + 1))));
    EXPECT_FLOAT_EQ(rewards[i]->LocalScale().x, GuildDungeonRankRewardItem::kRewardScale);
    EXPECT_TRUE(rewards[i]->Find("Quality/Mask/Icon")->Object()->GetComponent<PushListener>()) << "the reward's tip";
  }
  // A second bind rebuilds the grid with as many cells.
  cell->SetData({Value("0")});
  Step();
  size_t active = 0;
  for (size_t i = 0; i < grid->ChildCount(); ++i) active += Active(grid->Child(i));
  // Cells kept active from the first bind would raise this count to 6.
  EXPECT_EQ(active, 3u);
}

TEST_F(GuildCellsTest, LogLineReadsTheDateTheYellowNameAndTheEventText) {
  // With both the server offset and the local offset at zero, the date expected below does not
  // depend on the machine's clock zone.
  ServerTimeManager::Instance()->mOffsetServerTime = 0;
  E().Wall().localOffset = [] { return int64_t{0}; };
  // The first expected line shows that event type 3 takes its text from this row; type 6 ends
  // without one.
  DescriptionRow(509, "joined the guild");
  auto mine = std::make_shared<Guild::GetMyGuildInfo>();
  for (int32_t type : {3, 6}) {
    pb::GSS2CGuildRecords r;
    r.set_time(1772884800);  // 7 March 2026, noon
    r.set_playername(type == 3 ? "Ann" : "<color=red>Bo</color>");
    r.set_eventtype(type);
    mine->Records.push_back(r);
  }
  Cache().MyGuildInfo = mine;
  auto* first = MakeCell<GuildLogItem>({}, {"Damage"});
  first->SetData({Value("0")});
  EXPECT_EQ(TextOf(first->GetTransform()->Find("Damage")), "2026-3-7  <color=yellow>Ann</color>  joined the guild");
  auto* second = MakeCell<GuildLogItem>({}, {"Damage"});
  second->SetData({Value("1")});
  const std::string line = TextOf(second->GetTransform()->Find("Damage"));
  EXPECT_EQ(line.find("<color=red>"), std::string::npos) << "the name's mark-up is escaped";
  // The closing tag has 8 characters and the separator 2 spaces, so the last 10 characters show
  // that nothing follows the name.
  EXPECT_EQ(line.substr(line.size() - 10), "</color>  ") << "an unknown event adds no text";

  // An index outside the records changes nothing and is logged.
  second->SetData({Value("5")});
  EXPECT_EQ(TextOf(second->GetTransform()->Find("Damage")), line);
  EXPECT_TRUE(ErrorContains("index 5 is outside"));
}

}  // namespace
}  // namespace yarv::testing
