#pragma once
// The homeland as the client holds it: the layout text the server stores for the client (the
// origin cell of every building and the reclaimed wastelands), the building records with their
// construction state and stored output, and the timing of a building's activities.
//
// Times are server time stamps (whole seconds since 1970 UTC, signed 32-bit) compared with
// ServerTimeManager::GetServerCurTimeStamp. Building records are shared: the same object stands
// in Homeland::Buildings, in the homeland cache's index by uuid and in the scene building that
// shows it. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "tables/RunnerTables.h"

namespace gorun::protobuf {
class BuildingInfo;
class GSS2CGetHomeland;
}  // namespace gorun::protobuf

namespace yarv {

class Homeland : public Object {
 public:
  static constexpr std::string_view kTypeName = "Homeland";

  // Length in seconds of one production speed-up, and the extra outputs counted for each
  // output interval inside one.
  static constexpr int32_t OUTPUTSPEEDTIMEINTERVAL = 86400;
  static constexpr int32_t SPEEDUPOUTPUTRATIO = 1;

  enum class BuildingType : int32_t {
    T_Unknown = -1,  // an obstacle
    T_Main = 0,
    T_Depot = 1,
    T_TrainingCamp = 2,
    T_StationedCamp = 3,
    T_House = 4,
    T_GorunRestraint = 5,
    T_Count = 6,
  };
  enum class BuildingState : int32_t {
    BS_UnKnown = 0,
    BS_PLACING = 1,
    BS_PLACING_INVALID = 2,
    BS_IN_PROGRESS = 3,
    BS_READY = 4,
    BS_BUILT = 5,
    BS_MOVING = 6,
  };
  [[nodiscard]] static std::string BuildingStateName(BuildingState state);

  // A cell of the homeland grid; never changed after creation.
  struct GridPosition {
    int32_t x = 0;
    int32_t y = 0;

    constexpr GridPosition() = default;
    constexpr GridPosition(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    GridPosition operator+(GridPosition o) const;
    GridPosition operator-(GridPosition o) const;
    bool operator==(GridPosition o) const;
    bool operator!=(GridPosition o) const;
    // True when `other` holds a GridPosition equal to this one.
    [[nodiscard]] bool Equals(const Value& other) const;

    // The shape of a one-cell object: the single cell (0, 0).
    static const std::vector<GridPosition>& DefaultShape();
    // The cells (i, j) for 0 <= i < size_x (outer) and 0 <= j < size_y (inner); empty (none)
    // when either size is below 1.
    [[nodiscard]] static std::vector<GridPosition> CreateShaps(int32_t size_x, int32_t size_y);
  };
  using Shape = std::vector<GridPosition>;

  // A timed activity shown on a building.
  class BuildingActivity : public Object {
   public:
    static constexpr std::string_view kTypeName = "Homeland.BuildingActivity";
    enum class ActivityType : int32_t { ATT_Unknown = 0, ATT_Build = 1, ATT_AutoMatic = 2 };

    BuildingActivity() = default;
    BuildingActivity(ActivityType type, int32_t durationInSeconds, int32_t completeTimeStamp);

    // max(0, EndTimeStamp - now).
    [[nodiscard]] int32_t RamainTimeStamp() const;
    // 1 - min(1, remaining / duration) in single precision; with a duration of 0 (or below) it
    // is 1 once no time is left and 0 before.
    [[nodiscard]] float PercentageComplete() const;

    ActivityType Type = ActivityType::ATT_Unknown;
    int32_t EndTimeStamp = 0;
    int32_t DurationInSeconds = 0;
  };
  using ActivityPtr = std::shared_ptr<BuildingActivity>;

  // One building of the homeland.
  class BuildingData : public Object {
   public:
    static constexpr std::string_view kTypeName = "Homeland.BuildingData";
    using TypeRow = DataBase::building::Row;

