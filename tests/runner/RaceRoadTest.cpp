// The race road builder on scene templates made here (pieces 32 long toward negative x, with
// their edge children), a road-order script that appends the keys the test sets, and rows set in
// place: the start, the choice of templates, the cell grammars turned into triggers, refused
// rows, the upkeep ticks with runners, the ranks and the race-over marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/lua/Lua.h"
#include "frame/CommonGlobal.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaManager.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/AiParkourTriggerRelease.h"
#include "runner/ClientParkour2DData.h"
#include "tests/runner/RacePhysicsFixture.h"

namespace yarv {
namespace {

using testing::RacePhysicsTest;
using Row = DataBase::AIParkour_LocalDataTable;
using Type = TriggerObject::TriggerType;
using Pass = TriggerObject::PassTriggerType;

// Length of a regular or special road piece. The templates' near edge is at x 8, so the piece at
// index i of a fresh road runs from 8 - 32 * i down to -24 - 32 * i: index 5 covers -152 to -184,
// with its centre at -168.
constexpr float kLength = 32;

// Puts the builder on templates and rows that each test prepares beforehand, because the road is
// laid in the frame that MakeBuilder runs. The usual order is SetRow and Order, then MakeBuilder,
// then ListedRunner, Place and Tick for whatever depends on runners.
class RaceRoadTest : public RacePhysicsTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    auto scripts = RacePhysicsTest::ExtraScripts();
    scripts.emplace_back("luasettings_aiparkour", "return {}");
    // RandomFillList appends what the global roadOrder holds at the moment of the call, so Order
    // has to come before MakeBuilder. With no order set, the list is left as it was.
    scripts.emplace_back("luasettings_AIParkourRace",
                         "local t = {}\n"
                         "function t.RandomFillList(list)\n"
                         "  _G.fillCalls = (_G.fillCalls or 0) + 1\n"
                         "  for _, k in ipairs(_G.roadOrder or {}) do table.insert(list, k) end\n"
                         "end\n"
                         "return t");
    return scripts;
  }

  void SetUp() override {
    RacePhysicsTest::SetUp();
    templates = E().CreateObject("Templates");
    // roadZ is read once, here. A test that changes it later has to move the templates object
    // itself.
    templates->GetTransform()->SetPosition({0, 0, roadZ});
  }

  // Writes straight into the cached table and replaces an earlier row of that key. The returned
  // reference lasts as long as the table keeps the row, so do not use it after another SetRow of
  // the same key.
  static Row& SetRow(int32_t key, Row row = {}) {
    auto r = std::make_shared<Row>(std::move(row));
    (*DataBase::AIParkour::Instance()->m_cachedDataTable)[key] = r;
    return *r;
  }
  static void Order(const std::vector<int32_t>& keys) { XLuaManager::Instance()->GlobalTable().Set("roadOrder", keys); }

  // An inactive template under "Templates": its near edge at its origin, its far edge `length`
  // toward negative x, and a child named after it so that clones show their template.
  engine::SceneObject* Piece(const std::string& name, float length = kLength, bool edges = true) {
    auto* o = E().CreateObject(name);
    o->GetTransform()->SetParent(templates->GetTransform(), false);
    // An offset other than 0 lets a test tell a piece laid at its template's place from one laid
    // at the parent's origin.
    o->GetTransform()->SetLocalPosition({8, 0, 0});
    E().CreateObject("is:" + name)->GetTransform()->SetParent(o->GetTransform(), false);
    // Without edges the template cannot be joined to its neighbours; a row that picks such a
    // template is refused.
    if (edges) {
      E().CreateObject("EdgeNear")->GetTransform()->SetParent(o->GetTransform(), false);
      auto* far = E().CreateObject("EdgeFar");
      far->GetTransform()->SetParent(o->GetTransform(), false);
      far->GetTransform()->SetLocalPosition({-length, 0, 0});
    }
    o->SetActive(false);
    return o;
  }
  engine::SceneObject* Plain(const std::string& name) {
    auto* o = E().CreateObject(name);
    o->SetActive(false);
    return o;
  }

