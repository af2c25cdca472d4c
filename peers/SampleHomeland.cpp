/*
 * Runs a small homeland from memory: a type table, placed buildings, a purse, blocked and
 * reclaimed areas and the layout text. Answer checks a request against that state and sends one
 * reply; a refused request changes nothing. A building's completeTime drives its construction:
 * creating and upgrading set a future stamp, finishing moves it to now, and invoking turns a
 * reached stamp into -1. Layout requests move buildings and reclaim wastelands, which changes
 * where later creations fit.
 */
#include "peers/SampleHomeland.h"

#include <charconv>
#include <ctime>
#include <string_view>
#include <utility>

#include "core/InvariantNumber.h"
#include "net/ProtocolIds.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

int32_t HomelandCode(SysError e) { return static_cast<int32_t>(e); }

// Empty pieces are kept, so there is always at least one, and "a;" gives "a" and "". The views
// point into the caller's text, which must outlive them.
std::vector<std::string_view> HomelandSplit(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// The number must reach the end of the text: "12" reads, while "12x" and empty text give nullopt.
std::optional<int32_t> HomelandInt(std::string_view text) {
  int32_t v = 0;
  const auto [p, ec] = InvariantFromChars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

SampleHomeland::SampleHomeland(int32_t gold, Clock now) : mGold(gold), mNow(std::move(now)) {
  // levels[n - 1] holds the cost and time of reaching level n, so 5000 gold and 600 s belong to
  // level 2. A type needs at least one level, as creation reads levels.front().
  mTypes[101] = {4, 4, {{0, 0}, {5000, 600}}};
  mTypes[201] = {2, 2, {{800, 120}}};
  mBuildings["hall-1"] = {101, 1, -1, 16, 12};
  mLayout = "hall-1,16,12;|";
  mAreas = {{"", 3, 4, 1, 1}, {"", 3, 5, 1, 1}, {"", 10, 12, 2, 2}, {"waste-1", 20, 20, 2, 2}, {"waste-2", 22, 20, 2, 2}};
}

int32_t SampleHomeland::Now() const {
  return mNow ? mNow() : static_cast<int32_t>(std::time(nullptr));
}

const SampleHomeland::Type* SampleHomeland::FindType(int32_t id) const {
  const auto it = mTypes.find(id);
  return it == mTypes.end() ? nullptr : &it->second;
}

int32_t SampleHomeland::FootprintRefusal(const Type& type, int32_t x, int32_t y) const {
  // Works in 64 bits so that a large requested coordinate plus the size cannot overflow. A type 2
  // cells wide fits at x = 30 (30 + 2 = 32) but not at 31.
  const auto inside = [](int64_t from, int64_t size, int64_t limit) { return from >= 0 && from + size <= limit; };
  if (!inside(x, type.sizeX, kMapColumns) || !inside(y, type.sizeY, kMapRows))
    return HomelandCode(SysError::E_InvalidParam);
  const auto overlaps = [&](int32_t ox, int32_t oy, int32_t ow, int32_t oh) {
    // Touching edges do not overlap: the hall at x = 16 covers columns 16 to 19, so a building at
    // x = 20 fails 20 < 16 + 4 and may stand beside it.
    return x < ox + ow && ox < x + type.sizeX && y < oy + oh && oy < y + type.sizeY;
  };
  for (const auto& [uuid, b] : mBuildings) {
    const Type* other = FindType(b.id);
    if (other && overlaps(b.x, b.y, other->sizeX, other->sizeY)) return HomelandCode(SysError::E_Cannot);
  }
  for (const Area& a : mAreas) {
    if (!a.name.empty() && mReclaimed.count(a.name)) continue;
    if (overlaps(a.x, a.y, a.w, a.h)) return HomelandCode(SysError::E_Cannot);
  }
  return 0;
}

// "hall-1,8,6;bad|waste-1" moves the hall to (8, 6), skips "bad" and reclaims waste-1. Text
// without a '|' changes nothing. Names are only ever added to mReclaimed, so leaving a wasteland
// out of a later text does not block it again.
void SampleHomeland::ReadLayout(const std::string& text) {
  const std::vector<std::string_view> pieces = HomelandSplit(text, '|');
  if (pieces.size() < 2) return;
  for (std::string_view entry : HomelandSplit(pieces[0], ';')) {
    const std::vector<std::string_view> fields = HomelandSplit(entry, ',');
    if (fields.size() < 3) continue;
    const auto it = mBuildings.find(std::string(fields[0]));
    const auto x = HomelandInt(fields[1]), y = HomelandInt(fields[2]);
    if (it == mBuildings.end() || !x || !y) continue;
    it->second.x = *x;
    it->second.y = *y;
  }
  for (std::string_view name : HomelandSplit(pieces[1], ';'))
    if (!name.empty()) mReclaimed.insert(std::string(name));
}

void SampleHomeland::FillInfo(const std::string& uuid, const Placed& b, pb::BuildingInfo* info) const {
  info->set_uuid(uuid);
  info->set_id(b.id);
  info->set_level(b.level);
  info->set_complete_time(b.completeTime);
  const Type* type = FindType(b.id);
  // The level count is the last level: a built hall at level 1 of 2 can be upgraded, a type 201
  // building with its single level cannot.
  info->set_can_upgrade(type && b.completeTime == -1 && b.level < static_cast<int32_t>(type->levels.size()));
}

bool SampleHomeland::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetHomeland: {
      pb::GSS2CGetHomeland reply;
      reply.set_open_level(1);
      if (mLayout) reply.set_layout(*mLayout);
      for (const auto& [uuid, b] : mBuildings) FillInfo(uuid, b, reply.add_infos());
      send(ReplyId(S2CProtocol::S2C_GetHomeland), reply);
      return true;
    }
    case C2SProtocol::C2S_HomelandLayout: {
      const auto req = ParseBody<pb::GSC2SHomelandLayout>(body);
      // Presence matters, not length: a request without content just gets the stored text back,
      // while empty content replaces it and moves no building.
      if (req.has_content()) {
        mLayout = req.content();
        ReadLayout(*mLayout);
      }
      pb::GSS2CHomelandLayout reply;
      if (mLayout) reply.set_content(*mLayout);
      send(ReplyId(S2CProtocol::S2C_HomelandLayout), reply);
      return true;
    }
    case C2SProtocol::C2S_CreateBuilding: {
      const auto req = ParseBody<pb::GSC2SCreateBuilding>(body);
      pb::GSS2CCreateBuilding reply;
      reply.set_grid_x(req.grid_x());
      reply.set_grid_y(req.grid_y());
      const Type* type = FindType(req.building_id());
      int32_t result = type ? FootprintRefusal(*type, req.grid_x(), req.grid_y()) : HomelandCode(SysError::E_InvalidParam);
      if (result == 0 && mGold < type->levels.front().cost) result = HomelandCode(SysError::E_NoEnoughGold);
      reply.set_result(result);
      if (result == 0) {
        mGold -= type->levels.front().cost;
        const std::string uuid = "bld-" + std::to_string(mNextUuid++);
        const int32_t build = type->levels.front().buildTime;
        // From 6000 gold, a type 201 building at (20, 12) leaves 5200 and gets the stamp Now() +
        // 120. A build time of 0 would make it built at once.
        const Placed placed{req.building_id(), 1, build > 0 ? Now() + build : -1, req.grid_x(), req.grid_y()};
        mBuildings[uuid] = placed;
        FillInfo(uuid, placed, reply.mutable_info());
      }
      send(ReplyId(S2CProtocol::S2C_CreateBuilding), reply);
      return true;
    }
    case C2SProtocol::C2S_UpgradeBuilding: {
      const auto req = ParseBody<pb::GSC2SUpgradeBuilding>(body);
      pb::GSS2CUpgradeBuilding reply;
      const auto it = mBuildings.find(req.building_uuid());
      const Type* type = it == mBuildings.end() ? nullptr : FindType(it->second.id);
      int32_t result = 0;
      // The order matters: a null type also covers an unknown uuid, so the iterator is not read in
      // that case, and the last-level test keeps the cost lookup below it inside the list.
      if (!type)
        result = HomelandCode(SysError::E_InvalidTarget);
      else if (it->second.completeTime != -1)
        result = HomelandCode(SysError::E_Cannot);
      else if (it->second.level >= static_cast<int32_t>(type->levels.size()))
        result = HomelandCode(SysError::E_MaxLevel);
      else if (mGold < type->levels[static_cast<size_t>(it->second.level)].cost)
        result = HomelandCode(SysError::E_NoEnoughGold);
      reply.set_result(result);
      if (result == 0) {
        Placed& b = it->second;
        // Read before the level is raised, when b.level is still the index of the next level's
        // entry. For the hall that is levels[1]: 6000 gold becomes 1000, and the level shows 2
        // while the construction still runs.
        const Level& next = type->levels[static_cast<size_t>(b.level)];
        mGold -= next.cost;
        ++b.level;
        b.completeTime = next.buildTime > 0 ? Now() + next.buildTime : -1;
        FillInfo(it->first, b, reply.mutable_info());
      }
      send(ReplyId(S2CProtocol::S2C_UpgradeBuilding), reply);
      return true;
    }
    case C2SProtocol::C2S_InvokeBuilding: {
      const auto req = ParseBody<pb::GSC2SInvokeBuilding>(body);
      pb::GSS2CInvokeBuilding reply;
      const auto it = mBuildings.find(req.building_uuid());
      if (it == mBuildings.end()) {
        reply.set_result(HomelandCode(SysError::E_InvalidTarget));
      } else if (it->second.completeTime == -1 || it->second.completeTime > Now()) {
        // A stamp equal to now counts as ended, the reverse of the finish case: with a stamp of
        // 1000, finishing works up to 999 and invoking from 1000 on.
        reply.set_result(HomelandCode(SysError::E_Cannot));
      } else {
        it->second.completeTime = -1;
        FillInfo(it->first, it->second, reply.mutable_info());
      }
      send(ReplyId(S2CProtocol::S2C_InvokeBuilding), reply);
      return true;
    }
    case C2SProtocol::C2S_FinishBuilding: {
      const auto req = ParseBody<pb::GSC2SFinishBuilding>(body);
      pb::GSS2CFinishBuilding reply;
      const auto it = mBuildings.find(req.building_uuid());
      if (it == mBuildings.end()) {
        reply.set_result(HomelandCode(SysError::E_InvalidTarget));
      } else if (it->second.completeTime == -1 || it->second.completeTime <= Now()) {
        reply.set_result(HomelandCode(SysError::E_Cannot));
      } else {
        // Set to now rather than -1, so the building still needs an invoke request before it
        // counts as built or can be upgraded.
        it->second.completeTime = Now();
        FillInfo(it->first, it->second, reply.mutable_info());
      }
      send(ReplyId(S2CProtocol::S2C_FinishBuilding), reply);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace yarv::peer
