#include "ui/widgets/MaskTool.h"

#include <algorithm>

#include "core/HotFix.h"
#include "engine/Engine.h"

namespace yarv {

YARV_REGISTER_TYPE(MaskTool);

namespace {
double UnscaledNow() { return engine::Engine::Current().Time().unscaledTime; }
}  // namespace

void MaskTool::Initialize() { YARV_HOTFIX_VOID("MaskTool.Initialize", this); }

void MaskTool::Show(MaskNameType mask, UINameType window, ExpireCallback callback, float expiresTime) {
  YARV_HOTFIX_VOID("MaskTool.Show", this, mask, window, expiresTime);
  mEntries.push_back(Entry{mask, window, std::move(callback), UnscaledNow() + expiresTime});
}

void MaskTool::Hide(MaskNameType mask) {
  YARV_HOTFIX_VOID("MaskTool.Hide", this, mask);
  std::erase_if(mEntries, [mask](const Entry& e) { return e.mask == mask; });
}

bool MaskTool::IsShowing() {
  YARV_HOTFIX("MaskTool.IsShowing", this);
  return !mEntries.empty();
}

int32_t MaskTool::Count(MaskNameType mask) {
  YARV_HOTFIX("MaskTool.Count", this, mask);
  return static_cast<int32_t>(std::count_if(mEntries.begin(), mEntries.end(),
                                           [mask](const Entry& e) { return e.mask == mask; }));
}

void MaskTool::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("MaskTool.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  const double now = UnscaledNow();
  std::vector<Entry> expired;
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    if (it->expiresAt <= now) {
      expired.push_back(std::move(*it));
      it = mEntries.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& e : expired)
    if (e.callback) e.callback(std::string(MaskNameTypeName(e.mask)));
}

}  // namespace yarv
