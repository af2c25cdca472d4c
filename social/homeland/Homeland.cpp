/*
 * Turns server messages and table rows into the homeland model: building records, the layout of
 * cells and reclaimed wastelands, and the time arithmetic for progress and stored output. The
 * Homeland constructor reads the layout text first, then makes a record for each accepted building
 * and gives it the cell the layout holds for its uuid. The text has the form uuid,x,y;...|name;...
 * and is read leniently, skipping bad entries, but written strictly, refusing the whole text over
 * one separator inside a uuid or name. A record's state and stored count are worked out at set
 * moments and do not advance with the server clock.
 */
#include "social/homeland/Homeland.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "session/ServerTimeManager.h"

namespace yarv {

YARV_REGISTER_TYPE(Homeland);
YARV_REGISTER_TYPE(Homeland::BuildingActivity);
YARV_REGISTER_TYPE(Homeland::BuildingData);
YARV_REGISTER_TYPE(Homeland::HomelandLayout);

namespace {

using GridPosition = Homeland::GridPosition;

// A fixed set of characters keeps parsing independent of the C locale and also avoids
// std::isspace, which is undefined for negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text, which must outlive it.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal 32-bit integer with an optional sign and surrounding blanks; empty otherwise.
std::optional<int32_t> ParseInt32(std::string_view text) {
  text = TrimBlanks(text);
  int32_t value = 0;
  auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: " 7 " gives 7, while "7a" stops at the letter and gives
  // nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The pieces of `text` between the separators, empty pieces included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The result has at least one piece, so callers may read the first without a test. "a;b;" split
  // at ';' gives "a", "b" and an empty piece, and an empty text gives one empty piece.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Integer division truncating toward zero; a divisor of 0 gives 0.
int32_t Div(int64_t a, int32_t b) { return b == 0 ? 0 : static_cast<int32_t>(a / b); }

// The building table's row of (type id, level); null when either is missing.
Homeland::BuildingData::TypeRow FindBuildingRow(int32_t id, int32_t level) {
  DataBase::building* table = nullptr;
  try {
    // Fetching the table may throw. The failure is logged and becomes null, the same answer as for
    // a missing row, so callers need a single test.
    table = DataBase::building::Instance();
  } catch (const std::exception& e) {
    LogUtils::LogError("Homeland", std::string("the building table is not available: ") + e.what());
    return nullptr;
  }
  if (!table || !table->m_cachedDataTable) return nullptr;
  const auto& rows = *table->m_cachedDataTable;
  // Both table levels are keyed by text: type 12 at level 3 is found under "12" and then "3".
  auto byId = rows.find(std::to_string(id));
  if (byId == rows.end()) return nullptr;
  auto byLevel = byId->second.find(std::to_string(level));
  return byLevel == byId->second.end() ? nullptr : byLevel->second;
}

}  // namespace

Homeland::BuildingData::TypeRow HomelandBuildingRow(int32_t id, int32_t level) {
  YARV_HOTFIX("Homeland.HomelandBuildingRow", id, level);
  return FindBuildingRow(id, level);
}

int32_t HomelandNow() {
  YARV_HOTFIX("Homeland.HomelandNow");
  ServerTimeManager* clock = ServerTimeManager::Instance();
  // Without a clock the time is 0, so any positive end stamp then counts as still ahead.
  return clock ? static_cast<int32_t>(clock->GetServerCurTimeStamp()) : 0;
}

DataBase::homelandmapinfo::Row HomelandMapRow() {
  YARV_HOTFIX("Homeland.HomelandMapRow");
  DataBase::homelandmapinfo* table = nullptr;
  try {
    table = DataBase::homelandmapinfo::Instance();
  } catch (const std::exception& e) {
    LogUtils::LogError("Homeland", std::string("the homeland map table is not available: ") + e.what());
    return nullptr;
  }
  if (!table || !table->m_cachedDataTable) return nullptr;
  // A single fixed key is used. A missing table or row gives null, which the Homeland constructor
  // treats as no configured cell for the main building.
  auto it = table->m_cachedDataTable->find("Homeland");
  return it == table->m_cachedDataTable->end() ? nullptr : it->second;
}

std::string Homeland::BuildingStateName(BuildingState state) {
  YARV_HOTFIX_AS(std::string, "Homeland.BuildingStateName", state);
  // There is no default label, so a compiler can warn about a state added without a name. A value
  // outside the enum falls through to the empty string.
  switch (state) {
    case BuildingState::BS_UnKnown: return "BS_UnKnown";
    case BuildingState::BS_PLACING: return "BS_PLACING";
    case BuildingState::BS_PLACING_INVALID: return "BS_PLACING_INVALID";
    case BuildingState::BS_IN_PROGRESS: return "BS_IN_PROGRESS";
    case BuildingState::BS_READY: return "BS_READY";
    case BuildingState::BS_BUILT: return "BS_BUILT";
    case BuildingState::BS_MOVING: return "BS_MOVING";
  }
  return {};
}

// --- GridPosition ---

GridPosition GridPosition::operator+(GridPosition o) const {
  YARV_HOTFIX("Homeland.GridPosition.op_Addition", *this, o);
  return {x + o.x, y + o.y};
}

GridPosition GridPosition::operator-(GridPosition o) const {
  YARV_HOTFIX("Homeland.GridPosition.op_Subtraction", *this, o);
  return {x - o.x, y - o.y};
}

bool GridPosition::operator==(GridPosition o) const {
  YARV_HOTFIX("Homeland.GridPosition.op_Equality", *this, o);
  return x == o.x && y == o.y;
}

bool GridPosition::operator!=(GridPosition o) const {
  YARV_HOTFIX("Homeland.GridPosition.op_Inequality", *this, o);
  return !(*this == o);
}

bool GridPosition::Equals(const Value& other) const {
  YARV_HOTFIX("Homeland.GridPosition.Equals", *this, other);
  // A value of another type gives nothing here and so compares unequal.
  auto p = other.Get<GridPosition>();
  return p && *this == *p;
}

const std::vector<GridPosition>& GridPosition::DefaultShape() {
  YARV_HOTFIX_AS(const std::vector<GridPosition>&, "Homeland.GridPosition.DefaultShape");
  // Built on the first call and shared by later ones, so the returned reference stays valid while
  // the program runs.
  static const std::vector<GridPosition> shape{GridPosition(0, 0)};
  return shape;
}

std::vector<GridPosition> GridPosition::CreateShaps(int32_t size_x, int32_t size_y) {
  YARV_HOTFIX_AS(std::vector<GridPosition>, "Homeland.GridPosition.CreateShaps", size_x, size_y);
  std::vector<GridPosition> cells;
  // Tested before the reserve, because a negative size cast to size_t would ask for a huge amount
  // of memory. A valid size lists the cells from (0, 0) with y running fastest: 2 by 2 gives
  // (0,0), (0,1), (1,0), (1,1).
  if (size_x < 1 || size_y < 1) return cells;
  cells.reserve(static_cast<size_t>(size_x) * static_cast<size_t>(size_y));
  for (int32_t i = 0; i < size_x; ++i)
    for (int32_t j = 0; j < size_y; ++j) cells.emplace_back(i, j);
  return cells;
}

// --- BuildingActivity ---

Homeland::BuildingActivity::BuildingActivity(ActivityType type, int32_t durationInSeconds, int32_t completeTimeStamp)
    : Type(type), EndTimeStamp(completeTimeStamp), DurationInSeconds(durationInSeconds) {}

int32_t Homeland::BuildingActivity::RamainTimeStamp() const {
  YARV_HOTFIX("Homeland.BuildingActivity.RamainTimeStamp", this);
  // Widened before subtracting, as the difference of two 32-bit stamps may not fit in 32 bits.
  // With an end of 1000, time 900 gives 100 left and time 1200 gives 0 after the clamp.
  const int64_t left = static_cast<int64_t>(EndTimeStamp) - HomelandNow();
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

float Homeland::BuildingActivity::PercentageComplete() const {
  YARV_HOTFIX("Homeland.BuildingActivity.PercentageComplete", this);
  const int32_t left = RamainTimeStamp();
  // This guards the division below: without a positive duration, progress is either complete or
  // nothing.
  if (DurationInSeconds <= 0) return left == 0 ? 1.0f : 0.0f;
  const float ratio = static_cast<float>(left) / static_cast<float>(DurationInSeconds);
  // With a duration of 200 and 50 left the ratio is 0.25 and the result 0.75. If more time is left
  // than the duration, the cap gives 0 instead of a negative share.
  return 1.0f - std::min(1.0f, ratio);
}

// --- BuildingData ---

Homeland::BuildingData::BuildingData(const gorun::protobuf::BuildingInfo& info)
    : mBuidlingUUID(info.uuid()),
      mID(info.id()),
      mLevel(info.level()),
      mSpeedUpCost(info.speed_up_cost()),
      mCanUpgrade(info.can_upgrade()),
      mCanGain(info.can_gain()),
      mCompleteTime(info.complete_time()),
      mLastGainTime(info.last_gain_time()),
      mSpeedUpTime(info.speed_up_time()) {
  // The clock is read once so that both comparisons use the same moment. A complete time of -1
  // means built; at time 1000, an end of 1001 is in progress and an end of 1000 is ready. Nothing
  // here moves the state on when the time passes later; that takes SetState or a new record.
  const int32_t now = HomelandNow();
  if (mCompleteTime == -1)
    mState = BuildingState::BS_BUILT;
  else if (mCompleteTime > now)
    mState = BuildingState::BS_IN_PROGRESS;
  else
    mState = BuildingState::BS_READY;
  // A negative level is not looked up, so it logs no missing row.
  // ClientHomelandData::OnCancelBuilding takes such a level as the sign of a removed building.
  if (mLevel < 0) return;
  TypeRow row = FindBuildingRow(mID, mLevel);
  // The record is kept without its table row, so readers of BuildingTypeData must allow for null.
  if (!row) {
    LogUtils::LogErrorFormat("The building table has no row for type id {0} level {1}", mID, mLevel);
    return;
  }
  mBuildingTypeData = row;
  mBuildingTypeInfo = static_cast<BuildingType>(row->Type);
  mShape = GridPosition::CreateShaps(row->GridSize_x, row->GridSize_y);
  // Comes last because it reads the state, the row and the times set above.
  UpdateOutputInfo();
}

// Makes a building from the table alone. No uuid, state or server times are set here, and the
// stored output is not worked out.
Homeland::BuildingData::BuildingData(const TypeRow& row) {
  // A constructor has no result to report this with, so after the log the object simply keeps its
  // default members.
  if (!row) {
    LogUtils::LogError("Can't make BuildingData because the buildingdatatemplate is NULL!");
    return;
  }
  mBuildingTypeData = row;
  mID = row->ID;
  mLevel = row->Level;
  mSpeedUpCost = 0;
  mBuildingTypeInfo = static_cast<BuildingType>(row->Type);
  mShape = GridPosition::CreateShaps(row->GridSize_x, row->GridSize_y);
}

std::string Homeland::BuildingData::ToString() const {
  YARV_HOTFIX_AS(std::string, "Homeland.BuildingData.ToString", this);
  return Format("Building: ID:{0} Level:{1} State:{2}", mID, mLevel, std::string(BuildingStateName(mState)));
}

const std::string& Homeland::BuildingData::BuildingUUID() const {
  YARV_HOTFIX_AS(const std::string&, "Homeland.BuildingData.BuildingUUID", this);
  return mBuidlingUUID;
}

int32_t Homeland::BuildingData::BuildingTypeUID() const {
  YARV_HOTFIX("Homeland.BuildingData.BuildingTypeUID", this);
  return mID;
}

Homeland::BuildingType Homeland::BuildingData::BuildingTypeInfo() const {
  YARV_HOTFIX("Homeland.BuildingData.BuildingTypeInfo", this);
  return mBuildingTypeInfo;
}

int32_t Homeland::BuildingData::BuildingLevel() const {
  YARV_HOTFIX("Homeland.BuildingData.BuildingLevel", this);
  return mLevel;
}

bool Homeland::BuildingData::IsObstacle() const {
  YARV_HOTFIX("Homeland.BuildingData.IsObstacle", this);
  // Decided by the type alone, not by whether a table row was found.
  return mBuildingTypeInfo == BuildingType::T_Unknown;
}

Homeland::BuildingState Homeland::BuildingData::State() const {
  YARV_HOTFIX("Homeland.BuildingData.State", this);
  return mState;
}

void Homeland::BuildingData::SetState(BuildingState state) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetState", this, state);
  // The stored count is not recalculated. Call UpdateOutputInfo after a change to or from BS_BUILT
  // if the count has to follow.
  mState = state;
}

const std::optional<GridPosition>& Homeland::BuildingData::Position() const {
  YARV_HOTFIX_AS(const std::optional<GridPosition>&, "Homeland.BuildingData.Position", this);
  // Empty means no position was given, while (-1, -1) is the layout's answer for a uuid it lacks.
  // Code that asks whether a building is placed must consider both.
  return mGridPosition;
}

void Homeland::BuildingData::SetPosition(std::optional<GridPosition> position) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetPosition", this, position);
  mGridPosition = position;
}

const Homeland::Shape& Homeland::BuildingData::GetShape() const {
  // The name given here ends in Shape, not GetShape, so searching by the method name will not find
  // it.
  YARV_HOTFIX_AS(const Shape&, "Homeland.BuildingData.Shape", this);
  return mShape;
}

void Homeland::BuildingData::SetShape(Shape shape) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetShape", this, shape);
  mShape = std::move(shape);
}

