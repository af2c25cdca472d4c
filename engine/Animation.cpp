/*
 * Evaluates keyframe curves, delivers animation events to components and runs layered state
 * machines read from JSON. AnimatorController::FromJson checks the text and builds data that
 * several animators can share, while each Animator keeps its own parameter values and layer
 * states. Update takes a layer through a fixed order: a state asked for by Play, the time and
 * events of the current state, a running fade, the update behaviours, then one transition at most.
 * Layers, states and parameters are linked by index, so SetController resets everything that
 * depends on those indices. The table of event handlers is shared by all animators.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
// Layers beyond this are not created (a bad index from data must not allocate without bound).
constexpr int kMaxLayers = 64;
}  // namespace

// Keeps the keys sorted by time with no two at the same time, which Evaluate relies on. Returns
// the index of the new key, or -1 when the time is taken: adding time 1 to keys at 0 and 2 returns
// 1.
int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != m_keys.end() && it->time == key.time) return -1;
  it = m_keys.insert(it, key);
  return static_cast<int>(it - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  m_keys.erase(m_keys.begin() + index);
}

// Cubic Hermite interpolation between the two keys around the time; outside the keys the nearest
// end value holds, and an empty curve gives 0. With keys (0, 0) and (2, 10) and flat tangents,
// time 1 gives s = 0.5 and a weight of 0.5 for each value, so the result is 5.
float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0;
  // NaN fails both end tests below, and upper_bound would then return the end, so it has to be
  // dealt with first.
  if (std::isnan(time)) return m_keys.front().value;
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;
  auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  // With an infinite tangent the curve is a step: the earlier value holds until the next key is
  // reached.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent) || !(span > 0)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, so they are scaled by the span to fit s, which runs from
  // 0 to 1.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (3 * s2 - 2 * s3) * b.value +
         (s3 - s2) * span * b.inTangent;
}

// Builds the keys in a local vector and moves them at the end, so a failed read leaves out as it
// was.
bool AnimationCurve::FromJson(const JsonValue& j, AnimationCurve& out, std::string& error) {
  if (!j.is_object()) {
    error = "a curve object";
    return false;
  }
  auto it = j.find("keys");
  if (it == j.end() || !it->is_array()) {
    error = "a curve with a keys array";
    return false;
  }
  if (it->size() > kMaxKeys) {
    error = "a curve of at most " + std::to_string(kMaxKeys) + " keys";
    return false;
  }
  std::vector<Keyframe> keys;
  keys.reserve(it->size());
  for (const JsonValue& k : *it) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      error = "curve keys of 2 or 4 numbers";
      return false;
    }
    float n[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < k.size(); ++i) {
      // Anything that is not a number becomes NaN, so the one test below refuses it together with
      // infinite values; the size limit keeps the cast to float in range.
      const double d = k[i].is_number() ? k[i].get<double>() : NAN;
      if (!std::isfinite(d) || std::fabs(d) > 1e30) {
        error = "curve keys of finite numbers";
        return false;
      }
      n[i] = static_cast<float>(d);
    }
    if (!keys.empty() && !(n[0] > keys.back().time)) {
      error = "curve keys in rising time order";
      return false;
    }
    keys.push_back({n[0], n[1], n[2], n[3]});
  }
  out.m_keys = std::move(keys);
  return true;
}

JsonValue AnimationCurve::ToJson(const AnimationCurve& curve) {
  JsonValue keys = JsonValue::array();
  for (const Keyframe& k : curve.m_keys) {
    JsonValue row = JsonValue::array();
    for (float f : {k.time, k.value, k.inTangent, k.outTangent}) row.push_back(detail::FloatAsDouble(f));
    keys.push_back(std::move(row));
  }
  return JsonValue{{"keys", std::move(keys)}};
}

// With create set, missing layers up to the index are added. This may move the existing ones, so a
// Layer pointer taken earlier must not be used afterwards.
Animator::Layer* Animator::LayerAt(int index, bool create) {
  if (index < 0 || index >= kMaxLayers) return nullptr;
  if (static_cast<size_t>(index) >= m_layers.size()) {
    if (!create) return nullptr;
    m_layers.resize(static_cast<size_t>(index) + 1);
  }
  return &m_layers[static_cast<size_t>(index)];
}

const Animator::Layer* Animator::LayerAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_layers.size()) return nullptr;
  return &m_layers[static_cast<size_t>(index)];
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
  const Layer* l = LayerAt(layerIndex);
  return l ? l->current : std::vector<AnimatorClipInfo>{};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layerIndex) const {
  const Layer* l = LayerAt(layerIndex);
  return l ? l->next : std::vector<AnimatorClipInfo>{};
}

// Creates the layer when needed, so clips can be set without a controller. With a controller,
// SyncClips replaces both lists on the next update of that layer.
void Animator::SetCurrentClips(int layerIndex, std::vector<AnimatorClipInfo> clips) {
  if (Layer* l = LayerAt(layerIndex, true)) l->current = std::move(clips);
}

void Animator::SetNextClips(int layerIndex, std::vector<AnimatorClipInfo> clips) {
  if (Layer* l = LayerAt(layerIndex, true)) l->next = std::move(clips);
}

}  // namespace engine

// ---- names, events ----

namespace engine {

// States are found by this hash, so loading and lookup must use the same one. Bytes are read as
// unsigned, so characters above 127 do not depend on the signedness of char.
int32_t StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

namespace {
std::map<std::string, std::vector<AnimationEvents::Handler>, std::less<>>& EventHandlers() {
  static std::map<std::string, std::vector<AnimationEvents::Handler>, std::less<>> handlers;
  return handlers;
}
}  // namespace

// Handlers for one name are kept in the order they were registered, and Send tries them in that
// order.
void AnimationEvents::Register(std::string functionName, Handler handler) {
  if (handler) EventHandlers()[std::move(functionName)].push_back(std::move(handler));
}

void AnimationEvents::Clear() { EventHandlers().clear(); }

// Offers the event to each component of the object in turn. For one component the first handler
// that returns true takes it and the rest are skipped, so the result counts components and not
// handlers.
int AnimationEvents::Send(SceneObject& object, const AnimationEvent& event) {
  auto it = EventHandlers().find(event.functionName);
  if (it == EventHandlers().end()) return 0;
  int taken = 0;
  for (Component* c : object.GetComponents<Component>()) {
    for (const Handler& h : it->second)
      if (h(*c, event)) {
        ++taken;
        break;
      }
  }
  return taken;
}

// ---- controller data ----

int AnimatorLayer::StateIndex(int32_t hash) const {
  // Matches either the plain name or the full path, so the hashes of Run and Base.Run find the
  // same state in a layer called Base.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Reads members of one JSON object, recording the first fault with its path.
struct Reader {
  std::string& error;
  // Keeps only the first message, as later faults may merely follow from it. Returning false lets
  // callers report and leave in one statement.
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }
  const JsonValue* Member(const JsonValue& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  }
  // An absent optional name succeeds and leaves out untouched, so the caller's default stays. A
  // name that is present must not be empty, required or not.
  bool Name(const JsonValue& j, const char* key, const std::string& where, std::string& out, bool required = true) {
    const JsonValue* m = Member(j, key);
    if (!m) return required ? Fail(where, std::string("'") + key + "' is missing") : true;
    if (!m->is_string()) return Fail(where, std::string("'") + key + "' should be a text");
    out = m->get<std::string>();
    if (out.empty() || out.size() > AnimatorController::kMaxNameBytes)
      return Fail(where, std::string("'") + key + "' should be a text of 1 to 256 bytes");
    return true;
  }
  // An absent member succeeds and leaves out at its default. The lower limit is 0 unless a caller
  // passes one, so lengths, times and durations cannot be negative while speeds and thresholds
  // can.
  bool Number(const JsonValue& j, const char* key, const std::string& where, float& out, float min = 0) {
    const JsonValue* m = Member(j, key);
    if (!m) return true;
    if (!m->is_number()) return Fail(where, std::string("'") + key + "' should be a number");
    const double d = m->get<double>();
    if (!std::isfinite(d) || d < min || d > 1e9) return Fail(where, std::string("'") + key + "' is out of range");
    out = static_cast<float>(d);
    return true;
  }
  // Null means either absent or faulty, and only error tells the two apart, so callers have to
  // check error as well.
  const JsonValue* Array(const JsonValue& j, const char* key, const std::string& where, size_t max) {
    const JsonValue* m = Member(j, key);
    if (!m) return nullptr;
    if (!m->is_array()) {
      Fail(where, std::string("'") + key + "' should be an array");
      return nullptr;
    }
    if (m->size() > max) {
      Fail(where, std::string("'") + key + "' has more than " + std::to_string(max) + " entries");
      return nullptr;
    }
    return m;
  }
  template <class E>
  bool Choice(const JsonValue& j, const char* key, const std::string& where,
              std::initializer_list<std::pair<const char*, E>> names, E& out) {
    const JsonValue* m = Member(j, key);
    if (!m) return true;
    if (m->is_string())
      for (const auto& [n, v] : names)
        if (m->get<std::string>() == n) {
          out = v;
          return true;
        }
    return Fail(where, std::string("'") + key + "' is not one of the known names");
  }
};

// Needs the clip length already read, as an event may not lie beyond the end of its clip.
bool ReadEvent(Reader& r, const JsonValue& j, const std::string& where, float length, AnimationEvent& e) {
  if (!j.is_object()) return r.Fail(where, "should be an object");
  if (!r.Name(j, "function", where, e.functionName) || !r.Number(j, "time", where, e.time)) return false;
  if (e.time > length) return r.Fail(where, "'time' is beyond the clip");
  if (const JsonValue* m = r.Member(j, "int")) {
    if (!m->is_number_integer() || m->get<int64_t>() < INT32_MIN || m->get<int64_t>() > INT32_MAX)
      return r.Fail(where, "'int' should be a 32-bit integer");
    e.intParameter = static_cast<int32_t>(m->get<int64_t>());
  }
  if (!r.Number(j, "float", where, e.floatParameter, -1e9f)) return false;
  if (const JsonValue* m = r.Member(j, "text")) {
    if (!m->is_string() || m->get<std::string>().size() > AnimatorController::kMaxNameBytes)
      return r.Fail(where, "'text' should be a short text");
    e.stringParameter = m->get<std::string>();
  }
  return true;
}

bool ReadState(Reader& r, const JsonValue& j, const std::string& where, AnimatorState& st) {
  if (!j.is_object()) return r.Fail(where, "should be an object");
  auto clip = std::make_shared<AnimationClip>();
  if (!r.Name(j, "name", where, st.name)) return false;
  clip->name = st.name;
  if (!r.Name(j, "clip", where, clip->name, false) || !r.Number(j, "length", where, clip->length) ||
      !r.Number(j, "speed", where, st.speed, -1e3f))
    return false;
  if (!r.Choice(j, "wrap", where,
                {std::pair{"default", WrapMode::Default}, std::pair{"once", WrapMode::Once},
                 std::pair{"loop", WrapMode::Loop}, std::pair{"pingpong", WrapMode::PingPong},
                 std::pair{"clamp", WrapMode::ClampForever}},
                clip->wrapMode))
    return false;
  if (const JsonValue* events = r.Array(j, "events", where, AnimatorController::kMaxEvents)) {
    for (size_t i = 0; i < events->size(); ++i) {
      AnimationEvent e;
      if (!ReadEvent(r, (*events)[i], where + ".events[" + std::to_string(i) + "]", clip->length, e)) return false;
      clip->events.push_back(std::move(e));
    }
    // FireEvents goes through the events in list order, so they are sorted by time; the stable
    // sort keeps events at the same time in the order they were written.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  if (!r.error.empty()) return false;
  st.nameHash = StringToHash(st.name);
  st.clip = std::move(clip);
  return true;
}

bool ReadCondition(Reader& r, const JsonValue& j, const std::string& where, const AnimatorController& c,
                   AnimatorCondition& cond) {
  if (!j.is_object()) return r.Fail(where, "should be an object");
  if (!r.Name(j, "parameter", where, cond.parameter)) return false;
  const int p = c.ParameterIndex(cond.parameter);
  if (p < 0) return r.Fail(where, "unknown parameter '" + cond.parameter + "'");
  const AnimatorParameterType type = c.parameters[static_cast<size_t>(p)].type;
  const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  // Without a mode, a flag is tested for true and a number for equality. A float parameter
  // therefore needs an explicit mode, since equality is refused for it below.
  cond.mode = flag ? AnimatorConditionMode::If : AnimatorConditionMode::Equals;
  if (!r.Choice(j, "mode", where,
                {std::pair{"if", AnimatorConditionMode::If}, std::pair{"ifnot", AnimatorConditionMode::IfNot},
                 std::pair{"greater", AnimatorConditionMode::Greater}, std::pair{"less", AnimatorConditionMode::Less},
                 std::pair{"equals", AnimatorConditionMode::Equals},
                 std::pair{"notequal", AnimatorConditionMode::NotEqual}},
                cond.mode) ||
      !r.Number(j, "value", where, cond.threshold, -1e9f))
    return false;
  const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
  const bool intMode = cond.mode == AnimatorConditionMode::Equals || cond.mode == AnimatorConditionMode::NotEqual;
  // Flags take only if and ifnot, numbers take the comparisons, equality needs an int, and a
  // trigger takes only if, as Holds clears a trigger once it has been used.
  if (flag != flagMode || (intMode && type != AnimatorParameterType::Int) ||
      (type == AnimatorParameterType::Trigger && cond.mode != AnimatorConditionMode::If))
    return r.Fail(where, "mode does not suit parameter '" + cond.parameter + "'");
  return true;
}

// States come first, because the default state and the transitions name them and are stored as
// indices. The parameters of c must be complete as well, since conditions look them up.
bool ReadLayer(Reader& r, const JsonValue& j, const std::string& where, const AnimatorController& c,
               AnimatorLayer& layer) {
  if (!j.is_object()) return r.Fail(where, "should be an object");
  if (!r.Name(j, "name", where, layer.name)) return false;
  const JsonValue* states = r.Array(j, "states", where, AnimatorController::kMaxStates);
  if (!r.error.empty()) return false;
  if (!states || states->empty()) return r.Fail(where, "has no states");
  for (size_t i = 0; i < states->size(); ++i) {
    AnimatorState st;
    if (!ReadState(r, (*states)[i], where + ".states[" + std::to_string(i) + "]", st)) return false;
    // Two different names with the same hash are refused too, as a lookup by hash could not tell
    // them apart.
    if (layer.StateIndex(st.nameHash) >= 0) return r.Fail(where, "state '" + st.name + "' is listed twice");
    st.fullPathHash = StringToHash(layer.name + "." + st.name);
    layer.states.push_back(std::move(st));
  }
  auto stateOf = [&](const std::string& name) { return layer.StateIndex(StringToHash(name)); };
  std::string def;
  if (!r.Name(j, "default", where, def, false)) return false;
  if (!def.empty() && (layer.defaultState = stateOf(def)) < 0) return r.Fail(where, "unknown default state '" + def + "'");
  const JsonValue* transitions = r.Array(j, "transitions", where, AnimatorController::kMaxTransitions);
  if (!r.error.empty()) return false;
  if (!transitions) return true;
  for (size_t i = 0; i < transitions->size(); ++i) {
    const std::string at = where + ".transitions[" + std::to_string(i) + "]";
    const JsonValue& tj = (*transitions)[i];
    if (!tj.is_object()) return r.Fail(at, "should be an object");
    AnimatorTransition t;
    std::string from, to;
    if (!r.Name(tj, "from", at, from) || !r.Name(tj, "to", at, to)) return false;
    // -1 stands for any state, which UpdateLayer recognises. A failed lookup gives -1 too, so the
    // next test looks at the text to tell them apart.
    t.from = from == "any" ? -1 : stateOf(from);
    t.to = stateOf(to);
    if ((from != "any" && t.from < 0) || t.to < 0)
      return r.Fail(at, "unknown state '" + (t.to < 0 ? to : from) + "'");
    // The presence of the member counts, not its value: an exitTime of 0 still sets the flag.
    t.hasExitTime = tj.contains("exitTime");
    if (!r.Number(tj, "exitTime", at, t.exitTime) || !r.Number(tj, "duration", at, t.duration)) return false;
    if (const JsonValue* conds = r.Array(tj, "conditions", at, AnimatorController::kMaxConditions)) {
      for (size_t k = 0; k < conds->size(); ++k) {
        AnimatorCondition cond;
        if (!ReadCondition(r, (*conds)[k], at + ".conditions[" + std::to_string(k) + "]", c, cond)) return false;
        t.conditions.push_back(std::move(cond));
      }
    }
    if (!r.error.empty()) return false;
    layer.transitions.push_back(std::move(t));
  }
  return true;
}

}  // namespace

// Reads everything into a new controller and judges the result by fault alone. A fault gives null
// and a message that starts with the controller's name; on success error is not touched.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string name, std::string_view text,
                                                                 std::string& error) {
  std::string fault;
  JsonValue j;
  auto c = std::make_shared<AnimatorController>();
  Reader r{fault};
  if (!ParseJson(text, j, fault)) {
  } else if (!j.is_object()) {
    r.Fail("controller", "should be a JSON object");
  } else {
    if (const JsonValue* params = r.Array(j, "parameters", "controller", kMaxParameters)) {
      for (size_t i = 0; i < params->size() && fault.empty(); ++i) {
        const std::string at = "parameters[" + std::to_string(i) + "]";
        const JsonValue& pj = (*params)[i];
        AnimatorParameter p;
        if (!pj.is_object()) {
          r.Fail(at, "should be an object");
          break;
        }
        if (!r.Name(pj, "name", at, p.name)) break;
        if (c->ParameterIndex(p.name) >= 0) {
          r.Fail(at, "parameter '" + p.name + "' is listed twice");
          break;
        }
        if (!r.Choice(pj, "type", at,
                      {std::pair{"float", AnimatorParameterType::Float}, std::pair{"int", AnimatorParameterType::Int},
                       std::pair{"bool", AnimatorParameterType::Bool},
                       std::pair{"trigger", AnimatorParameterType::Trigger}},
                      p.type))
          break;
        // The default must fit the type, so the type is read first. A whole number is fine for a
        // float, but a trigger fits none of the branches and may have no default.
        if (const JsonValue* d = r.Member(pj, "default")) {
          if (p.type == AnimatorParameterType::Bool && d->is_boolean()) {
            p.defaultBool = d->get<bool>();
          } else if (p.type == AnimatorParameterType::Int && d->is_number_integer() && d->get<int64_t>() >= INT32_MIN &&
                     d->get<int64_t>() <= INT32_MAX) {
            p.defaultInt = static_cast<int32_t>(d->get<int64_t>());
          } else if (p.type == AnimatorParameterType::Float && d->is_number() && std::isfinite(d->get<double>()) &&
                     std::fabs(d->get<double>()) <= 1e9) {
            p.defaultFloat = static_cast<float>(d->get<double>());
          } else {
            r.Fail(at, "'default' does not suit the type");
            break;
          }
        }
        c->parameters.push_back(std::move(p));
      }
    }
    // Layers are read after the parameters, because ReadCondition looks parameters up in the
    // controller.
    if (fault.empty()) {
      const JsonValue* layers = r.Array(j, "layers", "controller", kMaxLayers);
      if (fault.empty() && (!layers || layers->empty())) r.Fail("controller", "has no layers");
      // The test of fault also protects the pointer: a null layers array has recorded a fault by
      // now.
      for (size_t i = 0; fault.empty() && i < layers->size(); ++i) {
        AnimatorLayer layer;
        if (ReadLayer(r, (*layers)[i], "layers[" + std::to_string(i) + "]", *c, layer))
          c->layers.push_back(std::move(layer));
      }
    }
  }
  if (!fault.empty()) {
    error = "AnimatorController '" + name + "': " + fault;
    return nullptr;
  }
  c->SetName(std::move(name));
  return c;
}

// ---- animator ----

namespace {
// Normalised times stay within this (a tiny clip length must not run them out of range).
constexpr float kMaxTime = 1e6f;
}  // namespace

// Copies the layer states, parameter values and velocities; the controller itself is shared. State
// behaviours are not copied, so a clone starts without them.
Animator::Animator(const Animator& o)
    : Cloneable(o),
      speed(o.speed),
      applyRootMotion(o.applyRootMotion),
      m_layers(o.m_layers),
      m_controller(o.m_controller),
      m_values(o.m_values),
      m_velocity(o.m_velocity) {}

void Animator::Error(const std::string& text) const {
  if (SceneObject* obj = Object()) obj->GetEngine().Log().Error("Animator '" + obj->Name() + "': " + text);
}

// Velocities and behaviours are keyed by layer and state index, which mean nothing under another
// controller, so they have to be added again after this call. No exit notices are sent for the
// states that were running.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_controller = std::move(controller);
  m_layers.clear();
  m_values.clear();
  m_velocity.clear();
  m_behaviours.clear();
  if (!m_controller) return;
  m_layers.resize(m_controller->layers.size());
  // One value for each parameter in the same order, so a parameter index is valid in both lists.
  for (const AnimatorParameter& p : m_controller->parameters)
    m_values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

const AnimatorState* Animator::StateOf(int layer, int state) const {
  if (!m_controller || layer < 0 || static_cast<size_t>(layer) >= m_controller->layers.size()) return nullptr;
  const auto& states = m_controller->layers[static_cast<size_t>(layer)].states;
  return state >= 0 && static_cast<size_t>(state) < states.size() ? &states[static_cast<size_t>(state)] : nullptr;
}

// The name is checked here only to give a readable error. Without a controller the check is
// skipped and the overload below reports that instead.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (m_controller && !HasState(layer, StringToHash(stateName)))
    return Error("no state '" + std::string(stateName) + "' on layer " + std::to_string(layer));
  Play(StringToHash(stateName), layer, normalizedTime);
}

// Only records the request; UpdateLayer carries it out, so a second valid call before the next
// update replaces the first.
void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  if (!m_controller) return Error("no controller to play a state from");
  if (!HasState(layer, stateHash)) return Error("no state " + std::to_string(stateHash) + " on layer " + std::to_string(layer));
  Layer& l = m_layers[static_cast<size_t>(layer)];
  l.pending = m_controller->layers[static_cast<size_t>(layer)].StateIndex(stateHash);
  l.pendingTime = std::isfinite(normalizedTime) ? normalizedTime : 0;
  l.pendingFade = 0;
}

// Play resets the fade to 0, so the fade is set after it. A duration that is not positive and
// finite means a direct switch.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTime) {
  Play(stateName, layer, normalizedTime);
  if (Layer* l = LayerAt(layer, false); l && l->pending >= 0) l->pendingFade = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
  if (!m_controller || layer < 0 || static_cast<size_t>(layer) >= m_controller->layers.size()) return false;
  return m_controller->layers[static_cast<size_t>(layer)].StateIndex(stateHash) >= 0;
}

Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) {
  return const_cast<Value*>(static_cast<const Animator*>(this)->Param(name, type, what));
}

// Finds the value only when the type matches as well, and otherwise logs which call asked for it.
// Setters then do nothing and getters return 0 or false.
const Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
  const int i = m_controller ? m_controller->ParameterIndex(name) : -1;
  if (i < 0) {
    Error(std::string(what) + ": no parameter '" + std::string(name) + "'");
    return nullptr;
  }
  if (m_controller->parameters[static_cast<size_t>(i)].type != type) {
    Error(std::string(what) + ": parameter '" + std::string(name) + "' is of another type");
    return nullptr;
  }
  return &m_values[static_cast<size_t>(i)];
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Param(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
  if (Value* v = Param(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Param(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetTrigger(std::string_view name) {
  if (Value* v = Param(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Param(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Param(name, AnimatorParameterType::Float, "GetFloat");
  return v ? v->f : 0;
}
int32_t Animator::GetInteger(std::string_view name) const {
  const Value* v = Param(name, AnimatorParameterType::Int, "GetInteger");
  return v ? v->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* v = Param(name, AnimatorParameterType::Bool, "GetBool");
  return v && v->b;
}

void Animator::SetStateVelocity(std::string_view stateName, Vec3 velocity, int layer) {
  if (!HasState(layer, StringToHash(stateName))) return Error("no state '" + std::string(stateName) + "' for a velocity");
  m_velocity[{layer, m_controller->layers[static_cast<size_t>(layer)].StateIndex(StringToHash(stateName))}] = velocity;
}

void Animator::AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour, int layer) {
  if (!behaviour) return;
  if (!HasState(layer, StringToHash(stateName))) return Error("no state '" + std::string(stateName) + "' for a behaviour");
  m_behaviours[{layer, m_controller->layers[static_cast<size_t>(layer)].StateIndex(StringToHash(stateName))}].push_back(
      std::move(behaviour));
}

// An invalid state index, such as -1, gives a default info. The time is not wrapped: 2.25 means a
// quarter into the third pass of a looping clip.
AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
  AnimatorStateInfo info;
  const AnimatorState* st = StateOf(layer, state);
  if (!st) return info;
  info.shortNameHash = st->nameHash;
  info.fullPathHash = st->fullPathHash;
  info.normalizedTime = time;
  info.length = st->clip ? st->clip->length : 0;
  info.speed = st->speed;
  info.loop = st->clip && st->clip->IsLooping();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  const Layer* l = LayerAt(layerIndex);
  return l ? Info(layerIndex, l->state, l->time) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
  const Layer* l = LayerAt(layerIndex);
  return l ? Info(layerIndex, l->nextState, l->nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
  const Layer* l = LayerAt(layerIndex);
  return l && l->nextState >= 0;
}

// The argument which selects the call: 0 for enter, 1 for update, any other value for exit. All
// behaviours in the list get the same info, taken before the first call.
void Animator::Notify(int layer, int state, float time, int which) {
  auto it = m_behaviours.find({layer, state});
  if (it == m_behaviours.end()) return;
  const AnimatorStateInfo info = Info(layer, state, time);
  // A copy: a behaviour may add behaviours.
  const auto list = it->second;
  for (const auto& b : list) {
    // Caught for each behaviour separately, so one that throws does not stop the others or the
    // rest of the update.
    try {
      if (which == 0) b->OnStateEnter(*this, info, layer);
      else if (which == 1) b->OnStateUpdate(*this, info, layer);
      else b->OnStateExit(*this, info, layer);
    } catch (const std::exception& e) {
      Error(std::string("a state behaviour threw: ") + e.what());
    } catch (...) {
      Error("a state behaviour threw");
    }
  }
}

void Animator::Enter(int layer, int state, float time) { Notify(layer, state, time, 0); }
void Animator::Exit(int layer, int state, float time) { Notify(layer, state, time, 2); }

void Animator::FireEvents(const AnimatorState& st, float from, float to) {
  const AnimationClip* clip = st.clip.get();
  SceneObject* obj = Object();
  if (!clip || clip->events.empty() || !obj || !(to > from) || clip->length <= 0 || !(to <= kMaxTime) ||
      !(from >= -kMaxTime))
    return;
  // Passes over the clip: every whole turn of normalised time for a looping clip, one otherwise.
  constexpr int kMaxPasses = 8;
  const bool loop = clip->IsLooping();
  const int last = loop ? static_cast<int>(std::floor(to)) : 0;
  // After a very long step only the last eight passes and the current one are gone through.
  const int first = loop ? std::max(static_cast<int>(std::floor(from)), last - kMaxPasses) : 0;
  for (int pass = first; pass <= last; ++pass) {
    for (const AnimationEvent& e : clip->events) {
      const float at = static_cast<float>(pass) + e.time / clip->length;
      // The exception lets an event at time 0 fire when the clip starts at 0, as the open start
      // would leave it out.
      if (!(from < at && at <= to) && !(from == 0 && at == 0)) continue;
      try {
        AnimationEvents::Send(*obj, e);
      } catch (const std::exception& ex) {
        Error("animation event '" + e.functionName + "' threw: " + ex.what());
      } catch (...) {
        Error("animation event '" + e.functionName + "' threw");
      }
    }
  }
}

// All conditions must hold, and a transition without conditions or exit time always holds.
// Triggers are cleared when the answer is true, so call it only when the transition will really be
// taken.
bool Animator::Holds(const AnimatorTransition& t, float time) {
  // The exit time is compared with the unwrapped time, so an exitTime of 0.9 holds at 0.95 and
  // still at 1.2 in the second pass.
  if (t.hasExitTime && time < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const int i = m_controller->ParameterIndex(c.parameter);
    if (i < 0) return false;
    const Value& v = m_values[static_cast<size_t>(i)];
    const AnimatorParameterType type = m_controller->parameters[static_cast<size_t>(i)].type;
    const float n = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = n > c.threshold; break;
      case AnimatorConditionMode::Less: ok = n < c.threshold; break;
      // The threshold is cut toward zero, so 2.7 compares as 2; the limit of 1e9 at loading keeps
      // the cast within int32_t.
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int32_t>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int32_t>(c.threshold); break;
    }
    // Returns before the loop below, so a failed condition leaves every trigger set for a later
    // try.
    if (!ok) return false;
  }
  // Triggers are used up by the transition they start.
  for (const AnimatorCondition& c : t.conditions) {
    const int i = m_controller->ParameterIndex(c.parameter);
    if (m_controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
      m_values[static_cast<size_t>(i)].b = false;
  }
  return true;
}

void Animator::SyncClips(int layer) {
  Layer& l = m_layers[static_cast<size_t>(layer)];
  const AnimatorState* cur = StateOf(layer, l.state);
  const AnimatorState* next = StateOf(layer, l.nextState);
  l.current.clear();
  l.next.clear();
  if (cur && cur->clip) l.current.push_back({cur->clip, 1});
  if (next && next->clip) l.next.push_back({next->clip, 1});
}

void Animator::UpdateLayer(int layer, float dt) {
  Layer& l = m_layers[static_cast<size_t>(layer)];
  const AnimatorLayer& data = m_controller->layers[static_cast<size_t>(layer)];
  if (l.pending >= 0) {
    const int to = l.pending;
    // Cleared before the notices go out, so a Play made by a behaviour stays for the next update.
    l.pending = -1;
    if (l.nextState >= 0) Exit(layer, l.nextState, l.nextTime);
    l.nextState = -1;
    // A fade needs another state to start from. Playing the current state again, or playing before
    // any state was entered, switches at once and sets the time anew.
    if (l.pendingFade > 0 && l.state >= 0 && l.state != to) {
      l.nextState = to;
      l.nextTime = l.pendingTime;
      l.blend = 0;
      l.blendDuration = l.pendingFade;
      Enter(layer, to, l.nextTime);
    } else {
      if (l.state >= 0) Exit(layer, l.state, l.time);
      l.state = to;
      l.time = l.pendingTime;
      Enter(layer, l.state, l.time);
    }
    l.pendingFade = 0;
  } else if (l.state < 0) {
    l.state = data.defaultState;
    l.time = 0;
    Enter(layer, l.state, 0);
  }
  // Moves the time by the step divided by the clip length: dt 0.5 at speed 1 on a clip of length 2
  // adds 0.25. A state without a length gains a whole 1 for each positive step, so its exit time
  // can be reached.
  auto advance = [&](int state, float& time) {
    const AnimatorState* st = StateOf(layer, state);
    const float len = st && st->clip ? st->clip->length : 0;
    float step = dt * speed * (st ? st->speed : 1);
    if (!std::isfinite(step)) step = 0;
    const float before = time;
    time = std::clamp(time + (len > 0 ? step / len : (step > 0 ? 1 : 0)), -kMaxTime, kMaxTime);
    if (st) FireEvents(*st, before, time);
    if (applyRootMotion && step != 0) {
      // The velocity is turned by the object's rotation, so it is relative to the way the object
      // faces.
      auto v = m_velocity.find({layer, state});
      if (v != m_velocity.end())
        if (Transform* tr = GetTransform()) tr->SetPosition(tr->Position() + tr->Rotation() * (v->second * dt * speed));
    }
  };
  advance(l.state, l.time);
  // During a fade the incoming state moves only its time: events, velocity and update notices stay
  // with the outgoing state until the fade ends.
  if (l.nextState >= 0) {
    const AnimatorState* nx = StateOf(layer, l.nextState);
    const float len = nx && nx->clip ? nx->clip->length : 0;
    l.nextTime = std::clamp(l.nextTime + (len > 0 ? dt * speed * nx->speed / len : 0), -kMaxTime, kMaxTime);
    // The fade is counted in seconds and uses the size of speed, so it also ends when playing
    // backwards; at speed 0 it stands still.
    l.blend += std::isfinite(speed) ? dt * std::fabs(speed) : dt;
    // The new state was entered when the fade began, so only the old one is notified, and the time
    // carries over instead of starting at 0.
    if (l.blend >= l.blendDuration) {
      Exit(layer, l.state, l.time);
      l.state = l.nextState;
      l.time = l.nextTime;
      l.nextState = -1;
    }
  }
  Notify(layer, l.state, l.time, 1);
  // No transition starts while a fade is running; only a request from Play can break into one.
  if (l.nextState < 0) {
    for (const AnimatorTransition& t : data.transitions) {
      // Holds has to be tested last, since it uses up triggers. The middle test keeps an any-state
      // transition from restarting the state it leads to.
      if ((t.from != l.state && t.from != -1) || (t.from == -1 && t.to == l.state) || !Holds(t, l.time)) continue;
      if (t.duration > 0) {
        l.nextState = t.to;
        l.nextTime = 0;
        l.blend = 0;
        l.blendDuration = t.duration;
        Enter(layer, t.to, 0);
      } else {
        Exit(layer, l.state, l.time);
        l.state = t.to;
        l.time = 0;
        Enter(layer, l.state, 0);
      }
      break;
    }
  }
  SyncClips(layer);
}

// A negative or non-finite step counts as 0, so the update still enters the default state and
// answers requests from Play without moving time.
void Animator::Update(float deltaTime) {
  if (!m_controller) return;
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  // SetCurrentClips can add layers that the controller does not have; those are not run.
  const size_t layers = std::min(m_layers.size(), m_controller->layers.size());
  for (size_t i = 0; i < layers; ++i) UpdateLayer(static_cast<int>(i), deltaTime);
}

void Animator::OnUpdate() {
  if (m_controller && Object()) Update(Object()->GetEngine().Time().deltaTime);
}

}  // namespace engine
