/*
 * Lays the race road and its background piece by piece ahead of the leading runner and takes away
 * road the rearmost runner has passed. OnStart reads the road order from a Lua script and lays the
 * first pieces; after that OnUpdate runs Maintain at intervals, which sorts the runners, extends
 * the road, drops old pieces and moves the background on. A road entry is checked in full before
 * BuildRoad clones anything, then parsed again by BuildTrigger at its final place. The entry's
 * index in the order is the piece number and the key of its triggers. Runners arrive through an
 * event, and their sorted order is the rank GetRank reports.
 */
#include "runner/AIParkourMapBuild.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <type_traits>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "runner/AiParkourTriggerRelease.h"
#include "runner/ClientParkour2DData.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(AIParkourMapBuild);

namespace {

constexpr std::string_view kTag = "AIParkourMapBuild";

// A function-local static exists from its first use, so code that runs during static
// initialisation can reach it whatever the order of the source files. It holds the builder started
// last.
engine::Ref<AIParkourMapBuild>& CurrentRef() {
  static engine::Ref<AIParkourMapBuild> current;
  return current;
}

// The random-prop release asks the running builder for a runner's rank.
[[maybe_unused]] const bool kRankSlotFilled = [] {
  // This assignment runs during static initialisation, before a scene has a builder. The function
  // therefore looks the builder up on each call instead of keeping a pointer, and answers -1 while
  // there is none.
  AiParkourTriggerReleaseSet::RankOf() = [](engine::SceneObject* obj) -> int32_t {
    AIParkourMapBuild* build = AIParkourMapBuild::Current();
    return build ? build->GetRank(obj) : -1;
  };
  return true;
}();

std::string RemoveAll(std::string s, char c) {
  s.erase(std::remove(s.begin(), s.end(), c), s.end());
  return s;
}

std::vector<std::string> Split(const std::string& s, const char* sep) { return UIComponents::SplitString(s, sep); }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A whole number or decimal number, blanks around it allowed; nothing else.
template <class T>
bool Number(std::string_view text, T& out) {
  text = Trimmed(text);
  if (text.empty()) return false;
  const auto r = InvariantFromCharsSigned(text.data(), text.data() + text.size(), out);
  // Text left over after the number fails the whole read, so "12a" is refused instead of giving
  // 12. For floating-point types an infinity or NaN is refused as well.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && (!std::is_floating_point_v<T> || std::isfinite(out));
}

// "x,y,z" (the pieces already split at ",").
bool Vec3Of(const std::vector<std::string>& parts, engine::Vec3& out) {
  // Reading stops at the first bad piece: for "1,2,q" the x and y of out are already written when
  // this returns false, so out counts only after true.
  return parts.size() == 3 && Number(parts[0], out.x) && Number(parts[1], out.y) && Number(parts[2], out.z);
}

// Cell grammar errors name the cell and the offending text.
struct CellReader {
  // Bound to the caller's string, which must outlive the reader. It is written only on failure,
  // with the name in cell put in front, so cell has to be set before the checks of each cell
  // begin.
  std::string& error;
  const char* cell = "";
  // Returns false in every case, so a parser can record the message and leave with one return
  // statement.
  bool Fail(const std::string& what) {
    error = std::string(cell) + ": " + what;
    return false;
  }
  bool Type(const std::string& text, int32_t& out) {
    return Number(text, out) ? true : Fail("\"" + text + "\" is no trigger type");
  }
  // Only z is moved by the road piece: z 5 in the cell with roadZ 30 gives mPosZ 35, while x and y
  // are taken as written. Parsing goes into a local first, so d is untouched when the text is bad.
  bool Position(const std::string& text, float roadZ, TriggerObject::InitData& d) {
    engine::Vec3 p;
    if (!Vec3Of(Split(text, ","), p)) return Fail("\"" + text + "\" is no position x,y,z");
    d.mPosX = p.x;
    d.mPosY = p.y;
    d.mPosZ = p.z + roadZ;
    return true;
  }
  bool Vector(const std::string& text, engine::Vec3& out, const char* what) {
    return Vec3Of(Split(text, ","), out) ? true : Fail("\"" + text + "\" is no " + what + " x,y,z");
  }
};

}  // namespace

// --- SearchTerrain ---

AIParkourMapBuild::SearchTerrain::SearchTerrain(engine::SceneObject* obj) : go(obj) {}

