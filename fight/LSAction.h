#pragma once
// Lock-step actions: what one team-battle client hands the others besides the round's
// performance actions. The quick-time result travels inside the round record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "fight/FightTypes.h"

namespace yarv {

class LSAction : public Object, public std::enable_shared_from_this<LSAction> {
 public:
  static constexpr std::string_view kTypeName = "FightLockstep.LSAction";

  // Applies the action on the receiving client; the base does nothing.
  virtual void ProcessAction();

 protected:
  int32_t NetworkAverage() const;
  void SetNetworkAverage(int32_t v);
  int32_t RuntimeAverage() const;
  void SetRuntimeAverage(int32_t v);
  const std::string& PlayerUUID() const;
  void SetPlayerUUID(std::string v);

 private:
  template <class A>
  friend void VisitRecordMembers(A& a, LSAction& x);
  int32_t m_networkAverage = 0;
  int32_t m_runtimeAverage = 0;
  std::string m_playerUUID;
};

// One quick-time result of the sending player's turn.
class QTEOperationResultLSAction : public LSAction {
 public:
  static constexpr std::string_view kTypeName = "FightLockstep.QTEOperationResultLSAction";

  QTEOperationResultLSAction() = default;
  QTEOperationResultLSAction(int32_t qteTagID, PerformanceType result);
  // The player whose turn graded the QTE.
  using LSAction::PlayerUUID;
  using LSAction::SetPlayerUUID;

  // Raises EEventKey_Fight_LSQTEOperationResultActionProcess with this action as the argument
  // (shared when the action is held by a shared pointer, else a non-owning pointer).
  void ProcessAction() override;

  int32_t mQTETagID = 0;
  PerformanceType mResultPerformanceType = PerformanceType::Performance_None;
};

}  // namespace yarv
