/*
 * Supplies the building blocks for the test machines: owner types, enumeration ids and states that
 * report what happens to them. A traced state first appends its entry to the shared list and then
 * runs the hook set for that callback, so entries caused by a hook follow the entry of the
 * callback it ran in. The kTypeName texts are the names that show up in the expected error
 * messages.
 */
#pragma once
// Owners and states shared by the state-machine tests. Every callback is written to a trace; a
// test can add behaviour to any callback.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Fsm.h"

namespace yarv::fsmtest {

using GameFramework::Fsm::FsmEnum;
using GameFramework::Fsm::FsmEventHandler;
using GameFramework::Fsm::FsmState;
using GameFramework::Fsm::IFsm;

struct Hero {
  static constexpr std::string_view kTypeName = "Test.Hero";
};
struct Villain {
  static constexpr std::string_view kTypeName = "Test.Villain";
};
struct NotAState {
  static constexpr std::string_view kTypeName = "Test.NotAState";
};

enum class EHeroState { None = 0, Idle = 1, Walk = 2, Dead = 3 };
// Has the same number as EHeroState::Idle, which lets a test show that ids of different
// enumerations do not collide.
enum class EOtherState { First = 1 };

}  // namespace yarv::fsmtest

namespace yarv {
// The specialisation has to stand in the namespace of its template, so the test namespace is
// closed and reopened around it. It must also come before the first use of the traits for this
// enumeration.
template <>
struct EnumTraits<fsmtest::EHeroState> {
  static constexpr bool kHasNames = true;
  static std::string ToText(fsmtest::EHeroState s) {
    switch (s) {
      case fsmtest::EHeroState::None: return "None";
      case fsmtest::EHeroState::Idle: return "Idle";
      case fsmtest::EHeroState::Walk: return "Walk";
      case fsmtest::EHeroState::Dead: return "Dead";
    }
    // A number outside the four names is shown as digits, for example 7 as "7".
    return std::to_string(static_cast<int>(s));
  }
};
}  // namespace yarv

namespace yarv::fsmtest {

// An inline function with a local static gives one list for the whole program, however many test
// files include this header. There is no lock, so states must run on one thread.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class Traced : public FsmState<Hero> {
 public:
  // The name is the short prefix for trace entries, separate from kTypeName. The id goes to the
  // base class, which makes the state reachable by enumeration value.
  Traced(std::string name, FsmEnum id) : FsmState<Hero>(id), m_traceName(std::move(name)) {}

  // The helpers are protected for states; tests drive them from outside.
  using FsmState<Hero>::ChangeState;
  using FsmState<Hero>::OnEvent;
  using FsmState<Hero>::SubscribeEvent;
  using FsmState<Hero>::UnsubscribeEvent;

  // Hooks are optional. Each callback tests its hook first, because calling an empty std::function
  // throws.
  std::function<void(IFsm<Hero>*)> onInit;
  std::function<void(IFsm<Hero>*)> onEnter;
  std::function<void(IFsm<Hero>*, float)> onUpdate;
  std::function<void(IFsm<Hero>*, bool)> onLeave;
  std::function<void(IFsm<Hero>*)> onDestroy;

 protected:
  void OnInit(IFsm<Hero>* fsm) override {
    Trace().push_back(m_traceName + ".init");
    if (onInit) onInit(fsm);
  }
  void OnEnter(IFsm<Hero>* fsm) override {
    // std::to_string prints six decimals, so a fresh state shows t=0.000000 in the expected
    // traces.
    Trace().push_back(m_traceName + ".enter t=" + std::to_string(fsm->CurrentStateTime()));
    if (onEnter) onEnter(fsm);
  }
  // The second time value is ignored; a hook receives the first one, by which the state time
  // advances.
  void OnUpdate(IFsm<Hero>* fsm, float elapse, float) override {
    Trace().push_back(m_traceName + ".update");
    if (onUpdate) onUpdate(fsm, elapse);
  }
  void OnLeave(IFsm<Hero>* fsm, bool isShutdown) override {
    Trace().push_back(m_traceName + ".leave(" + (isShutdown ? "true" : "false") + ")");
    if (onLeave) onLeave(fsm, isShutdown);
  }
  void OnDestroy(IFsm<Hero>* fsm) override {
    // The base call removes the state's event subscriptions. An override without it would leave
    // handlers attached after shutdown.
    FsmState<Hero>::OnDestroy(fsm);
    Trace().push_back(m_traceName + ".destroy");
    if (onDestroy) onDestroy(fsm);
  }

 private:
  std::string m_traceName;
};

class Idle : public Traced {
 public:
  static constexpr std::string_view kTypeName = "Test.Idle";
  explicit Idle(FsmEnum id = EHeroState::Idle) : Traced("Idle", id) {}
};
class Walk : public Traced {
 public:
  static constexpr std::string_view kTypeName = "Test.Walk";
  // Passing another id makes a Walk that answers to it, for example EHeroState::Idle to provoke a
  // duplicate.
  explicit Walk(FsmEnum id = EHeroState::Walk) : Traced("Walk", id) {}
};
class Dead : public Traced {
 public:
  static constexpr std::string_view kTypeName = "Test.Dead";
  explicit Dead(FsmEnum id = EHeroState::Dead) : Traced("Dead", id) {}
};
// A state of another owner type.
class VillainState : public FsmState<Villain> {
 public:
  static constexpr std::string_view kTypeName = "Test.VillainState";
};

YARV_REGISTER_TYPE(Hero);
YARV_REGISTER_TYPE(Villain);
YARV_REGISTER_TYPE(NotAState);
YARV_REGISTER_TYPE(Idle);
YARV_REGISTER_TYPE(Walk);
YARV_REGISTER_TYPE(Dead);
YARV_REGISTER_TYPE(VillainState);

}  // namespace yarv::fsmtest
