#pragma once
// The generic finite-state machine.
//
// A machine belongs to an owner of type T, holds the states given at creation, runs one current
// state at a time, counts the scaled time spent in it, carries named data slots that survive
// state changes and passes integer-identified events to the current state. States are addressed
// by their class or by the enumeration value they were constructed with.
//
//   class Idle : public FsmState<Hero> {
//    public:
//     Idle() : FsmState<Hero>(EHeroState::Idle) {}
//    protected:
//     void OnUpdate(IFsm<Hero>* fsm, float, float) override { if (...) ChangeState<Run>(fsm); }
//   };
//   auto fsm = FsmComponent::Instance()->CreateFsm<Hero>(hero, {std::make_shared<Idle>(), ...});
//   fsm->Start<Idle>();
//
// Bad arguments are logged through LogUtils and answered with a default; nothing here throws,
// but an exception thrown by a state's own code propagates to the caller.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "core/UtilityText.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "frame/FsmVariable.h"

namespace yarv::GameFramework::Fsm {

// A state's enumeration id: the enumeration's type and value. Values of different enumeration
// types are different ids. A default-constructed id is missing.
class FsmEnum {
 public:
  FsmEnum() = default;
  template <class E>
    requires std::is_enum_v<E>
  FsmEnum(E e) : m_box{&typeid(E), static_cast<int64_t>(e), &yarv::detail::EnumBoxText<E>} {}
  // The id boxed in a value; missing when the value is not an enumeration.
  static FsmEnum FromValue(const yarv::Value& v);

  explicit operator bool() const { return m_box.type != nullptr; }
  const std::type_info* Type() const { return m_box.type; }
  int64_t Number() const { return m_box.value; }
  // The value's text form (its name where the enumeration has names).
  std::string ToString() const;
  bool operator==(const FsmEnum& o) const;

 private:
  yarv::detail::EnumBox m_box;
};

// Root of every machine.
class FsmBase : public std::enable_shared_from_this<FsmBase> {
 public:
  explicit FsmBase(std::string name) : m_name(std::move(name)) {}
  virtual ~FsmBase() = default;
  FsmBase(const FsmBase&) = delete;
  FsmBase& operator=(const FsmBase&) = delete;

  virtual const std::string& Name() const { return m_name; }
  virtual const std::type_info& OwnerType() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  // The full class name of the current state; none while not running.
  virtual std::optional<std::string> CurrentStateName() const = 0;
  virtual float CurrentStateTime() const = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void Shutdown() = 0;

 protected:
  std::string m_name;
};

template <class T>
class IFsm;
template <class T>
class FsmState;
template <class T>
class Fsm;

// Event callback: (machine, sender, user data).
template <class T>
using FsmEventHandler = engine::Delegate<IFsm<T>*, const yarv::Value&, const yarv::Value&>;

namespace detail {
// Whether the class `derived` is `base` or publicly derives from it.
bool DerivesFrom(const std::type_info& derived, const std::type_info& base);
const std::string& ClassName(const std::type_info& type);
void LogError(const char* text);
void LogDataTypeError(const std::string& fsmFullName, std::string_view dataName, const Variable<>& slot,
                      const std::string& wanted);
}  // namespace detail

// The view of a machine that states and callers use. Changing state is not on it: states do it
// through their own ChangeState helpers.
template <class T>
class IFsm {
 public:
  virtual ~IFsm() = default;

  virtual const std::string& Name() const = 0;
  virtual T* Owner() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  virtual FsmState<T>* CurrentState() const = 0;
  virtual float CurrentStateTime() const = 0;

  template <class TState>
  void Start() {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "not a state of this owner type");
    StartByClass(typeid(TState));
  }
  virtual void Start(const std::type_info* stateType) = 0;
  virtual void Start(const FsmEnum& stateId) = 0;

