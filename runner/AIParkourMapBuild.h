#pragma once
// The race road builder, on the race scene's "ParkourMapBuild". Road pieces are laid end to end
// along x (the runners run toward negative x); each piece is a clone of a road template of the
// scene whose direct children "EdgeNear" and "EdgeFar" mark where it begins and ends, and each
// carries the race triggers its `AIParkour` row lists.
//
// Start-up (the first frame): the road order comes from the script "luasettings/AIParkourRace",
// whose function "RandomFillList" appends row keys to the Lua list it is given (table.insert; the
// module is loaded once per script host); then 30 road pieces and 12 background pieces are laid
// and the three event handlers registered. Upkeep, at most every 0.33 s of game time: the
// runners are sorted by progress, one piece is laid when the leader is within 30 pieces of the
// end, the oldest piece with its triggers goes once the rearmost runner is more than 4 pieces
// past it, and one background piece moves from the back to the front once the player's runner
// is past the first third of the ring.
//
// Bad rows: a row key missing from the table, a template that is missing or lacks an edge child,
// a template index outside its array and a cell that breaks its grammar refuse the row before
// anything is cloned, with a logged error naming the row; the road number advances past the
// refused key, so the piece list and the road numbers stay in step, and the builder goes on
// with the next key.
//
// Cell positions: the third value of every position read from a cell is increased by the road
// piece's world z, and the trigger applies it as a position local to the piece (the table's
// rows rely on it; the road is laid along x, so a piece's world z is that of its template).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"
#include "runner/ParkerObject.h"
#include "runner/TriggerObject.h"
#include "tables/RunnerTables.h"

namespace yarv {

class AIParkourMapBuild : public engine::Cloneable<AIParkourMapBuild, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "AIParkourMapBuild";
  static constexpr std::string_view kObjectName = "ParkourMapBuild";
  static constexpr std::string_view kRoadScript = "AIParkourRace";
  static constexpr std::string_view kRoadFunction = "RandomFillList";

  struct RoadAssetType {
    static constexpr std::string_view kTypeName = "AIParkourMapBuild.RoadAssetType";
    int32_t assetKey = 0;  // not read
    engine::Ref<engine::SceneObject> tile;
    static auto TemplateFields() {
      return std::make_tuple(engine::TemplateField("assetKey", &RoadAssetType::assetKey),
                             engine::TemplateField("tile", &RoadAssetType::tile));
    }
  };

  enum class RoadAssetIDType : int32_t { StartNode = 0, MaxNormalAssetIdCount = 1, hole = 2 };

  // One live road or background piece.
  class SearchTerrain {
   public:
    static constexpr std::string_view kTypeName = "AIParkourMapBuild.SearchTerrain";
    explicit SearchTerrain(engine::SceneObject* obj);
    // Stores the root and its direct children "EdgeNear" and "EdgeFar"; false when the root or
    // either child is missing.
    bool Init(engine::Transform* root);
    [[nodiscard]] engine::Vec3 Pos() const;
    void SetPos(engine::Vec3 p);
    [[nodiscard]] engine::Vec3 EdgeNearPos() const;
    [[nodiscard]] engine::Vec3 EdgeFarPos() const;
    [[nodiscard]] float NearDis() const;
    [[nodiscard]] float FarDis() const;
    [[nodiscard]] engine::Vec3 RebornPos() const { return mRebornPos; }
    void SetRebornPos(engine::Vec3 p) { mRebornPos = p; }
    // Moves this piece so that its near edge lies on `previous`'s far edge.
    void SetFrontOf(const SearchTerrain& previous);
    // pos.x strictly between the two edges' x, in either order (only x is compared).
    [[nodiscard]] bool PosIsBetween(engine::Vec3 pos) const;
    // |pos.x| > |near edge x|: the position is past the start of the piece.
    [[nodiscard]] bool PosIsFront(engine::Vec3 pos) const;

    engine::Ref<engine::SceneObject> go;
    engine::Ref<engine::Transform> mTansRoot;
    engine::Ref<engine::Transform> mEdgeNear;
    engine::Ref<engine::Transform> mEdgeFar;
    int32_t curTerrain = 0;
    engine::Vec3 mRebornPos;
  };

