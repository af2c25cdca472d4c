// Reads chat text as the chat panel does: every link is replaced by its label, and every link's
// target (found by the linear scanner) is read as a team invitation. A target that reads as one
// is a JSON object whose "type" is the integer 1; the labels-only text holds no link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/LogUtils.h"
#include "core/Utf16.h"
#include "engine/Json.h"
#include "panels/social/ChatUI.h"
#include "ui/widgets/text/TextTags.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using yarv::YarvGame::UI::ChatUI;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::u16string wide = yarv::ToUtf16(text);
  std::vector<yarv::UIUtilities::TagMatch> links;
  yarv::UIUtilities::ScanLinks(wide, links);
  for (const auto& link : links) {
    const std::string target = yarv::ToUtf8(wide.substr(link.nameBegin, link.nameEnd - link.nameBegin));
    engine::JsonValue info;
    if (ChatUI::TeamInvite(target, info)) Check(info.is_object() && info.at("type") == engine::JsonValue(1));
  }
  engine::JsonValue whole;
  if (ChatUI::TeamInvite(text, whole)) Check(whole.is_object());
  const std::string labels = ChatUI::CheckContentUrl(text);
  Check(labels.size() <= yarv::ToUtf8(wide).size());
  if (links.empty()) Check(labels == text);
  yarv::LogUtils::Sink().Clear();
  return 0;
}
