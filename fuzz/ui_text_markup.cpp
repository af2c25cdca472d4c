// Feeds arbitrary bytes as the stored text of a shaking and a linked text element, through
// their output texts, span, link and box builds and a mesh rebuild, and through the markup
// scanner and the marquee's tag stripping.
//
// Matches come in order without overlapping, their groups inside them; spans and links lie in
// the drawn text; the drawn text is never longer than the stored one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/widgets/text/MultiLanguageText.h"
#include "ui/widgets/text/TextTags.h"

namespace {

using namespace yarv::UIUtilities;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckMatches(std::u16string_view u, const std::vector<TagMatch>& matches) {
  size_t last = 0;
  for (const TagMatch& m : matches) {
    Check(m.begin >= last && m.begin < m.end && m.end <= u.size());
    Check(m.begin <= m.nameBegin && m.nameBegin <= m.nameEnd && m.nameEnd <= m.innerBegin);
    Check(m.innerBegin <= m.innerEnd && m.innerEnd <= m.end);
    last = m.end;
  }
}

struct Scene {
  engine::Engine engine;
  MultiLanguageTextWithShake* shake = nullptr;
  MultiLanguageTextWithUrl* link = nullptr;
  Scene() {
    engine::SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto make = [&](const char* name) {
      engine::SceneObject* obj = engine.CreateObject(name);
      obj->GetTransform()->SetParent(canvas->GetTransform(), false);
      obj->AddComponent<engine::RectTransform>()->sizeDelta = {120, 60};
      return obj;
    };
    shake = make("Shake")->AddComponent<MultiLanguageTextWithShake>();
    link = make("Link")->AddComponent<MultiLanguageTextWithUrl>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene scene;
  scene.engine.Log().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::u16string u = yarv::ToUtf16(text);
  std::vector<TagMatch> matches;
  ScanTagPairs(u, u"<shaketxt1>", u"</shaketxt1>", matches);
  CheckMatches(u, matches);
  ScanLinks(u, matches);
  CheckMatches(u, matches);
  Check(StripMarkup(u).size() <= u.size());

  scene.shake->SetText(text);
  scene.link->SetText(text);
  engine::Canvas::ForceUpdateCanvases();
  const int32_t shakeUnits = static_cast<int32_t>(yarv::Utf16Count(scene.shake->BuildOutputText()));
  Check(shakeUnits <= static_cast<int32_t>(u.size()));
  for (const MathchTextInfo& info : scene.shake->m_MTInfos)
    Check(info.startIndex >= 0 && info.startIndex <= info.endIndex && info.endIndex <= shakeUnits * 6);
  Check(scene.shake->Mesh().currentVertCount() <= shakeUnits * 6);
  const int32_t linkUnits = static_cast<int32_t>(yarv::Utf16Count(scene.link->BuildOutputText()));
  Check(linkUnits <= static_cast<int32_t>(u.size()));
  for (const HrefInfo& info : scene.link->m_HrefInfos) {
    Check(info.startIndex >= 0 && info.startIndex <= info.endIndex + 1 && info.endIndex < linkUnits * 4 + 1);
    Check(info.boxes.size() <= static_cast<size_t>(linkUnits) + 1);
  }
  return 0;
}
