#pragma once
// Keeps the particle systems under its object on real time whatever the game's time scale: each
// frame it adds what the engine's scaled advance missed (unscaled minus scaled frame time).

#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "frame/GameModule.h"

namespace yarv {

class ParticleIgnoreTimeScale : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "ParticleIgnoreTimeScale";
  // Every system under the object, inactive ones included; collected before the first frame.
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace yarv
