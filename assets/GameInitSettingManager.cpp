/*
 * Loads the start-up switches through a web request and leaves a usable record behind whether or
 * not the read works. LoadSetting sends the request and a coroutine waits for it; OnLoaded then
 * parses the text or falls back to defaults. Read m_initSetting only once Init() is true, because
 * it is empty before that.
 */
#include "assets/GameInitSettingManager.h"

#include <string>

#include "assets/AssetBundleManager.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "frame/CoroutineTool.h"

namespace yarv {

namespace {
const bool kGameInitSettingManagerRegistered = [] {
  RegisterStaticReset([] {
    GameInitSettingManager::m_www.reset();
    GameInitSettingManager::m_wwwOp.reset();
    GameInitSettingManager::m_init = false;
    GameInitSettingManager::m_initSetting.reset();
  });
  return true;
}();
}  // namespace

void GameInitSettingManager::LoadSetting() {
  (void)kGameInitSettingManagerRegistered;
  const std::string path = AssetBundleManager::GetStreamingPath(std::string(__CFGNAME));
  m_www = engine::WebRequest::Get(AssetBundleManager::GetFileUrl(path));
  m_wwwOp = m_www->Send();
  // A null operation also ends the wait, so a static reset during the load still leads to
  // OnLoaded, which then takes the defaults.
  CoroutineTool::Instance()->StartCoroutine([] { OnLoaded(); },
                                            [] { return !m_wwwOp || m_wwwOp->isDone(); });
}

void GameInitSettingManager::OnLoaded() {
  if (m_www && m_www->error().empty()) {
    const std::string& text = m_www->text();
    if (text.empty()) {
      LogUtils::LogError("PraseLocalCfg Failed!!!!!!!!!!");
      m_initSetting = CInitSetting{};
    } else {
      // Parsed into a local record, so a text that fails halfway leaves no partial values in
      // m_initSetting.
      CInitSetting setting;
      std::string error;
      if (engine::FromJsonOverwrite(text, setting, error)) {
        m_initSetting = setting;
      } else {
        LogUtils::LogError("PraseLocalCfg Failed!!!!!__" + error);
        m_initSetting = CInitSetting{};
      }
    }
  } else {
    m_initSetting = CInitSetting{};
    const std::string marker = engine::Engine::Current().App().persistentDataPath + "/Debug/DisenableUpdate";
    if (engine::Paths::FileExists(marker)) {
      LogUtils::LogError("检测到DisenableUpdate");
      m_initSetting->m_needUpdate = false;
    }
  }
  m_www.reset();
  m_wwwOp.reset();
  // Raised last, when the record is already in place.
  m_init = true;
}

}  // namespace yarv