int32_t Homeland::BuildingData::SpeedUpCost() const {
  YARV_HOTFIX("Homeland.BuildingData.SpeedUpCost", this);
  return mSpeedUpCost;
}

bool Homeland::BuildingData::CanUpgrade() const {
  YARV_HOTFIX("Homeland.BuildingData.CanUpgrade", this);
  return mCanUpgrade;
}

bool Homeland::BuildingData::CanGain() const {
  YARV_HOTFIX("Homeland.BuildingData.CanGain", this);
  return mCanGain;
}

int32_t Homeland::BuildingData::CompleteTime() const {
  YARV_HOTFIX("Homeland.BuildingData.CompleteTime", this);
  return mCompleteTime;
}

int32_t Homeland::BuildingData::LastGainTime() const {
  YARV_HOTFIX("Homeland.BuildingData.LastGainTime", this);
  return mLastGainTime;
}

bool Homeland::BuildingData::IsCurSpeedUpState() const {
  YARV_HOTFIX("Homeland.BuildingData.IsCurSpeedUpState", this);
  // The stored stamp is the end of the speed-up, and that moment still counts as sped up.
  return mSpeedUpTime >= HomelandNow();
}

int32_t Homeland::BuildingData::SpeedUpStartTimeStamp() const {
  YARV_HOTFIX("Homeland.BuildingData.SpeedUpStartTimeStamp", this);
  // Only the end is stored, so the start is found by going back one fixed window: with a window of
  // 600, an end of 5000 would give 4400. The 64-bit step keeps the subtraction itself from
  // overflowing.
  return static_cast<int32_t>(static_cast<int64_t>(mSpeedUpTime) - OUTPUTSPEEDTIMEINTERVAL);
}

