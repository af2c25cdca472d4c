/*
 * Records static calls and answers them from stored results, and queues text messages until an
 * engine update. The free SendMessage skips the queue and offers its value to every receiver on
 * the object at once.
 */
#include "engine/JavaBridge.h"

#include "engine/Engine.h"

namespace engine {

std::string JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                   std::vector<std::string> args) {
  m_calls.push_back(Call{className, method, std::move(args)});
  auto it = m_results.find(method);
  return it == m_results.end() ? std::string{} : it->second;
}

void JavaBridge::SendMessage(Engine& engine, std::string objectName, std::string method, std::string text) {
  m_pending.push_back(Message{std::move(objectName), std::move(method), std::move(text)});
  // One hook serves all messages. It holds the bridge and the engine by address, so both must stay
  // in place while it can run.
  if (!m_hooked) {
    m_hooked = true;
    engine.AddUpdateHook([this, &engine] { Deliver(engine); });
  }
}

int SendMessage(SceneObject& object, const std::string& method, const std::any& value) {
  int taken = 0;
  for (MessageReceiver* r : object.GetComponents<MessageReceiver>())
    if (r->OnObjectMessage(method, value)) ++taken;
  return taken;
}

void JavaBridge::Deliver(Engine& engine) {
  std::deque<Message> batch;
  // Swapping first keeps the loop valid when a receiver sends again: the new message waits for the
  // next delivery.
  batch.swap(m_pending);
  for (const Message& m : batch) {
    SceneObject* obj = engine.Find(m.objectName);
    if (!obj) continue;
    for (MessageReceiver* r : obj->GetComponents<MessageReceiver>())
      if (r->OnMessage(m.method, m.text)) break;
  }
}

}  // namespace engine
