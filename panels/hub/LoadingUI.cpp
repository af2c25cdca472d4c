/*
 * Runs the loading screen from opening to close. Opening draws a random picture, tip and simulated
 * duration; the bar then moves through event-centre messages or through UpdateLoadProgress, and
 * both routes end in LoadScenesProgress, which accepts only rising values. isLogin steers the
 * cycle: 1 while loading, 2 once closing has begun, which lets the next opening start afresh. The
 * event handlers stay registered until the window closes or is destroyed.
 */
#include "panels/hub/LoadingUI.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "tables/SoundTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/animation/ProgressBars.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(LoadingUI);

namespace {

void Show(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

void SetText(engine::Transform* t, const std::string& text) {
  if (!t) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->text = text;
}

// A progress argument: any number (the end event's integers as well as the loader's floats).
std::optional<float> Number(Values args, size_t i) {
  // A missing, non-numeric or non-finite argument gives an empty result, which callers can tell
  // apart from a real 0.
  if (i >= args.size()) return std::nullopt;
  const auto n = args[i].AsNumber();
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return static_cast<float>(*n);
}

}  // namespace

// Paths are relative to the "Panel" child; the result is null when the root or the part is
// missing, so callers test it.
engine::Transform* LoadingUI::Part(std::string_view path) const {
  YARV_HOTFIX_AS(engine::Transform*, "LoadingUI.Part", this);
  engine::Transform* root = GetTransform();
  return root ? root->Find("Panel/" + std::string(path)) : nullptr;
}

void LoadingUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("LoadingUI.OpenWindow", this);
  UIBase::OpenWindow(args);
  // Opening a window that is already loading keeps its progress, picture and tip.
  if (isLogin == 1) return;
  isLogin = 1;
  // Every opening starts the bar again: a kept instance would otherwise never move it.
  lastBarValue = 0;
  lastValue = 0;
  if (auto* bar = Part("ProgressBg/Progress")) {
    if (auto* p = bar->Object()->GetComponent<YarvGame::UI::NewProgressBar>()) {
      p->Init();
      p->SetProgressValue(0);
    }
  }
  SetText(Part("ProgressText"), "");
  Register();
  m_loadScenesType = LoadScenesType::MainCity;
  auto& random = engine::Random::Shared();
  // The division is between integers, so the duration is a whole number: a draw of 17 gives 1 and
  // a draw of 24 gives 2.
  const float d = static_cast<float>(random.Range(10, 30) / 10);
  curLoadingTime = totalLoadingTime = d;
  // The simulated countdown starts over when a tenth of the time is left: 0.2 for a duration of 2.
  pauseLoadingTime = d * 0.1f;
  Show(Part("GameversionText"), false);
  engine::Transform* root = GetTransform();
  Show(root ? root->Find("bg") : nullptr, false);
  for (const char* path : {"bg2", "skillNode", "PortraitIma", "PortraitIma1", "heroInfo"}) Show(Part(path), false);
  Show(Part("rawImage"), true);
  ShowPicture();
  // Every row can be drawn: keys 1 to the number of rows.
  size_t rows = 0;
  std::shared_ptr<DataBase::Loadingtips::LoadingtipsData> tip;
  // A table that fails to load costs only the tip: the error is logged, the label stays empty and
  // the window still opens. An empty table or a key without a row also gives an empty label.
  try {
    DataBase::Loadingtips* table = DataBase::Loadingtips::Instance();
    rows = table->LoadedRowCount();
    m_tipKey = rows == 0 ? 0 : random.Range(1, static_cast<int32_t>(rows) + 1);
    if (rows > 0)
      if (auto it = table->m_cachedDataTable->find(m_tipKey); it != table->m_cachedDataTable->end()) tip = it->second;
  } catch (const std::exception& e) {
    LogUtils::LogError("LoadingUI", std::string("no loading tips: ") + e.what());
  }
  SetText(Part("TipsTex"), tip ? "Tips:" + tip->Tips : std::string());
  Show(Part("ProgressDownLoading"), false);
}