// Looks at direct children only and takes the first of each name. Returns false without a root or
// when either edge is absent, which lets the builders run it on a template as a test before
// cloning.
bool AIParkourMapBuild::SearchTerrain::Init(engine::Transform* root) {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.Init", this, root);
  if (!root) return false;
  mTansRoot = root;
  engine::Transform* nearEdge = nullptr;
  engine::Transform* farEdge = nullptr;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    engine::Transform* c = root->Child(i);
    if (!nearEdge && c->Object()->Name() == "EdgeNear") nearEdge = c;
    if (!farEdge && c->Object()->Name() == "EdgeFar") farEdge = c;
  }
  mEdgeNear = nearEdge;
  mEdgeFar = farEdge;
  return nearEdge && farEdge;
}

// A piece whose transform is gone reports the zero vector, as the edge getters below do, so
// callers need no null test but cannot tell the two cases apart.
engine::Vec3 AIParkourMapBuild::SearchTerrain::Pos() const {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.Pos", this);
  engine::Transform* t = mTansRoot.get();
  return t ? t->Position() : engine::Vec3{};
}

void AIParkourMapBuild::SearchTerrain::SetPos(engine::Vec3 p) {
  YARV_HOTFIX_VOID("AIParkourMapBuild.SearchTerrain.SetPos", this, p);
  if (engine::Transform* t = mTansRoot.get()) t->SetPosition(p);
}

engine::Vec3 AIParkourMapBuild::SearchTerrain::EdgeNearPos() const {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.EdgeNearPos", this);
  engine::Transform* t = mEdgeNear.get();
  return t ? t->Position() : engine::Vec3{};
}

engine::Vec3 AIParkourMapBuild::SearchTerrain::EdgeFarPos() const {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.EdgeFarPos", this);
  engine::Transform* t = mEdgeFar.get();
  return t ? t->Position() : engine::Vec3{};
}

float AIParkourMapBuild::SearchTerrain::NearDis() const {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.NearDis", this);
  return Pos().z - EdgeNearPos().z;
}

float AIParkourMapBuild::SearchTerrain::FarDis() const {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.FarDis", this);
  return EdgeFarPos().z - Pos().z;
}

// Joins this piece to the previous one on all three axes, so that its near edge lies exactly on
// the other's far edge. With the previous far edge at x -10 and an own near edge 10 above the own
// root, the root ends at x -20.
void AIParkourMapBuild::SearchTerrain::SetFrontOf(const SearchTerrain& previous) {
  YARV_HOTFIX_VOID("AIParkourMapBuild.SearchTerrain.SetFrontOf", this);
  SetPos(previous.Pos());
  // The edges are children and move with the root, so EdgeNearPos must be read after the SetPos
  // above; a value taken earlier would give a wrong shift.
  SetPos(Pos() + (previous.EdgeFarPos() - EdgeNearPos()));
}

// Tests x alone and accepts the edges in either order, so the road may run towards rising or
// falling x. Both comparisons are strict: a position exactly on an edge is not between.
bool AIParkourMapBuild::SearchTerrain::PosIsBetween(engine::Vec3 pos) const {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.PosIsBetween", this, pos);
  const float a = EdgeNearPos().x;
  const float b = EdgeFarPos().x;
  return (pos.x > a && pos.x < b) || (pos.x > b && pos.x < a);
}

// Compares distances from x = 0 without regard to sign, so the answer is the same for a road laid
// towards positive or negative x.
bool AIParkourMapBuild::SearchTerrain::PosIsFront(engine::Vec3 pos) const {
  YARV_HOTFIX("AIParkourMapBuild.SearchTerrain.PosIsFront", this, pos);
  return std::fabs(pos.x) > std::fabs(EdgeNearPos().x);
}

// --- cells ---

