#pragma once
// The waiting panel that covers the screen while an answer from the server is awaited.

#include <string_view>

namespace yarv::WaitConnectMgr {

class WaitConnectMgr {
 public:
  static constexpr std::string_view kTypeName = "WaitConnectMgr.WaitConnectMgr";
  static constexpr std::string_view kPanelName = "UIWaitConnect";

  // Opens the panel, loading it when it is not open.
  static void ShowPop();
  static void HidePop();
};

}  // namespace yarv::WaitConnectMgr
