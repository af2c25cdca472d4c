/*
 * Keeps the last guide data received and a growing list of reached steps, both in memory, for the
 * peer to read back through the accessors.
 */
#include "peers/SampleGuide.h"

#include "net/ProtocolIds.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

bool SampleGuide::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  if (id == static_cast<int32_t>(C2SProtocol::C2S_SetGuide)) {
    const auto req = ParseBody<gorun::protobuf::GSC2SSetGuide>(body);
    mData = req.data();
    gorun::protobuf::GSS2CSetGuide reply;
    reply.set_data(mData);
    send(ReplyId(S2CProtocol::S2C_SetGuide), reply);
    return true;
  }
  if (id == static_cast<int32_t>(C2SProtocol::C2S_SendGuideStepToServer)) {
    const auto req = ParseBody<gorun::protobuf::GSC2SSendGuideStepToServer>(body);
    // An empty step is not recorded, yet the request still counts as handled.
    if (!req.step().empty()) mSteps.push_back(req.step());
    return true;
  }
  return false;
}

}  // namespace yarv::peer