bool AIParkourMapBuild::ParseRow(const DataBase::AIParkour_LocalDataTable& row, float roadZ, RowCells& out,
                                 std::string& error) {
  YARV_HOTFIX("AIParkourMapBuild.ParseRow", roadZ);
  using TT = TriggerObject::TriggerType;
  // Both callers parse the same row: BuildRoad with roadZ 0 just to learn whether the cells are
  // sound, BuildTrigger with the z of the placed piece. On failure out may hold triggers read
  // before the bad entry, so it must be dropped.
  CellReader r{error};
  out = RowCells{};

  if (row.rubbishNum > 0) {
    r.cell = "rubbishType";
    for (const std::string& entry : Split(row.rubbishType, ";")) {
      // For "2(1,0,5)" the closing bracket goes first and the split at "(" leaves "2" and "1,0,5".
      const auto p = Split(RemoveAll(entry, ')'), "(");
      if (p.size() != 2) return r.Fail("\"" + entry + "\" is not type(x,y,z)");
      RowTrigger t;
      int32_t type = 0;
      if (!r.Type(p[0], type) || !r.Position(p[1], roadZ, t.data)) return false;
      t.data.mTriggerType = static_cast<TT>(type);
      t.source = RowTrigger::Source::Rubbish;
      // Types count from 1 and templates from 0, so type 2 uses mRubbish[1]. The range is checked
      // later, in CheckTriggerTemplates.
      t.rubbishIndex = type - 1;
      out.triggers.push_back(std::move(t));
    }
  }
  if (!row.outSide.empty()) {
    r.cell = "outSide";
    // Entries are parted by "|" here because ";" already parts position from size inside one:
    // "3{(1,0,5);(2,2,1)}" is type 3 at 1,0,5 with size 2,2,1, built from mRubbish[2].
    for (const std::string& entry : Split(row.outSide, "|")) {
      const auto p = Split(entry, "{");
      if (p.size() != 2) return r.Fail("\"" + entry + "\" is not type{(x,y,z);(sx,sy,sz)}");
      const auto groups = Split(RemoveAll(p[1], '}'), ";");
      if (groups.size() != 2) return r.Fail("\"" + entry + "\" needs a position and a size");
      RowTrigger t;
      int32_t type = 0;
      if (!r.Type(p[0], type)) return false;
      const std::string pos = RemoveAll(RemoveAll(groups[0], '('), ')');
      const std::string size = RemoveAll(RemoveAll(groups[1], '('), ')');
      if (!r.Position(pos, roadZ, t.data) || !r.Vector(size, t.data.mSize, "size")) return false;
      t.data.mTriggerType = static_cast<TT>(type);
      t.source = RowTrigger::Source::Rubbish;
      t.rubbishIndex = type - 1;
      out.triggers.push_back(std::move(t));
    }
  }
  if (!row.ai.empty()) {
    r.cell = "ai";
    // One type in front of the brace holds for the entire cell; the entries inside differ in kind,
    // place and probability. In "6{2(0,0,10)5000}" the type is 6, the kind 2 and the probability
    // 5000.
    const auto p = Split(row.ai, "{");
    if (p.size() != 2) return r.Fail("\"" + row.ai + "\" is not type{kind(x,y,z)probability;...}");
    int32_t type = 0;
    if (!r.Type(p[0], type)) return false;
    for (const std::string& entry : Split(RemoveAll(p[1], '}'), ";")) {
      const auto a = Split(entry, "(");
      if (a.size() != 2) return r.Fail("\"" + entry + "\" is not kind(x,y,z)");
      const auto b = Split(a[1], ")");
      if (b.empty() || b.size() > 2) return r.Fail("\"" + entry + "\" is not kind(x,y,z)probability");
      RowTrigger t;
      int32_t kind = 0;
      if (!Number(a[0], kind)) return r.Fail("\"" + a[0] + "\" is no steering kind");
      if (!r.Position(b[0], roadZ, t.data)) return false;
      // The default stands when nothing was split off behind the closing bracket; otherwise the
      // number there replaces it, and text that is no number fails the row.
      t.data.mProbability = 10000;
      if (b.size() == 2 && !Number(b[1], t.data.mProbability)) return r.Fail("\"" + b[1] + "\" is no probability");
      t.data.mTriggerType = static_cast<TT>(type);
      t.data.mPassTriggerType = static_cast<TriggerObject::PassTriggerType>(kind);
      t.source = RowTrigger::Source::AITrigger;
      out.triggers.push_back(std::move(t));
    }
  }
  if (row.propNum > 0) {
    r.cell = "propType";
    for (const std::string& entry : Split(row.propType, ";")) {
      // "4(1,0,2)spark" splits into type 4, position 1,0,2 and effect "spark". Unlike the ai cell,
      // the part behind the bracket is required.
      const auto a = Split(entry, "(");
      if (a.size() != 2) return r.Fail("\"" + entry + "\" is not type(x,y,z)effect");
      const auto b = Split(a[1], ")");
      if (b.size() != 2) return r.Fail("\"" + entry + "\" needs a position and an effect");
      RowTrigger t;
      int32_t type = 0;
      if (!r.Type(a[0], type) || !r.Position(b[0], roadZ, t.data)) return false;
      t.data.mTriggerType = static_cast<TT>(type);
      t.data.mEffect = std::string(Trimmed(b[1]));
      out.triggers.push_back(std::move(t));
    }
  }
  if (row.isEnd != 0) {
    r.cell = "endParam";
    // Brackets are removed from the whole cell at once, so the four groups are told apart by ";"
    // alone. The type is not read from the cell: it is set to End below.
    const auto g = Split(RemoveAll(RemoveAll(row.endParam, '('), ')'), ";");
    if (g.size() != 4) return r.Fail("\"" + row.endParam + "\" is not (x,y,z);(sx,sy,sz);effect;(ex,ey,ez)");
    RowTrigger t;
    engine::Vec3 euler;
    if (!r.Position(g[0], roadZ, t.data) || !r.Vector(g[1], t.data.mSize, "size") ||
        !r.Vector(g[3], euler, "rotation"))
      return false;
    t.data.mTriggerType = TT::End;
    t.data.mEffect = std::string(Trimmed(g[2]));
    t.data.mEffectRotation = engine::Quat::Euler(euler);
    out.triggers.push_back(std::move(t));
  }
  if (!row.rebornPos.empty()) {
    r.cell = "rebornPos";
    // Kept as an offset, without roadZ, because BuildTrigger adds the piece's full position to it;
    // adding z here too would count it twice.
    engine::Vec3 offset;
    if (!r.Vector(RemoveAll(RemoveAll(row.rebornPos, '('), ')'), offset, "respawn offset")) return false;
    out.rebornOffset = offset;
  }
  return true;
}

