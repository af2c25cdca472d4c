#pragma once
// Frames on the TCP stream: [total length, unsigned 16-bit little-endian, counting these two
// bytes][payload]. Outgoing payloads are packets as they are; every incoming payload is an LZW
// payload (Compress) that decodes to one packet.
//
// FrameParser is the receive side as pure code: fed the bytes as they arrive, in pieces of any
// size, it yields one decoded packet per frame.
//
//     FrameParser parser;                         // one per link; reset() on every connection
//     while (!bytes.empty()) {
//       auto step = parser.Feed(bytes);
//       bytes = bytes.subspan(step.consumed);
//       if (step.event == FrameParser::Event::Packet) queue.push_back(copy of parser.Packet());
//       if (step.event == FrameParser::Event::Failed) { /* log parser.Error(); link down */ break; }
//     }
//
// Neither the frame builder's refusals nor the parser log anything: the parser runs on socket
// completion threads, so the link reports what they return.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "net/Compress.h"

namespace yarv {

class Frame {
 public:
  static constexpr std::string_view kTypeName = "Frame";

  static constexpr size_t LengthSize = 2;
  // An incoming length is read as signed 16-bit: at most 32,767, so a payload of 32,765 bytes.
  static constexpr int32_t MaxIncomingPayload = 32765;
  // The largest decoded packet.
  static constexpr int32_t MaxPacket = 16777215;
  // The largest outgoing packet that can be sent.
  static constexpr int32_t MaxOutgoingPacket = 65532;

  enum class BuildResult {
    Built,    // `frame` holds the frame
    Refused,  // an empty packet, or one whose total wraps below 3 or to 65,535: the link stays up
    TooLong,  // a longer packet that does not fit the wrapped total: the link goes down
  };

  // Frames one outgoing packet: the total (packet length + 2) taken modulo 65,536, then the
  // packet. `frame` is replaced only when the result is Built.
  static BuildResult Build(std::span<const uint8_t> packet, std::vector<uint8_t>& frame);
};

class FrameParser {
 public:
  static constexpr std::string_view kTypeName = "FrameParser";

  enum class Event {
    NeedMore,  // every byte consumed, the frame is not complete yet
    Packet,    // a frame is complete and Packet() holds its decoded packet
    Dropped,   // a frame is complete but yields no packet (an empty payload, or one decoding to
               // zero bytes); the link stays up and in step
    Failed,    // the link cannot go on: a length below 2 (also any from 0x8000 up), or a payload
               // that does not decode, after which the dictionary no longer matches the sender's
  };
  struct Step {
    size_t consumed = 0;
    Event event = Event::NeedMore;
  };

  // Allocates the payload buffer (32,765 bytes), the output buffer (16,777,215 bytes, left
  // untouched until used) and the dictionary.
  FrameParser();
  ~FrameParser();
  FrameParser(const FrameParser&) = delete;
  FrameParser& operator=(const FrameParser&) = delete;

  // A new connection: length mode with both counters 0, an empty dictionary, no failure.
  void reset();
  // Consumes bytes up to the end of the next complete frame (or all of them). After Failed the
  // parser consumes nothing until reset.
  Step Feed(std::span<const uint8_t> bytes);
  // The packet of the last Packet step; valid until the next Feed or reset.
  std::span<const uint8_t> Packet() const;
  // What the last Dropped or Failed step was about ("" otherwise).
  const char* Error() const;
  bool Failed() const;

 private:
  Step Complete(size_t consumed);
  void SetError(const char* what, long value);

  std::unique_ptr<uint8_t[]> mBodyBuffer;
  int32_t mBodyBytes = 0;
  Compress mCompress;
  uint8_t mHeaderBuffer[2] = {0, 0};
  int32_t mRecvBytes = 0;
  bool mRecvHeader = true;
  std::unique_ptr<uint8_t[]> mUncompressBuffer;
  int32_t mPacketBytes = 0;
  bool mFailed = false;
  char mError[96] = {};
};

}  // namespace yarv