  // The builder on "ParkourMapBuild" with two regular roads, special roads 0 to 2, two
  // backgrounds, five obstacle templates and the hint template; started on the next frame.
  AIParkourMapBuild* MakeBuilder(const std::function<void(AIParkourMapBuild&)>& adjust = {}) {
    E().CreateObject("rubbishRoot");
    avatarRoot = E().CreateObject("avatarRoot");
    auto* b = E().CreateObject(std::string(AIParkourMapBuild::kObjectName))->AddComponent<AIParkourMapBuild>();
    // The leading number of an entry is its asset key, which a script can read and change.
    b->mRandomRoads = {{1, Piece("regular0")}, {2, Piece("regular1")}};
    // The position in this list matters: a row's type picks the special road by index, so type 2
    // takes special2. All three share the asset key 0, which therefore does not tell them apart.
    b->mSpecialRoads = {{0, Piece("special0")}, {0, Piece("special1")}, {0, Piece("special2")}};
    b->mTerrains = {Piece("bg0", 64), Piece("bg1", 64)};
    for (int i = 1; i <= 5; ++i) b->mRubbish.emplace_back(Plain("rubbish" + std::to_string(i)));
    b->mAITrigger = Plain("hint");
    // Has to run before the step below, since that frame lays the road from the lists as they
    // stand.
    if (adjust) adjust(*b);
    Steps(1);
    return b;
  }

  // A laid clone is renamed to its road number and terrain, so its own name no longer tells the
  // template; the "is:" child does. Searching at position 0 only makes rfind a prefix test. A
  // piece without such a child gives "?".
  static std::string TemplateOf(const AIParkourMapBuild::SearchTerrain& piece) {
    engine::Transform* t = piece.go.get()->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i)
      if (const std::string& n = t->Child(i)->Object()->Name(); n.rfind("is:", 0) == 0) return n.substr(3);
    return "?";
  }
  // A runner listed on the road, as the race state makes them under "avatarRoot".
  ParkerObject* ListedRunner(AIParkourMapBuild* b, bool ai, float x) {
    ParkerObject* r = MakeRunner(ai, x, 0);
    // The runner keeps its world position under the new parent. It is then listed by hand, without
    // the bus event that makes the builder collect the children of avatarRoot. MakeBuilder must
    // have run first, since it creates that root.
    r->GetTransform()->SetParent(avatarRoot->GetTransform(), true);
    b->ParkerObjectList.emplace_back(r);
    return r;
  }
  void Place(ParkerObject* r, float x) { r->GetTransform()->SetPosition({x, 0, r->GetTransform()->Position().z}); }
  // One upkeep tick (0.33 s of game time in physics steps).
  void Tick() { Steps(17); }

  float roadZ = 0;
  engine::SceneObject* templates = nullptr;
  engine::SceneObject* avatarRoot = nullptr;
};