// --- the builder ---

AIParkourMapBuild* AIParkourMapBuild::Current() {
  YARV_HOTFIX("AIParkourMapBuild.Current");
  return CurrentRef().get();
}

// The order matters: rubbishRoot and the road order must be in place before BuildInitialMap, which
// hands the one to each trigger and walks the other. If FillRoads fails the order is empty, so no
// road is laid but the background still is.
void AIParkourMapBuild::OnStart() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.OnStart", this);
  CurrentRef() = engine::Ref<AIParkourMapBuild>(this);
  rubbishRoot = Object()->GetEngine().Find("rubbishRoot");
  mRoadsData.clear();
  FillRoads();
  registerEvent();
  BuildInitialMap();
}

// Returns false, with the cause logged, when the script host, the script or its function is absent
// or something in the call chain throws. An exception also empties mRoadsData, so no partial order
// is used.
bool AIParkourMapBuild::FillRoads() {
  YARV_HOTFIX("AIParkourMapBuild.FillRoads", this);
  XLuaManager* host = XLuaManager::Current();
  if (!host || !host->Env()) {
    LogUtils::LogError(kTag, "no script host for the road order: no road is laid");
    return false;
  }
  try {
    // The host keeps a required module: the script runs once per host.
    engine::lua::Table module = host->Require(std::string(XLuaManager::LUACONFIGPATH) + std::string(kRoadScript));
    const auto fill = module ? module.Get<engine::lua::Function>(kRoadFunction) : engine::lua::Function();
    if (!fill) {
      LogUtils::LogError(kTag, "the script " + std::string(kRoadScript) + " has no function " + std::string(kRoadFunction));
      return false;
    }
    // The script function fills the table it is given; its return value is not looked at. The cast
    // then turns the table into the list of row keys in running order.
    engine::lua::Table list = host->Env()->NewTable();
    fill.Call(list);
    mRoadsData = list.Cast<std::vector<int32_t>>();
    return true;
  } catch (const std::exception& e) {
    mRoadsData.clear();
    LogUtils::LogError(kTag, std::string("the road order script failed: ") + e.what());
    return false;
  }
}

void AIParkourMapBuild::BuildInitialMap() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.BuildInitialMap", this);
  // BuildRoad steps over unusable entries by itself, so each call lays one piece as long as the
  // order has a usable entry left. A background call that meets a bad template lays nothing.
  for (int32_t i = 0; i < initialTerrainNum; ++i) BuildRoad();
  for (int32_t i = 0; i < mBackgroundMaxNum; ++i) BuildBackgroundTerrain();
}

void AIParkourMapBuild::Build() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.Build", this);
  BuildRoad();
}

