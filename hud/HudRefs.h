#pragma once
// Helpers shared by the HUD widgets: references of a copied template that point inside the copy,
// and small node switches that skip a missing node.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/InvariantNumber.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv::hud {

// Points `ref` at its copy when the copied tree holds the object it names.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}

// Activates or deactivates a node; nothing for a missing one.
inline void Show(engine::SceneObject* node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace yarv::hud

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/Value.h"
#include "engine/Tween.h"

namespace yarv::hud {

// Entry i of an event's array as an int (any boxed number; 0 for anything else).
inline int32_t IntArg(Values values, size_t i) {
  if (i >= values.size()) return 0;
  auto n = values[i].AsNumber();
  return n ? static_cast<int32_t>(*n) : 0;
}
// Entry i as a bool (a bool, or a non-zero number).
inline bool BoolArg(Values values, size_t i) {
  if (i >= values.size()) return false;
  if (auto b = values[i].Get<bool>()) return *b;
  auto n = values[i].AsNumber();
  return n && *n != 0;
}

// Runs `fn` after `seconds` of scaled time, unless `owner` is destroyed first (the delay is a
// tween of the owner). Null for no owner.
inline std::shared_ptr<engine::Tween> After(engine::SceneObject* owner, float seconds, std::function<void()> fn) {
  if (!owner) return nullptr;
  auto t = engine::TweenRunner::Of(owner->GetEngine()).To(owner, 0.f, 1.f, seconds, [](float) {});
  t->SetEase(engine::Ease::Linear).OnComplete(std::move(fn));
  return t;
}

// Restarts `effect` (inactive, then active) and hides it again `seconds` later; its pending
// tweens, an earlier hide among them, are killed first. Nothing for no effect.
inline void PlayOnce(engine::SceneObject* effect, float seconds) {
  if (!effect) return;
  engine::DOKill(effect);
  effect->SetActive(false);
  effect->SetActive(true);
  engine::Ref<engine::SceneObject> ref(effect);
  After(effect, seconds, [ref] {
    if (ref) ref->SetActive(false);
  });
}

// A decimal 32-bit integer with blanks around it allowed; empty for anything else.
inline std::optional<int32_t> ParseInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int32_t n = 0;
  auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

// The row of `key` in a configuration table, or null; never throws.
template <class Table>
typename Table::Row RowOrNull(int32_t key) {
  const auto& rows = Table::Instance()->m_cachedDataTable;
  if (!rows) return nullptr;
  auto it = rows->find(key);
  return it == rows->end() ? nullptr : it->second;
}

}  // namespace yarv::hud
