#pragma once
// The message boxes: created at start-up with the boot object's transform, under which its boxes
// will hang.

#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

class Message : public Singleton<Message> {
 public:
  static constexpr std::string_view kTypeName = "Message";

  Message() = default;
  explicit Message(engine::Transform* parent);

  void Initialize() override;
  engine::Transform* Parent();

  // True once its boxes are loaded.
  bool inited = false;

 private:
  engine::Ref<engine::Transform> m_parent;
};

}  // namespace yarv