// A non-zero row type picks that special road directly. For type 0 the entry number decides: 0, 4,
// 8 and so on take special road 0, the numbers between them a random regular road. Returns null
// with error filled when the choice cannot be used.
engine::SceneObject* AIParkourMapBuild::RoadTemplate(const DataBase::AIParkour_LocalDataTable& row, int32_t number,
                                                     std::string& error) {
  YARV_HOTFIX("AIParkourMapBuild.RoadTemplate", this, number);
  const RoadAssetType* asset = nullptr;
  if (row.type != 0) {
    if (row.type < 0 || static_cast<size_t>(row.type) >= mSpecialRoads.size()) {
      error = "type " + std::to_string(row.type) + " names no special road (" + std::to_string(mSpecialRoads.size()) + ")";
      return nullptr;
    }
    asset = &mSpecialRoads[static_cast<size_t>(row.type)];
  } else if (number % 4 != 0) {
    if (mRandomRoads.empty()) {
      error = "no regular road template";
      return nullptr;
    }
    asset = &mRandomRoads[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int32_t>(mRandomRoads.size())))];
  } else {
    if (mSpecialRoads.empty()) {
      error = "no special road 0";
      return nullptr;
    }
    asset = &mSpecialRoads[0];
  }
  engine::SceneObject* tile = asset->tile.get();
  if (!tile) {
    error = "the road template is missing";
    return nullptr;
  }
  // Tests the template itself, so that a piece lacking an edge is refused before a clone exists.
  // Without both edges the next piece could not be joined to it.
  SearchTerrain probe(tile);
  if (!probe.Init(tile->GetTransform())) {
    error = "the road template \"" + tile->Name() + "\" lacks \"EdgeNear\" or \"EdgeFar\"";
    return nullptr;
  }
  return tile;
}

// BuildTrigger indexes mRubbish without a check of its own and relies on this test. Type 4 needs
// index 3, so at least four templates with that one set; type 0 gives -1 and is refused.
bool AIParkourMapBuild::CheckTriggerTemplates(const RowCells& cells, std::string& error) const {
  YARV_HOTFIX("AIParkourMapBuild.CheckTriggerTemplates", this);
  for (const RowTrigger& t : cells.triggers) {
    if (t.source != RowTrigger::Source::Rubbish) continue;
    if (t.rubbishIndex < 0 || static_cast<size_t>(t.rubbishIndex) >= mRubbish.size() ||
        !mRubbish[static_cast<size_t>(t.rubbishIndex)]) {
      error = "trigger type " + std::to_string(static_cast<int32_t>(t.data.mTriggerType)) + " names no obstacle template (" +
              std::to_string(mRubbish.size()) + ")";
      return false;
    }
  }
  return true;
}

// Lays the next usable entry of the road order and returns; at the end of the order it does
// nothing. Skipped entries still use up their number: if entry 1 of three is bad, the pieces are
// numbered 0 and 2, and the choice by fours follows those numbers.
void AIParkourMapBuild::BuildRoad() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.BuildRoad", this);
  auto* table = DataBase::AIParkour::Instance();
  while (static_cast<size_t>(mTotalTerrains) < mRoadsData.size()) {
    const int32_t number = mTotalTerrains;
    const int32_t key = mRoadsData[static_cast<size_t>(number)];
    const std::string tag = "road " + std::to_string(number) + ", AIParkour row " + std::to_string(key) + ": ";
    auto it = table->m_cachedDataTable->find(key);
    if (it == table->m_cachedDataTable->end() || !it->second) {
      LogUtils::LogError(kTag, tag + "no such row; skipped");
      ++mTotalTerrains;
      continue;
    }
    const DataBase::AIParkour_LocalDataTable& row = *it->second;
    std::string error;
    RowCells cells;
    engine::SceneObject* tile = RoadTemplate(row, number, error);
    // All three checks come before Instantiate, so a bad row costs a log line and leaves no
    // half-built piece in the scene or the list.
    if (!tile || !ParseRow(row, 0, cells, error) || !CheckTriggerTemplates(cells, error)) {
      LogUtils::LogError(kTag, tag + error + "; skipped");
      ++mTotalTerrains;
      continue;
    }
    engine::Transform* parent = tile->GetTransform()->Parent();
    engine::SceneObject* clone = Object()->GetEngine().Instantiate(*tile, parent);
    clone->SetActive(true);
    clone->SetName(std::to_string(number) + " : " + std::to_string(row.terrain));
    auto piece = std::make_shared<SearchTerrain>(clone);
    piece->curTerrain = number;
    piece->Init(clone->GetTransform());
    SearchRoadList.push_back(piece);
    // The piece is already in the list, so size 1 means there is nothing to join: it takes the
    // template's place. Otherwise the neighbour is the entry before the last.
    if (SearchRoadList.size() == 1)
      piece->SetPos(tile->GetTransform()->Position());
    else
      piece->SetFrontOf(*SearchRoadList[SearchRoadList.size() - 2]);
    // Must follow the placement above, since the triggers and the respawn point are computed from
    // the piece's position.
    BuildTrigger(row, *piece);
    ++mTotalTerrains;
    return;
  }
}

