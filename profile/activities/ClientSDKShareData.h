#pragma once
// The sharing activity (type 27): a series of share entries per activity (one a day), the current
// entry and whether its reward is open, and the claim sent after the platform reports a
// successful share of that entry. The share address comes from the server and is handed to the
// platform only when it is an http or https address. The claim rests on the platform's share
// callback, which the client only relays: the server must judge it. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace engine {
class Random;
}

namespace yarv {

class KvModule;

struct SDKShareDetailInfo {
  int32_t actID = 0;
  int32_t id = 0;  // the day of the series
  std::string title;
  std::string url;
  std::vector<Reward> lisRewards;
};

class ClientSDKShareData : public Singleton<ClientSDKShareData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientSDKShareData";
  static constexpr std::array<int32_t, 4> picArray = {1002, 1005, 1009, 1017};

  // Subscribes OnShareOK to the platform bridge's OnShareLink (when the bridge exists; else at
  // the first share).
  void Initialize() override;
  // Takes that subscription off (while the bridge still exists).
  void Shutdown() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeSDKShare"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  void ClearCfgData() override;

  // "getReward" for the activity.
  void OnSendGetReward(int32_t actID);
  // The activity's entries; none when it has none.
  [[nodiscard]] std::optional<std::vector<SDKShareDetailInfo>> GetRCCfgData(int32_t actID);
  // The current entry (Type) and its state (Value, 1: the reward is open); none after a
  // "state" reply without entries.
  [[nodiscard]] std::optional<Reward> GetRewardState();
  // The largest entry id of the activity; -1 when it has none.
  [[nodiscard]] int32_t GetMaxDay(int32_t actID);
  // One of the four background pictures, drawn from bgRandom (the engine's generator when null).
  [[nodiscard]] int32_t GetBgRandom();
  // Shares the activity's first entry of that id through the platform (title, no content, the
  // address, no image) and keeps it as the share under way; nothing for an unknown entry.
  void OnShare(int32_t actID, int32_t id);
  // The platform's answer to the last share: a failure does nothing; a success shows notice 485
  // and claims when the share under way is the current entry with its reward open, else shows
  // notice 486.
  void OnShareOK(bool isOK);

  std::map<int32_t, std::vector<SDKShareDetailInfo>> m_dicSScfg;  // by activity id
  std::optional<Reward> m_CurSSstate = Reward(-1, 0);
  int32_t shareActID = 0;
  int32_t shareDay = 0;
  engine::Random* bgRandom = nullptr;  // a seeded generator for tests; not owned

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;

 private:
  // Subscribes OnShareOK to the current bridge unless it is the one subscribed to.
  void SubscribeShareResult();
  KvModule* m_kv = nullptr;  // the bridge subscribed to
};

}  // namespace yarv
