#pragma once
// The connector peer's side of a story-dungeon run: the chapter groups and dungeons of the
// sample chapter 11 (dungeons 1101 to 1104), the story chapter (group 1: stages 1101001 to
// 1101008, three passed and the fourth open), the details, the main team (the sample heroes 1001
// and 1003, as the sample fight has them), and the start and finish of story and guild dungeons. Each start hands out a fresh
// battle uuid; a finish is accepted (ok 0) only with the uuid of the last start of its kind,
// as the server checks it, and refused with ok 1 otherwise (or with `finishRefusal`, when set,
// for every story-dungeon finish: a server that refuses them all). A dungeon's first accepted won
// finish is its first finish; the chapter's open count grows with it.
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleDungeons {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  // Answers a dungeon request (its id and the message bytes behind the id); false for an id it
  // does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  static constexpr int32_t kChapter = 11;
  static constexpr int32_t kFirstDungeon = 1101;
  static constexpr int32_t kDungeonCount = 4;
  // The story chapter: group 1, eight stages from 1101001.
  static constexpr int32_t kStoryGroup = 1;
  static constexpr int32_t kFirstStoryStage = 1101001;
  static constexpr int32_t kStoryStages = 8;
  // Not 0: the result code of every story-dungeon finish, which changes nothing on the server.
  int32_t finishRefusal = 0;

 private:
  int32_t mStarts = 0;
  std::string mStoryUuid;
  std::string mGuildUuid;
  std::set<int32_t> mFinished;  // dungeons won once
  int32_t mOpen = 2;            // dungeons of the chapter open
};

}  // namespace yarv::peer
