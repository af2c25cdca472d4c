/*
 * Puts the manager's lookup, creation and destruction calls behind one check, which turns a
 * missing manager into a logged error and a neutral answer: 0, false, null or an empty vector. The
 * result alone therefore does not tell a missing manager from a missing machine. The pointer is
 * filled by Initialize, so calls made earlier take the default path. One family of overloads is
 * keyed by the template argument T and returns IFsm<T>, the other by a runtime std::type_info and
 * returns the untyped FsmBase.
 */
#pragma once
// The component singleton through which the state machines are reached. Creating it creates and
// registers the FsmManager module; every operation is forwarded to that manager.
//
//   FsmComponent::Create(bootTransform);
//   auto fsm = FsmComponent::Instance()->CreateFsm<GameEntry>(this, {...});

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "frame/FsmManager.h"
#include "frame/Singleton.h"

namespace yarv::GameFramework::Fsm {

class FsmComponent final : public SingletonComponent<FsmComponent> {
 public:
  static constexpr std::string_view kTypeName = "GameFramework.Fsm.FsmComponent";

  // The manager, null when it could not be obtained.
  const std::shared_ptr<IFsmManager>& Manager() const { return m_fsmManager; }

  // Has() comes first here and in the calls below; && and ?: skip the right-hand side when it is
  // false, so a null pointer is not dereferenced.
  int Count() const { return Has() ? m_fsmManager->Count() : 0; }

  template <class T>
  bool HasFsm() const {
    return Has() && m_fsmManager->HasFsm<T>();
  }
  bool HasFsm(const std::type_info* ownerType) const { return Has() && m_fsmManager->HasFsm(ownerType); }
  template <class T>
  bool HasFsm(std::string_view name) const {
    return Has() && m_fsmManager->HasFsm<T>(name);
  }
  bool HasFsm(const std::type_info* ownerType, std::string_view name) const {
    return Has() && m_fsmManager->HasFsm(ownerType, name);
  }

  template <class T>
  std::shared_ptr<IFsm<T>> GetFsm() const {
    // Also null when the machine found under T's full name is not an IFsm<T>, because the manager
    // looks up by name and then casts dynamically.
    return Has() ? m_fsmManager->GetFsm<T>() : nullptr;
  }
  std::shared_ptr<FsmBase> GetFsm(const std::type_info* ownerType) const {
    return Has() ? m_fsmManager->GetFsm(ownerType) : nullptr;
  }
  template <class T>
  std::shared_ptr<IFsm<T>> GetFsm(std::string_view name) const {
    return Has() ? m_fsmManager->GetFsm<T>(name) : nullptr;
  }
  std::shared_ptr<FsmBase> GetFsm(const std::type_info* ownerType, std::string_view name) const {
    return Has() ? m_fsmManager->GetFsm(ownerType, name) : nullptr;
  }
  // The vector shares ownership: machines can be destroyed while a caller walks it, and keeping it
  // keeps destroyed machines in memory.
  std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const {
    return Has() ? m_fsmManager->GetAllFsms() : std::vector<std::shared_ptr<FsmBase>>{};
  }

  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(T* owner, StateSpan<T> states) {
    // Null can mean no manager or a full name already in use; both are logged.
    return Has() ? m_fsmManager->CreateFsm<T>(owner, states) : nullptr;
  }
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(std::string_view name, T* owner, StateSpan<T> states) {
    return Has() ? m_fsmManager->CreateFsm<T>(name, owner, states) : nullptr;
  }
  // The array behind a braced list lives only until the calling expression ends, so the list must
  // not be stored.
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(T* owner, StateList<T> states) {
    return Has() ? m_fsmManager->CreateFsm<T>(owner, states) : nullptr;
  }
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(std::string_view name, T* owner, StateList<T> states) {
    return Has() ? m_fsmManager->CreateFsm<T>(name, owner, states) : nullptr;
  }

  template <class T>
  bool DestroyFsm() {
    return Has() && m_fsmManager->DestroyFsm<T>();
  }
  bool DestroyFsm(const std::type_info* ownerType) { return Has() && m_fsmManager->DestroyFsm(ownerType); }
  template <class T>
  bool DestroyFsm(std::string_view name) {
    return Has() && m_fsmManager->DestroyFsm<T>(name);
  }
  bool DestroyFsm(const std::type_info* ownerType, std::string_view name) {
    return Has() && m_fsmManager->DestroyFsm(ownerType, name);
  }
  template <class T>
  bool DestroyFsm(const IFsm<T>* fsm) {
    // The machine is found by T and its name, not by its address.
    return Has() && m_fsmManager->DestroyFsm<T>(fsm);
  }
  bool DestroyFsm(const FsmBase* fsm) { return Has() && m_fsmManager->DestroyFsm(fsm); }

  // Obtains the manager by its interface, which creates and registers FsmManager.
  void Initialize() override;

 private:
  // A component without manager answers every operation with a default.
  bool Has() const;

  // Set by Initialize and not cleared here, so the manager object lives at least as long as this
  // component.
  std::shared_ptr<IFsmManager> m_fsmManager;
};

}  // namespace yarv::GameFramework::Fsm
