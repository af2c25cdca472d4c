#pragma once
// The reward-code activity (type 38): the player's typed code goes to the server, which grants
// the code's rewards or answers why not. The cache keeps the panel's picture and text (one pair
// for every activity of the type), blocks new submissions while the server reports a check in
// progress, shows the server's verdict, and keeps its own red dots (a new id is lit).
//
// Its replies judge "Result" after the action: a failed "info" changes nothing and notifies
// nothing; every "getReward" answer ends the block and is notified whatever its result.
// The block also ends when the definitions are cleared (network stop) and once kCheckWait
// seconds of unscaled time have passed without an answer, so that a lost answer cannot block
// the player for good. The typed code is never logged. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

class ClientRewardKeyData : public Singleton<ClientRewardKeyData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientRewardKeyData";
  // Seconds of unscaled time after which a check in progress no longer blocks a submission.
  static constexpr double kCheckWait = 30.0;

  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializRewardKeyData"; }
  // "info" only, while no picture is held; never "state".
  [[nodiscard]] FetchForm Form() const override { return FetchForm::InfoOnly; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the picture and text, ends the block and drops the red dots.
  void ClearCfgData() override;
  ReplyResult Deserialize(const ActJson& reply) override;

  // Sends {"ActID", "Action": "getReward", "Param": the code as a JSON string}; while a check is
  // in progress, toast 491 and nothing is sent.
  void OnSendGetReward(int32_t actID, const std::string& key);

  std::string m_BgPic;
  std::string m_Desc;
  bool m_isInProgress = false;

 protected:
  [[nodiscard]] bool WantInfo(int32_t actID) const override;

 private:
  double m_inProgressSince = 0;  // unscaled time of the answer that began the block
};

}  // namespace yarv