  template <class TState>
  bool HasState() const {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "not a state of this owner type");
    return FindState(typeid(TState)) != nullptr;
  }
  virtual bool HasState(const std::type_info* stateType) const = 0;
  template <class TState>
  TState* GetState() const {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "not a state of this owner type");
    return static_cast<TState*>(FindState(typeid(TState)));
  }
  virtual FsmState<T>* GetState(const std::type_info* stateType) const = 0;
  virtual FsmState<T>* GetState(const FsmEnum& stateId) const = 0;
  // Every state in insertion order.
  virtual std::vector<FsmState<T>*> GetAllStates() const = 0;

  virtual void FireEvent(const yarv::Value& sender, int32_t eventId) = 0;
  virtual void FireEvent(const yarv::Value& sender, int32_t eventId, const yarv::Value& userData) = 0;

  virtual bool HasData(std::string_view name) const = 0;
  // The slot as TData; null when missing, and null with a logged error when it is of another
  // type.
  template <class TData>
  std::shared_ptr<TData> GetData(std::string_view name) const {
    static_assert(std::is_base_of_v<Variable<>, TData>, "data slots are Variables");
    std::shared_ptr<Variable<>> slot = GetData(name);
    if (!slot) return nullptr;
    if constexpr (std::is_same_v<TData, Variable<>>) {
      return slot;
    } else {
      auto typed = std::dynamic_pointer_cast<TData>(slot);
      if (!typed)
        detail::LogDataTypeError(Utility::Text::GetFullName<T>(Name()), name, *slot,
                                 TypeRegistry::FullNameOf<TData>());
      return typed;
    }
  }
  virtual std::shared_ptr<Variable<>> GetData(std::string_view name) const = 0;
  template <class TData>
  void SetData(std::string_view name, std::shared_ptr<TData> data) {
    static_assert(std::is_base_of_v<Variable<>, TData>, "data slots are Variables");
    SetData(name, std::shared_ptr<Variable<>>(std::move(data)));
  }
  virtual void SetData(std::string_view name, std::shared_ptr<Variable<>> data) = 0;
  virtual bool RemoveData(std::string_view name) = 0;

 protected:
  virtual void StartByClass(const std::type_info& stateType) = 0;
  // The state of exactly that class, or null; no messages.
  virtual FsmState<T>* FindState(const std::type_info& stateType) const = 0;
};

// Base of the states of a machine owned by T.
template <class T>
class FsmState {
 public:
  virtual ~FsmState() = default;
  FsmState(const FsmState&) = delete;
  FsmState& operator=(const FsmState&) = delete;

  // The enumeration id given at construction; missing for states built without one.
  const FsmEnum& EnumType() const { return m_enumType; }

 protected:
  FsmState() = default;
  explicit FsmState(FsmEnum enumType) : m_enumType(enumType) {}

  virtual void OnInit(IFsm<T>* /*fsm*/) {}
  virtual void OnEnter(IFsm<T>* /*fsm*/) {}
  virtual void OnUpdate(IFsm<T>* /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  // `isShutdown` is true only when the machine itself is being shut down.
  virtual void OnLeave(IFsm<T>* /*fsm*/, bool /*isShutdown*/) {}
  // Removes every event subscription.
  virtual void OnDestroy(IFsm<T>* /*fsm*/) { m_eventHandlers.clear(); }

  template <class TState>
  void ChangeState(IFsm<T>* fsm) {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "not a state of this owner type");
    Fsm<T>* machine = AsMachine(fsm);
    if (!machine) return;
    machine->ChangeStateByClass(typeid(TState));
  }
  void ChangeState(IFsm<T>* fsm, const std::type_info* stateType) {
    Fsm<T>* machine = AsMachine(fsm);
    if (!machine) return;
    if (!stateType) {
      detail::LogError("State type is invalid.");
      return;
    }
    if (!detail::DerivesFrom(*stateType, typeid(FsmState<T>))) {
      LogUtils::LogErrorFormat("State type '{0}' is invalid.", detail::ClassName(*stateType));
      return;
    }
    machine->ChangeStateByClass(*stateType);
  }
  void ChangeState(IFsm<T>* fsm, const FsmEnum& stateId) {
    Fsm<T>* machine = AsMachine(fsm);
    if (!machine) return;
    if (!stateId) {
      detail::LogError("State enum is invalid.");
      return;
    }
    machine->ChangeStateByEnum(stateId);
  }

