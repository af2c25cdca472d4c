#pragma once
// The connector peer's side of the survival-training entry: the base info of a sample season
// (it starts 2026-01-01 00:00:00 UTC and lasts 28 days; three challenges), the start, which hands
// out the survival peer's address and takes one challenge, the reset and the exit, which end the
// run in progress, and the rank rewards (two level zones, 1 to 30 and 31 to 60, each rewarding
// ranks 1, 2 to 3 and 4 to 10). A start without a challenge left and without a run in
// progress is refused with 108 (E_SurvivalResetTimesLimit).
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleSurvivalEntry {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  static constexpr int32_t kSeasonStart = 1767225600;          // 2026-01-01 00:00:00 UTC
  static constexpr int32_t kSeasonDuration = 28 * 24 * 3600;
  static constexpr int32_t kChallenges = 3;
  static constexpr int32_t kSeasonStartLevel = 10;
  static constexpr int32_t kResetTimesLimit = 108;

  // The address the start reply hands out (the survival peer's).
  void SetSurvivalServer(std::string host, int32_t port);
  // Answers a survival entry request (its id and the message bytes behind the id); false for an
  // id it does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  [[nodiscard]] int32_t Floor() const { return mFloor; }
  // The card indices of the last start request, in the order sent.
  [[nodiscard]] const std::vector<int32_t>& LastStartTeam() const { return mLastTeam; }

 private:
  std::string mHost = "127.0.0.1";
  int32_t mPort = 0;
  int32_t mFloor = 0;  // 0: no run in progress
  int32_t mCount = kChallenges;
  std::vector<int32_t> mLastTeam;
};

}  // namespace yarv::peer
