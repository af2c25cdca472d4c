/*
 * Resolves shaders by name and turns each blit into a record. Names registered at run time live in
 * one set shared by the whole process, and Shader::Find looks there before it asks the resources.
 */
#include "engine/ImageEffect.h"

#include <algorithm>
#include <set>

#include "engine/Resources.h"

namespace engine {

namespace {
std::set<std::string, std::less<>>& Known() {
  static std::set<std::string, std::less<>> known;
  return known;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  // Each hit makes a new Shader, so two finds of one name return different objects.
  if (auto it = Known().find(name); it != Known().end()) return std::make_shared<Shader>(*it);
  if (name.empty()) return nullptr;
  return std::static_pointer_cast<Shader>(Resources::TryLoad(name, &typeid(Shader)));
}

bool Shader::HasProperty(std::string_view property) const {
  return std::find(properties.begin(), properties.end(), property) != properties.end();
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
  // Comes after the copy of the material's textures, so a given source replaces their own
  // "_MainTex".
  if (source) r.textures["_MainTex"] = source->Name();
  m_blits.push_back(std::move(r));
}

}  // namespace engine