TEST_F(RaceRoadTest, StartLaysThirtyPiecesEndToEndWithTheSpecialRoadOnEveryFourthNumber) {
  SetRow(1, {}).terrain = 7;
  SetRow(2, {}).type = 2;
  std::vector<int32_t> order(40, 1);
  // Roads 5 and 9 use row 2, whose type 2 asks for special2. Neither number is a multiple of 4, so
  // they do not meet the rule that puts special0 on roads 0, 4, 8 and so on.
  order[5] = 2;
  order[9] = 2;
  Order(order);
  // A fixed seed makes the shared generator's draws repeatable. The loop below still accepts
  // either regular road.
  engine::Random::Shared().Seed(3);
  AIParkourMapBuild* b = MakeBuilder();

  ASSERT_EQ(b->SearchRoadList.size(), 30u);
  EXPECT_EQ(b->mTotalTerrains, 30);
  EXPECT_EQ(b->SearchTerrainList.size(), 12u);
  // All 40 keys of the order are kept although only 30 are laid at the start; the other 10 are
  // there for the upkeep.
  EXPECT_EQ(b->Roads(), order);
  for (size_t i = 0; i < b->SearchRoadList.size(); ++i) {
    const auto& piece = *b->SearchRoadList[i];
    EXPECT_EQ(piece.curTerrain, static_cast<int32_t>(i));
    const std::string kind = TemplateOf(piece);
    if (i == 5 || i == 9)
      EXPECT_EQ(kind, "special2") << i;
    else if (i % 4 == 0)
      EXPECT_EQ(kind, "special0") << i;
    else
      EXPECT_TRUE(kind == "regular0" || kind == "regular1") << i << ": " << kind;
    // Exact comparison works because 8, 32 and their sums are represented in float without
    // rounding.
    if (i > 0) EXPECT_EQ(piece.EdgeNearPos(), b->SearchRoadList[i - 1]->EdgeFarPos()) << i;
    EXPECT_TRUE(piece.go.get()->ActiveSelf());
  }
  EXPECT_EQ(b->SearchRoadList[0]->Pos(), (engine::Vec3{8, 0, 0})) << "road 0 at its template's place";
  // The clone's name is the road number followed by the row's terrain, here road 3 and the 7 set
  // on row 1.
  EXPECT_EQ(b->SearchRoadList[3]->go.get()->Name(), "3 : 7");
  EXPECT_EQ(b->SearchRoadList[3]->go.get()->GetTransform()->Parent(), templates->GetTransform());
  EXPECT_EQ(b->SearchTerrainList[1]->EdgeNearPos(), b->SearchTerrainList[0]->EdgeFarPos());
  EXPECT_EQ(AiParkourTriggerReleaseSet::RankOf()(templates), -1) << "the rank slot is the builder's";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(RaceRoadTest, AShortRoadOrderLaysOnlyItsPiecesAndTheRoadThenEnds) {
  SetRow(1);
  Order({1, 1, 1, 1, 1});
  AIParkourMapBuild* b = MakeBuilder();
  EXPECT_EQ(b->SearchRoadList.size(), 5u);
  // The order has no sixth key, so a further Build must leave both the list and the count alone.
  b->Build();
  EXPECT_EQ(b->SearchRoadList.size(), 5u);
  EXPECT_EQ(b->mTotalTerrains, 5);
}

// The cell grammars, read without a scene.
TEST_F(RaceRoadTest, CellsReadIntoTriggerDataInBuildingOrder) {
  Row row;
  row.rubbishNum = 1;
  row.rubbishType = "1(0,0,10);3(-5,1,-10)";
  row.outSide = "5{(0,0,20);(300,10,5)}";
  row.ai = "0{2(1,0,0);6(2，0，10)2500}";
  row.propNum = 1;
  row.propType = "104(-16,0,0)prop_flash";
  row.isEnd = 1;
  row.endParam = "(-16,0,0);(10,10,30);finish;(0,90,0)";
  row.rebornPos = "(0,2,3)";
  AIParkourMapBuild::RowCells cells;
  std::string error;
  ASSERT_TRUE(AIParkourMapBuild::ParseRow(row, 4, cells, error)) << error;

  struct Want {
    Type type;
    engine::Vec3 pos;  // local, z already shifted by the road's 4
    int rubbish;
    Pass pass;
    int32_t probability;
  };
  // The cells are read as rubbishType, outSide, ai, propType, endParam, which fixes the order of
  // this list. Each z gains the road's 4: 10 becomes 14 and -10 becomes -6. The obstacle number
  // less one is the template index, so obstacle 3 gives 2, and -1 marks a trigger without an
  // obstacle template. A hint with no number after its position gets the probability 10000, while
  // the second one keeps its own 2500.
  const std::vector<Want> want = {
      {Type::Stone, {0, 0, 14}, 0, Pass::None, 0},         {Type::Cannon, {-5, 1, -6}, 2, Pass::None, 0},
      {Type::OutSide, {0, 0, 24}, 4, Pass::None, 0},       {Type::None, {1, 0, 4}, -1, Pass::TurnLeft, 10000},
      {Type::None, {2, 0, 14}, -1, Pass::Jump, 2500},      {Type::Flashbomb, {-16, 0, 4}, -1, Pass::None, 0},
      {Type::End, {-16, 0, 4}, -1, Pass::None, 0},
  };
  ASSERT_EQ(cells.triggers.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const auto& d = cells.triggers[i].data;
    EXPECT_EQ(d.mTriggerType, want[i].type) << i;
    EXPECT_EQ((engine::Vec3{d.mPosX, d.mPosY, d.mPosZ}), want[i].pos) << i;
    EXPECT_EQ(cells.triggers[i].rubbishIndex, want[i].rubbish) << i;
    EXPECT_EQ(d.mPassTriggerType, want[i].pass) << i;
    EXPECT_EQ(d.mProbability, want[i].probability) << i;
  }
  EXPECT_EQ(cells.triggers[2].data.mSize, (engine::Vec3{300, 10, 5}));
  EXPECT_EQ(cells.triggers[5].data.mEffect, "prop_flash");
  EXPECT_EQ(cells.triggers[6].data.mEffect, "finish");
  EXPECT_EQ(cells.triggers[6].data.mSize, (engine::Vec3{10, 10, 30}));
  ASSERT_TRUE(cells.rebornOffset);
  // Unlike the trigger positions, the respawn offset is not shifted by the road's z: its 3 stays
  // 3.
  EXPECT_EQ(*cells.rebornOffset, (engine::Vec3{0, 2, 3}));

  // Full-width commas and a finish cell without parentheses read the same.
  Row same = row;
  same.rubbishType = "1(0，0，10);3(-5,1,-10)";
  same.endParam = "-16,0,0;10,10,30;finish;0,90,0";
  AIParkourMapBuild::RowCells again;
  ASSERT_TRUE(AIParkourMapBuild::ParseRow(same, 4, again, error)) << error;
  ASSERT_EQ(again.triggers.size(), cells.triggers.size());
  for (size_t i = 0; i < again.triggers.size(); ++i) {
    const auto &a = again.triggers[i].data, &c = cells.triggers[i].data;
    EXPECT_EQ((engine::Vec3{a.mPosX, a.mPosY, a.mPosZ}), (engine::Vec3{c.mPosX, c.mPosY, c.mPosZ})) << i;
    EXPECT_EQ(a.mSize, c.mSize) << i;
  }
  EXPECT_EQ(again.triggers[6].data.mEffectRotation.EulerAngles().y, cells.triggers[6].data.mEffectRotation.EulerAngles().y);

  // Counts of 0 leave their cells unread; empty cells give nothing.
  Row quiet = row;
  quiet.rubbishNum = 0;
  quiet.propNum = 0;
  quiet.isEnd = 0;
  quiet.outSide = quiet.ai = quiet.rebornPos = "";
  // `again` still holds the seven triggers and the respawn offset of the parse before, so the
  // checks below also show that ParseRow starts from a cleared result.
  ASSERT_TRUE(AIParkourMapBuild::ParseRow(quiet, 0, again, error));
  EXPECT_TRUE(again.triggers.empty());
  EXPECT_FALSE(again.rebornOffset);
}

TEST_F(RaceRoadTest, CellsThatBreakTheirGrammarAreRefusedNamingTheCell) {
  // Starts from a row whose cells all read well and lets the caller spoil one, so a refusal can be
  // pinned on that cell. The counts of 1 are needed: with 0 the cell would stay unread and its
  // broken text would go unnoticed.
  const auto with = [](auto set) {
    Row r;
    r.rubbishNum = 1;
    r.propNum = 1;
    r.isEnd = 1;
    r.rubbishType = "1(0,0,0)";
    r.propType = "101(0,0,0)fx";
    r.endParam = "(0,0,0);(1,1,1);fx;(0,0,0)";
    set(r);
    return r;
  };
  const std::vector<std::pair<Row, std::string>> cases = {
      {with([](Row& r) { r.rubbishType = "1(0,0)"; }), "rubbishType"},
      {with([](Row& r) { r.rubbishType = "x(0,0,0)"; }), "rubbishType"},
      {with([](Row& r) { r.rubbishType = "1"; }), "rubbishType"},
      {with([](Row& r) { r.outSide = "5{(0,0,20)}"; }), "outSide"},
      {with([](Row& r) { r.outSide = "5(0,0,20);(1,1,1)"; }), "outSide"},
      {with([](Row& r) { r.ai = "0{2(1,0,0)often}"; }), "ai"},
      {with([](Row& r) { r.ai = "2(1,0,0)"; }), "ai"},
      {with([](Row& r) { r.propType = "101(0,0,0)"; }), "propType"},
      {with([](Row& r) { r.endParam = "(0,0,0);(1,1,1);fx"; }), "endParam"},
      {with([](Row& r) { r.endParam = "(0,0,nan);(1,1,1);fx;(0,0,0)"; }), "endParam"},
      {with([](Row& r) { r.rebornPos = "(0,0)"; }), "rebornPos"},
  };
  for (const auto& [row, cell] : cases) {
    AIParkourMapBuild::RowCells cells;
    std::string error;
    EXPECT_FALSE(AIParkourMapBuild::ParseRow(row, 0, cells, error)) << cell;
    // The message has to begin with the cell's name and a colon; finding the name somewhere later
    // in the text is not enough.
    EXPECT_EQ(error.rfind(cell + ":", 0), 0u) << error;
  }
}

TEST_F(RaceRoadTest, TriggersArePlacedOnTheirPieceFromTheirTemplates) {
  roadZ = 3;
  templates->GetTransform()->SetPosition({0, 0, roadZ});
  Row& row = SetRow(1);
  row.outSide = "5{(0,0,20);(300,10,5)}";
  row.ai = "0{3(-8,0,0)}";
  row.isEnd = 1;
  row.endParam = "(-16,0,0);(10,10,30);finish;(0,90,0)";
  row.rebornPos = "(0,1,0)";
  SetRow(2);
  // The plain row 2 goes first so that the tested piece is not at its template's place. Piece 1
  // starts at x 8 - 32 = -24, and its respawn point has to follow it there.
  Order({2, 1});
  AIParkourMapBuild* b = MakeBuilder();
  ASSERT_EQ(b->SearchRoadList.size(), 2u);
  const auto& piece = *b->SearchRoadList[1];
  // The map is keyed by road number. A road whose row has no trigger cells still gets an entry,
  // with an empty list.
  const auto& list = b->TriggerList.at(1);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(b->TriggerList.at(0).empty());

  engine::SceneObject* outside = list[0]->mTrigger.get();
  ASSERT_TRUE(outside);
  EXPECT_EQ(list[0]->mInitData.mTriggerType, Type::OutSide);
  EXPECT_EQ(outside->GetTransform()->Parent(), piece.go.get()->GetTransform());
  // The cell's z of 20 plus the road's 3 gives 23, relative to the piece that is the parent.
  EXPECT_EQ(outside->GetTransform()->LocalPosition(), (engine::Vec3{0, 0, 20 + roadZ}));
  EXPECT_EQ(list[0]->mInitData.mSize, (engine::Vec3{300, 10, 5}));
  EXPECT_EQ(outside->Name().rfind("rubbish5", 0), 0u) << outside->Name();
  EXPECT_EQ(list[1]->mTrigger.get()->Name().rfind("hint", 0), 0u);
  EXPECT_EQ(list[1]->mInitData.mProbability, 10000);
  const engine::Collider* finish = list[2]->mCacheData.boxCollider.get();
  ASSERT_TRUE(finish);
  // The size (10, 10, 30) from endParam does not end up on this collider.
  EXPECT_EQ(finish->size, (engine::Vec3{200, 69, 290})) << "the finish release's own box";
  EXPECT_EQ(piece.RebornPos(), (piece.Pos() + engine::Vec3{0, 1, 0}));
  EXPECT_EQ(b->SearchRoadList[0]->RebornPos(), (engine::Vec3{})) << "no respawn point without the cell";
}

// A script on the real bridge reads the laid road and its pieces, changes a road template's entry
// in place, lays one more piece and gives a piece the triggers of a row it writes as a table.
TEST_F(RaceRoadTest, AScriptReadsTheRoadLaysAPieceAndBuildsARowsTriggers) {
  SetRow(1);
  Order(std::vector<int32_t>(40, 1));
  AIParkourMapBuild* b = MakeBuilder();
  ASSERT_EQ(b->SearchRoadList.size(), 30u);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // Script lists count from 1, so roads[1] is road 0, while TriggerList is looked up by road
  // number and only its inner list counts from 1. The first piece runs from x 8 to -24, so `mid`
  // is at -8, inside the first piece and outside the second.
  const auto seen = env.Load(R"lua(
    local b = yarv.AIParkourMapBuild.Current()
    local roads = b.SearchRoadList
    local first, second = roads[1], roads[2]
    local near, far = second:EdgeNearPos(), first:EdgeFarPos()
    local mid = {x = (first:EdgeNearPos().x + far.x) / 2, y = 0, z = 0}
    local out = string.format("%d %d %d %s %s %s %d %.0f", #b.Roads, #roads, #b.SearchTerrainList, tostring(near.x == far.x),
      tostring(first:PosIsBetween(mid)), tostring(second:PosIsBetween(mid)), b.mRandomRoads[1].assetKey, b.timeDestroy * 100)
    b.mRandomRoads[2].assetKey = 9
    b:Build()
    local built = b:BuildTrigger({rubbishNum = 1, rubbishType = "1(0,0,10)"}, second)
    local t = b.TriggerList[second.curTerrain][1]
    return string.format("%s | %d %s %d %.0f %s", out, #b.SearchRoadList, tostring(built), t.mInitData.mTriggerType,
      t.mInitData.mPosZ, tostring(t.mTrigger ~= nil))
  )lua", "road").Invoke<std::string>();
  // Before the bar: 40 keys, 30 roads, 12 backgrounds, a shared edge, the midpoint in the first
  // piece but not the second, asset key 1 and an upkeep period of 0.33 s. After it: 31 pieces once
  // Build has run, and a trigger of type 1 at z 10, as the road's z is 0 here.
  EXPECT_EQ(seen, "40 30 12 true true false 1 33 | 31 true 1 10 true");
  // Script index 2 is index 1 here. The new value shows that the script works on the builder's own
  // entries and not on copies.
  EXPECT_EQ(b->mRandomRoads[1].assetKey, 9) << "the scene's own entry";
  ASSERT_EQ(b->SearchRoadList.size(), 31u);
  const auto& stones = b->TriggerList.at(1);
  ASSERT_EQ(stones.size(), 1u);
  EXPECT_EQ(stones[0]->mInitData.mTriggerType, TriggerObject::TriggerType::Stone);
  EXPECT_EQ(stones[0]->mTrigger.get()->GetTransform()->Parent(), b->SearchRoadList[1]->go.get()->GetTransform());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(RaceRoadTest, RefusedRowsAreLoggedAndSkippedBeforeAnythingIsCloned) {
  SetRow(1);
  // Only five obstacle templates exist, so obstacle 7 parses well and fails later, when its
  // template is looked up.
  SetRow(3).rubbishNum = 1;
  (*DataBase::AIParkour::Instance()->m_cachedDataTable)[3]->rubbishType = "7(0,0,0)";  // no obstacle 7
  SetRow(4).outSide = "5{(0,0,20)}";                                                 // no size group
  SetRow(5).type = 9;                                                                 // no special road 9
  SetRow(6).type = 3;                                                                 // a template without edges
  // Keys 2 to 6 fail for a different reason each, and key 2 has no row at all. The good key 1 at
  // both ends shows that building goes on past them.
  Order({1, 2, 3, 4, 5, 6, 1});
  // The added template lands at index 3, which is the one that row 6 picks with its type 3.
  AIParkourMapBuild* b = MakeBuilder([&](AIParkourMapBuild& m) { m.mSpecialRoads.push_back({0, Piece("bare", kLength, false)}); });

  ASSERT_EQ(b->SearchRoadList.size(), 2u);
  EXPECT_EQ(b->SearchRoadList[0]->curTerrain, 0);
  EXPECT_EQ(b->SearchRoadList[1]->curTerrain, 6) << "the next good key, under its own road number";
  // A refused key uses up its road number but takes no room: the count reaches 7 with two pieces
  // laid, and road 6 begins where road 0 ends.
  EXPECT_EQ(b->mTotalTerrains, 7);
  EXPECT_EQ(b->SearchRoadList[1]->EdgeNearPos(), b->SearchRoadList[0]->EdgeFarPos());
  EXPECT_EQ(b->TriggerList.size(), 2u);
  const auto errors = Errors();
  for (const char* want : {"road 1, AIParkour row 2: no such row", "road 2, AIParkour row 3: trigger type 7",
                           "road 3, AIParkour row 4: outSide", "road 4, AIParkour row 5: type 9",
                           "road 5, AIParkour row 6: the road template \"bare\" lacks"})
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(want) != std::string::npos; }))
        << want;
  size_t clones = 0;
  // Clones share this parent with the templates; the " : " in a clone's name tells the two apart.
  for (size_t i = 0; i < templates->GetTransform()->ChildCount(); ++i)
    if (templates->GetTransform()->Child(i)->Object()->Name().find(" : ") != std::string::npos) ++clones;
  EXPECT_EQ(clones, 2u) << "no clone of a refused row";
}