// Replaces the piece's trigger list and sets its respawn point in one go after the checks; on
// failure it logs, returns false and leaves both as they were.
bool AIParkourMapBuild::BuildTrigger(const DataBase::AIParkour_LocalDataTable& row, SearchTerrain& piece) {
  YARV_HOTFIX("AIParkourMapBuild.BuildTrigger", this);
  RowCells cells;
  std::string error;
  if (!ParseRow(row, piece.Pos().z, cells, error) || !CheckTriggerTemplates(cells, error)) {
    LogUtils::LogError(kTag, "road " + std::to_string(piece.curTerrain) + ": " + error + "; no triggers");
    return false;
  }
  std::vector<std::shared_ptr<TriggerObject>> list;
  list.reserve(cells.triggers.size());
  for (RowTrigger& t : cells.triggers) {
    auto trigger = TriggerObject::Create();
    // Only t.data is moved from; source and rubbishIndex are separate members and are still read
    // below.
    trigger->mInitData = std::move(t.data);
    engine::SceneObject* templ = nullptr;
    if (t.source == RowTrigger::Source::Rubbish) templ = mRubbish[static_cast<size_t>(t.rubbishIndex)].get();
    if (t.source == RowTrigger::Source::AITrigger) templ = mAITrigger.get();
    trigger->Init(rubbishRoot.get(), templ, piece.go.get());
    list.push_back(std::move(trigger));
  }
  if (cells.rebornOffset) piece.SetRebornPos(piece.Pos() + *cells.rebornOffset);
  // Stored under the piece number, which Maintain uses to find and release these triggers when the
  // piece goes.
  TriggerList[piece.curTerrain] = std::move(list);
  return true;
}

// Adds one background piece at the far end. Templates are used in turn by count: with three of
// them, pieces 0, 3 and 6 would use the first.
void AIParkourMapBuild::BuildBackgroundTerrain() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.BuildBackgroundTerrain", this);
  if (mTerrains.empty()) {
    LogUtils::LogError(kTag, "no background template: no background is laid");
    return;
  }
  const size_t i = static_cast<size_t>(mTotalBackgroundNum) % mTerrains.size();
  std::shared_ptr<SearchTerrain> piece;
  engine::SceneObject* templ = mTerrains[i].get();
  // Until mBackgroundMaxNum pieces exist a new one is cloned; after that the oldest is taken from
  // the front and laid behind the last. With a maximum of 6, call number 6 moves piece 0 beyond
  // piece 5.
  if (static_cast<int32_t>(SearchTerrainList.size()) < mBackgroundMaxNum) {
    SearchTerrain probe(templ);
    if (!templ || !probe.Init(templ->GetTransform())) {
      LogUtils::LogError(kTag, "background template " + std::to_string(i) + " is missing or lacks an edge child; skipped");
      // The count moves on past a bad template, so the next call tries the following one instead
      // of failing on the same one again.
      ++mTotalBackgroundNum;
      return;
    }
    engine::SceneObject* clone = Object()->GetEngine().Instantiate(*templ, templ->GetTransform()->Parent());
    clone->SetActive(true);
    piece = std::make_shared<SearchTerrain>(clone);
    piece->Init(clone->GetTransform());
  } else {
    piece = SearchTerrainList.front();
    SearchTerrainList.erase(SearchTerrainList.begin());
  }
  piece->curTerrain = mTotalBackgroundNum;
  // Only piece 0 is set to its template's place. If number 0 was skipped, the first piece laid
  // meets neither condition and stays where its clone was made.
  if (SearchTerrainList.empty() && mTotalBackgroundNum == 0)
    piece->SetPos(templ ? templ->GetTransform()->Position() : piece->Pos());
  else if (!SearchTerrainList.empty())
    piece->SetFrontOf(*SearchTerrainList.back());
  SearchTerrainList.push_back(piece);
  ++mTotalBackgroundNum;
}

void AIParkourMapBuild::OnUpdate() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.OnUpdate", this);
  time += Object()->GetEngine().Time().deltaTime;
  if (time < timeDestroy) return;
  // Restarts from zero, so time beyond the interval is not carried over: with timeDestroy 1,
  // reaching 1.1 runs the upkeep and the next wait is a full second again.
  time = 0;
  Maintain();
}

