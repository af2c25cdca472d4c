/*
 * Looks up the child widgets of the update window once, then switches them on and off and fills
 * them as an update moves from checking to downloading to finished. Set-up runs from the first
 * enable, or earlier when a bar or caption is set, and fills the member references that the other
 * methods share. A reference left null by a missing part is passed over. Bar and caption updates
 * also open the progress area, so a method that closes it has to come after the last of them. A
 * message box lives in a shared copy of its request, and a click takes the action out of that
 * copy.
 */
#include "assets/YarvUpdateUI.h"


#include "assets/TemplateComponents.h"
#include "assets/UpdateWindowParts.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/UIText.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(YarvUpdateUI);

namespace {
constexpr std::string_view kLogTag = "YarvUpdateUI";

void SetActive(engine::SceneObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}
// Switches the widget's whole scene object, not just the component, so a button disappears
// together with its caption.
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
  if (c) c->Object()->SetActive(active);
}

// `path` is looked up relative to `under`, while `fullPath` serves the log alone. A null `under`
// returns without a log because the missing parent was already reported: a window without its
// message box logs one line, not one more for each button and text inside it.
engine::SceneObject* FindPart(engine::Transform* under, std::string_view path, std::string_view fullPath) {
  engine::Transform* t = under ? under->Find(path) : nullptr;
  if (!t) {
    if (under) LogUtils::LogError(kLogTag, Format("The window has no child {0}", fullPath));
    return nullptr;
  }
  return t->Object();
}

// A null `obj` was reported by FindPart, so the only error logged here is a child that exists but
// lacks the component.
template <class T>
T* FindWidget(engine::SceneObject* obj, std::string_view fullPath, std::string_view widget) {
  if (!obj) return nullptr;
  T* c = obj->GetComponent<T>();
  if (!c) LogUtils::LogError(kLogTag, Format("The window's child {0} has no {1}", fullPath, widget));
  return c;
}

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + "/" + std::string(b); }
}  // namespace

void YarvUpdateUI::OnEnable() {
  YARV_HOTFIX_VOID("YarvUpdateUI.OnEnable", this);
  Init();
}

void YarvUpdateUI::FindParts() {
  YARV_HOTFIX_VOID("YarvUpdateUI.FindParts", this);
  engine::Transform* root = GetTransform();
  m_downLoadingGo = FindPart(root, kDownLoadingPath, kDownLoadingPath);
  m_slider_1 = FindWidget<engine::Slider>(FindPart(root, kSlider1Path, kSlider1Path), kSlider1Path, "Slider");
  m_slider_2 = FindWidget<engine::Slider>(FindPart(root, kSlider2Path, kSlider2Path), kSlider2Path, "Slider");
  m_texts[0] = FindWidget<engine::Text>(FindPart(root, kText1Path, kText1Path), kText1Path, "Text");
  m_texts[1] = FindWidget<engine::Text>(FindPart(root, kText2Path, kText2Path), kText2Path, "Text");
  m_downLoadFullPackReward = FindWidget<DownLoadFullPackReward>(FindPart(root, kRewardPath, kRewardPath), kRewardPath,
                                                                 "DownLoadFullPackReward");
  m_checkingBG = FindPart(root, kCheckingBGPath, kCheckingBGPath);
  m_waitText = FindPart(root, kWaitTextPath, kWaitTextPath);
  m_messageBox = FindPart(root, kMessageBoxPath, kMessageBoxPath);
  engine::Transform* box = m_messageBox ? m_messageBox->GetTransform() : nullptr;
  // Box parts are searched from the box itself but logged with their path from the window root:
  // "Bg/Content" is reported as "Panel/MessageBox/Bg/Content".
  auto boxPart = [&](std::string_view path) {
    const std::string full = Join(kMessageBoxPath, path);
    return std::make_pair(FindPart(box, path, full), full);
  };
  {
    auto [obj, full] = boxPart(kContentPath);
    m_messageBoxContent = FindWidget<engine::Text>(obj, full, "Text");
  }
  auto button = [&](std::string_view path, engine::Ref<engine::Button>& btn, engine::Ref<engine::Text>& caption) {
    auto [obj, full] = boxPart(path);
    btn = FindWidget<engine::Button>(obj, full, "Button");
    // Without the button there is no transform to search for the caption, so the caption reference
    // keeps its null value.
    if (!obj) return;
    const std::string captionPath = Join(full, kButtonTextPath);
    caption = FindWidget<engine::Text>(FindPart(obj->GetTransform(), kButtonTextPath, captionPath), captionPath, "Text");
  };
  button(kButtonOkPath, m_btnOK, m_textOK);
  button(kButtonCancelPath, m_btnCancel, m_textCancel);
  button(kButtonCenterPath, m_btnCenter, m_textCenter);
  m_miniGame = FindPart(root, kMiniGamePath, kMiniGamePath);
  m_storyImage = FindPart(root, kStoryImagePath, kStoryImagePath);
  m_stepResImage = FindPart(root, kStepResImagePath, kStepResImagePath);
}

