/*
 * Checks the framing of the byte stream in both directions: Frame::Build puts a two-byte length in
 * front of an outgoing packet, and FrameParser cuts incoming bytes into frames and decompresses
 * their payloads. The helpers build incoming data by compressing a packet, framing it and feeding
 * it to a parser in pieces of a chosen size. Compression keeps a dictionary from one packet to the
 * next, so frames must be parsed in the order they were compressed, and sender and parser have to
 * start over together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "net/Compress.h"
#include "net/Frame.h"

namespace yarv {
namespace {

using Bytes = std::vector<uint8_t>;
using Event = FrameParser::Event;

Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

// One incoming frame around a payload.
Bytes FrameOf(const Bytes& payload) {
  // The length counts its own two bytes and is stored low byte first, so a payload of 3 bytes is
  // preceded by 05 00.
  Bytes f{static_cast<uint8_t>((payload.size() + 2) & 0xFF), static_cast<uint8_t>((payload.size() + 2) >> 8)};
  f.insert(f.end(), payload.begin(), payload.end());
  return f;
}

// The sender is taken by reference because each call moves its dictionary on. The buffer starts
// out roomy and is then cut to the length that compress returns.
Bytes Compressed(Compress& sender, const Bytes& data) {
  Bytes out(data.size() * 2 + 16);
  out.resize(static_cast<size_t>(sender.compress(data, out)));
  return out;
}

// Feeds `bytes` in pieces of `piece` bytes and collects the packets and the other events.
struct Fed {
  std::vector<Bytes> packets;
  int dropped = 0;
  bool failed = false;
};
Fed FeedAll(FrameParser& parser, const Bytes& bytes, size_t piece) {
  Fed fed;
  for (size_t at = 0; at < bytes.size();) {
    std::span<const uint8_t> chunk(bytes.data() + at, std::min(piece, bytes.size() - at));
    // Feed can stop at an event before the end of the chunk, so the rest is fed again from where
    // it stopped.
    while (!chunk.empty()) {
      const FrameParser::Step step = parser.Feed(chunk);
      // The packet is copied out before the next Feed, while the parser still holds it.
      if (step.event == Event::Packet) fed.packets.emplace_back(parser.Packet().begin(), parser.Packet().end());
      if (step.event == Event::Dropped) ++fed.dropped;
      // A failed parser consumes nothing more, so carrying on would loop forever on the same
      // chunk.
      if (step.event == Event::Failed) {
        fed.failed = true;
        return fed;
      }
      chunk = chunk.subspan(step.consumed);
    }
    at += std::min(piece, bytes.size() - at);
  }
  return fed;
}

TEST(WireFrame, OutgoingLimits) {
  struct Case {
    size_t packet;
    Frame::BuildResult result;
  };
  const Case cases[] = {
      {0, Frame::BuildResult::Refused},      {1, Frame::BuildResult::Built},
      {65532, Frame::BuildResult::Built},    {65533, Frame::BuildResult::Refused},  // total 65,535
      {65534, Frame::BuildResult::Refused},  // total wraps to 0
      {65536, Frame::BuildResult::Refused},  // total wraps to 2
      {65537, Frame::BuildResult::TooLong},  {70000, Frame::BuildResult::TooLong},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.packet);
    Bytes packet(k.packet, 0xAB);
    // The three marker bytes show two things: a successful build replaces the old contents, and a
    // refused one leaves them untouched.
    Bytes frame{1, 2, 3};
    EXPECT_EQ(Frame::Build(packet, frame), k.result);
    if (k.result == Frame::BuildResult::Built) {
      ASSERT_EQ(frame.size(), k.packet + 2);
      EXPECT_EQ(frame[0] | (frame[1] << 8), static_cast<int>(k.packet + 2));
      EXPECT_EQ(Bytes(frame.begin() + 2, frame.end()), packet);
    } else {
      EXPECT_EQ(frame, (Bytes{1, 2, 3}));
    }
  }
}

TEST(WireFrame, IncomingLengths) {
  struct Case {
    uint16_t length;
    bool fails;
  };
  // Lengths from 2 to 32,767 are accepted. 0 and 1 are too small to cover the length field itself,
  // and from 0x8000 on the top bit is set.
  const Case cases[] = {{0, true}, {1, true}, {2, false}, {0x7FFF, false}, {0x8000, true}, {0xFFFF, true}};
  FrameParser parser;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    // A failure lasts until reset, so without this the cases after the first would all fail.
    parser.reset();
    const uint8_t header[2] = {static_cast<uint8_t>(k.length), static_cast<uint8_t>(k.length >> 8)};
    const FrameParser::Step step = parser.Feed(header);
    EXPECT_EQ(step.consumed, 2u);
    if (k.fails) {
      EXPECT_EQ(step.event, Event::Failed);
      // The message has to name the offending length in decimal, such as 32768 for 0x8000.
      EXPECT_NE(std::string(parser.Error()).find(std::to_string(k.length)), std::string::npos) << parser.Error();
      EXPECT_EQ(parser.Feed(header).consumed, 0u);  // nothing more until reset
    } else if (k.length == 2) {
      EXPECT_EQ(step.event, Event::Dropped);  // no payload: no packet, link up
      EXPECT_FALSE(parser.Failed());
    } else {
      EXPECT_EQ(step.event, Event::NeedMore);
    }
  }
}

TEST(WireFrame, ParserReassemblesFramesFromAnyPieces) {
  Compress sender;
  std::mt19937 rng(7);
  std::vector<Bytes> sent;
  Bytes stream;
  for (int i = 0; i < 40; ++i) {
    Bytes packet(1 + rng() % 3000);
    // Just five different letters make the data repetitive, so later packets can refer back to
    // earlier ones and a lost or reordered frame would show.
    for (auto& b : packet) b = static_cast<uint8_t>('a' + rng() % 5);
    const Bytes frame = FrameOf(Compressed(sender, packet));
    stream.insert(stream.end(), frame.begin(), frame.end());
    sent.push_back(std::move(packet));
  }
  // Pieces of one byte split even the length field, while the last size delivers all forty frames
  // in a single call.
  for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{1000}, stream.size()}) {
    SCOPED_TRACE(piece);
    // The stream was compressed from an empty dictionary, so each pass needs a new parser.
    FrameParser parser;
    const Fed fed = FeedAll(parser, stream, piece);
    EXPECT_FALSE(fed.failed) << parser.Error();
    EXPECT_EQ(fed.packets, sent);
  }
}

TEST(WireFrame, ParserDropsEmptyResultsAndFailsOnUndecodablePayloads) {
  Compress sender;
  const Bytes hello = Of("hello");
  Bytes stream = FrameOf({});              // no payload
  const Bytes endOnly = FrameOf({0xFF, 0xF0});  // decodes to nothing
  stream.insert(stream.end(), endOnly.begin(), endOnly.end());
  const Bytes good = FrameOf(Compressed(sender, hello));
  stream.insert(stream.end(), good.begin(), good.end());

  FrameParser parser;
  Fed fed = FeedAll(parser, stream, stream.size());
  EXPECT_EQ(fed.dropped, 2);
  EXPECT_FALSE(fed.failed);
  // The good frame still decodes after the two dropped ones, so those did not disturb the
  // dictionary.
  EXPECT_EQ(fed.packets, std::vector<Bytes>{hello});

  // A payload that does not decode leaves the dictionary out of step: the link has to go.
  fed = FeedAll(parser, FrameOf({0x10, 0x20, 0x30}), 64);
  EXPECT_TRUE(fed.failed);
  EXPECT_TRUE(parser.Failed());
  EXPECT_STRNE(parser.Error(), "");

  // A new connection starts over with an empty dictionary on both sides.
  parser.reset();
  Compress newSender;
  fed = FeedAll(parser, FrameOf(Compressed(newSender, hello)), 64);
  EXPECT_FALSE(fed.failed);
  EXPECT_EQ(fed.packets, std::vector<Bytes>{hello});
}

TEST(WireFrame, LargestPayloadIsAccepted) {
  Compress sender;
  Bytes payload = Compressed(sender, Of("largest"));
  payload.resize(Frame::MaxIncomingPayload, 0);  // filler after the end code is not read
  FrameParser parser;
  // The pieces are smaller than the payload, so the parser also has to collect a frame of the
  // largest size over several calls.
  const Fed fed = FeedAll(parser, FrameOf(payload), 4096);
  EXPECT_FALSE(fed.failed) << parser.Error();
  EXPECT_EQ(fed.packets, std::vector<Bytes>{Of("largest")});
}

}  // namespace
}  // namespace yarv
