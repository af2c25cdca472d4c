#include "engine/ImageEffect.h"

#include <set>

namespace engine {

namespace {
std::set<std::string, std::less<>>& Known() {
  static std::set<std::string, std::less<>> known;
  return known;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  auto it = Known().find(name);
  return it == Known().end() ? nullptr : std::make_shared<Shader>(*it);
}

void Shader::Register(std::string name) { Known().insert(std::move(name)); }
void Shader::Reset() { Known().clear(); }

void ImageEffect::Blit(RenderTexture* source, RenderTexture* destination, const Material& material) {
  BlitRecord r;
  r.source = source;
  r.destination = destination;
  r.shader = material.shader;
  r.floats = material.floats;
  r.textures = material.textures;
  if (source) r.textures["_MainTex"] = source->Name();
  m_blits.push_back(std::move(r));
}

}  // namespace engine
