#pragma once
// Analytics events for the web center: queued in memory and in the preference store, uploaded
// one at a time in order; an event leaves the queue only once its upload succeeded. A failed
// upload is retried after a growing pause. An event that the web center keeps refusing (a 4xx
// answer, kMaxRejections times) is dropped, and the queue keeps at most maxQueued events (the
// oldest waiting one is dropped); both drops are logged. Network errors and 5xx answers are
// retried without limit.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/AsyncOperation.h"
#include "engine/Json.h"
#include "engine/WebRequest.h"
#include "frame/GameModule.h"

namespace yarv {

class Analytics : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "Analytics";
  static constexpr const char* kQueueKey = "Analytics_Queue_{0}";
  static constexpr const char* kQueueIndexKey = "Analytics_Queue_Index";
  static constexpr const char* kCurrentIndexKey = "Analytics_current_Queue_Index";
  static constexpr const char* kEventUrl = "{0}api/analytics/event";
  static constexpr float kFirstRetryDelay = 1.0f;
  static constexpr float kMaxRetryDelay = 60.0f;
  static constexpr int32_t kMaxRejections = 5;
  static constexpr size_t kMaxQueued = 1000;
  // The cap in force (kMaxQueued unless changed).
  static inline size_t maxQueued = kMaxQueued;

  struct Data {
    int32_t queueIndex = 0;
    std::string userId;
    std::string deviceId;
    std::string eventKey;
    std::string eventData;
    static constexpr auto JsonFields() {
      return std::make_tuple(engine::JsonField("queueIndex", &Data::queueIndex),
                             engine::JsonField("userId", &Data::userId),
                             engine::JsonField("deviceId", &Data::deviceId),
                             engine::JsonField("eventKey", &Data::eventKey),
                             engine::JsonField("eventData", &Data::eventData));
    }
  };

  static Analytics* Instance() { return mInstance; }
  void AddEvent(const std::string& eventKey, const std::string& eventData);

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroyed() override;

  size_t QueuedCount() const { return mDatas.size(); }
  int32_t mQueueIndex = 0;
  int32_t mCurQueueIndex = 0;

  static inline Analytics* mInstance = nullptr;

 private:
  void LoadQueue();
  void Send(const Data& d);
  // Removes the queued event at `pos` and its stored record.
  void Drop(size_t pos, const char* why);

  std::deque<Data> mDatas;
  bool m_loaded = false;
  std::shared_ptr<engine::WebRequest> m_request;
  std::shared_ptr<engine::AsyncOperation> m_op;
  float m_retryDelay = 0;
  int32_t m_rejections = 0;  // refusals of the event at the head
  double m_retryAt = 0;  // unscaled time of the next attempt
};

}  // namespace yarv