void YarvUpdateUI::Init() {
  YARV_HOTFIX_VOID("YarvUpdateUI.Init", this);
  if (m_init) return;
  // Set before the work, so a call that comes back into Init during set-up returns at once. It
  // also means the search is not repeated: a part missing now stays null.
  m_init = true;
  FindParts();
  if (m_slider_1) m_slider_1->SetValue(0);
  if (m_slider_2) m_slider_2->SetValue(0);
  if (m_texts[0]) m_texts[0]->SetText("0.0%");
  if (m_texts[1]) m_texts[1]->text.clear();
  SetActive(m_downLoadingGo.get(), false);
  SetActive(m_waitText.get(), false);
  SetActive(m_messageBox.get(), false);
  SetActive(m_miniGame.get(), false);
  SetActive(m_storyImage.get(), false);
  SetActive(m_stepResImage.get(), false);
  // Written while the text object is still switched off; ShowDownLoadUI shows it later in the
  // start-up look. The checking background and the reward strip are not touched by this set-up and
  // keep the state the template gave them.
  SetWaitText(kCheckingText);
}

void YarvUpdateUI::SetWaitText(std::string_view text) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetWaitText", this, text);
  if (m_waitText) SetUIText(m_waitText->GetTransform(), text);
}

// `action` is a pointer to member, so one function serves all three buttons. The closure shares
// ownership of `box`, which keeps the request alive after SetMessageBoxCallBack has returned.
void YarvUpdateUI::BindBoxButton(const engine::Ref<engine::Button>& button, const std::shared_ptr<CMessageBoxInfo>& box,
                                 std::function<void()> CMessageBoxInfo::*action) {
  YARV_HOTFIX_VOID("YarvUpdateUI.BindBoxButton", this, button.get(), box, action);
  if (!button) return;
  // Clears the handler of an earlier box; otherwise one click would run the old action as well as
  // the new one.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self = engine::Ref<YarvUpdateUI>(this), button, box, action] {
    if (button) button->onClick.RemoveAllListeners();
    // Hidden before the action runs. If the action opens a follow-up box, that box switches the
    // same object on again; hiding afterwards would close the new box.
    if (self) SetActive(self->m_messageBox.get(), false);
    // Taken out first: the action runs once, also when it opens another box.
    std::function<void()> run = std::move((*box).*action);
    (*box).*action = nullptr;
    // An empty action is allowed: the button then just closes the box.
    if (run) run();
  });
}

// Does not run Init itself, unlike the bar and caption setters, so the window must already be set
// up; before that the references are null and nothing is shown.
void YarvUpdateUI::SetMessageBoxCallBack(CMessageBoxInfo info) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetMessageBoxCallBack", this, info);
  auto box = std::make_shared<CMessageBoxInfo>(std::move(info));
  SetActive(m_messageBox.get(), true);
  if (m_messageBoxContent) m_messageBoxContent->SetText(box->m_content);
  // Closing the box does not bring this text back; ShowDownLoadUI or SetDownLoadFinishUI does.
  SetActive(m_waitText.get(), false);
  // Each branch sets all three buttons, because the previous box may have been of the other type
  // and left its own buttons on.
  if (box->m_showType == 0) {
    SetActive(m_btnOK, true);
    SetActive(m_btnCancel, true);
    SetActive(m_btnCenter, false);
    if (m_textOK) m_textOK->SetText(box->m_textOk);
    if (m_textCancel) m_textCancel->SetText(box->m_textCancel);
    BindBoxButton(m_btnOK, box, &CMessageBoxInfo::m_actionOk);
    BindBoxButton(m_btnCancel, box, &CMessageBoxInfo::m_actionCancel);
  } else if (box->m_showType == 1) {
    SetActive(m_btnOK, false);
    SetActive(m_btnCancel, false);
    SetActive(m_btnCenter, true);
    if (m_textCenter) m_textCenter->SetText(box->m_textCenter);
    BindBoxButton(m_btnCenter, box, &CMessageBoxInfo::m_actionCenter);
  }
}

void YarvUpdateUI::SetStartCallBack(std::function<void()> action, const std::string& tips, bool noNeedMegBox) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetStartCallBack", this, action, tips, noNeedMegBox);
  SetActive(m_waitText.get(), false);
  SetActive(m_downLoadingGo.get(), false);
  // Type 1 binds the centre button alone, so the Ok and Cancel actions stay empty; the caption
  // keeps its default "Ok".
  CMessageBoxInfo info;
  info.m_content = tips;
  info.m_actionCenter = std::move(action);
  info.m_showType = 1;
  SetMessageBoxCallBack(std::move(info));
}

