#pragma once
// The touch-blocking wait mask. Each Show records an entry under a key that expires after a
// number of seconds of unscaled time; Hide drops every entry of a key. The mask (the message
// service's touch mask, held under the owner "MaskTool") shows from the first Show and goes on
// the first check that finds the list empty, once per emptying.
//
// The check runs once per frame (a game module): first the emptied list hides the mask, then
// every expired entry is dropped in list order, its callback called with its key and then its
// panel closed by name. A list emptied by expiry therefore hides the mask on the next frame.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "ui/UINameType.h"

namespace yarv {

class MaskTool : public Singleton<MaskTool> {
 public:
  static constexpr std::string_view kTypeName = "MaskTool";
  static constexpr float kDefaultExpires = 3;
  static constexpr std::string_view kMaskOwner = "MaskTool";
  using CallBackExpires = std::function<void(const std::string& key)>;
  using ExpireCallback = CallBackExpires;

  struct MaskRecord {
    std::string key;
    float expires = kDefaultExpires;  // unscaled seconds since start-up
    CallBackExpires OnCallBackExpires;
    std::string uiName;
  };

  void Initialize() override {}
  bool EnableUpdate() const override { return true; }
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;

  void Show(const std::string& hideParam);
  void Show(const std::string& hideParam, float expiresTime, CallBackExpires callBack);
  void Show(MaskNameType hideParam, UINameType type, CallBackExpires autoCloseAction, float expiresTime);
  // Drops the entries of that key without calling back; the mask goes on the next check.
  void Hide(const std::string& hideParam);
  void Hide(MaskNameType hideParam);
  // Whether any entry is left.
  [[nodiscard]] bool IsShowing() const { return !mParamList.empty(); }
  // The entries of a key.
  [[nodiscard]] int32_t Count(std::string_view key) const;
  [[nodiscard]] int32_t Count(MaskNameType mask) const;
  // Whether the list emptied and the mask still waits for the check that hides it.
  [[nodiscard]] bool Checking() const { return mChecking; }

 private:
  std::vector<MaskRecord> mParamList;
  bool mChecking = false;
};

}  // namespace yarv
