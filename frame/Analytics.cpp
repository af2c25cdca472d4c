/*
 * Moves events to a web endpoint through a queue held twice, as a deque and as JSON records under
 * numbered preference keys. AddEvent appends to both; OnUpdate polls the one running request and,
 * when idle, hands the front of the deque to Send. Two stored numbers bound the records to reload:
 * the next number to assign and the head of the queue. AddEvent and OnUpdate both call LoadQueue
 * first, so new events continue the stored numbering behind those left from an earlier run.
 */
#include "frame/Analytics.h"

#include <algorithm>

#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"

namespace yarv {

namespace {
const bool kAnalyticsRegistered = [] {
  RegisterStaticReset([] {
    Analytics::mInstance = nullptr;
    Analytics::maxQueued = Analytics::kMaxQueued;
  });
  return true;
}();
}  // namespace

void Analytics::OnCreate() {
  (void)kAnalyticsRegistered;
  mInstance = this;
}

void Analytics::OnDestroyed() {
  // A newer instance may have registered itself meanwhile; its pointer must survive the end of
  // this one.
  if (mInstance == this) mInstance = nullptr;
}

void Analytics::LoadQueue() {
  if (m_loaded) return;
  m_loaded = true;
  auto& prefs = engine::Engine::Current().Prefs();
  mQueueIndex = prefs.GetInt(kQueueIndexKey, 0);
  mCurQueueIndex = prefs.GetInt(kCurrentIndexKey, 0);
  // Keeps the start inside the numbers assigned so far. With a next number of 7, a stored start of
  // 9 becomes 7 and nothing is loaded; a start of -2 becomes 0.
  if (mCurQueueIndex < 0 || mCurQueueIndex > mQueueIndex) mCurQueueIndex = std::clamp(mCurQueueIndex, 0, mQueueIndex);
  for (int32_t i = mCurQueueIndex; i < mQueueIndex; ++i) {
    const std::string key = Format(kQueueKey, i);
    const std::string text = prefs.GetString(key);
    // Numbers need not be contiguous: Drop can delete a record behind the head, which leaves a gap
    // in the range.
    if (text.empty()) continue;
    std::string error;
    auto record = engine::FromJson<Data>(text, error);
    if (!record) {
      LogUtils::LogError("Analytics", "stored event " + key + " is unreadable and skipped: " + error);
      continue;
    }
    mDatas.push_back(std::move(*record));
  }
}

void Analytics::AddEvent(const std::string& eventKey, const std::string& eventData) {
  LoadQueue();
  auto& engine = engine::Engine::Current();
  auto& prefs = engine.Prefs();
  Data d;
  d.queueIndex = mQueueIndex++;
  prefs.SetInt(kQueueIndexKey, mQueueIndex);
  d.deviceId = engine.Dev().info.uniqueId;
  d.eventKey = eventKey;
  d.eventData = eventData;
  d.userId = Global::account;
  prefs.SetString(Format(kQueueKey, d.queueIndex), engine::ToJson(d));
  mDatas.push_back(std::move(d));
  // A cap of 0 counts as 1, so the loop runs only with two or more events and position 1 exists.
  // With a cap of 1000, the 1001st event pushes out position 1 while the head is uploading,
  // otherwise position 0.
  while (mDatas.size() > std::max<size_t>(maxQueued, 1)) {
    // The head may be on its way; the oldest waiting event goes.
    Drop(m_op && mDatas.front().queueIndex == mCurQueueIndex ? 1 : 0, "the queue is full");
  }
  prefs.Save();
}

// Changes the preferences without saving them; both callers save afterwards. The reference into
// the deque is last used before the erase, which invalidates it.
void Analytics::Drop(size_t pos, const char* why) {
  if (pos >= mDatas.size()) return;
  auto& prefs = engine::Engine::Current().Prefs();
  const Data& d = mDatas[pos];
  LogUtils::LogError("Analytics", Format("event {0} '{1}' dropped: {2}", d.queueIndex, d.eventKey, why));
  prefs.DeleteKey(Format(kQueueKey, d.queueIndex));
  mDatas.erase(mDatas.begin() + static_cast<std::ptrdiff_t>(pos));
  if (pos == 0) {
    m_rejections = 0;
    // An empty queue stores the next number to assign, so the reload range is empty after a
    // restart.
    prefs.SetInt(kCurrentIndexKey, mDatas.empty() ? mQueueIndex : mDatas.front().queueIndex);
  }
}

void Analytics::Send(const Data& d) {
  auto& prefs = engine::Engine::Current().Prefs();
  // Remembered so that OnUpdate and AddEvent can tell whether the front of the deque is the event
  // being uploaded.
  mCurQueueIndex = d.queueIndex;
  prefs.SetInt(kCurrentIndexKey, mCurQueueIndex);
  const auto& cfg = LocalConfigManager::LocalCfgData();
  const std::string url = Format(kEventUrl, cfg.WebCenterUrl.value_or(""));
  m_request = engine::WebRequest::Post(url, {{"did", d.deviceId},
                                             {"uid", d.userId},
                                             {"e", d.eventKey},
                                             {"ed", d.eventData},
                                             {"gid", std::to_string(cfg.GameID)}});
  m_op = m_request->Send();
}

void Analytics::OnUpdate() {
  LoadQueue();
  auto& engine = engine::Engine::Current();
  if (m_op) {
    if (!m_op->isDone()) return;
    const bool ok = m_request->error().empty();
    const int status = m_request->responseCode();
    m_op.reset();
    const bool headSent = !mDatas.empty() && mDatas.front().queueIndex == mCurQueueIndex;
    // The order of the tests matters: the counter grows only for a 4xx answer to the current head.
    // The first four refusals fall through to the retry branch below, the fifth drops the event. A
    // network error in between leaves the count as it is.
    if (!ok && headSent && status >= 400 && status < 500 && ++m_rejections >= kMaxRejections) {
      Drop(0, "refused by the web center");
      engine.Prefs().Save();
      m_retryDelay = 0;
    } else if (ok && headSent) {
      auto& prefs = engine.Prefs();
      prefs.DeleteKey(Format(kQueueKey, mDatas.front().queueIndex));
      mDatas.pop_front();
      // The next unsent index, so a restart resumes behind the sent events.
      prefs.SetInt(kCurrentIndexKey, mDatas.empty() ? mQueueIndex : mDatas.front().queueIndex);
      prefs.Save();
      m_retryDelay = 0;
      m_rejections = 0;
    } else if (!ok) {
      // Doubles from one failure to the next: 1, 2, 4, 8, 16, 32, then 60 seconds for every
      // further one. A success or a refused event's drop starts the series again.
      m_retryDelay = m_retryDelay <= 0 ? kFirstRetryDelay : std::min(m_retryDelay * 2, kMaxRetryDelay);
      m_retryAt = engine.Time().unscaledTime + m_retryDelay;
    }
    m_request.reset();
    // The next upload starts in a later update at the earliest, even without a pause.
    return;
  }
  if (mDatas.empty() || engine.Time().unscaledTime < m_retryAt) return;
  Send(mDatas.front());
}

}  // namespace yarv
