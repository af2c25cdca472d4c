#pragma once
// The shared pool of UI effect instances by effect name. Effects inside panels only take
// instances out of it.

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

class EffectPool : public Singleton<EffectPool> {
 public:
  static constexpr std::string_view kTypeName = "EffectPool";

  // Effect name (relative to "ui/UIEffect/") -> idle instances, oldest first.
  std::map<std::string, std::deque<engine::Ref<engine::SceneObject>>> Pool;

  void Initialize() override;
};

}  // namespace yarv