  void SubscribeEvent(int32_t eventId, const FsmEventHandler<T>& eventHandler) {
    if (!eventHandler) {
      detail::LogError("Event handler is invalid.");
      return;
    }
    m_eventHandlers[eventId].Add(eventHandler);
  }
  void UnsubscribeEvent(int32_t eventId, const FsmEventHandler<T>& eventHandler) {
    if (!eventHandler) {
      detail::LogError("Event handler is invalid.");
      return;
    }
    auto it = m_eventHandlers.find(eventId);
    if (it != m_eventHandlers.end()) it->second.Remove(eventHandler);
  }
  // Calls the handlers subscribed under `eventId`, when there are any.
  void OnEvent(IFsm<T>* fsm, const yarv::Value& sender, int32_t eventId, const yarv::Value& userData) {
    auto it = m_eventHandlers.find(eventId);
    if (it == m_eventHandlers.end()) return;
    // The chain is taken before the call: handlers may change the subscriptions meanwhile.
    const engine::Event<IFsm<T>*, const yarv::Value&, const yarv::Value&> handlers = it->second;
    handlers.Invoke(fsm, sender, userData);
  }

 private:
  friend class Fsm<T>;

  static Fsm<T>* AsMachine(IFsm<T>* fsm) {
    auto* machine = dynamic_cast<Fsm<T>*>(fsm);
    if (!machine) detail::LogError("FSM is invalid.");
    return machine;
  }

  FsmEnum m_enumType;
  std::map<int32_t, engine::Event<IFsm<T>*, const yarv::Value&, const yarv::Value&>> m_eventHandlers;
};

// A machine owned by T. Created through FsmManager::CreateFsm; held by std::shared_ptr.
template <class T>
class Fsm final : public FsmBase, public IFsm<T> {
  struct Key {};

 public:
  using StatePtr = std::shared_ptr<FsmState<T>>;

  Fsm(Key, std::string name, T* owner)
      : FsmBase(std::move(name)), m_owner(owner), m_fullName(Utility::Text::GetFullName<T>(m_name)) {}

  // Builds a machine (not started). Building stops at the first bad argument; the states added
  // until then stay, each having had its OnInit.
  static std::shared_ptr<Fsm> Create(std::string name, T* owner, std::span<const StatePtr> states) {
    auto fsm = std::make_shared<Fsm>(Key{}, std::move(name), owner);
    fsm->Build(states);
    return fsm;
  }

  using IFsm<T>::Start;
  using IFsm<T>::HasState;
  using IFsm<T>::GetState;
  using IFsm<T>::GetData;
  using IFsm<T>::SetData;

  const std::string& Name() const override { return m_name; }
  // The owner type's full class name, then "." and the name when there is one.
  const std::string& FullName() const { return m_fullName; }
  T* Owner() const override { return m_owner; }
  const std::type_info& OwnerType() const override { return typeid(T); }
  int FsmStateCount() const override { return static_cast<int>(m_states.size()); }
  bool IsRunning() const override { return m_currentState != nullptr; }
  bool IsDestroyed() const override { return m_isDestroyed; }
  FsmState<T>* CurrentState() const override { return m_currentState.get(); }
  std::optional<std::string> CurrentStateName() const override {
    if (!m_currentState) return std::nullopt;
    const FsmState<T>& state = *m_currentState;
    return detail::ClassName(typeid(state));
  }
  float CurrentStateTime() const override { return m_currentStateTime; }

  void Start(const std::type_info* stateType) override {
    if (m_currentState) {
      detail::LogError("FSM is running, can not start again.");
      return;
    }
    if (!stateType) {
      detail::LogError("State type is invalid.");
      return;
    }
    if (!IsStateType(*stateType)) {
      LogUtils::LogErrorFormat("State type '{0}' is invalid.", detail::ClassName(*stateType));
      return;
    }
    StartByClass(*stateType);
  }

  void Start(const FsmEnum& stateId) override {
    if (m_currentState) {
      detail::LogError("FSM is running, can not start again.");
      return;
    }
    if (!stateId) {
      detail::LogError("State enum is invalid.");
      return;
    }
    StatePtr state = FindEnum(stateId);
    if (!state) {
      LogUtils::LogErrorFormat("FSM '{0}' can not start state '{1}' which is not exist.", m_fullName,
                               stateId.ToString());
      return;
    }
    Enter(std::move(state));
  }