// A time stamp, the end of the speed-up, not a length.
int32_t Homeland::BuildingData::SpeedUpTime() const {
  YARV_HOTFIX("Homeland.BuildingData.SpeedUpTime", this);
  return mSpeedUpTime;
}

const Homeland::ActivityPtr& Homeland::BuildingData::CurrentActivity() const {
  YARV_HOTFIX_AS(const ActivityPtr&, "Homeland.BuildingData.CurrentActivity", this);
  return mCurrentActivity;
}

// The current, automatic and completed activities are separate slots: setting one neither clears
// another nor changes the state.
void Homeland::BuildingData::SetCurrentActivity(ActivityPtr activity) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetCurrentActivity", this, activity);
  mCurrentActivity = std::move(activity);
}

const Homeland::ActivityPtr& Homeland::BuildingData::AutoActivity() const {
  YARV_HOTFIX_AS(const ActivityPtr&, "Homeland.BuildingData.AutoActivity", this);
  return mAutoActivity;
}

void Homeland::BuildingData::SetAutoActivity(ActivityPtr activity) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetAutoActivity", this, activity);
  mAutoActivity = std::move(activity);
}

const Homeland::ActivityPtr& Homeland::BuildingData::CompletedActivity() const {
  YARV_HOTFIX_AS(const ActivityPtr&, "Homeland.BuildingData.CompletedActivity", this);
  return mCompletedActivity;
}

