/*
 * Writes text to an object's widget after one left-to-right pass that turns escaped line breaks
 * into real ones.
 */
#include "frame/UIText.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Widgets.h"

namespace yarv {

engine::Text* SetUIText(engine::Transform* transform, std::string_view content) {
  if (!transform || !transform->Object()) return nullptr;
  engine::SceneObject* obj = transform->Object();
  engine::Text* text = obj->GetComponent<engine::Text>();
  if (!text) text = obj->AddComponent<engine::Text>();
  text->SetText(WithLineBreaks(content));
  return text;
}

std::string WithLineBreaks(std::string_view content) {
  std::string out;
  // The result is never longer than the input, so one reservation is enough.
  out.reserve(content.size());
  for (size_t i = 0; i < content.size(); ++i) {
    // The length test comes first, so a backslash at the very end is kept and nothing past the
    // view is read.
    if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += content[i];
    }
  }
  return out;
}

}  // namespace yarv
