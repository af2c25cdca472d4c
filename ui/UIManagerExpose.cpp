// Script exposure of the window manager: panel and tutorial scripts open, find and close panels
// by name through UIManager.Instance(), as compiled code does.
#include <string>

#include "frame/LuaValue.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {
namespace {

using YarvGame::UIManager;

void UIManagerExposeClose(UIManager& ui, const std::string& name) { ui.Close(name); }

[[maybe_unused]] const bool kUIManagerExposed = [] {
  lua::Class<UIBase>("UIBase").Base<XLuaBehaviour>().Method<&UIBase::GetUIClassName>("GetUIClassName");
  lua::Class<UIManager>("UIManager")
      .Static<&UIManager::Instance>("Instance")
      .Method<static_cast<UIBase* (UIManager::*)(const std::string&, bool)>(&UIManager::Get)>("Get")
      .Method<&UIManager::GetExistsUI>("GetExistsUI")
      .Method<&UIManager::IsWinOpen>("IsWinOpen")
      .Method<&UIManagerExposeClose>("Close")
      .Method<&UIManager::GetUITransByName>("GetUITransByName");
  return true;
}();

}  // namespace
}  // namespace yarv
