#pragma once
// The manager of every state machine: a game module that advances each running machine once per
// frame, before any other module (priority 60), and shuts them all down first at exit
// (shutdown priority -1). Machines are named by their owner type's full class name, followed by
// "." and the machine's name when it has one.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <initializer_list>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "frame/Fsm.h"
#include "frame/GameModule.h"

namespace yarv::GameFramework::Fsm {

// The states given to CreateFsm; T is taken from the owner argument alone.
template <class T>
using StateSpan = std::span<const std::shared_ptr<FsmState<std::type_identity_t<T>>>>;
template <class T>
using StateList = std::initializer_list<std::shared_ptr<FsmState<std::type_identity_t<T>>>>;

class IFsmManager {
 public:
  static constexpr std::string_view kTypeName = "GameFramework.Fsm.IFsmManager";
  static constexpr bool kIsInterface = true;

  virtual ~IFsmManager() = default;

  virtual int Count() const = 0;

  template <class T>
  bool HasFsm() const {
    return FindFsm(Utility::Text::GetFullName<T>({})) != nullptr;
  }
  virtual bool HasFsm(const std::type_info* ownerType) const = 0;
  template <class T>
  bool HasFsm(std::string_view name) const {
    return FindFsm(Utility::Text::GetFullName<T>(name)) != nullptr;
  }
  virtual bool HasFsm(const std::type_info* ownerType, std::string_view name) const = 0;

  template <class T>
  std::shared_ptr<IFsm<T>> GetFsm() const {
    return std::dynamic_pointer_cast<IFsm<T>>(FindFsm(Utility::Text::GetFullName<T>({})));
  }
  virtual std::shared_ptr<FsmBase> GetFsm(const std::type_info* ownerType) const = 0;
  template <class T>
  std::shared_ptr<IFsm<T>> GetFsm(std::string_view name) const {
    return std::dynamic_pointer_cast<IFsm<T>>(FindFsm(Utility::Text::GetFullName<T>(name)));
  }
  virtual std::shared_ptr<FsmBase> GetFsm(const std::type_info* ownerType, std::string_view name) const = 0;

  // Every machine in creation order.
  virtual std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const = 0;

  // Creates, registers and returns a machine (not started); null, building nothing, when a
  // machine of that full name exists.
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(T* owner, StateSpan<T> states) {
    return CreateFsm<T>(std::string_view(), owner, states);
  }
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(std::string_view name, T* owner,
                                     StateSpan<T> states) {
    std::string fullName = Utility::Text::GetFullName<T>(name);
    if (FindFsm(fullName)) {
      LogUtils::LogErrorFormat("Already exist FSM '{0}'.", fullName);
      return nullptr;
    }
    std::shared_ptr<Fsm<T>> fsm = Fsm<T>::Create(std::string(name), owner, states);
    AddFsm(std::move(fullName), fsm);
    return fsm;
  }
  // The same with a braced list of states.
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(T* owner, StateList<T> states) {
    return CreateFsm<T>(std::string_view(), owner, std::span(states.begin(), states.size()));
  }
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(std::string_view name, T* owner,
                                     StateList<T> states) {
    return CreateFsm<T>(name, owner, std::span(states.begin(), states.size()));
  }

  // Shut the machine down and remove it; true when one was removed.
  template <class T>
  bool DestroyFsm() {
    return DestroyByName(Utility::Text::GetFullName<T>({}));
  }
  virtual bool DestroyFsm(const std::type_info* ownerType) = 0;
  template <class T>
  bool DestroyFsm(std::string_view name) {
    return DestroyByName(Utility::Text::GetFullName<T>(name));
  }
  virtual bool DestroyFsm(const std::type_info* ownerType, std::string_view name) = 0;
  template <class T>
  bool DestroyFsm(const IFsm<T>* fsm) {
    if (!fsm) {
      LogUtils::LogError("FSM is invalid.");
      return false;
    }
    return DestroyByName(Utility::Text::GetFullName<T>(fsm->Name()));
  }
  virtual bool DestroyFsm(const FsmBase* fsm) = 0;

 protected:
  virtual std::shared_ptr<FsmBase> FindFsm(std::string_view fullName) const = 0;
  virtual void AddFsm(std::string fullName, std::shared_ptr<FsmBase> fsm) = 0;
  virtual bool DestroyByName(std::string_view fullName) = 0;
};

class FsmManager final : public IGameModule, public IFsmManager {
 public:
  static constexpr std::string_view kTypeName = "GameFramework.Fsm.FsmManager";

  int Priority() const override { return 60; }
  int ShutDownPriority() const override { return -1; }
  bool EnableUpdate() const override { return true; }
  // Advances every machine that is not destroyed, over a snapshot taken at the start of the
  // pass: machines created meanwhile first run in the next frame, machines destroyed meanwhile
  // are skipped.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Shuts every machine down in creation order and forgets them.
  void Shutdown() override;

  int Count() const override { return static_cast<int>(m_fsms.size()); }

  using IFsmManager::DestroyFsm;
  using IFsmManager::GetFsm;
  using IFsmManager::HasFsm;

  bool HasFsm(const std::type_info* ownerType) const override;
  bool HasFsm(const std::type_info* ownerType, std::string_view name) const override;
  std::shared_ptr<FsmBase> GetFsm(const std::type_info* ownerType) const override;
  std::shared_ptr<FsmBase> GetFsm(const std::type_info* ownerType, std::string_view name) const override;
  std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const override;
  bool DestroyFsm(const std::type_info* ownerType) override;
  bool DestroyFsm(const std::type_info* ownerType, std::string_view name) override;
  bool DestroyFsm(const FsmBase* fsm) override;

 protected:
  std::shared_ptr<FsmBase> FindFsm(std::string_view fullName) const override;
  void AddFsm(std::string fullName, std::shared_ptr<FsmBase> fsm) override;
  bool DestroyByName(std::string_view fullName) override;

 private:
  struct Entry {
    std::string fullName;
    std::shared_ptr<FsmBase> fsm;
  };
  // The full name for a lookup by owner type; empty after "Owner type is invalid.".
  static std::string OwnerFullName(const std::type_info* ownerType, std::string_view name);

  std::vector<Entry> m_fsms;                        // creation order
  std::vector<std::shared_ptr<FsmBase>> m_tempFsms;  // per-frame snapshot, capacity kept
};

}  // namespace yarv::GameFramework::Fsm
