// Feeds arbitrary bytes as a chat line's extra block (another player's JSON) through the reader,
// and writes what it read back through the writer: the written block must read back the same,
// whatever the texts held (invalid UTF-8 is written as replacement characters, which read back
// as themselves once written again).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/LogUtils.h"
#include "social/ChatManager.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using yarv::ChatManager;
  const ChatManager::Extra read = ChatManager::ReadExtra(std::span<const uint8_t>(data, size));
  const auto written =
      ChatManager::WriteExtra(read.curTime, read.targetName, std::to_string(read.avatar), read.viplevel);
  const ChatManager::Extra back = ChatManager::ReadExtra(written);
  Check(back.avatar == read.avatar && back.viplevel == read.viplevel);
  const auto again = ChatManager::WriteExtra(back.curTime, back.targetName, std::to_string(back.avatar), back.viplevel);
  Check(again == written);
  yarv::LogUtils::Sink().Clear();
  return 0;
}