  // One trigger a row asks for: its initial data and the template it is cloned from.
  struct RowTrigger {
    enum class Source : int32_t { None = 0, Rubbish = 1, AITrigger = 2 };
    TriggerObject::InitData data;
    Source source = Source::None;
    int32_t rubbishIndex = -1;  // into mRubbish, for Source::Rubbish
  };
  // The parsed cells of one row, in building order (obstacles, out-of-bounds volumes, hints,
  // props, finish line), and the respawn offset when the row gives one.
  struct RowCells {
    std::vector<RowTrigger> triggers;
    std::optional<engine::Vec3> rebornOffset;
  };
  // Reads a row's cells for a piece at world z `roadZ`. False, with the cell and the cause in
  // `error`, when a cell breaks its grammar; `out` is then partly filled and must not be used.
  // Template indexes are not checked here.
  [[nodiscard]] static bool ParseRow(const DataBase::AIParkour_LocalDataTable& row, float roadZ, RowCells& out,
                                     std::string& error);

  // Scene fields.
  int32_t MaxAssetId = 2;
  std::vector<engine::Ref<engine::SceneObject>> mTerrains;
  std::vector<RoadAssetType> mRandomRoads;
  std::vector<RoadAssetType> mSpecialRoads;
  std::vector<engine::Ref<engine::SceneObject>> mRubbish;
  engine::Ref<engine::SceneObject> mAITrigger;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("MaxAssetId", &AIParkourMapBuild::MaxAssetId),
                           engine::TemplateField("mTerrains", &AIParkourMapBuild::mTerrains),
                           engine::TemplateField("mRandomRoads", &AIParkourMapBuild::mRandomRoads),
                           engine::TemplateField("mSpecialRoads", &AIParkourMapBuild::mSpecialRoads),
                           engine::TemplateField("mRubbish", &AIParkourMapBuild::mRubbish),
                           engine::TemplateField("mAITrigger", &AIParkourMapBuild::mAITrigger));
  }

  // Run state.
  std::vector<std::shared_ptr<SearchTerrain>> SearchTerrainList;
  std::vector<std::shared_ptr<SearchTerrain>> SearchRoadList;
  std::vector<engine::Ref<ParkerObject>> ParkerObjectList;
  std::map<int32_t, std::vector<std::shared_ptr<TriggerObject>>> TriggerList;
  std::vector<int32_t> Posx{-10, 0, 10};
  engine::Ref<engine::SceneObject> rubbishRoot;
  int32_t mTotalTerrains = 0;
  int32_t initialTerrainNum = 30;
  int32_t firstObjectDis = 30;
  int32_t lastObjectDis = 4;
  int32_t mTotalBackgroundNum = 0;
  int32_t mBackgroundMaxNum = 12;
  float timeDestroy = 0.33f;
  float time = 0;
  bool isRegEvent = false;
  std::vector<int32_t> mRoadsData;

  // The road order (AIParkour row keys in laying order).
  [[nodiscard]] const std::vector<int32_t>& Roads() const { return mRoadsData; }
  // The 1-based place in ParkerObjectList (as sorted at the last upkeep tick) of the runner on
  // `obj`; -1 when no listed runner is on it.
  [[nodiscard]] int32_t GetRank(engine::SceneObject* obj);
  // Lays one more road piece (BuildRoad).
  void Build();
  // Every listed runner's object tree to the characters' layer.
  void SetShadow();
  void BuildInitialMap();
  // Lays the next road piece of the order; nothing once the order is used up. A refused row is
  // logged and skipped, and the next key is tried.
  void BuildRoad();
  void BuildBackgroundTerrain();
  // Creates the row's triggers on the piece and stores them under the piece's road number;
  // false (nothing created) when the row is refused.
  bool BuildTrigger(const DataBase::AIParkour_LocalDataTable& row, SearchTerrain& piece);
  void registerEvent();
  void UnInitService();

  void OnAIParkourCreatePlayerFinish(Values values);
  void OnAIParkourArriveEnd(Values values);
  void OnAIParkourGameover(Values values);

  // The builder of the running race (null when none).
  static AIParkourMapBuild* Current();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  // Reads the road order from the script into mRoadsData; false (logged) when it cannot.
  bool FillRoads();
  // The template of road number `number` for the row, or null with the cause in `error`.
  engine::SceneObject* RoadTemplate(const DataBase::AIParkour_LocalDataTable& row, int32_t number, std::string& error);
  // Checks the templates a row's triggers name; false with the cause in `error`.
  bool CheckTriggerTemplates(const RowCells& cells, std::string& error) const;
  // One upkeep tick.
  void Maintain();
};

}  // namespace yarv
