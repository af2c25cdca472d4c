#pragma once
// Animation stand-ins: curves with keys, clips with a length, controllers read from bundles and
// an animator component that plays their states. Without a controller the animator's playing and
// next clips per layer are set by whoever drives it (tests, the timeline).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// Keys ordered by time; curves are shared by reference. Between two keys the value follows the
// cubic Hermite spline of their values and tangents (the first key's out tangent, the second's in
// tangent, in value per second); an infinite tangent holds the first key's value up to the next
// key. Before the first key and after the last the curve keeps their values; an empty curve is 0.
//
// Template field form: {"keys": [[time, value], [time, value, inTangent, outTangent], ...]} with
// finite numbers, times strictly rising, at most kMaxKeys keys.
class AnimationCurve {
 public:
  static constexpr size_t kMaxKeys = 4096;

  int length() const { return static_cast<int>(m_keys.size()); }
  const std::vector<Keyframe>& keys() const { return m_keys; }
  // Inserts the key in time order; -1 (nothing added) when a key has that time already.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  // Nothing for an index out of range.
  void RemoveKey(int index);
  float Evaluate(float time) const;

  // The template field form (see above); false with `error`, `out` unchanged, on bad data.
  static bool FromJson(const JsonValue& j, AnimationCurve& out, std::string& error);
  static JsonValue ToJson(const AnimationCurve& curve);

 private:
  std::vector<Keyframe> m_keys;
};

// The one name hash of the program (state names, parameter ids): 32-bit FNV-1a over the UTF-8
// bytes, read as a signed integer.
int32_t StringToHash(std::string_view name);

enum class WrapMode : int32_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A call an animation makes at `time` seconds of its clip: the method `functionName` of the
// object's components (see AnimationEvents), with one argument.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  int32_t intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string name_, float length_, WrapMode wrap = WrapMode::Default)
      : name(std::move(name_)), length(length_), wrapMode(wrap) {}
  std::string name;
  float length = 0;  // seconds
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;  // in time order
  bool IsLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
};

// Methods that animation events call by name. A handler answers whether the component was one it
// serves (the event then calls it); every component of the object is offered the event in order.
// Class-wide: tests clear it.
class AnimationEvents {
 public:
  using Handler = std::function<bool(Component&, const AnimationEvent&)>;
  static void Register(std::string functionName, Handler handler);
  // A method of T taking the event.
  template <class T>
  static void Register(std::string functionName, void (T::*method)(const AnimationEvent&)) {
    Register(std::move(functionName), [method](Component& c, const AnimationEvent& e) {
      auto* t = dynamic_cast<T*>(&c);
      if (t) (t->*method)(e);
      return t != nullptr;
    });
  }
  // The number of components that took the event.
  static int Send(SceneObject& object, const AnimationEvent& event);
  static void Clear();
};

enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

enum class AnimatorConditionMode : int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

// From a state (or from any state) to another when every condition holds and, with an exit
// time, once the source has reached that normalised time. `duration` seconds of blending during
// which the target is the layer's next state.
struct AnimatorTransition {
  int from = -1;  // state index; -1 any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  float duration = 0;
};

struct AnimatorState {
  std::string name;
  int32_t nameHash = 0;
  int32_t fullPathHash = 0;  // of "<layer name>.<state name>"
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;
  // The state whose short-name or full-path hash this is; -1 for none.
  int StateIndex(int32_t hash) const;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

// Controller data, a bundle asset (tag "AnimatorController"), in our JSON form:
//   {"parameters": [{"name": "Jump", "type": "int"|"float"|"bool"|"trigger", "default": 0}],
//    "layers": [{"name": "Base", "default": "idle01",
//      "states": [{"name": "idle01", "clip": "idle01", "length": 1.5, "wrap": "loop"|"once"|
//                  "pingpong"|"clamp"|"default", "speed": 1,
//                  "events": [{"time": 0.5, "function": "OnStep", "int": 1 | "float": 0.5 | "text": "a"}]}],
//      "transitions": [{"from": "idle01" | "any", "to": "JumpUp", "exitTime": 0.9, "duration": 0.1,
//                       "conditions": [{"parameter": "Jump", "mode": "if"|"ifnot"|"greater"|"less"|
//                                       "equals"|"notequal", "value": 1}]}]}]}
// Everything but names is optional. Refused: wrong types, duplicate or unknown names, a condition
// on a parameter of another kind, non-finite or negative lengths and times, and sizes beyond the
// limits below.
class AnimatorController final : public AssetOf<AnimatorController> {
 public:
  static constexpr std::string_view kTag = "AnimatorController";
  static constexpr size_t kMaxLayers = 16, kMaxStates = 512, kMaxTransitions = 2048, kMaxParameters = 256,
                          kMaxConditions = 16, kMaxEvents = 64, kMaxNameBytes = 256;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorParameter> parameters;

