#pragma once
// The opponent-AI components of the runner race. ParkourAI_1 marks the runner that this device
// simulates for the opponent: the runner takes itself for the AI runner when its object carries
// one. The opponent's behaviour lives in the runner and the road's triggers, not here.

#include <cstdint>
#include <string_view>

#include "frame/GameModule.h"

namespace yarv {

class AIParkourMapBuild;  // the race road builder

enum class EAiType : int32_t { NONE = 0, AI_1 = 1 };

class AIBase : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "AIBase";
  virtual bool Enable() const;
  virtual void SetEnable(bool enable);
  [[nodiscard]] virtual EAiType Type() const = 0;
  virtual void Init() = 0;

 protected:
  bool m_enable = true;
};

class ParkourAI_1 : public AIBase {
 public:
  static constexpr std::string_view kTypeName = "ParkourAI_1";
  [[nodiscard]] EAiType Type() const override;
  void Init() override;
  // Stores the road builder; nothing in the client calls it. Not owned.
  void SetInfo(AIParkourMapBuild* build);
  void OnUpdate() override;

  AIParkourMapBuild* parkourMapBuild = nullptr;
};

}  // namespace yarv