// One upkeep pass. The runners are cleaned and sorted first, because the road steps below take the
// leader from the front of the list and the rearmost runner from its back.
void AIParkourMapBuild::Maintain() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.Maintain", this);
  // A destroyed runner has no place on the road.
  std::erase_if(ParkerObjectList, [](const engine::Ref<ParkerObject>& r) { return !r.get(); });
  // Smaller x is further ahead, so the leader comes first. The comparison dereferences both
  // runners, which is why destroyed ones had to go before. Being stable, the sort keeps the ranks
  // of runners level with each other.
  std::stable_sort(ParkerObjectList.begin(), ParkerObjectList.end(),
                   [](const engine::Ref<ParkerObject>& a, const engine::Ref<ParkerObject>& b) {
                     return a.get()->Center().x < b.get()->Center().x;
                   });
  engine::Vec3 leader;
  engine::Vec3 rear;
  if (!ParkerObjectList.empty()) {
    leader = ParkerObjectList.front().get()->GetTransform()->Position();
    rear = ParkerObjectList.back().get()->GetTransform()->Position();
  }

  // The count of pieces left includes the leader's own: on index 7 of 10 it is 3, and a piece is
  // added if firstObjectDis is at least 3. The break keeps it to one call per pass.
  for (size_t i = 0; i < SearchRoadList.size(); ++i)
    if (SearchRoadList[i]->PosIsBetween(leader) && SearchRoadList.size() - i <= static_cast<size_t>(firstObjectDis)) {
      BuildRoad();
      break;
    }

  // Counts the pieces holding the rearmost runner at an index above lastObjectDis, and drops that
  // many from the front. With lastObjectDis 3 and the runner on index 5, the one match drops piece
  // 0; the runner's index becomes 4.
  size_t removals = 0;
  for (size_t i = 0; i < SearchRoadList.size(); ++i)
    if (SearchRoadList[i]->PosIsBetween(rear) && i > static_cast<size_t>(lastObjectDis)) ++removals;
  removals = std::min(removals, SearchRoadList.size());
  for (size_t k = 0; k < removals; ++k) {
    const std::shared_ptr<SearchTerrain>& piece = SearchRoadList[k];
    // The triggers are released before their road object is destroyed, and the entry is erased so
    // the map does not grow with the course.
    if (auto it = TriggerList.find(piece->curTerrain); it != TriggerList.end()) {
      for (const auto& t : it->second) t->UnInit();
      TriggerList.erase(it);
    }
    if (engine::SceneObject* o = piece->go.get()) Object()->GetEngine().Destroy(o);
  }
  SearchRoadList.erase(SearchRoadList.begin(), SearchRoadList.begin() + static_cast<std::ptrdiff_t>(removals));

  if (ParkerObjectList.size() < 2) return;
  // The sorted list has the leader at 0, which may be either side, so the player is picked by
  // isAi.
  ParkerObject* player = ParkerObjectList[0].get()->isAi ? ParkerObjectList[1].get() : ParkerObjectList[0].get();
  const engine::Vec3 at = player->GetTransform()->Position();
  // The division is whole: with a maximum of 8, the background moves once the player is on index 2
  // or later. Moving a piece from front to back lowers the player's index by one, and the break
  // ends the walk over the changed list.
  for (size_t i = 0; i < SearchTerrainList.size(); ++i)
    if (SearchTerrainList[i]->PosIsBetween(at) && i >= static_cast<size_t>(mBackgroundMaxNum / 3)) {
      BuildBackgroundTerrain();
      break;
    }
}

// Ranks count from 1 for the leader and are as old as the last sort in Maintain. Returns -1 for
// null or an unlisted object; entries destroyed since that sort are passed over but still hold
// their place.
int32_t AIParkourMapBuild::GetRank(engine::SceneObject* obj) {
  YARV_HOTFIX("AIParkourMapBuild.GetRank", this, obj);
  if (!obj) return -1;
  for (size_t i = 0; i < ParkerObjectList.size(); ++i)
    if (ParkerObject* r = ParkerObjectList[i].get(); r && r->Object() == obj) return static_cast<int32_t>(i) + 1;
  return -1;
}

void AIParkourMapBuild::SetShadow() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.SetShadow", this);
  for (const auto& r : ParkerObjectList)
    if (ParkerObject* runner = r.get())
      ComponentExtention::SetLayer(runner->Object(), CommonGlobal::UnitySetting::Layer_Character, true);
}

void AIParkourMapBuild::registerEvent() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.registerEvent", this);
  // Without a bus the flag stays false, so a later call can still register. Each pair of key and
  // method bound below must appear again in UnInitService.
  if (isRegEvent || !EventCenter::Inited()) return;
  isRegEvent = true;
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::AIParkourCreatePlayerFinish,
                EventCenter::EventHandler::Bind<&AIParkourMapBuild::OnAIParkourCreatePlayerFinish>(this));
  bus->Register(EEventKey::AIParkourArriveEnd, EventCenter::EventHandler::Bind<&AIParkourMapBuild::OnAIParkourArriveEnd>(this));
  bus->Register(EEventKey::AIParkourGameover, EventCenter::EventHandler::Bind<&AIParkourMapBuild::OnAIParkourGameover>(this));
}

