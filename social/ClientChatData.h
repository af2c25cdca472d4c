#pragma once
// The chat cache: every chat record taken in, per chat type, with one message id rising across
// all types, and per type what GetNewChatList has handed out. The records are shared: the lists
// it returns hold the objects the chat manager built.
//
// Each type keeps its newest MaxBufferPerChannel records; older ones are dropped as new ones
// come. What GetNewChatList has handed out is kept as a watermark (the highest id seen per
// type): ids only rise, so "not seen yet" is "above the watermark". The cache manager empties
// the records at every network start (ClearAllBuffer). Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"
#include "social/Chat.h"

namespace yarv {

class ClientChatData : public Singleton<ClientChatData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientChatData";
  using ChatList = std::vector<std::shared_ptr<Chat>>;

  void Initialize() override;

  // Files the record under its chat type with the next message id (set on the record); the
  // type's oldest record goes when it holds more than MaxBufferPerChannel. A null record is
  // logged and skipped.
  void AddChat(std::shared_ptr<Chat> info);
  // The records of the type added since the last call for it, oldest first; all kept ones on the
  // first call (and after ClearBuffer). Empty, and nothing noted, while the type has none.
  [[nodiscard]] ChatList GetNewChatList(int32_t chatType);
  // All kept records of the type, oldest first.
  [[nodiscard]] ChatList GetCurChatList(int32_t chatType) const;
  // With a seen mark for the type: the next GetNewChatList of it returns all its records. Without
  // one: every type's seen mark is forgotten.
  void ClearBuffer(int32_t chatType);
  // Removes every record; the seen marks and the id counter stay.
  void ClearAllBuffer();
  // The chat types that hold records, rising.
  [[nodiscard]] std::vector<int32_t> ChatTypes() const;

  // The game id that send requests carry as their first value.
  int32_t GameId = 1;
  // The id of the next record.
  int32_t CurMessageId = 0;
  // Not used by the client; kept for the scripts.
  std::map<int32_t, int32_t> MsgIds;
  int32_t MaxBufferPerChannel = 20;

 private:
  // Per chat type, its records in the order of adding (rising ids).
  std::map<int32_t, std::deque<std::shared_ptr<Chat>>> ChatBuffer;
  // Per chat type that GetNewChatList has seen: the highest id it handed out (-1: none).
  std::map<int32_t, int32_t> mOldChatInfos;
};

}  // namespace yarv
