#pragma once
// The update window: the component on the child "YarvUpdateUI" of the built-in template
// "DownLoadingUIRoot". It shows the checking text, the two progress bars with their captions,
// the message box, the reward chests of the full-pack download, the story pictures, the
// staged-download picture and the mini-game, using the engine's widgets directly (it runs
// before the window manager exists).
//
// Its parts are the children below (exact paths). A missing part is logged once, naming it,
// when the window is set up, and every setter passes over it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "frame/GameModule.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace yarv {

class DownLoadFullPackReward;

class YarvUpdateUI : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvUpdateUI";

  static constexpr std::string_view kDownLoadingPath = "Panel/DownLoading";
  static constexpr std::string_view kSlider1Path = "Panel/DownLoading/ProgressDownLoading";
  static constexpr std::string_view kSlider2Path = "Panel/DownLoading/ProgressDownLoading_2";
  static constexpr std::string_view kText1Path = "Panel/DownLoading/ProgressDownLoading/DownLoadingText";
  static constexpr std::string_view kText2Path = "Panel/DownLoading/ProgressDownLoading_2/DownLoadingText";
  static constexpr std::string_view kRewardPath = "Panel/DownLoading/ProgressDownLoading/DownLoadFullPackReward";
  static constexpr std::string_view kCheckingBGPath = "Panel/checkingBG";
  static constexpr std::string_view kWaitTextPath = "Panel/checkingBG/Text";
  static constexpr std::string_view kMessageBoxPath = "Panel/MessageBox";
  static constexpr std::string_view kContentPath = "Bg/Content";
  static constexpr std::string_view kButtonOkPath = "Bg/Button_1";
  static constexpr std::string_view kButtonCancelPath = "Bg/Button_2";
  static constexpr std::string_view kButtonCenterPath = "Bg/Button_3";
  static constexpr std::string_view kButtonTextPath = "Text";
  static constexpr std::string_view kMiniGamePath = "Panel/MiniGame";
  static constexpr std::string_view kStoryImagePath = "Panel/StoryImage";
  static constexpr std::string_view kStepResImagePath = "Panel/StepResImage";

  static constexpr std::string_view kCheckingText = "Verifying download list...";
  static constexpr std::string_view kLoadingConfigText = "Loading configuration, please wait...";
  // Bar-1 value above which the mini-game is hidden.
  static constexpr float kHideMiniGameValue = 0.9f;
  static constexpr std::array<float, 5> kRewardThresholds{0.2f, 0.4f, 0.6f, 0.8f, 0.9f};

  enum class ETextType : int32_t { EDownText_1 = 0, EDownText_2 = 1, EStartText = 2, ECount = 3 };

  // One box request. Show type 0: the "Ok" and "Cancel" buttons; 1: the centre button only.
  struct CMessageBoxInfo {
    std::string m_content;
    std::function<void()> m_actionOk;
    std::function<void()> m_actionCancel;
    std::function<void()> m_actionCenter;
    std::string m_textOk = "Ok";
    std::string m_textCancel = "Cancel";
    std::string m_textCenter = "Ok";
    int32_t m_showType = 0;
  };

  // Finds the parts and puts the window into its first look; only the first call does anything.
  void Init();
  // Shows a box; a click on one of its buttons removes that button's handlers, hides the box
  // and runs the button's action once.
  void SetMessageBoxCallBack(CMessageBoxInfo info);
  // Hides the checking text and the progress area and shows a centre-button box with `tips`
  // whose button runs `action`. `noNeedMegBox` has no effect.
  void SetStartCallBack(std::function<void()> action, const std::string& tips, bool noNeedMegBox = false);
  // Bar 1 (overall progress; above 0.9 the mini-game is hidden) and bar 2 (the current file);
  // both show the progress area.
  void SetSlider_1(float value);
  void SetSlider_2(float value);
  // Caption 1 or 2 (ETextType 0, 1; other types do nothing); the caption's moving dots run
  // exactly when `isNeedAutoDot` is set.
  void SetText(int32_t textType, const std::string& text, bool isNeedAutoDot);
  void SetMiniGame(bool b);
  // The checking look, the download look and the finished look, after m_showType.
  void ShowDownLoadUI();
  void SetStartDownloadUI();
  void SetDownLoadFinishUI();
  // Opens the next reward chest when `value` has reached its threshold (one chest a call).
  void ShowDownLoadFullPackReward(float value);
  void SetDownLoadFullPackRewardActive(bool b);

  bool m_init = false;
  int32_t m_showType = 0;  // 0 start-up look, 1 staged-download look
  int32_t m_downLoadRewardFlag = 0;

  engine::Ref<engine::SceneObject> m_downLoadingGo;
  engine::Ref<engine::Slider> m_slider_1;
  engine::Ref<engine::Slider> m_slider_2;
  std::array<engine::Ref<engine::Text>, 2> m_texts;
  engine::Ref<DownLoadFullPackReward> m_downLoadFullPackReward;
  engine::Ref<engine::SceneObject> m_checkingBG;
  engine::Ref<engine::SceneObject> m_waitText;
  engine::Ref<engine::SceneObject> m_messageBox;
  engine::Ref<engine::Text> m_messageBoxContent;
  engine::Ref<engine::Button> m_btnOK;
  engine::Ref<engine::Button> m_btnCancel;
  engine::Ref<engine::Button> m_btnCenter;
  engine::Ref<engine::Text> m_textOK;
  engine::Ref<engine::Text> m_textCancel;
  engine::Ref<engine::Text> m_textCenter;
  engine::Ref<engine::SceneObject> m_miniGame;
  engine::Ref<engine::SceneObject> m_storyImage;
  engine::Ref<engine::SceneObject> m_stepResImage;

 protected:
  // Set-up waits for the first enable: a template attaches the widgets of the children after
  // this component.
  void OnEnable() override;

 private:
  void FindParts();
  // Gives `button` one handler: remove its handlers, hide the box, run the box's `action` once.
  void BindBoxButton(const engine::Ref<engine::Button>& button, const std::shared_ptr<CMessageBoxInfo>& box,
                     std::function<void()> CMessageBoxInfo::*action);
  void ShowDownLoading();
  void SetWaitText(std::string_view text);
};

}  // namespace yarv