// May be called more than once: the flag is cleared at the first call, even when the bus has
// already gone, and later calls return at once.
void AIParkourMapBuild::UnInitService() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.UnInitService", this);
  if (!isRegEvent) return;
  isRegEvent = false;
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::AIParkourCreatePlayerFinish,
                  EventCenter::EventHandler::Bind<&AIParkourMapBuild::OnAIParkourCreatePlayerFinish>(this));
  bus->UnRegister(EEventKey::AIParkourArriveEnd, EventCenter::EventHandler::Bind<&AIParkourMapBuild::OnAIParkourArriveEnd>(this));
  bus->UnRegister(EEventKey::AIParkourGameover, EventCenter::EventHandler::Bind<&AIParkourMapBuild::OnAIParkourGameover>(this));
}

void AIParkourMapBuild::OnAIParkourCreatePlayerFinish(Values values) {
  YARV_HOTFIX_VOID("AIParkourMapBuild.OnAIParkourCreatePlayerFinish", this, values);
  engine::SceneObject* root = Object()->GetEngine().Find("avatarRoot");
  if (!root) {
    LogUtils::LogError(kTag, "no \"avatarRoot\": no runner listed");
    return;
  }
  engine::Transform* t = root->GetTransform();
  // Only direct children of avatarRoot carrying a ParkerObject are listed, in child order; the
  // ranking comes with the next Maintain.
  for (size_t i = 0; i < t->ChildCount(); ++i)
    if (auto* runner = t->Child(i)->Object()->GetComponent<ParkerObject>())
      ParkerObjectList.push_back(engine::Ref<ParkerObject>(runner));
  SetShadow();
}

// Switches off the trigger boxes but keeps the triggers in TriggerList, so Maintain can still
// release them together with their pieces.
void AIParkourMapBuild::OnAIParkourArriveEnd(Values values) {
  YARV_HOTFIX_VOID("AIParkourMapBuild.OnAIParkourArriveEnd", this, values);
  for (const auto& [number, list] : TriggerList)
    for (const auto& t : list)
      if (t && t->mTrigger.get())
        if (engine::Collider* box = t->mCacheData.boxCollider.get()) box->SetEnabled(false);
}

// Gives back the last used entry of each runner's team list, taken as the one before the first
// unused entry: used, used, free becomes used, free, free. A list of one has no such neighbour, so
// its entry is freed directly.
void AIParkourMapBuild::OnAIParkourGameover(Values values) {
  YARV_HOTFIX_VOID("AIParkourMapBuild.OnAIParkourGameover", this, values);
  auto* data = ClinetAIParkourData::Instance();
  for (const auto& r : ParkerObjectList) {
    ParkerObject* runner = r.get();
    if (!runner) continue;
    auto& list = runner->isAi ? data->AIParkourModlePath : data->ParkourModlePath;
    if (list.size() == 1) {
      list[0].isUsed = false;
      continue;
    }
    auto first = std::find_if(list.begin(), list.end(), [](const ClinetAIParkourData::TeamDatas& d) { return !d.isUsed; });
    if (first == list.end()) continue;
    if (first == list.begin())
      list[0].isUsed = false;
    else
      std::prev(first)->isUsed = false;
  }
  // A second pass, so that isAi has been read for all runners before any of them is shut down.
  for (const auto& r : ParkerObjectList)
    if (ParkerObject* runner = r.get()) runner->UnInit();
}

void AIParkourMapBuild::OnDestroyed() {
  YARV_HOTFIX_VOID("AIParkourMapBuild.OnDestroyed", this);
  UnInitService();
  // Cleared only if it still points here: a builder started later may have taken the place, and it
  // must stay current when this one goes.
  if (CurrentRef().get() == this) CurrentRef() = {};
  GameMonoBehaviour::OnDestroyed();
}

// Redirects template references that point into the cloned objects to their copies and leaves
// those pointing elsewhere alone. What OnStart and the race fill in is not handled here.
void AIParkourMapBuild::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("AIParkourMapBuild.RemapReferences", this);
  const auto remap = [&map](engine::Ref<engine::SceneObject>& ref) {
    if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<engine::SceneObject*>(it->second);
  };
  for (auto& t : mTerrains) remap(t);
  for (auto& r : mRandomRoads) remap(r.tile);
  for (auto& r : mSpecialRoads) remap(r.tile);
  for (auto& t : mRubbish) remap(t);
  remap(mAITrigger);
}

}  // namespace yarv
