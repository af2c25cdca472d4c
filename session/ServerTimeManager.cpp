/*
 * Keeps the difference between the device's UTC clock and the server's, and answers times, dates
 * and spans from it. A timestamp message, from the client StartNetwork subscribed to or passed in
 * directly, ends in onSystemTimestamp, which sets both offsets; the clock queries then apply
 * mOffsetServerTime to a fresh UtcNow. Until the first timestamp both offsets are zero and the
 * answers follow the device clock.
 */
#include "session/ServerTimeManager.h"

#include <charconv>
#include <cmath>

#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "net/Client.h"
#include "net/messages/replies_c.pb.h"
#include "session/GameUpdate.h"

namespace yarv {

namespace {

// Rounds down where / rounds towards zero: FloorDiv(-1, 86400) is -1, so a moment just before 1970
// falls in the previous day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Proleptic Gregorian date of a day count since 1970-01-01.
void CivilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
  // Counts from 0000-03-01 instead, so that the leap day ends the year. For 1970-01-01 this gives
  // era 4, yoe 369, doy 306 and mp 10, hence January 1; January and February belong to the next
  // calendar year, so y is 369 + 1600 + 1 = 1970.
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

int32_t DateTime::Year() const {
  int32_t y, m, d;
  CivilFromDays(FloorDiv(seconds, 86400), y, m, d);
  return y;
}
int32_t DateTime::Month() const {
  int32_t y, m, d;
  CivilFromDays(FloorDiv(seconds, 86400), y, m, d);
  return m;
}
int32_t DateTime::Day() const {
  int32_t y, m, d;
  CivilFromDays(FloorDiv(seconds, 86400), y, m, d);
  return d;
}
// Stays within 0 to 86399 even before 1970: -1 gives 86399, which is 23:59:59.
int32_t DateTime::SecondOfDay() const { return static_cast<int32_t>(seconds - FloorDiv(seconds, 86400) * 86400); }
int32_t DateTime::Hour() const { return SecondOfDay() / 3600; }
int32_t DateTime::Minute() const { return SecondOfDay() % 3600 / 60; }
int32_t DateTime::Second() const { return SecondOfDay() % 60; }

double ServerTimeManager::UtcNow() {
  auto& wall = engine::Engine::Current().Wall();
  return wall.utcNow ? wall.utcNow() : engine::WallClock::System().utcNow();
}

namespace {
using TimestampDelegate = engine::Delegate<const gorun::protobuf::GSS2CSystemTimestamp&>;
}

void ServerTimeManager::StartNetwork() {
  Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ServerTimeManager", "StartNetwork: no game-server client");
    return;
  }
  // Leaving the old client first keeps the handler from being subscribed twice. The null check
  // comes earlier, so a failed start keeps an existing subscription.
  if (m_client) StopNetwork();
  m_client = client;
  client->OnSystemTimestamp.Add(TimestampDelegate::Bind<&ServerTimeManager::onTimestamp>(this));
}

void ServerTimeManager::StopNetwork() {
  // Binding the same method and object again identifies the delegate StartNetwork added. The
  // client must still exist at this point.
  if (m_client) m_client->OnSystemTimestamp.Remove(TimestampDelegate::Bind<&ServerTimeManager::onTimestamp>(this));
  m_client = nullptr;
}

// Has a name without overloads, so that Bind can take its address.
void ServerTimeManager::onTimestamp(const gorun::protobuf::GSS2CSystemTimestamp& info) {
  onSystemTimestamp(info);
}

void ServerTimeManager::onSystemTimestamp(const gorun::protobuf::GSS2CSystemTimestamp& info) {
  onSystemTimestamp(info.offsettime(), info.utc_time());
}

void ServerTimeManager::onSystemTimestamp(int32_t offsettime, int32_t utcTime) {
  mServerOffsetUTCTime = offsettime;
  // With utcTime 1000 and the device at 1002.7 the difference is -2.7, cut towards zero to -2.
  const double diff = static_cast<double>(utcTime) - UtcNow();
  mOffsetServerTime = static_cast<int32_t>(std::trunc(diff));
}

uint32_t ServerTimeManager::GetTimeStamp() const {
  // Rounds to the nearest second where GetNowTime rounds down: at 100.7 this gives 101, while
  // GetNowTime starts from 100.
  return static_cast<uint32_t>(static_cast<int64_t>(std::nearbyint(UtcNow())));
}

uint32_t ServerTimeManager::GetServerCurTimeStamp() const {
  // Unsigned wrap-around makes a negative offset subtract: 1000 with offset -5 gives 995.
  return GetTimeStamp() + static_cast<uint32_t>(mOffsetServerTime);
}

DateTime ServerTimeManager::GetNowTime() const {
  return DateTime{static_cast<int64_t>(std::floor(UtcNow())) + mOffsetServerTime};
}

DateTime ServerTimeManager::GetServerNowTime() const {
  // The only query that adds the server's UTC offset, so its calendar parts are the server's local
  // ones.
  return DateTime{static_cast<int64_t>(std::floor(UtcNow())) + mOffsetServerTime + mServerOffsetUTCTime};
}

DateTime ServerTimeManager::GetServerCurDate() const {
  return DateTime{static_cast<int64_t>(GetTimeStamp()) + mOffsetServerTime};
}

DateTime ServerTimeManager::GetServerDateTime(uint32_t uintTime) const {
  return DateTime{static_cast<int64_t>(uintTime)};
}

std::string ServerTimeManager::ConvertUinxToTimeFormat(uint32_t uintTime) const {
  const DateTime dt = ConvertUinxToDateTime(uintTime);
  // Parts are not padded: timestamp 0 gives "1-1-0:0".
  return Format("{0}-{1}-{2}:{3}", dt.Month(), dt.Day(), dt.Hour(), dt.Minute());
}

int32_t ServerTimeManager::GetStartTimeToCurTimeTimeSpanSecond(int32_t startTimeStamp) const {
  const int32_t now = static_cast<int32_t>(GetTimeStamp() + static_cast<uint32_t>(mOffsetServerTime));
  // Subtracting as unsigned avoids signed overflow; a start still in the future comes out negative
  // and is answered as 0.
  const int32_t span = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(startTimeStamp));
  return span < 0 ? 0 : span;
}

