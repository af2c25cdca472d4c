#pragma once
// The feats cache: the last feats information and the last feats shop information, held as
// delivered, for the scripted feats panels. The feats records beside it are in their least form.
// The values outlive a logout; another account's login clears them.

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

namespace Feats {
struct GroupInfo {
  int32_t id = 0;   // step id
  int32_t got = 0;  // status
};
struct FeatsInfo : Object {
  static constexpr std::string_view kTypeName = "Feats.FeatsInfo";
  FeatsInfo() = default;
  explicit FeatsInfo(const gorun::protobuf::GSS2CGetFeatsInfo& message);
  int32_t GroupId = 0;
  int32_t CanGetDailyRewards = 0;
  std::vector<GroupInfo> GroupInfo;
};
struct FeatsShopGoodsInfo {
  int32_t id = 0;
  std::string name;
  int32_t buffId = 0;
  int32_t lastTime = 0;
  int32_t costType = 0;
  int32_t costValue = 0;
  int32_t state = 0;
  int32_t remainTime = 0;
  int32_t buyTime = 0;  // not filled from the message
};
struct FeatsShopInfo : Object {
  static constexpr std::string_view kTypeName = "Feats.FeatsShopInfo";
  FeatsShopInfo() = default;
  explicit FeatsShopInfo(const gorun::protobuf::GSS2CGetFeatsShopInfo& message);
  std::vector<FeatsShopGoodsInfo> FeatsShopGoodsInfo;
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
