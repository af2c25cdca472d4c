#pragma once
// The pieces around the hero row: the support-hero choice (SupportHeroGrid and
// SupportHeroPanels with six place buttons), icon dragging (ElementDrag, its fight-stage form
// FightStageHeroDrag that announces the drag, the drop slot DungeonHeroOnDrop) and the small
// panel DungeonInfoUI. Pointer events come from the engine's event system; main thread only.

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/cells/CommonCells.h"
#include "ui/widgets/visuals/DynamicEffect.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv::YarvGame::UI {

class SupportHeroGrid : public engine::Cloneable<SupportHeroGrid, DynamicImage> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.SupportHeroGrid";

  engine::Ref<StateImage> typeFlag;
  engine::Ref<engine::Image> quality;
  engine::Ref<NewImageBank> qualitySubType;
  engine::Ref<NewImageBank> subTypeBg;
  engine::Ref<engine::Image> hp;
  engine::Ref<engine::Image> power;
  engine::Ref<engine::Text> _lvText;
  int32_t _CurCardID = -1;

  static auto TemplateFields() {
    using P = SupportHeroGrid;
    return std::tuple_cat(DynamicImage::TemplateFields(),
                          std::make_tuple(engine::TemplateField("typeFlag", &P::typeFlag), engine::TemplateField("quality", &P::quality),
                                          engine::TemplateField("qualitySubType", &P::qualitySubType),
                                          engine::TemplateField("subTypeBg", &P::subTypeBg), engine::TemplateField("hp", &P::hp),
                                          engine::TemplateField("power", &P::power), engine::TemplateField("_lvText", &P::_lvText)));
  }

  void AttachActorInfo(int32_t cardID, int32_t cardLife, int32_t cardMaxLife, int32_t cardPower, int32_t cardLevel);
  // Fill 0 for 0-24, a third for 25-49 and for negative values, two thirds for 50-74, full from 75.
  void SetPower(int32_t power);
  void SetType(int32_t t);
  // Does nothing (a hook for the hot-fix layer).
  void SetHp(int32_t life, int32_t maxLife);

 protected:
  void OnDestroyed() override;

 private:
  UIHelper m_uiHelper;
};

class SupportHeroPanels : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.SupportHeroPanels";
  static constexpr size_t kPlaces = 6;

  std::array<float, kPlaces> _TargetBtnPos_X{-409.f, -247.f, -83.f, 82.5f, 247.7f, 410.f};
  engine::Ref<SupportHeroGrid> _SupportHeroGridComp;
  engine::Ref<engine::Transform> _ReplaceHeroBtnTemplate;
  bool _IsInit = false;
  bool _EnableState = false;

  static auto TemplateFields() {
    using P = SupportHeroPanels;
    return std::make_tuple(engine::TemplateField("_SupportHeroGridComp", &P::_SupportHeroGridComp),
                           engine::TemplateField("_ReplaceHeroBtnTemplate", &P::_ReplaceHeroBtnTemplate));
  }

  // Shows the offer; the first place click after it sends EEventKey_Fight_ChoiceSupportTarget.
  void AttachSupportHeroData(int32_t cardID, int32_t cardLife, int32_t cardMaxLife, int32_t cardPower, int32_t cardLevel);
  void ReplaceBtnClick(engine::SceneObject* obj, Value index);
};

class ElementDrag : public engine::Cloneable<ElementDrag, GameMonoBehaviour>,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.ElementDrag";

  engine::Ref<engine::Transform> selfIcon;
  engine::Ref<engine::GraphicRaycaster> mGraphicRaycaster;
  engine::Ref<engine::Transform> selfIconParent;
  int32_t indexOfParent = 0;
  bool mIsCanDragState = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("selfIcon", &ElementDrag::selfIcon),
                           engine::TemplateField("mGraphicRaycaster", &ElementDrag::mGraphicRaycaster));
  }

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  // Takes the icon's parent when the icon was set after creation.
  void OnStart() override;
  void Remember();
};

class FightStageHeroDrag : public engine::Cloneable<FightStageHeroDrag, ElementDrag> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightStageHeroDrag";
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
};

class DungeonHeroOnDrop : public engine::Cloneable<DungeonHeroOnDrop, GameMonoBehaviour>, public engine::IDropHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.DungeonHeroOnDrop";
  engine::Ref<engine::Image> selfIcon;
  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("selfIcon", &DungeonHeroOnDrop::selfIcon)); }
  void OnDrop(const engine::PointerEventData& data) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

class DungeonInfoUI : public ::yarv::UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.DungeonInfoUI";
  static auto TemplateFields() { return std::make_tuple(); }
  // Changes the game-run machine to the dungeon state.
  void HandlerClickDemo();
};

}  // namespace yarv::YarvGame::UI