TEST_F(RaceRoadTest, UpkeepLaysAheadOfTheLeaderAndRemovesBehindTheRearmostRunner) {
  Row& row = SetRow(1);
  row.rubbishNum = 1;
  row.rubbishType = "1(-16,0,0)";
  Order(std::vector<int32_t>(60, 1));
  AIParkourMapBuild* b = MakeBuilder();
  ParkerObject* ai = ListedRunner(b, true, 0);
  ParkerObject* player = ListedRunner(b, false, 0);
  // The index is a position in the current list, not a road number. Once the oldest piece is gone,
  // index 0 is road 1.
  const auto centreOf = [&](size_t i) { return b->SearchRoadList[i]->EdgeNearPos().x - kLength / 2; };

  // The leader in piece 0 of 30: 30 pieces from it to the end, so one is laid.
  Place(ai, centreOf(0));
  Place(player, centreOf(0));
  // The 17 steps make 0.34 s, just past the upkeep period of 0.33 s, so the upkeep gets its turn.
  Tick();
  EXPECT_EQ(b->SearchRoadList.size(), 31u);
  Tick();
  EXPECT_EQ(b->SearchRoadList.size(), 31u) << "31 ahead of the leader: nothing more";

  // The rear runner in piece 5 (more than 4 behind): the oldest piece goes with its triggers.
  Place(ai, centreOf(5));
  Place(player, centreOf(5));
  // These copies keep the piece and its triggers within reach after the builder has dropped them
  // from its own lists.
  const auto oldest = b->SearchRoadList[0];
  const auto triggers = b->TriggerList.at(0);
  Tick();
  ASSERT_EQ(b->SearchRoadList[0]->curTerrain, 1);
  EXPECT_FALSE(b->TriggerList.contains(0));
  EXPECT_FALSE(triggers[0]->mTrigger.get() && triggers[0]->mTrigger.get()->ActiveSelf()) << "UnInit took it out";
  // The scene object is checked only after one more frame, to let its destruction take effect.
  Steps(1);
  EXPECT_FALSE(oldest->go.get()) << "destroyed";

  // Exactly on the shared edge of two pieces: in neither, nothing goes.
  const size_t live = b->SearchRoadList.size();
  // The near edge of index 6 is the far edge of index 5. If either piece counted as holding the
  // runners, the upkeep could lay one piece and remove one, leaving the size unchanged, so the
  // road number of the first piece is checked as well.
  Place(ai, b->SearchRoadList[6]->EdgeNearPos().x);
  Place(player, b->SearchRoadList[6]->EdgeNearPos().x);
  // A runner that moved during the 17 steps would leave the edge and be found inside a piece.
  ai->ChangeSpeed(0);
  player->ChangeSpeed(0);
  Tick();
  EXPECT_EQ(b->SearchRoadList.size(), live);
  EXPECT_EQ(b->SearchRoadList[0]->curTerrain, 1);
}