    // An empty record.
    BuildingData() = default;
    // From a server record: the server fields, the state from one reading of now, and the
    // table row of (type id, level) with its type, shape and stored output. A negative level
    // gives no row; a (type id, level) missing from the table is logged naming both and gives
    // a record without type data (type T_Main, no shape, no stored output).
    explicit BuildingData(const gorun::protobuf::BuildingInfo& info);
    // From a table row, for a building about to be placed: type id, level, type and shape; no
    // uuid, state BS_UnKnown, no position. A null row is logged and gives an empty record.
    explicit BuildingData(const TypeRow& row);

    // "Building: ID:{0} Level:{1} State:{2}".
    std::string ToString() const override;

    [[nodiscard]] virtual const std::string& BuildingUUID() const;
    [[nodiscard]] virtual int32_t BuildingTypeUID() const;
    [[nodiscard]] virtual BuildingType BuildingTypeInfo() const;
    [[nodiscard]] virtual int32_t BuildingLevel() const;
    [[nodiscard]] virtual bool IsObstacle() const;
    [[nodiscard]] virtual BuildingState State() const;
    virtual void SetState(BuildingState state);
    // The origin cell; empty until set.
    [[nodiscard]] virtual const std::optional<GridPosition>& Position() const;
    virtual void SetPosition(std::optional<GridPosition> position);
    // The covered cells relative to the origin; empty when the record has no shape.
    [[nodiscard]] virtual const Shape& GetShape() const;
    virtual void SetShape(Shape shape);
    [[nodiscard]] virtual int32_t SpeedUpCost() const;
    [[nodiscard]] virtual bool CanUpgrade() const;
    [[nodiscard]] virtual bool CanGain() const;
    // End of the running construction or upgrade; -1 when none runs.
    [[nodiscard]] virtual int32_t CompleteTime() const;
    [[nodiscard]] virtual int32_t LastGainTime() const;
    // True while the latest speed-up has not ended (its end at or after now).
    [[nodiscard]] virtual bool IsCurSpeedUpState() const;
    [[nodiscard]] virtual int32_t SpeedUpStartTimeStamp() const;
    [[nodiscard]] virtual int32_t SpeedUpTime() const;
    [[nodiscard]] virtual const ActivityPtr& CurrentActivity() const;
    virtual void SetCurrentActivity(ActivityPtr activity);
    [[nodiscard]] virtual const ActivityPtr& AutoActivity() const;
    virtual void SetAutoActivity(ActivityPtr activity);
    [[nodiscard]] virtual const ActivityPtr& CompletedActivity() const;
    virtual void SetCompletedActivity(ActivityPtr activity);
    [[nodiscard]] virtual const TypeRow& BuildingTypeData() const;
    virtual void SetBuildingTypeData(TypeRow row);
    [[nodiscard]] virtual int32_t StoredResourcesTimesNum() const;
    virtual void SetStoredResourcesTimesNum(int32_t count);
    // Recomputes the stored output count (0 first). False, storing 0, unless the record is
    // BS_BUILT with a row whose Output is not empty; an OutputInterval of 0 stores 0 and
    // answers true. Capped by the row's MaxOutputNumber.
    virtual bool UpdateOutputInfo();

    void UpdateBuildingGridPosition(GridPosition position);

    ActivityPtr mCurrentActivity;
    ActivityPtr mAutoActivity;
    ActivityPtr mCompletedActivity;
    std::string mBuidlingUUID;
    int32_t mID = 0;
    BuildingType mBuildingTypeInfo = BuildingType::T_Main;
    int32_t mLevel = 0;
    std::optional<GridPosition> mGridPosition;
    BuildingState mState = BuildingState::BS_UnKnown;
    Shape mShape;
    int32_t mSpeedUpCost = 0;
    bool mCanUpgrade = false;
    bool mCanGain = false;
    int32_t mCompleteTime = 0;
    int32_t mLastGainTime = 0;
    int32_t mSpeedUpTime = 0;
    int32_t mStoredResourcesTimesNum = 0;
    TypeRow mBuildingTypeData;
  };
  using BuildingPtr = std::shared_ptr<BuildingData>;

  // The layout text's content. Building entries keep the order they were added in (the writer's
  // order); wastelands keep the order of reclaiming.
  class HomelandLayout : public Object {
   public:
    static constexpr std::string_view kTypeName = "Homeland.HomelandLayout";
    using Entries = std::vector<std::pair<std::string, GridPosition>>;