int32_t ServerTimeManager::GetCurTimeToEndTimeTimeSpanSecond(int32_t endTimeStamp) const {
  const int32_t now = static_cast<int32_t>(GetTimeStamp() + static_cast<uint32_t>(mOffsetServerTime));
  const int32_t span = static_cast<int32_t>(static_cast<uint32_t>(endTimeStamp) - static_cast<uint32_t>(now));
  return span < 0 ? 0 : span;
}

bool ServerTimeManager::CompareTime(DateTime dt, int32_t h, int32_t m, int32_t s) {
  const int64_t dayStart = dt.seconds - dt.SecondOfDay();
  const int64_t instant = dayStart + int64_t{h} * 3600 + int64_t{m} * 60 + s;
  // True up to and including the given time on dt's own day: 10:00:00 passes against 10, 0, 0 and
  // 10:00:01 does not.
  return dt.seconds <= instant;
}

int32_t ServerTimeManager::GetCurServerTotalSecond() const {
  // mServerOffsetUTCTime is not applied, so the count restarts at midnight UTC.
  return GetTotalSecond(GetServerDateTime(GetServerCurTimeStamp()));
}

// The engine's current frame delta, not a constant second.
float ServerTimeManager::GetOneSecond() { return engine::Engine::Current().Time().deltaTime; }

std::string ServerTimeManager::FormatTime(float totalSeconds, const std::string& luaType) {
  int32_t type = 0;
  static constexpr std::string_view kNames[] = {"dd", "hh", "mm", "ss", "dz", "hz", "mz", "hms"};
  // Each name's index plus one is its TimeType value, so "mm" gives 3, the same as the text "3"
  // parsed below.
  for (int32_t i = 0; i < 8; ++i)
    if (luaType == kNames[i]) type = i + 1;
  if (type == 0) {
    const char* b = luaType.data();
    const char* e = b + luaType.size();
    auto [p, ec] = InvariantFromCharsSigned(b, e, type);
    if (luaType.empty() || ec != std::errc{} || p != e) {
      LogUtils::LogError("ServerTimeManager", "FormatTime: '" + luaType + "' is not a TimeType");
      // Needed because a text like "3x" has already put 3 into type.
      type = 2;
    }
  }
  // A span of whole milliseconds, as a time span of that many seconds holds it.
  const double ms = std::nearbyint(static_cast<double>(totalSeconds) * 1000.0);
  // NaN, infinity and values beyond int64 count as zero, since casting them would be undefined.
  const int64_t totalMs = std::isfinite(ms) && std::fabs(ms) < 9.2e18 ? static_cast<int64_t>(ms) : 0;
  const int64_t whole = totalMs / 1000;
  const int64_t days = whole / 86400;
  const int64_t hours = whole / 3600 % 24;
  const int64_t minutes = whole / 60 % 60;
  const int64_t seconds = whole % 60;
  switch (type) {
    case 1: return Format("{0:D2}D  {1:D2}:{2:D2}:{3:D2}", days, hours, minutes, seconds);
    case 3: return Format("{0:D2}:{1:D2}", minutes, seconds);
    case 4: return Format("{0:D2}", seconds);
    case 5: return Format("{0:D2}D  {1:D2}:{2:D2}:{3:D2}", days, hours, 0, 0);
    case 6: return Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, 0);
    case 7: return Format("{0:D2}:{1:D2}", minutes, 0);
    // Days are folded into the hours: 90000 seconds gives "25:00:00". Types 2 and 8 land here, as
    // does a number outside 1 to 8.
    default: return Format("{0:D2}:{1:D2}:{2:D2}", days * 24 + hours, minutes, seconds);
  }
}

std::string ServerTimeManager::GetGuildMemberOnlineTime(uint32_t totalSeconds) {
  // Takes an elapsed time, not a timestamp. Whole days count, so 86399 seconds is still "Shortly
  // offline".
  const uint32_t days = totalSeconds / 86400;
  if (days >= 90) return "Long ago";
  if (days >= 1) return "More than 1 day";
  if (totalSeconds >= 3600) return "Shortly offline";
  return "Just Offline";
}

}  // namespace yarv