TEST_F(RaceRoadTest, TheBackgroundMovesOnlyWithTwoRunnersOncePastAThirdOfTheRing) {
  SetRow(1);
  Order(std::vector<int32_t>(30, 1));
  AIParkourMapBuild* b = MakeBuilder();
  ParkerObject* player = ListedRunner(b, false, 0);
  // Background pieces are 64 long, so their centre is 32 past the near edge.
  const auto bgCentre = [&](size_t i) { return b->SearchTerrainList[i]->EdgeNearPos().x - 32; };
  // Index 6 is well past the first third of the ring, so the missing second runner is all that
  // holds the background back.
  Place(player, bgCentre(6));
  Tick();
  EXPECT_EQ(b->mTotalBackgroundNum, 12) << "one runner: never";

  ParkerObject* ai = ListedRunner(b, true, 0);
  Place(ai, bgCentre(2));
  Place(player, bgCentre(2));
  Tick();
  EXPECT_EQ(b->mTotalBackgroundNum, 12) << "index 2 is in the first third";
  const auto oldest = b->SearchTerrainList[0];
  // A third of the 12 pieces is 4: index 2 above moves nothing, index 4 does.
  Place(ai, bgCentre(4));
  Place(player, bgCentre(4));
  Tick();
  // This number counts the pieces placed so far and grows with each reuse, while the ring itself
  // stays at 12.
  EXPECT_EQ(b->mTotalBackgroundNum, 13);
  EXPECT_EQ(b->SearchTerrainList.size(), 12u);
  EXPECT_EQ(b->SearchTerrainList.back(), oldest) << "the oldest piece reused in front";
  // After the move the former last piece is at index 10 and the reused one at 11, so the near edge
  // of 11 has to meet the far edge of 10.
  EXPECT_EQ(oldest->EdgeNearPos(), b->SearchTerrainList[10]->EdgeFarPos());
}