void Homeland::BuildingData::SetCompletedActivity(ActivityPtr activity) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetCompletedActivity", this, activity);
  mCompletedActivity = std::move(activity);
}

const Homeland::BuildingData::TypeRow& Homeland::BuildingData::BuildingTypeData() const {
  YARV_HOTFIX_AS(const TypeRow&, "Homeland.BuildingData.BuildingTypeData", this);
  return mBuildingTypeData;
}

// Swaps the row pointer only. The id, level, type, shape and stored count remain those set
// earlier.
void Homeland::BuildingData::SetBuildingTypeData(TypeRow row) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetBuildingTypeData", this, row);
  mBuildingTypeData = std::move(row);
}

int32_t Homeland::BuildingData::StoredResourcesTimesNum() const {
  YARV_HOTFIX("Homeland.BuildingData.StoredResourcesTimesNum", this);
  return mStoredResourcesTimesNum;
}

void Homeland::BuildingData::SetStoredResourcesTimesNum(int32_t count) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.SetStoredResourcesTimesNum", this, count);
  // The next UpdateOutputInfo overwrites this value.
  mStoredResourcesTimesNum = count;
}

// Works out how many rounds of output wait to be collected. True means the building produces
// output, even if the count is 0; false means it is not built, has no table row or lists no
// output.
bool Homeland::BuildingData::UpdateOutputInfo() {
  YARV_HOTFIX("Homeland.BuildingData.UpdateOutputInfo", this);
  // Reset first so that the early return below leaves 0 and not an old count.
  mStoredResourcesTimesNum = 0;
  if (mState != BuildingState::BS_BUILT || !mBuildingTypeData || mBuildingTypeData->Output.empty()) return false;
  // An interval of 0 needs no test of its own, since Div answers 0 and the building stores
  // nothing.
  const int32_t interval = mBuildingTypeData->OutputInterval;
  const int64_t now = HomelandNow();
  const int64_t last = mLastGainTime;
  const int64_t speedUpEnd = mSpeedUpTime;
  // 64-bit throughout: the differences of two 32-bit stamps may not fit in 32 bits.
  int64_t stored = Div(std::max<int64_t>(0, now - last), interval);
  // The speed-up pays extra rounds on top of the normal ones, and matters only if it did not end
  // before the last gain.
  if (speedUpEnd >= last) {
    // The time from the last gain to the end of the speed-up, or to now if it is still running.
    const int64_t span = speedUpEnd < now ? speedUpEnd - last : std::max<int64_t>(0, now - last);
    const int64_t start = speedUpEnd - OUTPUTSPEEDTIMEINTERVAL;
    // Rounds completed before the speed-up began are taken out of the extra. Suppose the last gain
    // is 1000, the interval 60, the speed-up runs from 1100 to 1300 and now is 1600: the normal
    // count is 10, the span of 300 holds 5 rounds and 1 came before, so 4 rounds are multiplied by
    // the ratio and added.
    const int64_t before = start > last ? Div(start - last, interval) : 0;
    stored += SPEEDUPOUTPUTRATIO * (Div(span, interval) - before);
  }
  // The table's limit applies after the extra rounds are added, so a speed-up fills the store
  // sooner but cannot exceed it.
  if (stored > mBuildingTypeData->MaxOutputNumber) stored = mBuildingTypeData->MaxOutputNumber;
  // The limit bounds only the upper side; the clamp keeps the narrowing to 32 bits in range on
  // both.
  mStoredResourcesTimesNum = static_cast<int32_t>(std::clamp<int64_t>(stored, INT32_MIN, INT32_MAX));
  return true;
}

