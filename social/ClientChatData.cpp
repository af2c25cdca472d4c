/*
 * Keeps recent chat records per type and hands out the unread ones. AddChat stamps ids from one
 * counter shared by all types, and GetNewChatList compares them with a per-type mark, so reading
 * one type leaves the others unread.
 */
#include "social/ClientChatData.h"

#include <algorithm>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientChatData);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  // Looks the cache up on each call, so later changes to GameId are seen; 1 stands in while there
  // is no instance.
  SessionSlots::Get().ChatGameId = [] {
    auto* cache = ClientChatData::Instance();
    return cache ? cache->GameId : 1;
  };
  return true;
}();
}  // namespace

void ClientChatData::Initialize() { YARV_HOTFIX_VOID("ClientChatData.Initialize", this); }

void ClientChatData::AddChat(std::shared_ptr<Chat> info) {
  YARV_HOTFIX_VOID("ClientChatData.AddChat", this, info);
  if (!info) {
    LogUtils::LogError("ClientChatData.AddChat: no record");
    return;
  }
  auto& records = ChatBuffer[static_cast<int32_t>(info->ChatType())];
  info->SetMessageId(CurMessageId++);
  records.push_back(std::move(info));
  // At least one record stays, even with a limit of zero or less; a negative limit would otherwise
  // turn into a huge size_t.
  const size_t cap = static_cast<size_t>(std::max(MaxBufferPerChannel, 1));
  while (records.size() > cap) records.pop_front();
}

ClientChatData::ChatList ClientChatData::GetNewChatList(int32_t chatType) {
  YARV_HOTFIX("ClientChatData.GetNewChatList", this, chatType);
  auto it = ChatBuffer.find(chatType);
  if (it == ChatBuffer.end() || it->second.empty()) return {};
  const auto& records = it->second;
  auto seen = mOldChatInfos.find(chatType);
  auto from = records.begin();
  if (seen != mOldChatInfos.end()) {
    // Ids are compared, not positions, so trimming does no harm: with mark 5 and ids 3, 5, 8, 9
    // the walk stops after 5 and returns 8 and 9.
    const int32_t mark = seen->second;
    // The new ones are at the end: walk back from there.
    from = records.end();
    while (from != records.begin() && (*std::prev(from))->MessageId() > mark) --from;
  }
  ChatList out(from, records.end());
  mOldChatInfos[chatType] = records.back()->MessageId();
  return out;
}

ClientChatData::ChatList ClientChatData::GetCurChatList(int32_t chatType) const {
  YARV_HOTFIX("ClientChatData.GetCurChatList", this, chatType);
  auto it = ChatBuffer.find(chatType);
  if (it == ChatBuffer.end()) return {};
  return ChatList(it->second.begin(), it->second.end());
}

void ClientChatData::ClearBuffer(int32_t chatType) {
  YARV_HOTFIX_VOID("ClientChatData.ClearBuffer", this, chatType);
  auto seen = mOldChatInfos.find(chatType);
  // Ids start at 0, so a mark of -1 lets every kept record through.
  if (seen != mOldChatInfos.end())
    seen->second = -1;
  else
    mOldChatInfos.clear();
}

void ClientChatData::ClearAllBuffer() {
  YARV_HOTFIX_VOID("ClientChatData.ClearAllBuffer", this);
  // The counter runs on, so records added later still rank above the old marks.
  ChatBuffer.clear();
}

std::vector<int32_t> ClientChatData::ChatTypes() const {
  YARV_HOTFIX("ClientChatData.ChatTypes", this);
  std::vector<int32_t> types;
  types.reserve(ChatBuffer.size());
  for (const auto& [type, records] : ChatBuffer)
    if (!records.empty()) types.push_back(type);
  return types;
}

}  // namespace yarv