TEST_F(RaceRoadTest, RanksFollowProgressAndTheJoinedRunnersGoOnTheCharacterLayer) {
  SetRow(1);
  Order(std::vector<int32_t>(30, 1));
  AIParkourMapBuild* b = MakeBuilder();
  ParkerObject* ai = MakeRunner(true, -40, 0);
  ParkerObject* player = MakeRunner(false, -10, 0);
  // These runners are only parented, not listed. The event below makes the builder list the
  // children of avatarRoot itself and set their layer.
  ai->GetTransform()->SetParent(avatarRoot->GetTransform(), true);
  player->GetTransform()->SetParent(avatarRoot->GetTransform(), true);
  Bus(EEventKey::AIParkourCreatePlayerFinish);
  ASSERT_EQ(b->ParkerObjectList.size(), 2u);
  EXPECT_EQ(b->ParkerObjectList[0].get(), ai) << "in child order";
  EXPECT_EQ(ai->Object()->Layer(), CommonGlobal::UnitySetting::Layer_Character);
  EXPECT_EQ(player->Object()->Layer(), CommonGlobal::UnitySetting::Layer_Character);

  // The race runs toward negative x, so the smaller x leads: -60 puts the player ahead of the
  // opponent, who was placed at -40.
  Place(player, -60);
  Tick();
  EXPECT_EQ(b->GetRank(player->Object()), 1);
  EXPECT_EQ(b->GetRank(ai->Object()), 2);
  EXPECT_EQ(AiParkourTriggerReleaseSet::RankOf()(ai->Object()), 2);
  // An object that is not a listed runner has the rank -1, and so has a null one.
  EXPECT_EQ(b->GetRank(templates), -1);
  EXPECT_EQ(b->GetRank(nullptr), -1);
}

