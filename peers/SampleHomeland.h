#pragma once
// The connector peer's side of the homeland: a sample homeland of one built Great Hall (type
// 101, uuid "hall-1", level 1) at cell (16, 12) of a 32 x 24 cell map with three blocked areas
// and two wastelands, the building types of the sample building table (101: 4 x 4, level 2
// for 5000 gold in 600 s; 201, the Gold Mine: 2 x 2, 800 gold, 120 s), and a purse of gold.
//
// The server's rules: a creation is refused for an unknown type (E_InvalidParam), a footprint
// that leaves the map (E_InvalidParam), one on a cell a building, a blocked area or a wasteland
// not reclaimed holds (E_Cannot), or without the cost (E_NoEnoughGold); an accepted one takes
// the cost and starts the construction (complete time now + build time). An upgrade is refused
// for an unknown uuid (E_InvalidTarget), a building not built (E_Cannot), the last level
// (E_MaxLevel) or without the cost (E_NoEnoughGold); an accepted one takes the cost and starts
// the next level's construction. Invoking a building whose construction has ended makes it
// built (complete time -1); finishing one still under way ends its construction now. The
// layout text the client sends is stored, answered with the stored text, and read for the
// buildings' cells and the reclaimed wastelands (entries that do not read are skipped).
// Cancelling, gaining and speeding up are not answered.
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace gorun::protobuf {
class BuildingInfo;
}  // namespace gorun::protobuf

namespace yarv::peer {

class SampleHomeland {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;
  // Server time stamps (seconds since 1970 UTC).
  using Clock = std::function<int32_t()>;

  static constexpr int32_t kMapColumns = 32;
  static constexpr int32_t kMapRows = 24;
  static constexpr int32_t kStartGold = 6000;

  // `now` null: the system clock.
  explicit SampleHomeland(int32_t gold = kStartGold, Clock now = nullptr);
  // Answers a homeland request (its id and the message bytes behind the id); false for an id it
  // does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  [[nodiscard]] int32_t Gold() const { return mGold; }

 private:
  struct Level {
    int32_t cost = 0;       // gold
    int32_t buildTime = 0;  // seconds
  };
  struct Type {
    int32_t sizeX = 1;
    int32_t sizeY = 1;
    std::vector<Level> levels;  // level 1 first
  };
  struct Placed {
    int32_t id = 0;
    int32_t level = 1;
    int32_t completeTime = -1;  // -1: built
    int32_t x = 0;
    int32_t y = 0;
  };
  struct Area {
    std::string name;  // a wasteland's name; empty for a blocked area
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 1;
    int32_t h = 1;
  };

  [[nodiscard]] int32_t Now() const;
  [[nodiscard]] const Type* FindType(int32_t id) const;
  // The refusal of a footprint at (x, y), 0 when it is free on the map.
  [[nodiscard]] int32_t FootprintRefusal(const Type& type, int32_t x, int32_t y) const;
  void ReadLayout(const std::string& text);
  void FillInfo(const std::string& uuid, const Placed& b, gorun::protobuf::BuildingInfo* info) const;

  int32_t mGold;
  Clock mNow;
  std::map<int32_t, Type> mTypes;
  std::map<std::string, Placed> mBuildings;  // by uuid
  std::vector<Area> mAreas;                  // blocked areas and wastelands
  std::set<std::string> mReclaimed;
  std::optional<std::string> mLayout;
  int32_t mNextUuid = 1;
};

}  // namespace yarv::peer
