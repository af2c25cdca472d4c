// Script exposure of the server clock: every public operation, the two offsets, and the dates
// it answers.
#include <cstdint>

#include "engine/lua/LuaProto.h"
#include "frame/LuaValue.h"
#include "net/messages/replies_c.pb.h"
#include "session/ServerTimeManager.h"

namespace yarv {
namespace {

ServerTimeManager* TimeInstance() { return ServerTimeManager::Instance(); }

// onSystemTimestamp is overloaded, so its bare address would be ambiguous as a template argument;
// this picks the message form. A script that calls it replaces both offsets, just as a timestamp
// from the network does.
void OnTimestampMessage(ServerTimeManager& m, const gorun::protobuf::GSS2CSystemTimestamp& info) {
  m.onSystemTimestamp(info);
}
int64_t DateSeconds(const DateTime& d) { return d.seconds; }
// No zone or server offset is applied: 0 is 1970-01-01 00:00:00.
DateTime DateFromUnix(int64_t s) { return DateTime::FromUnix(s); }
// The operations that take a date take the script's date object.
bool CompareDateTime(const DateTime& dt, int32_t h, int32_t m, int32_t s) { return ServerTimeManager::CompareTime(dt, h, m, s); }
// Seconds since midnight, not since 1970: a date built from 90061 (one day, 01:01:01) gives 3661.
int32_t DateTotalSecond(const DateTime& d) { return ServerTimeManager::GetTotalSecond(d); }

// A namespace-scope constant, so its constructor runs during the program's static initialisation
// and nothing has to call it by name.
const engine::lua::Registration kServerTimeExposed([] {
  // Year to Second are worked out from the stored seconds on each read; Seconds is the only stored
  // value.
  lua::Class<DateTime>("DateTime")
      .Static<&DateFromUnix>("FromUnix")
      .Property<&DateSeconds>("Seconds")
      .Property<&DateTime::Year>("Year")
      .Property<&DateTime::Month>("Month")
      .Property<&DateTime::Day>("Day")
      .Property<&DateTime::Hour>("Hour")
      .Property<&DateTime::Minute>("Minute")
      .Property<&DateTime::Second>("Second");

  // The strings are the names scripts use, so they must stay as spelled, "ConvertUinx" included,
  // even if a C++ method is renamed. The offsets are bound as fields, directly on the members that
  // the time queries read. CompareTime and GetTotalSecond go through the wrappers above, which
  // take the date by reference.
  lua::Class<ServerTimeManager>("ServerTimeManager")
      .Static<&TimeInstance>("Instance")
      .Field<&ServerTimeManager::mOffsetServerTime>("mOffsetServerTime")
      .Field<&ServerTimeManager::mServerOffsetUTCTime>("mServerOffsetUTCTime")
      .Method<&ServerTimeManager::StartNetwork>("StartNetwork")
      .Method<&ServerTimeManager::StopNetwork>("StopNetwork")
      .Method<&OnTimestampMessage>("onSystemTimestamp")
      .Method<&ServerTimeManager::GetTimeStamp>("GetTimeStamp")
      .Method<&ServerTimeManager::GetServerCurTimeStamp>("GetServerCurTimeStamp")
      .Method<&ServerTimeManager::GetNowTime>("GetNowTime")
      .Method<&ServerTimeManager::GetServerNowTime>("GetServerNowTime")
      .Method<&ServerTimeManager::GetServerCurDate>("GetServerCurDate")
      .Method<&ServerTimeManager::GetServerDateTime>("GetServerDateTime")
      .Method<&ServerTimeManager::ConvertUinxToDateTime>("ConvertUinxToDateTime")
      .Method<&ServerTimeManager::ConvertUinxToTimeFormat>("ConvertUinxToTimeFormat")
      .Method<&ServerTimeManager::GetStartTimeToCurTimeTimeSpanSecond>("GetStartTimeToCurTimeTimeSpanSecond")
      .Method<&ServerTimeManager::GetCurTimeToEndTimeTimeSpanSecond>("GetCurTimeToEndTimeTimeSpanSecond")
      .Static<&CompareDateTime>("CompareTime")
      .Static<&DateTotalSecond>("GetTotalSecond")
      .Method<&ServerTimeManager::GetCurServerTotalSecond>("GetCurServerTotalSecond")
      .Static<&ServerTimeManager::GetOneSecond>("GetOneSecond")
      .Static<&ServerTimeManager::FormatTime>("FormatTime")
      .Static<&ServerTimeManager::GetGuildMemberOnlineTime>("GetGuildMemberOnlineTime");
});

}  // namespace
}  // namespace yarv
