#pragma once
// The connector peer's side of the guide save, as a server keeps it: C2S_SetGuide stores the
// guide data (answered with S2C_SetGuide carrying it back), C2S_SendGuideStepToServer records
// the step the player reached (no reply). The player's record serves the stored data; until a
// save arrives it carries kInitialData, or for a role the account creates, kNewRoleData (the
// same three parts, none filled: no guide finished).
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleGuide {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  static constexpr const char* kInitialData = "1,,3";
  static constexpr const char* kNewRoleData = ",,";

  SampleGuide() = default;
  explicit SampleGuide(std::string initial) : mData(std::move(initial)) {}

  // Answers C2S_SetGuide and C2S_SendGuideStepToServer (the message bytes behind the id); false
  // for any other id.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  [[nodiscard]] const std::string& Data() const { return mData; }
  [[nodiscard]] const std::vector<std::string>& Steps() const { return mSteps; }

 private:
  std::string mData = kInitialData;
  std::vector<std::string> mSteps;  // every step sent, in order
};

}  // namespace yarv::peer
