#pragma once
// The hero-cache fixture with the dungeon share of the client: replies pushed by the peer under
// their ids (raw bodies too), the bus keys of the dungeon cache and the chapter service recorded
// with their values, and table rows of the dungeon tables set in place.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/Global.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonClient.h"
#include "tables/DungeonTables.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv::testing {

class DungeonTest : public HeroCacheTest {
 protected:
  // The item tables of the hero fixture, the dungeon, activity and card tables (two card rows,
  // 1001 and 1003), empty, and ExtraScripts.
  void BeforeBoot() override;
  virtual std::vector<std::pair<std::string, std::string>> ExtraScripts() const { return {}; }
  // The cards module (by default the rows 1001 and 1003).
  virtual std::string CardsScript() const { return "return { [1001] = { ID = 1001 }, [1003] = { ID = 1003 } }"; }
  void SetUp() override;
  void TearDown() override;

  // StartAndLogin with the player's own record pushed after the game login (its level is set).
  void StartAndLoginWithPlayer(int32_t level);
  void Push(S2CProtocol id, const google::protobuf::MessageLite& m) { HeroCacheTest::Push(static_cast<uint16_t>(id), m); }
  // A raw body under a reply id, then a marker that tells when the pump has dispatched it.
  void PushRaw(S2CProtocol id, std::vector<uint8_t> body);
  template <class M>
  M LastRequest(C2SProtocol id) {
    M m;
    const auto body = LastBody(id);
    EXPECT_TRUE(m.ParseFromArray(body.data(), static_cast<int>(body.size())));
    return m;
  }
  // Waits until everything sent before has reached the peer (a marker request behind it).
  void Settle();
  static std::vector<uint8_t> Bytes(const google::protobuf::MessageLite& m);

  int Heard(EEventKey key) const;
  std::vector<Value> HeardArgs(EEventKey key) const;  // of the last one
  void Bus(EEventKey key, std::vector<Value> values = {});

  DungeonClientEvents& Events() { return DungeonEvents(*C()); }
  ClientDungeonData* Dungeons() { return ClientDungeonData::Instance(); }
  // A dungeons row (replacing one of the same id) and an activitydungeons row.
  static DataBase::dungeons_LocalDataTable& DungeonRow(int32_t id);
  static void ActivityRow(int32_t id, const std::string& dungeons, const std::string& openTime, int32_t openLevel = 0);
  static std::shared_ptr<Dungeon::MetaData> Meta(int32_t id, int32_t star = 0, bool passed = false, int32_t challenges = 0,
                                                 Dungeon::Type type = Dungeon::Type::T_Normal);
  static gorun::protobuf::DungeonInfo Info(int32_t id, int32_t star = 0, bool passed = false);

  std::vector<std::pair<EEventKey, std::vector<Value>>> heard;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_heard;
};

}  // namespace yarv::testing
