#pragma once
// The client's idea of the game server's clock, and formatting of durations.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/Singleton.h"

namespace gorun::protobuf {
class GSS2CSystemTimestamp;
}

namespace yarv {

class Client;

// A calendar date and time: whole seconds since 1970-01-01 00:00:00, no time zone.
struct DateTime {
  int64_t seconds = 0;

  static DateTime FromUnix(int64_t s) { return DateTime{s}; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t Hour() const;
  int32_t Minute() const;
  int32_t Second() const;
  // Seconds since the start of the day.
  int32_t SecondOfDay() const;
  friend bool operator==(DateTime a, DateTime b) { return a.seconds == b.seconds; }
  friend bool operator<=(DateTime a, DateTime b) { return a.seconds <= b.seconds; }
};

class ServerTimeManager : public Singleton<ServerTimeManager> {
 public:
  static constexpr std::string_view kTypeName = "ServerTimeManager";
  enum class TimeType : int32_t { dd = 1, hh = 2, mm = 3, ss = 4, dz = 5, hz = 6, mz = 7, hms = 8 };

  int32_t mOffsetServerTime = 0;     // server clock minus device UTC clock
  int32_t mServerOffsetUTCTime = 0;  // the server's offset from UTC

  // Subscribes to, and removes from, the current game-server client's system timestamp.
  void StartNetwork();
  void StopNetwork();
  void onSystemTimestamp(const gorun::protobuf::GSS2CSystemTimestamp& info);
  void onSystemTimestamp(int32_t offsettime, int32_t utcTime);

  uint32_t GetTimeStamp() const;
  uint32_t GetServerCurTimeStamp() const;
  DateTime GetNowTime() const;
  DateTime GetServerNowTime() const;
  DateTime GetServerCurDate() const;
  // A server timestamp as a date (already server time: no offset applied).
  DateTime GetServerDateTime(uint32_t uintTime) const;
  DateTime ConvertUinxToDateTime(uint32_t uintTime) const { return GetServerDateTime(uintTime); }
  std::string ConvertUinxToTimeFormat(uint32_t uintTime) const;
  int32_t GetStartTimeToCurTimeTimeSpanSecond(int32_t startTimeStamp) const;
  int32_t GetCurTimeToEndTimeTimeSpanSecond(int32_t endTimeStamp) const;
  static bool CompareTime(DateTime dt, int32_t h, int32_t m, int32_t s);
  static int32_t GetTotalSecond(DateTime data) { return data.SecondOfDay(); }
  int32_t GetCurServerTotalSecond() const;
  static float GetOneSecond();
  static std::string FormatTime(float totalSeconds, const std::string& luaType);
  static std::string GetGuildMemberOnlineTime(uint32_t totalSeconds);

  void Initialize() override {}

 private:
  void onTimestamp(const gorun::protobuf::GSS2CSystemTimestamp& info);
  // The client StartNetwork subscribed to; null while stopped.
  Client* m_client = nullptr;
  // Device UTC now, in seconds since the epoch.
  static double UtcNow();
};

}  // namespace yarv
