#pragma once
// The debug console's side of the client: a five-pointed-star recogniser stepped every frame,
// and the test buttons it puts into the in-game log viewer (render switches, the "RuntimeDebug"
// window of the UI root, the account's online time, the connection-wait pop-up).
//
// The buttons are there only in a debug build (NDEBUG undefined) or when the boot settings turn
// the console on (YarvBaseSettings::m_EnableDebugConsole): a release build does not hand the
// console to every player.

#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"
#include "frame/SignGesture.h"
#include "frame/Singleton.h"

namespace yarv {

class YarvDebug : public SingletonComponent<YarvDebug> {
 public:
  static constexpr std::string_view kTypeName = "YarvDebug";

#ifdef NDEBUG
  static constexpr bool kDebugBuild = false;
#else
  static constexpr bool kDebugBuild = true;
#endif

  // Labels of the test buttons, in the order they are added.
  static constexpr std::string_view kButtonLabels[] = {
      "关闭抗锯齿",         "开启x2抗锯齿", "开启x4抗锯齿",     "设置阴影分辨率非常高", "设置阴影分辨率高",
      "设置阴影分辨率中",   "设置阴影分辨率低", "开阴影",       "关阴影",             "开启调试窗口",
      "关闭调试窗口",       "显示当前账号在线时间", "测试等待界面", "关闭等待界面"};

  int Priority() const override { return 0; }
  int ShutDownPriority() const override { return 0; }
  bool EnableUpdate() const override { return true; }
  // Steps every recogniser once, in list order.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;

  void Initialize() override;

  // Whether the next initialisation adds the buttons (class-wide; read at initialisation).
  static void ConfigureConsole(bool enabledBySetting, bool debugBuild = kDebugBuild);
  static void ConfigureConsole(const YarvBaseSettings& settings) {
    ConfigureConsole(settings.m_EnableDebugConsole, kDebugBuild);
  }
  static bool ConsoleEnabled();

  // The recognisers stepped by the console (class-wide).
  static std::vector<SignGesture>& m_ListGesture();
  static void OnPentangleRecognition(bool clockwise);

  // The remembered debug window, null before it is found or after it is destroyed.
  engine::SceneObject* DebugGo() const { return m_debugGo.get(); }

 private:
  void AddButtons();
  void ShowDebugWindow();
  void HideDebugWindow();
  static void ShowOnlineTime();

  engine::Ref<engine::SceneObject> m_debugGo;
};

}  // namespace yarv