  bool HasState(const std::type_info* stateType) const override { return GetState(stateType) != nullptr; }
  FsmState<T>* GetState(const std::type_info* stateType) const override {
    if (!stateType) {
      detail::LogError("State type is invalid.");
      return nullptr;
    }
    if (!IsStateType(*stateType)) {
      LogUtils::LogErrorFormat("State type '{0}' is invalid.", detail::ClassName(*stateType));
      return nullptr;
    }
    return FindState(*stateType);
  }
  FsmState<T>* GetState(const FsmEnum& stateId) const override {
    if (!stateId) {
      detail::LogError("State enum is invalid.");
      return nullptr;
    }
    return FindEnum(stateId).get();
  }
  std::vector<FsmState<T>*> GetAllStates() const override {
    std::vector<FsmState<T>*> out;
    out.reserve(m_states.size());
    for (const auto& e : m_states) out.push_back(e.state.get());
    return out;
  }

  void FireEvent(const yarv::Value& sender, int32_t eventId) override { FireEvent(sender, eventId, yarv::Value()); }
  void FireEvent(const yarv::Value& sender, int32_t eventId, const yarv::Value& userData) override {
    if (!m_currentState) {
      detail::LogError("Current state is invalid.");
      return;
    }
    auto keep = weak_from_this().lock();
    StatePtr state = m_currentState;
    state->OnEvent(this, sender, eventId, userData);
  }

  bool HasData(std::string_view name) const override {
    if (name.empty()) {
      detail::LogError("Data name is invalid.");
      return false;
    }
    return m_datas.find(name) != m_datas.end();
  }
  std::shared_ptr<Variable<>> GetData(std::string_view name) const override {
    if (name.empty()) {
      detail::LogError("Data name is invalid.");
      return nullptr;
    }
    auto it = m_datas.find(name);
    return it == m_datas.end() ? nullptr : it->second;
  }
  void SetData(std::string_view name, std::shared_ptr<Variable<>> data) override {
    if (name.empty()) {
      detail::LogError("Data name is invalid.");
      return;
    }
    auto it = m_datas.find(name);
    if (it == m_datas.end())
      m_datas.emplace(std::string(name), std::move(data));
    else
      it->second = std::move(data);
  }
  bool RemoveData(std::string_view name) override {
    if (name.empty()) {
      detail::LogError("Data name is invalid.");
      return false;
    }
    auto it = m_datas.find(name);
    if (it == m_datas.end()) return false;
    m_datas.erase(it);
    return true;
  }

  // Adds the scaled time to the current state's time, then runs its OnUpdate.
  void Update(float elapseSeconds, float realElapseSeconds) override {
    if (!m_currentState) return;
    auto keep = weak_from_this().lock();
    StatePtr state = m_currentState;
    m_currentStateTime += elapseSeconds;
    state->OnUpdate(this, elapseSeconds, realElapseSeconds);
  }

  // Leaves the current state (isShutdown true), destroys every state in insertion order, drops
  // the states and the data, and marks the machine destroyed. A call from inside the states'
  // own shutdown callbacks does nothing.
  void Shutdown() override {
    if (m_shuttingDown) return;
    auto keep = weak_from_this().lock();
    m_shuttingDown = true;
    struct ResetOnExit {
      bool& flag;
      ~ResetOnExit() { flag = false; }
    } resetOnExit{m_shuttingDown};
    if (StatePtr state = m_currentState) {
      state->OnLeave(this, true);
      m_currentState.reset();
      m_currentStateTime = 0;
    }
    for (size_t i = 0; i < m_states.size(); ++i) {
      StatePtr state = m_states[i].state;
      state->OnDestroy(this);
    }
    m_states.clear();
    m_enumMap.clear();
    m_datas.clear();
    m_isDestroyed = true;
  }