void Homeland::BuildingData::UpdateBuildingGridPosition(GridPosition position) {
  YARV_HOTFIX_VOID("Homeland.BuildingData.UpdateBuildingGridPosition", this, position);
  // Changes the record alone. Callers change the layout first and then copy its cell here, so that
  // the two agree.
  mGridPosition = position;
}

// --- HomelandLayout ---

Homeland::HomelandLayout::HomelandLayout(const std::optional<std::string>& bytes) {
  // Without a text the layout stays empty, and an empty layout is written as a lone "|".
  if (bytes) DeSerialize(*bytes);
}

void Homeland::HomelandLayout::DeSerialize(std::string_view text) {
  YARV_HOTFIX_VOID("Homeland.HomelandLayout.DeSerialize", this, std::string(text));
  if (text.empty()) return;
  const std::vector<std::string_view> pieces = Split(text, '|');
  // Both sections must be there: a text without '|' is ignored as a whole, and pieces after the
  // second are not read. "a,1,2;|w;" gives building a at (1, 2) and wasteland w. Entries are added
  // to those already held, not put in their place.
  if (pieces.size() < 2) return;
  DeSerializeBuildingPostionInfo(pieces[0]);
  DeSerializeWastelandInfo(pieces[1]);
}

void Homeland::HomelandLayout::DeSerializeBuildingPostionInfo(std::string_view text) {
  YARV_HOTFIX_VOID("Homeland.HomelandLayout.DeSerializeBuildingPostionInfo", this, std::string(text));
  if (text.empty()) return;
  for (std::string_view entry : Split(text, ';')) {
    // The writer ends each entry with ';', so a normal text leaves an empty last piece here; that
    // is no error.
    if (entry.empty()) continue;
    const std::vector<std::string_view> fields = Split(entry, ',');
    const std::string uuid(fields[0]);
    // The first entry of a uuid wins. Testing before the numbers are parsed means a repeated uuid
    // is logged as repeated even if its numbers are bad.
    if (mIndex.contains(uuid)) {
      LogUtils::LogErrorFormat("The building uuid {0} is already existed!", uuid);
      continue;
    }
    // Too few fields give an empty value without reading past the end of the list. Fields after
    // the third are ignored.
    std::optional<int32_t> x = fields.size() >= 3 ? ParseInt32(fields[1]) : std::nullopt;
    std::optional<int32_t> y = fields.size() >= 3 ? ParseInt32(fields[2]) : std::nullopt;
    if (!x || !y) {
      LogUtils::LogErrorFormat("The building entry \"{0}\" of the layout is not uuid,x,y; skipped", std::string(entry));
      continue;
    }
    AddBuildingGridPosition(uuid, GridPosition(*x, *y));
  }
}

