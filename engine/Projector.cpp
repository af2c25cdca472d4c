#include "engine/Projector.h"

#include <cmath>
#include <string>

#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"

namespace engine {

Projector::Projector() = default;

bool Projector::CastsOnto(int32_t layer) const {
  if (!material || layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(ignoreLayers) & (1u << static_cast<uint32_t>(layer))) == 0;
}

namespace {

struct ProjectorFields {
  float nearClipPlane, farClipPlane, fieldOfView, aspectRatio;
  bool orthographic;
  float orthographicSize;
  int32_t ignoreLayers;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("nearClipPlane", &ProjectorFields::nearClipPlane),
                           JsonField("farClipPlane", &ProjectorFields::farClipPlane),
                           JsonField("fieldOfView", &ProjectorFields::fieldOfView),
                           JsonField("aspectRatio", &ProjectorFields::aspectRatio),
                           JsonField("orthographic", &ProjectorFields::orthographic),
                           JsonField("orthographicSize", &ProjectorFields::orthographicSize),
                           JsonField("ignoreLayers", &ProjectorFields::ignoreLayers));
  }
};

// Every member is optional; a bad one fails the load and changes nothing.
bool LoadProjector(Component& component, const JsonValue& fields, std::string& error) {
  auto& p = static_cast<Projector&>(component);
  ProjectorFields f{p.nearClipPlane, p.farClipPlane,     p.fieldOfView, p.aspectRatio,
                    p.orthographic,  p.orthographicSize, p.ignoreLayers};
  if (!FromJsonValue(fields, f, error)) return false;
  for (float v : {f.nearClipPlane, f.farClipPlane, f.fieldOfView, f.aspectRatio, f.orthographicSize}) {
    if (!std::isfinite(v)) {
      error = "the projector's planes, angle, aspect and size should be finite";
      return false;
    }
  }
  p.nearClipPlane = f.nearClipPlane;
  p.farClipPlane = f.farClipPlane;
  p.fieldOfView = f.fieldOfView;
  p.aspectRatio = f.aspectRatio;
  p.orthographic = f.orthographic;
  p.orthographicSize = f.orthographicSize;
  p.ignoreLayers = f.ignoreLayers;
  return true;
}

[[maybe_unused]] const bool g_projectorRegistered = [] {
  ComponentFactory::Register("Projector", [] { return Component::Make<Projector>(); }, LoadProjector);
  TemplateFieldRegistry::Declare(
      "Projector", {DeclaredField<Projector>("nearClipPlane", 0.5, [](const Projector& p) { return p.nearClipPlane; }),
                    DeclaredField<Projector>("farClipPlane", 250, [](const Projector& p) { return p.farClipPlane; }),
                    DeclaredField<Projector>("fieldOfView", 35, [](const Projector& p) { return p.fieldOfView; }),
                    DeclaredField<Projector>("aspectRatio", 1.5, [](const Projector& p) { return p.aspectRatio; }),
                    DeclaredField<Projector>("orthographic", !Projector().orthographic, [](const Projector& p) { return p.orthographic; }),
                    DeclaredField<Projector>("orthographicSize", 7.5, [](const Projector& p) { return p.orthographicSize; }),
                    DeclaredField<Projector>("ignoreLayers", 96, [](const Projector& p) { return p.ignoreLayers; })});
  return true;
}();

}  // namespace

}  // namespace engine
