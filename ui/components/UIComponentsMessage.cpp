// Message-service rows of UIComponents: the particle mask, the vector text and the horizontal
// list clear.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/NewHorizontalList.h"
#include "ui/widgets/visuals/ParticleMask.h"

namespace yarv {

namespace {
bool ParseFloat(std::string_view t, float& out) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out);
}
}  // namespace

void UIComponents::AddParticleMaskToObj(engine::Transform* trans, bool showMask) {
  YARV_HOTFIX_VOID("UIComponents.AddParticleMaskToObj", trans, showMask);
  if (!trans) return;
  auto* mask = trans->Object()->GetComponent<ParticleMask>();
  if (!mask) mask = trans->Object()->AddComponent<ParticleMask>();
  mask->showMaskGraphic = showMask;
  mask->Init();
}

engine::Vec3 UIComponents::StringToVector3(const std::string& sVector) {
  YARV_HOTFIX("UIComponents.StringToVector3", sVector);
  std::string text;
  for (char c : sVector)
    if (c != '(' && c != ')') text += c;
  float v[3] = {0, 0, 0};
  size_t n = 0, start = 0;
  bool ok = true;
  while (ok) {
    const size_t comma = text.find(',', start);
    const std::string_view part = std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos
                                                                                                  : comma - start);
    ok = n < 3 && ParseFloat(part, v[n]);
    ++n;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!ok || n != 3) {
    LogUtils::LogError("UIComponents", Format("'{0}' is not a vector of three numbers", sVector));
    return engine::Vec3{0, 0, 0};
  }
  return engine::Vec3{v[0], v[1], v[2]};
}

void UIComponents::ClearHorizontalList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearHorizontalList", trans);
  if (!trans) return;
  if (auto* list = trans->Object()->GetComponent<YarvGame::UI::NewHorizontalList>()) list->Clear();
}

}  // namespace yarv
