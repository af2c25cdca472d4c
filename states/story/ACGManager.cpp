#include "states/story/ACGManager.h"

#include "core/LogUtils.h"

namespace yarv {

YARV_REGISTER_TYPE(ACGManager);

void ACGManager::StartChapter(int32_t, const std::function<void()>& endCall) {
  LogUtils::LogError("临时处理!!!!");
  // The caller waits for this callback; a chapter that cannot play is over at once.
  if (endCall) endCall();
}

}  // namespace yarv