void Homeland::HomelandLayout::DeSerializeWastelandInfo(std::string_view text) {
  YARV_HOTFIX_VOID("Homeland.HomelandLayout.DeSerializeWastelandInfo", this, std::string(text));
  if (text.empty()) return;
  // Names are kept exactly as written, blanks included, in the order of the text.
  for (std::string_view name : Split(text, ';'))
    if (!name.empty()) mWastelandLayoutList.emplace_back(name);
}

std::optional<std::string> Homeland::HomelandLayout::Serialize() const {
  YARV_HOTFIX_AS(std::optional<std::string>, "Homeland.HomelandLayout.Serialize", this);
  // Both halves are written before either is tested, so one call can log a bad uuid and a bad
  // name.
  auto buildings = SerializeBuildingPositionInfo();
  auto wastelands = SerializeWastelandInfo();
  // All or nothing: leaving out only the bad entry would send a text that lacks a building or
  // wasteland the layout still holds.
  if (!buildings || !wastelands) return std::nullopt;
  return *buildings + "|" + *wastelands;
}

std::optional<std::string> Homeland::HomelandLayout::SerializeBuildingPositionInfo() const {
  YARV_HOTFIX_AS(std::optional<std::string>, "Homeland.HomelandLayout.SerializeBuildingPositionInfo", this);
  std::string out;
  for (const auto& [uuid, position] : mBuildingPositionDict) {
    // A separator inside a uuid would shift the fields: "a,b" at (1, 2) would be written as
    // "a,b,1,2;" and read back as uuid "a" with "b" for x, which the reader drops.
    if (HoldsLayoutSeparator(uuid)) {
      LogUtils::LogErrorFormat("The building uuid {0} holds ',', ';' or '|'; the layout is not written", uuid);
      return std::nullopt;
    }
    out += uuid;
    out += ',';
    out += std::to_string(position.x);
    out += ',';
    out += std::to_string(position.y);
    out += ';';
  }
  return out;
}

std::optional<std::string> Homeland::HomelandLayout::SerializeWastelandInfo() const {
  YARV_HOTFIX_AS(std::optional<std::string>, "Homeland.HomelandLayout.SerializeWastelandInfo", this);
  std::string out;
  for (const std::string& name : mWastelandLayoutList) {
    // A comma does not divide names when they are read back, but the shared test refuses it here
    // as well.
    if (HoldsLayoutSeparator(name)) {
      LogUtils::LogErrorFormat("The wasteland name {0} holds ',', ';' or '|'; the layout is not written", name);
      return std::nullopt;
    }
    out += name;
    out += ';';
  }
  return out;
}