  // Null with `error` (naming the asset and the fault) on bad data.
  static std::shared_ptr<AnimatorController> FromJson(std::string name, std::string_view text, std::string& error);
  int ParameterIndex(std::string_view name) const;
};

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;
  int32_t fullPathHash = 0;  // of "<layer name>.<state name>"
  float normalizedTime = 0;
  float length = 0;  // seconds
  float speed = 1;
  bool loop = false;
  // The short name ("fly") or the full path ("Base Layer.fly").
  bool IsName(std::string_view name) const {
    const int32_t h = StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
  }
};

class Animator;

// Attached to a state of an animator by name; called when the state is entered, on every update
// while it plays, and when it is left (its layer index given).
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

struct AnimatorClipInfo {
  std::shared_ptr<AnimationClip> clip;
  float weight = 1;
};

// With a controller, each layer plays one state (the default one until told otherwise): Update
// advances its normalised time by dt x speed x state speed / clip length, fires the clip's events
// passed (once per pass), moves the object with root motion, calls the state's behaviours and
// takes the first transition whose conditions hold (a trigger is used up by it). Play switches at
// the next Update; Update(0) applies it at once. The component updates itself every frame on
// scaled time. A state or parameter that is missing, or of another type, is logged as an error
// and changes nothing. A throwing behaviour or event method is logged; the update goes on.
class Animator : public Cloneable<Animator> {
 public:
  float speed = 1;
  bool applyRootMotion = false;

  Animator() = default;
  // A copy plays the same controller from the same point; behaviours are runtime only, not copied.
  Animator(const Animator& other);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }

  // Plays a state from `normalizedTime` (0 the start) at the next update.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  // By a state's short-name or full-path hash.
  void Play(int32_t stateHash, int layer = 0, float normalizedTime = 0);
  // At the next update, blends from the playing state into `stateName` (from `normalizedTime`)
  // over `seconds`, during which the target is the layer's next state and IsInTransition holds;
  // 0 seconds, or nothing playing yet, switches at once as Play does.
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0, float normalizedTime = 0);
  [[nodiscard]] bool HasState(int layer, int32_t stateHash) const;
  void Update(float deltaTime);

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int32_t value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // 0 / false (and a logged error) for a missing parameter.
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] int32_t GetInteger(std::string_view name) const;
  [[nodiscard]] bool GetBool(std::string_view name) const;

  // Root motion: while the state plays, the object moves by velocity (in its own axes) x time.
  void SetStateVelocity(std::string_view stateName, Vec3 velocity, int layer = 0);
  void AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour, int layer = 0);

  // The playing state; a zero hash when nothing plays on that layer.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
  bool IsInTransition(int layerIndex) const;

  // The clips playing on a layer, and those a transition on it is going to; empty for a layer
  // with nothing (or out of range).
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
  std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layerIndex) const;
  void SetCurrentClips(int layerIndex, std::vector<AnimatorClipInfo> clips);
  void SetNextClips(int layerIndex, std::vector<AnimatorClipInfo> clips);
  int layerCount() const { return static_cast<int>(m_layers.size()); }

 protected:
  void OnUpdate() override;

 private:
  struct Layer {
    std::vector<AnimatorClipInfo> current, next;
    // With a controller: state indexes (-1 none), normalised times, a pending play.
    int state = -1, nextState = -1, pending = -1;
    float time = 0, nextTime = 0, pendingTime = 0, pendingFade = 0, blend = 0, blendDuration = 0;
  };
  struct Value {
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };
  Layer* LayerAt(int index, bool create);
  const Layer* LayerAt(int index) const;
  void Error(const std::string& text) const;
  Value* Param(std::string_view name, AnimatorParameterType type, const char* what);
  const Value* Param(std::string_view name, AnimatorParameterType type, const char* what) const;
  const AnimatorState* StateOf(int layer, int state) const;
  AnimatorStateInfo Info(int layer, int state, float time) const;
  void Enter(int layer, int state, float time);
  void Exit(int layer, int state, float time);
  void Notify(int layer, int state, float time, int which);
  void FireEvents(const AnimatorState& st, float from, float to);
  bool Holds(const AnimatorTransition& t, float time);
  void SyncClips(int layer);
  void UpdateLayer(int layer, float dt);
  std::vector<Layer> m_layers;
  std::shared_ptr<const AnimatorController> m_controller;
  std::vector<Value> m_values;
  std::map<std::pair<int, int>, Vec3> m_velocity;  // (layer, state)
  std::map<std::pair<int, int>, std::vector<std::shared_ptr<StateMachineBehaviour>>> m_behaviours;
};

}  // namespace engine
