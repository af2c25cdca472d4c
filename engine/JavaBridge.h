#pragma once
// Stand-in for the phone platform's static-call bridge: records every static call and answers
// with scripted results; texts sent from the platform to a named object are delivered to that
// object's message receivers on the main thread, in the next frame.

#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// A component that takes messages by method name: texts from the platform, and values that
// game code sends to an object (SendMessage below).
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // False when the receiver has no method of that name.
  virtual bool OnMessage(const std::string& method, const std::string& text) = 0;
  // A value sent to the object; false when the receiver has no method of that name. The value
  // lives only during the call.
  virtual bool OnObjectMessage(const std::string& /*method*/, const std::any& /*value*/) { return false; }
};

// Calls `method` with `value` on every live message receiver of the object, at once and in
// component order. No receiver is required: answers how many took the message (0: nobody).
int SendMessage(SceneObject& object, const std::string& method, const std::any& value = {});

class JavaBridge {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> args;
  };
  struct Message {
    std::string objectName;
    std::string method;
    std::string text;
  };

  // A static call; answers the scripted result for the method (empty text when none).
  std::string CallStatic(const std::string& className, const std::string& method, std::vector<std::string> args);
  void SetResult(const std::string& method, std::string result) { m_results[method] = std::move(result); }
  const std::vector<Call>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

  // Queues a text for `method` of the object named `objectName`; delivered in the next frame.
  void SendMessage(Engine& engine, std::string objectName, std::string method, std::string text);
  // Delivers the queued messages now; a message for a missing object or method is dropped.
  void Deliver(Engine& engine);
  size_t PendingMessages() const { return m_pending.size(); }

 private:
  std::vector<Call> m_calls;
  std::map<std::string, std::string> m_results;
  std::deque<Message> m_pending;
  bool m_hooked = false;
};

// Stand-in for the crash-reporting agent: records what it was given.
struct CrashAgent {
  bool started = false;
  bool debugMode = false;
  bool exceptionHandler = false;
  std::string appId;
  std::vector<std::string> reports;
  void Start(std::string id) {
    started = true;
    appId = std::move(id);
  }
};

}  // namespace engine
