// Texts, list texts, open levels and values of UIComponents.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Controls.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/CoroutineTool.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/UIText.h"
#include "heroes/RedDotType.h"
#include "session/ClientPlayerData.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {
// Writes strings to text components, splits strings taken from data, looks up the level at which a
// feature opens, and sets scroll bars. The string helpers below work on bytes and know nothing of
// the UI; the members check their node, prepare the value with a helper where needed and then set
// it on the component. A dead node or absent component is skipped quietly in the functions that
// look it up with GetComponent.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Turns the two characters backslash and n into one line break: the four characters a\nb become
// three. A lone backslash, also at the very end, is copied unchanged. The result never outgrows
// the input, so one reserve is enough.
std::string WithLineBreaks(std::string_view content) {
  std::string out;
  out.reserve(content.size());
  for (size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += content[i];
    }
  }
  return out;
}

// `s` with every `what` replaced by `with` (nothing replaced for an empty `what`).
std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with) {
  if (what.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t from = 0;
  for (size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, from)) {
    out.append(s.substr(from, at - from));
    out.append(with);
    from = at + what.size();
  }
  out.append(s.substr(from));
  return out;
}

// Takes an unsigned char because a plain char may be negative for bytes above 127. Just these six
// ASCII characters count, so no byte of a multi-byte UTF-8 character is trimmed by mistake.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The byte length of the first `count` code points of UTF-8 text (all of it when shorter).
size_t PrefixBytes(std::string_view text, size_t count) {
  size_t at = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n) {
    // Steps over the lead byte, then over the continuation bytes (10xxxxxx) that belong to it. For
    // the bytes C3 A9 21 and a count of 1 the result is 2, so a character is never cut in half.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}
}  // namespace

void UIComponents::SetUIText(engine::Transform* transform, int32_t content) {
  YARV_HOTFIX_VOID("UIComponents.SetUIText", transform, content);
  SetUIText(transform, std::to_string(content));
}

void UIComponents::SetUIText(engine::Text* trans, const std::string& content) {
  YARV_HOTFIX_VOID("UIComponents.SetUIText", trans, content);
  if (!trans || trans->IsDestroyed()) return;
  trans->SetText(WithLineBreaks(content));
}

void UIComponents::SetUITextPerfectHeight(engine::Transform* trans, float min) {
  YARV_HOTFIX_VOID("UIComponents.SetUITextPerfectHeight", trans, min);
  if (!Live(trans)) return;
  auto* text = trans->Object()->GetComponent<engine::Text>();
  auto* rect = engine::RectTransform::Of(trans->Object());
  if (!text || !rect) return;
  // `min` is a floor: with min 100, a text that prefers 80 gets 100 and one that prefers 140 gets
  // 140. The width is written back unchanged.
  const float height = std::max(min, text->GetPreferredSize(engine::Axis::Vertical));
  rect->SetSizeDelta({rect->sizeDelta.x, height});
}

void UIComponents::SetFormatUIText(engine::Transform* trans, const std::string& format, const std::string& content) {
  YARV_HOTFIX_VOID("UIComponents.SetFormatUIText", trans, format, content);
  if (!Live(trans)) return;
  ComponentExtention::RequireComponent<engine::Text>(trans)->SetText(Format(format, content));
}

void UIComponents::TweenText(engine::Transform* trans, const std::string& content, float time) {
  YARV_HOTFIX_VOID("UIComponents.TweenText", trans, content, time);
  if (!Live(trans)) return;
  auto* found = trans->Object()->GetComponent<engine::Text>();
  if (!found) return;
  auto* tool = CoroutineTool::Instance();
  if (!tool) return;
  engine::Ref<engine::Text> text(found);
  auto shown = std::make_shared<size_t>(0);
  // Each run shows one more code point and returns true once the whole text is out or the
  // component is gone. Empty content finishes on the first run. The counter is shared because it
  // must survive between runs, and the content is captured by value because the caller's string
  // may be gone by then.
  tool->StartCoroutine(nullptr, [text, shown, content] {
    if (!text) return true;
    const size_t bytes = PrefixBytes(content, ++*shown);
    text->SetText(content.substr(0, bytes));
    return bytes >= content.size();
  });
}

std::vector<std::string> UIComponents::SplitString(const std::string& str, const std::string& split) {
  YARV_HOTFIX_AS(std::vector<std::string>, "UIComponents.SplitString", str, split);
  // Double brackets are dropped and the three-byte sequence becomes a plain comma before the cut,
  // so "[[1,2]]" split at "," gives "1" and "2".
  const std::string s = ReplaceAll(ReplaceAll(ReplaceAll(str, "]]", ""), "[[", ""), "\xEF\xBC\x8C", ",");
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsBlank(static_cast<unsigned char>(s[begin]))) ++begin;
  while (end > begin && IsBlank(static_cast<unsigned char>(s[end - 1]))) --end;
  // A view into `s`, which must stay alive and unchanged until the pieces have been copied out.
  const std::string_view text(s.data() + begin, end - begin);
  std::vector<std::string> out;
  if (split.empty()) {
    if (!text.empty()) out.emplace_back(text);
    return out;
  }
  size_t from = 0;
  while (from <= text.size()) {
    const size_t at = text.find(split, from);
    const size_t stop = at == std::string_view::npos ? text.size() : at;
    // Empty pieces are dropped: "a,,b" gives "a" and "b", and a trailing separator adds nothing.
    // Blanks were trimmed at the two ends of the whole text, so those around inner separators stay
    // in the pieces.
    if (stop > from) out.emplace_back(text.substr(from, stop - from));
    if (at == std::string_view::npos) break;
    from = at + split.size();
  }
  return out;
}

int32_t UIComponents::DefaultSystemOpenLevel(const std::string& typeStr) {
  YARV_HOTFIX("UIComponents.DefaultSystemOpenLevel", typeStr);
  const auto type = SystemOnOffManager::ParseESystemOnOffType(typeStr);
  if (!type) {
    LogUtils::LogError("UIComponents", Format("DefaultSystemOpenLevel: no feature named {0}", typeStr));
    return 0;
  }
  auto* player = ClientPlayerData::Instance();
  if (!player) return 0;
  const int32_t id = static_cast<int32_t>(*type);
  for (const auto& info : player->SystemOnOffInfos())
    if (info.id() == id) return info.value();
  // 0 also stands for an unknown name and for absent player data, so callers cannot tell these
  // cases from a stored 0.
  return 0;
}

void UIComponents::SetScrollBarValue(engine::Transform* trans, float value) {
  YARV_HOTFIX_VOID("UIComponents.SetScrollBarValue", trans, value);
  if (!Live(trans)) return;
  // Values outside the bar's range are pulled to its ends: 1.5 becomes 1 and -0.2 becomes 0.
  if (auto* bar = trans->Object()->GetComponent<engine::Scrollbar>()) bar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace yarv
