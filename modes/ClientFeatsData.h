#pragma once
// The feats cache: the last feats state and the last feats shop list, stored by the feats service
// (FeatsService) from its replies, for the scripted feats panels. The values outlive a logout;
// another account's login clears them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "frame/Singleton.h"

namespace gorun::protobuf {
class GSS2CGetFeatsInfo;
class GSS2CGetFeatsShopInfo;
}  // namespace gorun::protobuf

namespace yarv {

// The feats records, built from the feats replies; every member is read and write. The
// encodings of Got, State, LastTime and RemainTime are the server's and the panels'.
namespace Feats {
// One step of the track.
struct GroupInfo {
  GroupInfo() = default;
  GroupInfo(int32_t id, int32_t got) : ID(id), Got(got) {}
  int32_t ID = 0;   // stepid
  int32_t Got = 0;  // status: whether the step's reward was taken
};
// The feats state; the constructor without arguments gives an empty record.
struct FeatsInfo : Object {
  static constexpr std::string_view kTypeName = "Feats.FeatsInfo";
  FeatsInfo() = default;
  explicit FeatsInfo(const gorun::protobuf::GSS2CGetFeatsInfo& message);
  int32_t GroupId = 0;             // cur_groupid
  int32_t CanGetDailyRewards = 0;  // can_daily_reward: the daily reward can be taken when not 0
  std::vector<Feats::GroupInfo> GroupInfo;  // one per info entry, in order
};
// One item of the feats shop.
struct FeatsShopGoodsInfo {
  int32_t Id = 0;  // the argument of the buy request
  std::string Name;
  int32_t BuffId = 0;
  int32_t LastTime = 0;    // last_time; the buy reply returns a new one
  int32_t RemainTime = 0;  // buff_last_time
  int32_t CostType = 0;
  int32_t CostValue = 0;
  int32_t State = 0;  // status
};
struct FeatsShopInfo : Object {
  static constexpr std::string_view kTypeName = "Feats.FeatsShopInfo";
  FeatsShopInfo() = default;
  explicit FeatsShopInfo(const gorun::protobuf::GSS2CGetFeatsShopInfo& message);
  std::vector<Feats::FeatsShopGoodsInfo> FeatsShopGoodsInfo;  // one per info entry, in order
};
}  // namespace Feats

class ClientFeatsData : public Singleton<ClientFeatsData> {
 public:
  static constexpr std::string_view kTypeName = "ClientData.ClientFeatsData";

  void Initialize() override;
  void ClearDataOfAccount();

  // Null until the first reply of each kind; a write replaces the stored object.
  std::shared_ptr<Feats::FeatsInfo> FeatsInfo;
  std::shared_ptr<Feats::FeatsShopInfo> FeatsShopInfo;
};

}  // namespace yarv