void LoadingUI::ShowPicture() {
  YARV_HOTFIX_VOID("LoadingUI.ShowPicture", this);
  m_picture = engine::Random::Shared().Range(0, kPictureCount);
  engine::Transform* t = Part("rawImage");
  auto* image = t ? t->Object()->GetComponent<engine::Image>() : nullptr;
  // The previous picture goes before the next one is loaded, so m_texture tracks one texture at a
  // time.
  ReleasePicture();
  auto texture = engine::Resources::Load<engine::Texture2D>(Format(kPictureFormat, m_picture));
  if (!texture || !image) return;
  // A sprite of the whole texture, pivot at its centre.
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->SetName(texture->Name());
  sprite->width = static_cast<float>(texture->width);
  sprite->height = static_cast<float>(texture->height);
  sprite->texture = texture->Name();
  sprite->textureWidth = texture->width;
  sprite->textureHeight = texture->height;
  // The sprite refers to its texture by name only; this member keeps the texture itself for
  // ReleasePicture to unload.
  m_texture = texture;
  image->SetSprite(sprite);
}

void LoadingUI::ReleasePicture() {
  YARV_HOTFIX_VOID("LoadingUI.ReleasePicture", this);
  engine::Transform* t = Part("rawImage");
  auto* image = t ? t->Object()->GetComponent<engine::Image>() : nullptr;
  // The sprite comes off the image before the texture is unloaded, so the image does not go on
  // showing a picture whose texture is gone.
  if (image && image->sprite) image->SetSprite(nullptr);
  if (m_texture) engine::Resources::UnloadAsset(m_texture);
  m_texture.reset();
}

void LoadingUI::Register() {
  YARV_HOTFIX_VOID("LoadingUI.Register", this);
  // Keeps a repeated call from registering the handlers twice. They are stored in members because
  // Unregister has to hand the same ones back.
  if (m_registered) return;
  m_registered = true;
  auto* events = EventCenter::Instance();
  m_onProgress = EventCenter::EventHandler::Lambda([this](Values args) {
    const auto ratio = Number(args, 0), value = Number(args, 1);
    if (ratio && value) LoadScenesProgress(*ratio, *value);
    else LogUtils::LogError("LoadingUI", "a progress event without two numbers");
  });
  m_onEnd = EventCenter::EventHandler::Lambda([this](Values) {
    // A second end event after closing has begun is ignored.
    if (isLogin == 2) return;
    // Fills the bar to 100% before the window goes, wherever the simulated progress stood.
    LoadScenesProgress(1, 100);
    CloseSelf();
  });
  m_onSlider = EventCenter::EventHandler::Lambda([this](Values args) {
    const auto value = Number(args, 0);
    engine::Transform* t = Part("ProgressDownLoading");
    if (auto* slider = t ? t->Object()->GetComponent<engine::Slider>() : nullptr; slider && value)
      slider->SetValue(*value);
  });
  m_onText = EventCenter::EventHandler::Lambda([this](Values args) {
    SetText(Part("ProgressDownLoading/DownLoadingText"), args.empty() ? std::string() : ToText(args[0]));
  });
  events->Register(EEventKey::OnLoadScenesProgress, m_onProgress);
  events->Register(EEventKey::OnCloseLoadingUI, m_onEnd);
  events->Register(EEventKey::UILOADING_SETDOWNLOADSLIDER, m_onSlider);
  events->Register(EEventKey::UILOADING_SETDOWNLOADTEXT, m_onText);
}

void LoadingUI::Unregister() {
  YARV_HOTFIX_VOID("LoadingUI.Unregister", this);
  // With the event centre already gone there is nothing to unregister from, and asking for its
  // instance is avoided.
  if (!m_registered || !EventCenter::Inited()) return;
  m_registered = false;
  auto* events = EventCenter::Instance();
  events->UnRegister(EEventKey::OnLoadScenesProgress, m_onProgress);
  events->UnRegister(EEventKey::OnCloseLoadingUI, m_onEnd);
  events->UnRegister(EEventKey::UILOADING_SETDOWNLOADSLIDER, m_onSlider);
  events->UnRegister(EEventKey::UILOADING_SETDOWNLOADTEXT, m_onText);
}

void LoadingUI::LoadScenesProgress(float ratio, float value) {
  YARV_HOTFIX_VOID("LoadingUI.LoadScenesProgress", this, ratio, value);
  // Both numbers must rise, so the bar never runs backwards when the simulated countdown restarts
  // or a late event brings a smaller value. After 0.6 and 60, a call with 0.7 and 60 is dropped
  // whole. Written as negated comparisons, the test also rejects NaN.
  if (!(ratio > lastBarValue) || !(value > lastValue)) return;
  if (auto* bar = Part("ProgressBg/Progress")) {
    if (auto* p = bar->Object()->GetComponent<YarvGame::UI::NewProgressBar>()) {
      p->Init();
      p->SetProgressValue(ratio);
    }
  }
  // Rounded down, so 99.9 shows as 99% and 100% appears only when 100 is really reached.
  SetText(Part("ProgressText"), Format("{0}", static_cast<int32_t>(std::floor(value))) + "%");
  lastBarValue = ratio;
  lastValue = value;
}

