#pragma once
// The fight presentation's combat data dispatcher: collects the QTE grades of one skill
// performance through one grade listener, made at the first listen and kept for the life of the
// dispatcher. One collection is open at a time, from ListenNewCombat to the next
// ClearOldCombatData or ListenNewCombat.

#include <cstdint>
#include <memory>
#include <string_view>

#include "fightview/QuickTimeEventDefine.h"
#include "frame/Singleton.h"

namespace yarv {

class CombatDataDispatcher : public Singleton<CombatDataDispatcher> {
 public:
  static constexpr std::string_view kTypeName = "CombatDataDispatcher";
  using Listener = QuickTimeEventDefine::QuickTimeEventTriggerListener;

  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Finishes the open collection and starts one: each grade goes to triggeredCallBack (QTE
  // index in start order, grade); the final list goes once to finalCallBack, at the first grade
  // with notifyInstant, else at the next clear. skillID is not used.
  void ListenNewCombat(int32_t skillID, Listener::TriggeredCallBack triggeredCallBack,
                       Listener::FinalCallBack finalCallBack, bool notifyInstant);
  // Reports the final list if it was not reported yet, then forgets the collection (also when
  // the final callback fails; the failure goes on to the caller). Nothing before any listen.
  void ClearOldCombatData();
  int32_t GetTriggerCountFromSkill(int32_t skillID);
  // No per-skill data is held: always null.
  std::shared_ptr<void> GetSkillQTEMotions(int32_t skillID);

  Listener* qteListener() const;

 private:
  std::unique_ptr<Listener> m_qteListener;
  bool m_notifyInstant = false;
  int32_t m_triggerCount = 0;
};

}  // namespace yarv