    HomelandLayout() = default;
    // Reads the UTF-8 layout text when given.
    explicit HomelandLayout(const std::optional<std::string>& bytes);

    // Adds what the text holds to this layout. A text without "|" reads nothing; the first piece
    // is the building part, the second the wasteland part, further pieces are ignored. A
    // building entry with fewer than three fields or a coordinate that is not a 32-bit decimal
    // is logged and skipped; a uuid already held is logged ("The building uuid {0} is already
    // existed!") and its first position kept.
    void DeSerialize(std::string_view text);
    void DeSerializeBuildingPostionInfo(std::string_view text);
    void DeSerializeWastelandInfo(std::string_view text);
    // "{buildings}|{wastelands}": "uuid,x,y;" per entry and "name;" per wasteland. Empty when a
    // uuid or a name holds ',', ';' or '|' (logged): such a text would not read back.
    [[nodiscard]] std::optional<std::string> Serialize() const;
    [[nodiscard]] std::optional<std::string> SerializeBuildingPositionInfo() const;
    [[nodiscard]] std::optional<std::string> SerializeWastelandInfo() const;

    [[nodiscard]] bool IsExistBuildingPositionByUUID(const std::string& uuid) const;
    // False, changing nothing, when the uuid is held already.
    bool AddBuildingGridPosition(const std::string& uuid, GridPosition position);
    // False when the uuid is not held.
    bool UpdateBuildingGridPosition(const std::string& uuid, GridPosition position);
    // The stored cell, or (-1, -1) (not placed) when the uuid is not held.
    [[nodiscard]] GridPosition GetBuildingGridPosition(const std::string& uuid) const;
    bool RemoveBuildingGridPosition(const std::string& uuid);
    // False, changing nothing, for an empty name or one reclaimed already.
    bool ReclaimeTargetWasteland(const std::string& name);
    [[nodiscard]] bool IsBeReclaimedTargetWasteland(const std::string& name) const;

    [[nodiscard]] const Entries& BuildingPositionDict() const;
    [[nodiscard]] const std::vector<std::string>& WastelandLayoutList() const;

   private:
    Entries mBuildingPositionDict;
    std::unordered_map<std::string, size_t> mIndex;  // uuid -> its entry
    std::vector<std::string> mWastelandLayoutList;
  };

  Homeland() = default;
  // The open level, the layout of the `layout` bytes (empty when absent) and one record per
  // `infos` entry in order (an entry whose uuid AcceptsBuildingUuid refuses is dropped); the main building is moved to the map table's MainBuildingInfo
  // cell in the layout, and every record gets its layout cell ((-1, -1) when none).
  explicit Homeland(const gorun::protobuf::GSS2CGetHomeland& reply);

  [[nodiscard]] int32_t OpenLevel() const;
  [[nodiscard]] HomelandLayout& HomelandLayoutData();
  [[nodiscard]] std::vector<BuildingPtr>& Buildings();
  void SetBuildings(std::vector<BuildingPtr> buildings);

  int32_t mOpenLevel = 0;
  HomelandLayout mHomelandLayoutData;
  std::vector<BuildingPtr> mBuildings;
};

// True when the text holds ',', ';' or '|', which the layout text cannot carry.
[[nodiscard]] bool HoldsLayoutSeparator(std::string_view text);
// False, with a logged error, for a building uuid that the layout text could not carry: the
// record of such a building is dropped where it arrives, so that it never blocks a layout save.
[[nodiscard]] bool AcceptsBuildingUuid(const std::string& uuid);

// The server clock as the homeland reads it: signed 32-bit seconds.
[[nodiscard]] int32_t HomelandNow();
// The building table's row of (type id, level); null when either is missing or the table is
// not available (logged).
[[nodiscard]] Homeland::BuildingData::TypeRow HomelandBuildingRow(int32_t id, int32_t level);
// The homeland map row "Homeland"; null when the table has none or is not available (logged).
[[nodiscard]] DataBase::homelandmapinfo::Row HomelandMapRow();

}  // namespace yarv