TEST_F(RaceRoadTest, ArrivalSwitchesTheRoadTriggersOffAndTheGameOverClearsTheRunningHeroMark) {
  Row& row = SetRow(1);
  // One stone in the row gives each laid piece a trigger with a box collider, which the loop below
  // then finds switched off.
  row.rubbishNum = 1;
  row.rubbishType = "1(-16,0,0)";
  Order(std::vector<int32_t>(30, 1));
  AIParkourMapBuild* b = MakeBuilder();
  Bus(EEventKey::AIParkourArriveEnd, {Value()});
  for (const auto& [n, list] : b->TriggerList)
    for (const auto& t : list) EXPECT_FALSE(t->mCacheData.boxCollider.get()->Enabled()) << n;

  ParkerObject* ai = ListedRunner(b, true, 0);
  ParkerObject* player = ListedRunner(b, false, 0);
  struct Case {
    std::vector<bool> marks, want;
  };
  // The last marked entry is the hero now running. Its mark is cleared, as index 1 is in the
  // second case, unless all three are marked; a list with no marks stays as it is.
  const std::vector<Case> cases = {
      {{true, true, true}, {true, true, true}},    // the last of three runs: the marks stay
      {{true, true, false}, {true, false, false}},  // the second runs: its mark goes
      {{false, false, false}, {false, false, false}},
      {{true}, {false}},
  };
  auto* data = ClinetAIParkourData::Instance();
  for (const auto& c : cases) {
    const auto fill = [&](std::vector<ClinetAIParkourData::TeamDatas>& list) {
      list.clear();
      for (bool m : c.marks) list.push_back({"model", m, 0});
    };
    // Both teams get the same marks, so a single `want` serves for the two lists.
    fill(data->ParkourModlePath);
    fill(data->AIParkourModlePath);
    // The handler is called directly, so each case runs once on the lists just filled, without
    // going through the bus.
    b->OnAIParkourGameover({});
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(data->ParkourModlePath[i].isUsed, c.want[i]) << i;
      EXPECT_EQ(data->AIParkourModlePath[i].isUsed, c.want[i]) << i;
    }
  }
  (void)ai;
  (void)player;
}

}  // namespace
}  // namespace yarv
