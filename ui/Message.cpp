#include "ui/Message.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(Message);

Message::Message(engine::Transform* parent) : m_parent(parent) {}

void Message::Initialize() {
  YARV_HOTFIX_VOID("Message.Initialize", this);
  // The boxes have no templates yet: nothing to load.
  inited = true;
}

engine::Transform* Message::Parent() {
  YARV_HOTFIX("Message.Parent", this);
  return m_parent.get();
}

}  // namespace yarv
