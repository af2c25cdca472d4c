/*
 * Registers the two 2D components with the component factory and the template field registry, and
 * steps the world that moves bodies and reports trigger enters. Each component adds itself to its
 * engine's world when created and takes itself out when destroyed, which is what keeps the raw
 * pointers in m_bodies and m_boxes usable. A step moves the bodies, compares the boxes at their
 * new places, and only then runs callbacks, from a list of references that can notice a destroyed
 * box. The sorted id pairs in m_overlapping carry over to the next step and decide which overlaps
 * are new.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

// A two-number member of a template ([x, y]); false with `error` on another form.
bool ToVec2(const std::vector<float>& v, const char* member, Vec2& out, std::string& error) {
  if (v.size() != 2) {
    error = std::string("JSON member '") + member + "' should be an array of 2 numbers";
    return false;
  }
  out = {v[0], v[1]};
  return true;
}

// Vectors are read as lists of any length, so that a wrong count reaches ToVec2 and gets an error
// naming the member.
struct BodyFields {
  std::vector<float> velocity;
  float gravityScale = 1;
  bool simulated = true;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("velocity", &BodyFields::velocity),
                           JsonField("gravityScale", &BodyFields::gravityScale),
                           JsonField("simulated", &BodyFields::simulated));
  }
};

struct BoxFields {
  std::vector<float> size, offset;
  bool isTrigger = false;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("size", &BoxFields::size), JsonField("offset", &BoxFields::offset),
                           JsonField("isTrigger", &BoxFields::isTrigger));
  }
};

// Template fields: every member is optional; a bad one fails the load and changes nothing.
bool LoadBody(Component& c, const JsonValue& fields, std::string& error) {
  auto& body = static_cast<Rigidbody2D&>(c);
  // Starts from the body's current values, so a member the JSON leaves out passes the checks below
  // and is written back unchanged.
  BodyFields f{{body.velocity.x, body.velocity.y}, body.gravityScale, body.simulated};
  Vec2 velocity;
  // Everything is converted into locals before the first write to the body, so a failure in a
  // later member cannot leave it half loaded.
  if (!FromJsonValue(fields, f, error) || !ToVec2(f.velocity, "velocity", velocity, error)) return false;
  body.velocity = velocity;
  body.gravityScale = f.gravityScale;
  body.simulated = f.simulated;
  return true;
}

bool LoadBox(Component& c, const JsonValue& fields, std::string& error) {
  auto& box = static_cast<BoxCollider2D&>(c);
  BoxFields f{{box.size.x, box.size.y}, {box.offset.x, box.offset.y}, box.isTrigger};
  Vec2 size, offset;
  if (!FromJsonValue(fields, f, error) || !ToVec2(f.size, "size", size, error) ||
      !ToVec2(f.offset, "offset", offset, error))
    return false;
  // Zero is accepted: a box of no width at x 0 still overlaps one from -1 to 1, as 0 < 1 and -1 <
  // 0.
  if (size.x < 0 || size.y < 0) {
    error = "JSON member 'size' should not be negative";
    return false;
  }
  box.size = size;
  box.offset = offset;
  box.isTrigger = f.isTrigger;
  return true;
}

// The variable exists only for its initializer, which registers both components during static
// initialization. Flags are declared as the opposite of a default-built component's value, so they
// keep differing from the default if that changes.
[[maybe_unused]] const bool g_physics2DRegistered = [] {
  ComponentFactory::Register("Rigidbody2D", [] { return Component::Make<Rigidbody2D>(); }, LoadBody);
  ComponentFactory::Register("BoxCollider2D", [] { return Component::Make<BoxCollider2D>(); }, LoadBox);
  const auto vec = [](Vec2 v) { return JsonValue::array({detail::FloatAsDouble(v.x), detail::FloatAsDouble(v.y)}); };
  TemplateFieldRegistry::Declare(
      "Rigidbody2D",
      {DeclaredField<Rigidbody2D>("velocity", JsonValue::array({1.5, -2.5}), [vec](const Rigidbody2D& b) { return vec(b.velocity); }),
       DeclaredField<Rigidbody2D>("gravityScale", 0.5, [](const Rigidbody2D& b) { return b.gravityScale; }),
       DeclaredField<Rigidbody2D>("simulated", !Rigidbody2D().simulated, [](const Rigidbody2D& b) { return b.simulated; })});
  TemplateFieldRegistry::Declare(
      "BoxCollider2D",
      {DeclaredField<BoxCollider2D>("size", JsonValue::array({2.5, 3.5}), [vec](const BoxCollider2D& b) { return vec(b.size); }),
       DeclaredField<BoxCollider2D>("offset", JsonValue::array({0.5, -0.5}), [vec](const BoxCollider2D& b) { return vec(b.offset); }),
       DeclaredField<BoxCollider2D>("isTrigger", !BoxCollider2D().isTrigger, [](const BoxCollider2D& b) { return b.isTrigger; })});
  return true;
}();

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  // std::remove keeps the remaining items in order, so the lists stay in creation order, which
  // decides who is first in a pair.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// ---- components ----

void Rigidbody2D::OnCreate() { Object()->GetEngine().Physics2D().m_bodies.push_back(this); }
void Rigidbody2D::OnDestroyed() { Erase(Object()->GetEngine().Physics2D().m_bodies, this); }

void BoxCollider2D::OnCreate() { Object()->GetEngine().Physics2D().m_boxes.push_back(this); }
void BoxCollider2D::OnDestroyed() { Erase(Object()->GetEngine().Physics2D().m_boxes, this); }

// Taking the absolute size keeps min at or below max, as Overlaps needs, even when code sets a
// negative size. With position (3, 5), offset (1, 0) and size (2, -4), the centre is (4, 5), the
// half size (1, 2) and the result (3, 3) to (5, 7).
Bounds2D BoxCollider2D::WorldBounds() const {
  const Transform* t = GetTransform();
  const Vec3 p = t ? t->Position() : Vec3::Zero();
  const Vec2 c{p.x + offset.x, p.y + offset.y};
  const Vec2 h{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
  return {c - h, c + h};
}

// ---- world ----

void Physics2DWorld::Step(float dt) {
  // Moving comes first so that pairs are judged at this step's positions.
  Integrate(dt);
  FindPairs();
  // Pairs that entered, in the order found; callbacks may change any of them.
  for (const Pair& p : m_entered) {
    // Only taking part is checked again, not overlap: a pair whose box an earlier callback moved
    // away still enters. A skipped pair is already in m_overlapping, so it can enter again only
    // after a step that does not find it.
    if (!TakesPart(p.first.get()) || !TakesPart(p.second.get())) continue;
    Notify(p.first.get(), p.second);
    // The first call may have destroyed or disabled either box, so both are checked again before
    // the other side is told.
    if (!TakesPart(p.first.get()) || !TakesPart(p.second.get())) continue;
    Notify(p.second.get(), p.first);
  }
  // Releases the box references now instead of holding them until the next step.
  m_entered.clear();
}

void Physics2DWorld::Integrate(float dt) {
  // Nothing here calls out, so the list cannot change under the loop.
  for (Rigidbody2D* b : m_bodies) {
    if (!b->simulated || !b->IsActiveAndEnabled()) continue;
    // Velocity changes before it is used for the move: from rest, with scale 1 and dt 0.02,
    // velocity.y becomes -0.1962 and the body drops 0.003924 in the same step.
    b->velocity = b->velocity + Rigidbody2D::kGravity * (b->gravityScale * dt);
    Transform* t = b->GetTransform();
    const Vec3 p = t->Position();
    t->SetPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
  }
}

// Null is allowed because Step passes references whose box may be gone. Only the body's simulated
// flag counts, not whether the body is enabled, so a disabled body stops moving but its boxes can
// still trigger.
bool Physics2DWorld::TakesPart(const BoxCollider2D* box) {
  if (!box || !box->IsActiveAndEnabled()) return false;
  const Rigidbody2D* body = box->Object()->GetComponent<Rigidbody2D>();
  return !body || body->simulated;
}

void Physics2DWorld::FindPairs() {
  m_candidates.clear();
  for (BoxCollider2D* b : m_boxes)
    if (TakesPart(b)) m_candidates.push_back({b, b->WorldBounds()});
  m_now.clear();
  m_entered.clear();
  for (size_t i = 0; i < m_candidates.size(); ++i) {
    const Candidate& a = m_candidates[i];
    // Starting at i + 1 visits each pair once, with the earlier made box as `a`.
    for (size_t j = i + 1; j < m_candidates.size(); ++j) {
      const Candidate& b = m_candidates[j];
      if (!a.box->isTrigger && !b.box->isTrigger) continue;
      if (a.box->Object() == b.box->Object() || !a.bounds.Overlaps(b.bounds)) continue;
      // Ordering the ids gives a pair the same key in every step: 9 and 4 become {4, 9}. The type
      // is spelled out because std::minmax returns references, and auto would keep those instead
      // of copying the numbers.
      const std::pair<int, int> ids = std::minmax(a.box->InstanceId(), b.box->InstanceId());
      m_now.push_back(ids);
      if (!std::binary_search(m_overlapping.begin(), m_overlapping.end(), ids))
        m_entered.push_back({ids, Ref<BoxCollider2D>(a.box), Ref<BoxCollider2D>(b.box)});
    }
  }
  // Sorting is what lets the binary search above work in the next step, and the swap must wait
  // until all pairs are compared with the old list. If {1, 2} and {1, 5} overlapped before and {1,
  // 5} and {2, 3} do now, only {2, 3} enters, and {1, 2} is forgotten.
  std::sort(m_now.begin(), m_now.end());
  m_overlapping.swap(m_now);
}

void Physics2DWorld::Notify(BoxCollider2D* receiver, const Ref<BoxCollider2D>& other) {
  // A copy: callbacks may add or destroy components; the copy keeps them readable.
  const std::vector<std::shared_ptr<Component>> components = receiver->Object()->Components();
  // `other` is tested before each listener, since the previous one may have destroyed that box.
  for (const auto& c : components) {
    if (!other) return;
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<TriggerListener2D*>(c.get());
    if (!listener) continue;
    m_engine.Guard("OnTriggerEnter2D", [&] { listener->OnTriggerEnter2D(other.get()); });
  }
}

}  // namespace engine