// Runs on every bar and caption update, so it touches the object only when it is off.
void YarvUpdateUI::ShowDownLoading() {
  YARV_HOTFIX_VOID("YarvUpdateUI.ShowDownLoading", this);
  if (m_downLoadingGo && !m_downLoadingGo->ActiveSelf()) m_downLoadingGo->SetActive(true);
}

void YarvUpdateUI::SetSlider_1(float value) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetSlider_1", this, value);
  Init();
  ShowDownLoading();
  if (m_slider_1) m_slider_1->SetValue(value);
  // The comparison is strict: 0.9f leaves the mini-game as it is, 0.95f hides it. A later, lower
  // value does not show it again.
  if (value > kHideMiniGameValue) SetMiniGame(false);
}

void YarvUpdateUI::SetSlider_2(float value) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetSlider_2", this, value);
  Init();
  ShowDownLoading();
  if (m_slider_2) m_slider_2->SetValue(value);
}

void YarvUpdateUI::SetText(int32_t textType, const std::string& text, bool isNeedAutoDot) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetText", this, textType, text, isNeedAutoDot);
  Init();
  // Keeps the index below inside m_texts, which has two elements: EStartText (2) would read past
  // its end. Returning here also keeps an ignored type from opening the progress area.
  if (textType != static_cast<int32_t>(ETextType::EDownText_1) && textType != static_cast<int32_t>(ETextType::EDownText_2))
    return;
  ShowDownLoading();
  const engine::Ref<engine::Text>& caption = m_texts[static_cast<size_t>(textType)];
  if (!caption) return;
  caption->SetText(text);
  // The moving dots are optional; a caption without that component just gets its text.
  if (auto* dots = caption->Object()->GetComponent<AutoMoveDot>()) dots->SetEnabled(isNeedAutoDot);
}

void YarvUpdateUI::SetMiniGame(bool b) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetMiniGame", this, b);
  if (m_miniGame && m_miniGame->ActiveSelf() != b) m_miniGame->SetActive(b);
}

void YarvUpdateUI::ShowDownLoadUI() {
  YARV_HOTFIX_VOID("YarvUpdateUI.ShowDownLoadUI", this);
  const bool staged = m_showType == 1;
  SetActive(m_checkingBG.get(), !staged);
  SetActive(m_stepResImage.get(), staged);
  SetActive(m_waitText.get(), !staged);
  SetActive(m_storyImage.get(), false);
  SetActive(m_downLoadingGo.get(), false);
}

// Leaves the progress area alone; the first bar or caption update opens it.
void YarvUpdateUI::SetStartDownloadUI() {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetStartDownloadUI", this);
  const bool staged = m_showType == 1;
  SetActive(m_checkingBG.get(), false);
  SetActive(m_storyImage.get(), !staged);
  SetActive(m_stepResImage.get(), staged);
}

// Does not look at m_showType: both looks end on the checking background with the configuration
// text.
void YarvUpdateUI::SetDownLoadFinishUI() {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetDownLoadFinishUI", this);
  SetActive(m_checkingBG.get(), true);
  SetActive(m_stepResImage.get(), false);
  SetActive(m_storyImage.get(), false);
  SetActive(m_downLoadingGo.get(), false);
  // Needed because a message box or the staged look may have switched the text off earlier.
  SetActive(m_waitText.get(), true);
  SetWaitText(kLoadingConfigText);
}

void YarvUpdateUI::ShowDownLoadFullPackReward(float value) {
  YARV_HOTFIX_VOID("YarvUpdateUI.ShowDownLoadFullPackReward", this, value);
  if (!m_downLoadFullPackReward) return;
  // The flag is the index of the next chest. After the fifth it equals the table size, 5, and
  // further calls end here.
  if (m_downLoadRewardFlag < 0 || m_downLoadRewardFlag >= static_cast<int32_t>(kRewardThresholds.size())) return;
  const auto k = static_cast<size_t>(m_downLoadRewardFlag);
  // With the flag at 0 and a value of 0.5, the first call opens chest 0 (0.2), the second chest 1
  // (0.4), and the third stops here because 0.5 is below 0.6. A jump in progress therefore needs
  // several calls to catch up.
  if (value < kRewardThresholds[k]) return;
  const auto& items = m_downLoadFullPackReward->Items();
  if (k < items.size() && items[k])
    items[k]->OpenItem();
  else
    LogUtils::LogError(kLogTag, Format("The reward strip {0} has no chest {1}", kRewardPath, k));
  // Advances also when the chest was missing, so the error is logged once and the later chests are
  // still reached.
  ++m_downLoadRewardFlag;
}

void YarvUpdateUI::SetDownLoadFullPackRewardActive(bool b) {
  YARV_HOTFIX_VOID("YarvUpdateUI.SetDownLoadFullPackRewardActive", this, b);
  if (!m_downLoadFullPackReward) return;
  engine::SceneObject* strip = m_downLoadFullPackReward->Object();
  if (strip->ActiveSelf() != b) strip->SetActive(b);
}

}  // namespace yarv
