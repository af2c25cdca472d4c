#pragma once
// The touch-blocking wait mask. Each Show records an entry that expires after a number of
// seconds of unscaled time; on expiry the entry is dropped and its callback receives the mask
// kind's name. The mask shows while any entry is left.
//
// The entries are checked once per frame (a game module); an entry's callback runs after the
// entry is gone, so it may show or hide masks. Main thread only.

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
  using ExpireCallback = std::function<void(const std::string& maskName)>;

  void Initialize() override;
  bool EnableUpdate() const override { return true; }
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;

  void Show(MaskNameType mask, UINameType window, ExpireCallback callback, float expiresTime);
  // Drops the entries of that mask kind.
  void Hide(MaskNameType mask);
  // Whether the mask covers the screen (an entry is left).
  [[nodiscard]] bool IsShowing();
  // The entries of a mask kind.
  [[nodiscard]] int32_t Count(MaskNameType mask);

 private:
  struct Entry {
    MaskNameType mask;
    UINameType window;
    ExpireCallback callback;
    double expiresAt;  // unscaled time
  };
  std::vector<Entry> mEntries;
};

}  // namespace yarv