void LoadingUI::UpdateLoadProgress() {
  YARV_HOTFIX_VOID("LoadingUI.UpdateLoadProgress", this);
  if (totalLoadingTime <= 0) return;
  curLoadingTime -= engine::Engine::Current().Time().deltaTime;
  // Elapsed share of the time, rounded to hundredths: with a total of 2 and 1.5 left, the ratio is
  // 0.25 and the label shows 25%.
  const float ratio = std::round((totalLoadingTime - curLoadingTime) / totalLoadingTime * 100.0f) / 100.0f;
  LoadScenesProgress(ratio, ratio * 100);
  // Restarting the countdown makes the following ratios small again, and LoadScenesProgress drops
  // them. The bar therefore waits near 90% until a real progress or end event moves it on.
  if (curLoadingTime <= pauseLoadingTime) curLoadingTime = totalLoadingTime;
}

void LoadingUI::CloseSelf() {
  YARV_HOTFIX_VOID("LoadingUI.CloseSelf", this);
  // Set before the close request, so an end event arriving meanwhile is already ignored.
  isLogin = 2;
  UIManager::Instance()->Close(std::string(kWindowName));
}

void LoadingUI::SetCardSkillItem(const DataBase::cards_LocalDataTable& card) {
  YARV_HOTFIX_VOID("LoadingUI.SetCardSkillItem", this, card.ID);
  engine::Transform* node = Part("skillNode");
  if (!node) return;
  // The cell's position decides its content: the first shows the power skill, the second the
  // passive state, and further cells are hidden. A negative ID skips the table lookup, and an ID
  // without a row hides the cell as well.
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    engine::Transform* cell = node->Child(i);
    bool shown = false;
    if (i == 0 && card.PowerSkill >= 0) {
      if (auto row = DataBase::skills::Instance()->GetData(card.PowerSkill)) {
        SetSkillItemInfo(cell, *row);
        shown = true;
      }
    } else if (i == 1 && card.PassiveState >= 0) {
      if (auto row = DataBase::states::Instance()->GetData(card.PassiveState)) {
        SetSkillItemInfo(cell, *row);
        shown = true;
      }
    }
    Show(cell, shown);
  }
}

void LoadingUI::SetSkillItemInfo(engine::Transform* cell, const DataBase::skills_LocalDataTable& row) {
  YARV_HOTFIX_VOID("LoadingUI.SetSkillItemInfo", this, cell, row.ID);
  FillSkillCell(cell, row.Icon, row.Name, row.ID);
}

void LoadingUI::SetSkillItemInfo(engine::Transform* cell, const DataBase::states_LocalDataTable& row) {
  YARV_HOTFIX_VOID("LoadingUI.SetSkillItemInfo_State", this, cell, row.ID);
  FillSkillCell(cell, row.Icon, row.Name, row.ID);
}

void LoadingUI::FillSkillCell(engine::Transform* cell, const std::string& icon, const std::string& name, int32_t id) {
  YARV_HOTFIX_VOID("LoadingUI.FillSkillCell", this, cell, icon, name, id);
  if (!cell) return;
  m_uiHelper.SetImageByName(cell->Find("icon"), icon);
  if (engine::Transform* t = cell->Find("name")) UIComponents::SetUIText(t, name);
  // The description is looked up by ID through the same call for skills and states; a cell without
  // a "name" or "des" child just goes without that text.
  if (engine::Transform* t = cell->Find("des")) UIComponents::SetUIText(t, UIComponents::GetSkillDesc(id));
}

void LoadingUI::CloseWindow() {
  YARV_HOTFIX_VOID("LoadingUI.CloseWindow", this);
  UIBase::CloseWindow();
  Unregister();
  // A close from outside (a mass close, a logout) lets the next opening start again.
  if (isLogin == 1) isLogin = 2;
  // Lets go of the icons that FillSkillCell loaded through this helper.
  m_uiHelper.UnloadImages();
  if (m_loadScenesType == LoadScenesType::MainCity) ReleasePicture();
}

void LoadingUI::OnDestroyed() {
  YARV_HOTFIX_VOID("LoadingUI.OnDestroyed", this);
  // The handlers capture this object, so they must leave the event centre before it is gone, even
  // if the window was never closed.
  Unregister();
  m_texture.reset();
  UIBase::OnDestroyed();
}

}  // namespace yarv
