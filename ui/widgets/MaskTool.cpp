/*
 * Keeps a list of timed mask requests and holds the shared screen mask while requests remain. Show
 * adds a record and takes the hold, Hide removes records by key, and ModuleUpdate, which has to be
 * called regularly, expires old records and releases the hold once the list is empty.
 */
#include "ui/widgets/MaskTool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(MaskTool);

// No hot-fix checks in this class: it lies outside the game's namespaces.

namespace {
// Unscaled time, so pausing or slowing the game does not prolong a mask.
float UnscaledNow() { return static_cast<float>(engine::Engine::Current().Time().unscaledTime); }
void HoldMask(bool hold) {
  if (Message::Inited()) Message::Instance()->HoldMask(MaskTool::kMaskOwner, hold);
}
}  // namespace

void MaskTool::Show(const std::string& hideParam) { Show(hideParam, kDefaultExpires, nullptr); }

void MaskTool::Show(const std::string& hideParam, float expiresTime, CallBackExpires callBack) {
  HoldMask(true);
  // A key already in the list gets a second record with its own expiry, which Count reports.
  mParamList.push_back(MaskRecord{hideParam, UnscaledNow() + expiresTime, std::move(callBack), {}});
  mChecking = true;
}

void MaskTool::Show(MaskNameType hideParam, UINameType type, CallBackExpires autoCloseAction, float expiresTime) {
  HoldMask(true);
  mParamList.push_back(MaskRecord{MaskNameTypeText(hideParam), UnscaledNow() + expiresTime,
                                  std::move(autoCloseAction), UINameTypeText(type)});
  mChecking = true;
}

void MaskTool::Hide(const std::string& hideParam) {
  // Removes all records with the key, without running their callbacks or closing their UI. The
  // hold itself stays until ModuleUpdate.
  std::erase_if(mParamList, [&](const MaskRecord& e) { return e.key == hideParam; });
}

void MaskTool::Hide(MaskNameType hideParam) { Hide(MaskNameTypeText(hideParam)); }

int32_t MaskTool::Count(std::string_view key) const {
  return static_cast<int32_t>(
      std::count_if(mParamList.begin(), mParamList.end(), [key](const MaskRecord& e) { return e.key == key; }));
}

int32_t MaskTool::Count(MaskNameType mask) const { return Count(MaskNameTypeText(mask)); }

void MaskTool::ModuleUpdate(float, float) {
  // Tested before the expiry below, so a list that empties in this call releases the mask on the
  // next one, unless a callback has added a record by then.
  if (mChecking && mParamList.empty()) {
    HoldMask(false);
    mChecking = false;
  }
  const float now = UnscaledNow();
  std::vector<MaskRecord> expired;
  for (auto it = mParamList.begin(); it != mParamList.end();) {
    // Strictly less: a record shown at 10 for 5 seconds is still kept at exactly 15.
    if (it->expires < now) {
      expired.push_back(std::move(*it));
      it = mParamList.erase(it);
    } else {
      ++it;
    }
  }
  // The entries are gone before any callback runs, so callbacks may show or hide masks.
  for (auto& e : expired) {
    if (e.OnCallBackExpires) e.OnCallBackExpires(e.key);
    // Only records from the Show overload that takes a UI name have one; that UI is closed after
    // the callback has run.
    if (!e.uiName.empty() && UIManager::Inited()) UIManager::Instance()->Close(e.uiName);
  }
}

}  // namespace yarv
