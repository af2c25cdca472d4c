/*
 * Keeps the clock of a legacy animation and lets templates load the component. During static
 * initialization a lambda registers the maker, the loader and the declared fields under one type
 * name. At run time OnStart may call Play, OnUpdate advances the time by the frame's delta, and
 * Stop resets it once a clip that does not loop reaches its length.
 */
#include "engine/ClipAnimation.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

// Template fields: playAutomatically (bool) and clip ({"name", "length", "loop"}).
bool LoadClipAnimation(Component& c, const JsonValue& fields, std::string& error) {
  if (!fields.is_object()) return true;
  auto& animation = static_cast<Animation&>(c);
  bool playAutomatically = animation.playAutomatically;
  if (const auto it = fields.find("playAutomatically"); it != fields.end()) {
    if (!it->is_boolean()) {
      error = "JSON member 'playAutomatically' should be true or false";
      return false;
    }
    playAutomatically = it->get<bool>();
  }
  std::shared_ptr<AnimationClip> clip;
  if (const auto it = fields.find("clip"); it != fields.end() && !it->is_null()) {
    const auto name = it->is_object() ? it->find("name") : it->end();
    const auto length = it->is_object() ? it->find("length") : it->end();
    // The object test comes first, so the iterators are dereferenced only after a real lookup;
    // writing the range as !(x >= 0) also rejects NaN.
    if (!it->is_object() || name == it->end() || !name->is_string() || length == it->end() || !length->is_number() ||
        !(length->get<double>() >= 0) || length->get<double>() > 1e6) {
      error = "JSON member 'clip' should be {\"name\": text, \"length\": a number from 0 to 1e6}";
      return false;
    }
    WrapMode wrap = WrapMode::Default;
    if (const auto loop = it->find("loop"); loop != it->end()) {
      if (!loop->is_boolean()) {
        error = "JSON member 'clip.loop' should be true or false";
        return false;
      }
      if (loop->get<bool>()) wrap = WrapMode::Loop;
    }
    clip = std::make_shared<AnimationClip>(name->get<std::string>(), static_cast<float>(length->get<double>()), wrap);
  }
  // Nothing is assigned before this point, so a bad member leaves the component untouched; an
  // absent or null clip keeps the one it already had.
  animation.playAutomatically = playAutomatically;
  if (clip) animation.clip = std::move(clip);
  return true;
}

[[maybe_unused]] const bool g_clipAnimationRegistered = [] {
  ComponentFactory::Register("engine.Animation", [] { return Component::Make<Animation>(); }, LoadClipAnimation);
  TemplateFieldRegistry::Declare(
      "engine.Animation",
      {DeclaredField<Animation>("playAutomatically", false, [](const Animation& a) { return a.playAutomatically; }),
       DeclaredField<Animation>("clip", JsonValue{{"name", "appear"}, {"length", 1.5}, {"loop", true}},
                                [](const Animation& a) {
                                  if (!a.clip) return JsonValue();
                                  return JsonValue{{"name", a.clip->name},
                                                   {"length", detail::FloatAsDouble(a.clip->length)},
                                                   {"loop", a.clip->wrapMode == WrapMode::Loop}};
                                })});
  return true;
}();

}  // namespace

bool Animation::Play() {
  // Calling this while a clip runs restarts it from 0 and counts as another play.
  if (!clip) return false;
  m_playing = true;
  m_time = 0;
  ++m_playCount;
  return true;
}

void Animation::Stop() {
  m_playing = false;
  m_time = 0;
}

void Animation::OnStart() {
  if (playAutomatically) Play();
}

void Animation::OnUpdate() {
  if (!m_playing || !clip) return;
  m_time += Object()->GetEngine().Time().deltaTime;
  const WrapMode wrap = wrapMode == WrapMode::Default ? clip->wrapMode : wrapMode;
  // With a length of 1.5 and frames of 0.5 the third update reaches 1.5 and stops, after which
  // time() reads 0. When looping, the time is not wrapped and keeps growing past the length.
  if (wrap != WrapMode::Loop && wrap != WrapMode::PingPong && m_time >= clip->length) Stop();
}

}  // namespace engine
