#pragma once
// Shows one wasteland: its model ("building/" + the view resource name, loaded once) with a
// touch box over its cells, the tap notification, and the choice highlight (a choice model in
// place of the normal one, with an outline). Main thread only.

#include <any>
#include <string>
#include <string_view>

#include "engine/JavaBridge.h"
#include "engine/Math.h"
#include "frame/GameModule.h"
#include "social/homeland/Homeland.h"

namespace yarv {

class Wasteland;

class WastelandView : public engine::Cloneable<WastelandView, GameMonoBehaviour>, public engine::MessageReceiver {
 public:
  static constexpr std::string_view kTypeName = "WastelandView";

  WastelandView() = default;
  WastelandView(const WastelandView& other) : Cloneable(other), engine::MessageReceiver() {}

  void OnViewInit(Wasteland* wasteland);
  void SetPosition(Homeland::GridPosition pos);
  void OnClick();
  void DisplayChoiceState(engine::Color color);
  void HideChoiceState();

  [[nodiscard]] engine::Transform* WastelandViewTrans() const;
  [[nodiscard]] engine::SceneObject* ChoiceStateObj() const;

  bool OnMessage(const std::string& method, const std::string& text) override;
  bool OnObjectMessage(const std::string& method, const std::any& value) override;

 private:
  engine::Ref<Wasteland> mWasteland;
  engine::Ref<engine::Transform> mWastelandViewTrans;
  engine::Ref<engine::SceneObject> mChoiceStateObj;
};

}  // namespace yarv
