#pragma once
// The sound of one button: with Click, a click plays it while the object has an enabled click
// listener or an enabled toggle; with Press, a pointer down plays it.

#include <cstdint>
#include <string_view>

#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "ui/framework/GameSoundHelper.h"

namespace yarv {

class YarvButtonSound : public engine::Cloneable<YarvButtonSound>,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvButtonSound";

  GameSoundHelper::ListenType listenType = GameSoundHelper::ListenType::Click;
  int32_t soundID = 0;

  void SetInfo(int32_t _soundID, GameSoundHelper::ListenType _listenType);
  void PlayClickSound();

  void OnPointerClick(const engine::PointerEventData& data) override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
};

}  // namespace yarv
