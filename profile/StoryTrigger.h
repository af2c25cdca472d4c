#pragma once
// The story-dialogue queue of the storylines: one dialogue plays at a time through the panel
// "StoryUI"; a request while one plays waits in order, and each end notice (On_Story_End) runs
// the finished dialogue's callback and starts the next. A dialogue whose panel cannot be had
// (its bundle missing, no window manager left) is logged and ends at once as if its end notice
// had come. It fills StorylineManager::CheckStoryPoint when the program loads.

#include <cstdint>
#include <functional>
#include <string_view>

#include "containers/Dictionary.h"
#include "core/Value.h"
#include "frame/Singleton.h"

namespace yarv {

class StoryTrigger : public Singleton<StoryTrigger> {
 public:
  static constexpr std::string_view kTypeName = "StoryTrigger";
  static constexpr std::string_view kStoryUI = "StoryUI";

  // Queues dialogue `id` with the callback to run when it ends (may be empty); an id already
  // waiting keeps its first callback. Then CheckPlay.
  void CheckStoryPoint(int32_t id, std::function<void()> onEnd);
  // Starts the first waiting dialogue unless one plays or none waits.
  void CheckPlay();
  bool Playing() const { return m_playingID; }
  int32_t Waiting() const { return m_playRequest.Count(); }

  void Initialize() override;
  void Shutdown() override;

 private:
  void OnStoryEnd(Values values);

  Container::Dictionary<int32_t, std::function<void()>> m_playRequest;
  bool m_playingID = false;
};

}  // namespace yarv