bool Homeland::HomelandLayout::IsExistBuildingPositionByUUID(const std::string& uuid) const {
  YARV_HOTFIX("Homeland.HomelandLayout.IsExistBuildingPositionByUUID", this, uuid);
  // An empty uuid is answered with false without a lookup; the other methods give it no special
  // treatment.
  return !uuid.empty() && mIndex.contains(uuid);
}

bool Homeland::HomelandLayout::AddBuildingGridPosition(const std::string& uuid, GridPosition position) {
  YARV_HOTFIX("Homeland.HomelandLayout.AddBuildingGridPosition", this, uuid, position);
  // A uuid already held keeps its cell, so this cannot move a building; UpdateBuildingGridPosition
  // does that.
  if (mIndex.contains(uuid)) return false;
  // The index maps a uuid to its place in the ordered list, and the size before the append is that
  // place. The two containers must change together, here and on removal.
  mIndex.emplace(uuid, mBuildingPositionDict.size());
  mBuildingPositionDict.emplace_back(uuid, position);
  return true;
}

bool Homeland::HomelandLayout::UpdateBuildingGridPosition(const std::string& uuid, GridPosition position) {
  YARV_HOTFIX("Homeland.HomelandLayout.UpdateBuildingGridPosition", this, uuid, position);
  auto it = mIndex.find(uuid);
  if (it == mIndex.end()) return false;
  mBuildingPositionDict[it->second].second = position;
  return true;
}

GridPosition Homeland::HomelandLayout::GetBuildingGridPosition(const std::string& uuid) const {
  YARV_HOTFIX("Homeland.HomelandLayout.GetBuildingGridPosition", this, uuid);
  auto it = mIndex.find(uuid);
  // Because (-1, -1) stands for not found but could also be a stored cell, use
  // IsExistBuildingPositionByUUID when the difference matters.
  return it == mIndex.end() ? GridPosition(-1, -1) : mBuildingPositionDict[it->second].second;
}

bool Homeland::HomelandLayout::RemoveBuildingGridPosition(const std::string& uuid) {
  YARV_HOTFIX("Homeland.HomelandLayout.RemoveBuildingGridPosition", this, uuid);
  auto it = mIndex.find(uuid);
  if (it == mIndex.end()) return false;
  const size_t at = it->second;
  mIndex.erase(it);
  mBuildingPositionDict.erase(mBuildingPositionDict.begin() + static_cast<std::ptrdiff_t>(at));
  // Entries after the erased one have moved down, so their places are lowered: after removing
  // place 0, places 1 and 2 become 0 and 1. Skipping this would give buildings each other's cells.
  for (auto& [key, index] : mIndex)
    if (index > at) --index;
  return true;
}

bool Homeland::HomelandLayout::ReclaimeTargetWasteland(const std::string& name) {
  YARV_HOTFIX("Homeland.HomelandLayout.ReclaimeTargetWasteland", this, name);
  // Keeps empty names and repeats from being added. An empty name would be lost anyway, since the
  // reader skips empty pieces.
  if (name.empty() || IsBeReclaimedTargetWasteland(name)) return false;
  mWastelandLayoutList.push_back(name);
  return true;
}

bool Homeland::HomelandLayout::IsBeReclaimedTargetWasteland(const std::string& name) const {
  YARV_HOTFIX("Homeland.HomelandLayout.IsBeReclaimedTargetWasteland", this, name);
  if (name.empty()) return false;
  // An exact comparison, so names that differ in case or blanks are different wastelands.
  return std::find(mWastelandLayoutList.begin(), mWastelandLayoutList.end(), name) != mWastelandLayoutList.end();
}

const Homeland::HomelandLayout::Entries& Homeland::HomelandLayout::BuildingPositionDict() const {
  YARV_HOTFIX_AS(const Entries&, "Homeland.HomelandLayout.BuildingPositionDict", this);
  return mBuildingPositionDict;
}

const std::vector<std::string>& Homeland::HomelandLayout::WastelandLayoutList() const {
  YARV_HOTFIX_AS(const std::vector<std::string>&, "Homeland.HomelandLayout.WastelandLayoutList", this);
  return mWastelandLayoutList;
}

// --- Homeland ---

