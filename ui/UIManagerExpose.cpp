// Script exposure of the window manager: panel and tutorial scripts open, find and close panels
// by name through UIManager.Instance(), as compiled code does.
#include <string>

#include "frame/LuaValue.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {
namespace {

void UIManagerExposeClose(YarvGame::UIManager& ui, const std::string& name) { ui.Close(name); }

[[maybe_unused]] const bool kUIManagerExposed = [] {
  lua::Class<UIBase>("UIBase").Base<XLuaBehaviour>().Method<&UIBase::GetUIClassName>("GetUIClassName");
  using UIManagerExposeGet = UIBase* (YarvGame::UIManager::*)(const std::string&, bool);
  lua::Class<YarvGame::UIManager>("UIManager")
      .Static<&YarvGame::UIManager::Instance>("Instance")
      .Method<static_cast<UIManagerExposeGet>(&YarvGame::UIManager::Get)>("Get")
      .Method<&YarvGame::UIManager::GetExistsUI>("GetExistsUI")
      .Method<&YarvGame::UIManager::IsWinOpen>("IsWinOpen")
      .Method<&UIManagerExposeClose>("Close")
      .Method<&YarvGame::UIManager::GetUITransByName>("GetUITransByName");
  return true;
}();

}  // namespace
}  // namespace yarv
