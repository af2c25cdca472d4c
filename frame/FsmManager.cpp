/*
 * Keeps the state machines in one vector of full name and pointer, searched linearly. Lookups by
 * owner type first build the full name and then go through FindFsm or DestroyByName, so a null
 * type ends as null or false. Update and shutdown walk copies of the list, because the machines
 * run their own code there and may add or remove machines meanwhile.
 */
#include "frame/FsmManager.h"

#include <algorithm>

namespace yarv::GameFramework::Fsm {

YARV_REGISTER_TYPE(IFsmManager);
YARV_REGISTER_TYPE(FsmManager);

void FsmManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  m_tempFsms.clear();
  for (const auto& e : m_fsms) m_tempFsms.push_back(e.fsm);
  for (const auto& fsm : m_tempFsms) {
    // The snapshot holds a reference, so a machine destroyed earlier in this pass is still a live
    // object that can be asked.
    if (fsm->IsDestroyed()) continue;
    fsm->Update(elapseSeconds, realElapseSeconds);
  }
  // Drops the snapshot's references now, so a destroyed machine is freed at once.
  m_tempFsms.clear();
}

void FsmManager::Shutdown() {
  std::vector<std::shared_ptr<FsmBase>> all = GetAllFsms();
  // Machines stay registered while they shut down; the entries go only after the last one.
  for (const auto& fsm : all) fsm->Shutdown();
  m_fsms.clear();
  m_tempFsms.clear();
}

std::string FsmManager::OwnerFullName(const std::type_info* ownerType, std::string_view name) {
  if (!ownerType) {
    LogUtils::LogError("Owner type is invalid.");
    return {};
  }
  // For example, owner class Game.Player with the name "move" gives "Game.Player.move", and with
  // an empty name just "Game.Player".
  return Utility::Text::GetFullName(ownerType, name);
}

bool FsmManager::HasFsm(const std::type_info* ownerType) const { return GetFsm(ownerType, {}) != nullptr; }

bool FsmManager::HasFsm(const std::type_info* ownerType, std::string_view name) const {
  return GetFsm(ownerType, name) != nullptr;
}

std::shared_ptr<FsmBase> FsmManager::GetFsm(const std::type_info* ownerType) const { return GetFsm(ownerType, {}); }

std::shared_ptr<FsmBase> FsmManager::GetFsm(const std::type_info* ownerType, std::string_view name) const {
  const std::string fullName = OwnerFullName(ownerType, name);
  if (fullName.empty()) return nullptr;
  return FindFsm(fullName);
}

std::vector<std::shared_ptr<FsmBase>> FsmManager::GetAllFsms() const {
  std::vector<std::shared_ptr<FsmBase>> out;
  out.reserve(m_fsms.size());
  for (const auto& e : m_fsms) out.push_back(e.fsm);
  return out;
}

bool FsmManager::DestroyFsm(const std::type_info* ownerType) { return DestroyFsm(ownerType, {}); }

bool FsmManager::DestroyFsm(const std::type_info* ownerType, std::string_view name) {
  const std::string fullName = OwnerFullName(ownerType, name);
  if (fullName.empty()) return false;
  return DestroyByName(fullName);
}

bool FsmManager::DestroyFsm(const FsmBase* fsm) {
  if (!fsm) {
    LogUtils::LogError("FSM is invalid.");
    return false;
  }
  return DestroyFsm(&fsm->OwnerType(), fsm->Name());
}

std::shared_ptr<FsmBase> FsmManager::FindFsm(std::string_view fullName) const {
  for (const auto& e : m_fsms)
    if (e.fullName == fullName) return e.fsm;
  return nullptr;
}

void FsmManager::AddFsm(std::string fullName, std::shared_ptr<FsmBase> fsm) {
  // No duplicate check here: CreateFsm has looked the name up before it calls this.
  m_fsms.push_back({std::move(fullName), std::move(fsm)});
}

bool FsmManager::DestroyByName(std::string_view fullName) {
  // This reference keeps the machine alive through Shutdown, even if one of its states removes the
  // list entry meanwhile.
  std::shared_ptr<FsmBase> fsm = FindFsm(fullName);
  if (!fsm) return false;
  fsm->Shutdown();
  // Looked up again: the machine's own states may have changed the list while shutting down
  // (a state that destroys its own machine from OnLeave has removed it already).
  auto it = std::find_if(m_fsms.begin(), m_fsms.end(), [&](const Entry& e) { return e.fsm == fsm; });
  if (it != m_fsms.end()) m_fsms.erase(it);
  // True even when the entry was already gone, since the machine was there when the call began.
  return true;
}

}  // namespace yarv::GameFramework::Fsm