Homeland::Homeland(const gorun::protobuf::GSS2CGetHomeland& reply)
    : mOpenLevel(reply.open_level()),
      mHomelandLayoutData(reply.has_layout() ? std::optional<std::string>(reply.layout()) : std::nullopt) {
  // The layout text was already parsed by the member initializers, so its cells can be looked up
  // in the loop.
  mBuildings.reserve(static_cast<size_t>(reply.infos_size()));
  for (const auto& info : reply.infos()) {
    // Such a uuid must not reach the layout: Serialize would refuse the whole text, and every
    // later layout change would fail to send.
    if (!AcceptsBuildingUuid(info.uuid())) continue;
    auto record = std::make_shared<BuildingData>(info);
    // The main building's cell comes from the map table and overrides what the server's layout
    // says. The row is tested too, as the type is filled in only when one was found.
    if (record->mBuildingTypeData && record->mBuildingTypeInfo == BuildingType::T_Main) {
      DataBase::homelandmapinfo::Row map = HomelandMapRow();
      std::string cell = map ? map->MainBuildingInfo : std::string();
      // Blanks go from the whole text, not just the ends, so "10, 12" becomes "10,12". A text with
      // nothing left counts as not configured and is passed over without a log.
      std::erase_if(cell, IsBlank);
      if (!cell.empty()) {
        const std::vector<std::string_view> parts = Split(cell, ',');
        std::optional<int32_t> x = parts.size() >= 2 ? ParseInt32(parts[0]) : std::nullopt;
        std::optional<int32_t> y = parts.size() >= 2 ? ParseInt32(parts[1]) : std::nullopt;
        if (x && y) {
          const GridPosition at(*x, *y);
          // Adding alone would not be enough, because it leaves a known uuid at its old cell; so
          // the update is tried first and the addition covers a uuid the layout lacks.
          if (!mHomelandLayoutData.UpdateBuildingGridPosition(record->mBuidlingUUID, at))
            mHomelandLayoutData.AddBuildingGridPosition(record->mBuidlingUUID, at);
        } else {
          // After a malformed text the main building keeps whatever cell the layout already holds
          // for it.
          LogUtils::LogErrorFormat("The homeland map's MainBuildingInfo \"{0}\" is not x,y", map->MainBuildingInfo);
        }
      }
    }
    // Must follow the main building step so that the record sees the overriding cell. A building
    // the layout lacks gets (-1, -1).
    record->mGridPosition = mHomelandLayoutData.GetBuildingGridPosition(record->mBuidlingUUID);
    mBuildings.push_back(std::move(record));
  }
}

// Names the characters that divide the layout text. Split and the two serializers use the same
// three, so a change to the format must reach all of them.
bool HoldsLayoutSeparator(std::string_view text) {
  YARV_HOTFIX("Homeland.HoldsLayoutSeparator", std::string(text));
  return text.find_first_of(",;|") != std::string_view::npos;
}

// Logs the refusal itself, so a caller only has to skip the record.
bool AcceptsBuildingUuid(const std::string& uuid) {
  YARV_HOTFIX("Homeland.AcceptsBuildingUuid", uuid);
  if (!HoldsLayoutSeparator(uuid)) return true;
  LogUtils::LogErrorFormat("The building uuid {0} holds ',', ';' or '|'; the building record is dropped", uuid);
  return false;
}

int32_t Homeland::OpenLevel() const {
  YARV_HOTFIX("Homeland.OpenLevel", this);
  return mOpenLevel;
}

// Changes made through this reference stay local until ClientHomelandData sends the layout.
Homeland::HomelandLayout& Homeland::HomelandLayoutData() {
  YARV_HOTFIX_AS(HomelandLayout&, "Homeland.HomelandLayoutData", this);
  return mHomelandLayoutData;
}

// Open to change by the caller, but the uuid index in ClientHomelandData is a separate container
// and does not follow.
std::vector<Homeland::BuildingPtr>& Homeland::Buildings() {
  YARV_HOTFIX_AS(std::vector<BuildingPtr>&, "Homeland.Buildings", this);
  return mBuildings;
}

// Replaces the list alone; the layout keeps its cells, including those of buildings no longer
// listed.
void Homeland::SetBuildings(std::vector<BuildingPtr> buildings) {
  YARV_HOTFIX_VOID("Homeland.SetBuildings", this, buildings);
  mBuildings = std::move(buildings);
}

}  // namespace yarv