 protected:
  void StartByClass(const std::type_info& stateType) override {
    if (m_currentState) {
      detail::LogError("FSM is running, can not start again.");
      return;
    }
    StatePtr state = Find(stateType);
    if (!state) {
      LogUtils::LogErrorFormat("FSM '{0}' can not start state '{1}' which is not exist.", m_fullName,
                               detail::ClassName(stateType));
      return;
    }
    Enter(std::move(state));
  }

  FsmState<T>* FindState(const std::type_info& stateType) const override { return Find(stateType).get(); }

 private:
  friend class FsmState<T>;

  struct Entry {
    const std::type_info* type;
    StatePtr state;
  };
  struct EnumEntry {
    FsmEnum id;
    StatePtr state;
  };

  static bool IsStateType(const std::type_info& type) { return detail::DerivesFrom(type, typeid(FsmState<T>)); }

  StatePtr Find(const std::type_info& type) const {
    for (const auto& e : m_states)
      if (*e.type == type) return e.state;
    return nullptr;
  }
  StatePtr FindEnum(const FsmEnum& id) const {
    for (const auto& e : m_enumMap)
      if (e.id == id) return e.state;
    return nullptr;
  }

  void Build(std::span<const StatePtr> states) {
    if (!m_owner) {
      detail::LogError("FSM owner is invalid.");
      return;
    }
    if (states.empty()) {
      detail::LogError("FSM states is invalid.");
      return;
    }
    for (const StatePtr& state : states) {
      if (!state) {
        detail::LogError("FSM states is invalid.");
        return;
      }
      const std::type_info& type = typeid(*state);
      if (Find(type)) {
        LogUtils::LogErrorFormat("FSM '{0}' state '{1}' is already exist.", m_fullName, detail::ClassName(type));
        return;
      }
      m_states.push_back({&type, state});
      if (const FsmEnum& id = state->m_enumType) {
        if (FindEnum(id))
          LogUtils::LogErrorFormat("EnumMap already has {0}", id.ToString());
        else
          m_enumMap.push_back({id, state});
      }
      state->OnInit(this);
    }
  }

  void Enter(StatePtr state) {
    auto keep = weak_from_this().lock();
    m_currentState = state;
    m_currentStateTime = 0;
    state->OnEnter(this);
  }

  void ChangeStateByClass(const std::type_info& stateType) {
    if (!m_currentState) {
      detail::LogError("Current state is invalid.");
      return;
    }
    StatePtr target;
    if (IsStateType(stateType))
      target = Find(stateType);
    else
      LogUtils::LogErrorFormat("State type '{0}' is invalid.", detail::ClassName(stateType));
    if (!target) {
      LogUtils::LogErrorFormat("FSM '{0}' can not change state to '{1}' which is not exist.", m_fullName,
                               detail::ClassName(stateType));
      return;
    }
    ChangeTo(std::move(target));
  }

  void ChangeStateByEnum(const FsmEnum& stateId) {
    if (!m_currentState) {
      detail::LogError("Current state is invalid.");
      return;
    }
    if (!stateId) {
      detail::LogError("State enum is invalid.");
      return;
    }
    StatePtr target = FindEnum(stateId);
    if (!target) {
      LogUtils::LogErrorFormat("FSM '{0}' can not change state to '{1}' which is not exist.", m_fullName,
                               stateId.ToString());
      return;
    }
    ChangeTo(std::move(target));
  }

  // The target is current while the old state leaves; the state current after that enters.
  void ChangeTo(StatePtr target) {
    auto keep = weak_from_this().lock();
    StatePtr old = std::move(m_currentState);
    m_currentState = std::move(target);
    old->OnLeave(this, false);
    m_currentStateTime = 0;
    // Null when the old state's OnLeave shut the machine down.
    if (StatePtr current = m_currentState) current->OnEnter(this);
  }

  T* m_owner;
  std::string m_fullName;
  std::vector<Entry> m_states;  // insertion order
  std::map<std::string, std::shared_ptr<Variable<>>, std::less<>> m_datas;
  StatePtr m_currentState;
  float m_currentStateTime = 0;
  bool m_isDestroyed = false;
  bool m_shuttingDown = false;
  std::vector<EnumEntry> m_enumMap;
};

}  // namespace yarv::GameFramework::Fsm
