/*
 * Adds the length prefix to outgoing packets and cuts the incoming stream back into decoded
 * packets. Feed alternates between collecting the two length bytes and collecting the body, with
 * mRecvBytes counting progress in whichever mode is active. Complete then decodes the body and
 * returns to length mode. The dictionary in mCompress carries over between frames, so bytes must
 * be fed in arrival order and reset must precede a new stream.
 */
#include "net/Frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/HotFix.h"
#include "net/WireBytes.h"

namespace yarv {

Frame::BuildResult Frame::Build(std::span<const uint8_t> packet, std::vector<uint8_t>& frame) {
  YARV_HOTFIX("Frame.Build", packet, frame);
  // 65,532 bytes give 65,534 and are built; 65,534 wrap to 0 and are Refused; 70,000 wrap to
  // 4,466, which differs from the real 70,002, so TooLong.
  const uint32_t total = static_cast<uint32_t>((packet.size() + LengthSize) % 65536u);
  if (total < 3 || total == 65535) return BuildResult::Refused;
  if (packet.size() + LengthSize != total) return BuildResult::TooLong;
  frame.resize(total);
  wire::WriteU16(frame.data(), static_cast<uint16_t>(total));
  std::memcpy(frame.data() + LengthSize, packet.data(), packet.size());  // total >= 3: not empty
  return BuildResult::Built;
}

FrameParser::FrameParser()
    : mBodyBuffer(new uint8_t[Frame::MaxIncomingPayload]), mUncompressBuffer(new uint8_t[Frame::MaxPacket]) {}

FrameParser::~FrameParser() = default;

void FrameParser::reset() {
  YARV_HOTFIX_VOID("FrameParser.reset", this);
  mCompress.reset();
  mRecvHeader = true;
  mRecvBytes = 0;
  mBodyBytes = 0;
  mPacketBytes = 0;
  mFailed = false;
  mError[0] = '\0';
}

std::span<const uint8_t> FrameParser::Packet() const {
  YARV_HOTFIX_AS(std::span<const uint8_t>, "FrameParser.Packet", this);
  return {mUncompressBuffer.get(), static_cast<size_t>(mPacketBytes)};
}

const char* FrameParser::Error() const {
  YARV_HOTFIX_AS(const char*, "FrameParser.Error", this);
  return mError;
}

bool FrameParser::Failed() const {
  YARV_HOTFIX("FrameParser.Failed", this);
  return mFailed;
}

// A negative value means there is no number to append. Text beyond the 95 characters mError can
// hold is cut off.
void FrameParser::SetError(const char* what, long value) {
  YARV_HOTFIX_VOID("FrameParser.SetError", this, what, static_cast<int64_t>(value));
  if (value < 0) {
    std::snprintf(mError, sizeof mError, "%s", what);
  } else {
    std::snprintf(mError, sizeof mError, "%s %ld", what, value);
  }
}

FrameParser::Step FrameParser::Feed(std::span<const uint8_t> bytes) {
  YARV_HOTFIX_AS(Step, "FrameParser.Feed", this, bytes);
  // Empties Packet() before anything else, so a step that yields no packet cannot expose the
  // previous one.
  mPacketBytes = 0;
  if (mFailed) return {0, Event::Failed};
  mError[0] = '\0';
  size_t used = 0;
  if (mRecvHeader) {
    const size_t take = std::min(bytes.size(), Frame::LengthSize - static_cast<size_t>(mRecvBytes));
    if (take > 0) std::memcpy(mHeaderBuffer + mRecvBytes, bytes.data(), take);
    mRecvBytes += static_cast<int32_t>(take);
    used = take;
    if (mRecvBytes < static_cast<int32_t>(Frame::LengthSize)) return {used, Event::NeedMore};
    // The signed cast turns 0x8000 into -32,768, which the next check rejects. The largest
    // accepted length, 32,767, leaves a body of 32,765 bytes, exactly the size of mBodyBuffer.
    const int32_t length = static_cast<int16_t>(wire::ReadU16(mHeaderBuffer));
    if (length < static_cast<int32_t>(Frame::LengthSize)) {
      mFailed = true;
      SetError("a frame length that cannot be received:", wire::ReadU16(mHeaderBuffer));
      return {used, Event::Failed};
    }
    mBodyBytes = length - static_cast<int32_t>(Frame::LengthSize);
    mRecvHeader = false;
    mRecvBytes = 0;
    if (mBodyBytes == 0) return Complete(used);
  }
  // Stops at the end of this body; bytes of the next frame stay unconsumed for the caller's next
  // Feed.
  const size_t take = std::min(bytes.size() - used, static_cast<size_t>(mBodyBytes - mRecvBytes));
  if (take > 0) std::memcpy(mBodyBuffer.get() + mRecvBytes, bytes.data() + used, take);
  mRecvBytes += static_cast<int32_t>(take);
  used += take;
  if (mRecvBytes < mBodyBytes) return {used, Event::NeedMore};
  return Complete(used);
}

FrameParser::Step FrameParser::Complete(size_t consumed) {
  YARV_HOTFIX_AS(Step, "FrameParser.Complete", this, consumed);
  const int32_t n = mCompress.decompress({mBodyBuffer.get(), static_cast<size_t>(mRecvBytes)},
                                         {mUncompressBuffer.get(), static_cast<size_t>(Frame::MaxPacket)});
  // The frame is used up whatever the decoder returned, so even a Dropped one leaves the parser at
  // the next length.
  mRecvHeader = true;
  mRecvBytes = 0;
  mBodyBytes = 0;
  if (n > 0) {
    mPacketBytes = n;
    return {consumed, Event::Packet};
  }
  if (n == 0) {
    SetError("a payload that decodes to no bytes", -1);
    return {consumed, Event::Dropped};
  }
  // A negative result costs only this frame while the decoder is still in step; otherwise later
  // frames could not be decoded either.
  if (!mCompress.OutOfStep()) {
    SetError(mCompress.LastError(), -1);
    return {consumed, Event::Dropped};
  }
  mFailed = true;
  SetError(mCompress.LastError(), -1);
  return {consumed, Event::Failed};
}

}  // namespace yarv
