/*
 * Takes a fresh snapshot of the bundle manager's lists on each draw and prints it as rows of
 * labels: two totals on top, three sections in a scroll view, a button below. The scroll position
 * is carried from one draw to the next, while the lists are cleared and refilled. The module
 * methods do nothing beyond their hot-fix line, and the priorities and the update flag are plain
 * stored values.
 */
#include "assets/ResourceWatch.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/HotFix.h"
#include "engine/Engine.h"

namespace yarv {

YARV_REGISTER_TYPE(ResourceWatch);

void ResourceWatch::Initialize() { YARV_HOTFIX_VOID("ResourceWatch.Initialize", this); }

int ResourceWatch::Priority() const {
  YARV_HOTFIX("ResourceWatch.Priority", this);
  return m_priority;
}
void ResourceWatch::SetPriority(int value) {
  YARV_HOTFIX_VOID("ResourceWatch.SetPriority", this, value);
  m_priority = value;
}
int ResourceWatch::ShutDownPriority() const {
  YARV_HOTFIX("ResourceWatch.ShutDownPriority", this);
  return m_shutDownPriority;
}
void ResourceWatch::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("ResourceWatch.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}
bool ResourceWatch::EnableUpdate() const {
  YARV_HOTFIX("ResourceWatch.EnableUpdate", this);
  return m_enableUpdate;
}
void ResourceWatch::SetEnableUpdate(bool value) {
  YARV_HOTFIX_VOID("ResourceWatch.SetEnableUpdate", this, value);
  m_enableUpdate = value;
}
void ResourceWatch::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourceWatch.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void ResourceWatch::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourceWatch.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void ResourceWatch::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourceWatch.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
void ResourceWatch::Shutdown() { YARV_HOTFIX_VOID("ResourceWatch.Shutdown", this); }

void ResourceWatch::DrawAssetBundleInfo(const engine::GuiStyle& style, float size_x, float size_y) {
  YARV_HOTFIX_VOID("ResourceWatch.DrawAssetBundleInfo", this, style, size_x, size_y);
  // Cleared before the manager is asked, so without a live manager the totals show 0 and the
  // sections stay empty instead of repeating the last draw.
  m_loadedAndInUse.clear();
  m_loadedNotInUse.clear();
  m_listZero.clear();
  if (AssetBundleManager::Inited() && !AssetBundleManager::Destroyed())
    AssetBundleManager::GetInstance()->GetAllLoadedNames(m_loadedAndInUse, m_loadedNotInUse, m_listZero);

  // The cast drops the fraction: a size_y of 31 gives 15 for the black style and 21 for the red
  // one.
  const int half = static_cast<int>(size_y) / 2;
  const engine::GuiStyle black{half, engine::Color{0, 0, 0, 1}};
  const engine::GuiStyle red{half + 6, engine::Color{1, 0, 0, 1}};
  const std::string rule(73, '-');
  auto& gui = engine::Engine::Current().GuiPass();
  float y = 0;
  // Each call prints one row and moves y down by size_y, so the order of the calls is the layout.
  auto line = [&](std::string text, const engine::GuiStyle& s) {
    gui.Label({0, y, 20 * size_x, size_y}, std::move(text), s);
    y += size_y;
  };

  line("Loaded and in use count num:" + std::to_string(m_loadedAndInUse.size()), red);
  line("Loaded and not in use num:" + std::to_string(m_loadedNotInUse.size()), red);
  line(rule, black);
  const float top = y;
  m_scrollPos = gui.BeginScrollView({0, top, 20 * size_x, 20 * size_y}, m_scrollPos, {0, 0, 20 * size_x, 100 * size_y});
  // Rows inside the view are placed from its content rectangle, which starts at 0, so y restarts;
  // `top` keeps the outer position for the button.
  y = 0;
  line("Loaded and in use:", black);
  // Sorted by key, so the overlay keeps its order from frame to frame.
  const std::map<std::string, int32_t> inUse(m_loadedAndInUse.begin(), m_loadedAndInUse.end());
  // A count of 5 is still black, 6 and above turn red.
  for (const auto& [key, count] : inUse) line(key + " 引用次数:" + std::to_string(count), count < 6 ? black : red);
  line(rule, black);
  line("Loaded and not in use:", black);
  for (const std::string& key : m_loadedNotInUse) line(key, black);
  line(rule, black);
  line("Waiting for release:", black);
  for (const auto& record : m_listZero) {
    char seconds[32];
    // %g drops trailing zeros: 2.5 prints as "2.5" and 3.0 as "3".
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(record.m_lifeTime));
    line("name:" + record.m_keyName + "_lifeTime:" + seconds, black);
  }
  line(rule, black);
  gui.EndScrollView();
  // With a size_y of 20, three rows above the view put `top` at 60 and the button at 460, just
  // under the view.
  if (gui.Button({0, top + 20 * size_y, 5 * size_x, 2 * size_y}, "Release Resource", style)) {
    if (AssetBundleManager::Inited() && !AssetBundleManager::Destroyed())
      AssetBundleManager::GetInstance()->UnloadZeroRefBuddles();
  }
}

}  // namespace yarv
