#pragma once
// The binding service: binds a hero and a giant as partners (or undoes a binding).

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class GorunInheritService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GorunInheritService";

  void registerEvent() override;
  void unregisterEvent() override;

  // [a, b], each an integer as text (b = -1 undoes the binding of a): sends the binding request;
  // nothing is sent (logged) when either does not read. A reply with result 0 sends
  // SC_GetBindingIndexPairResult [a, b]; another result shows that code's notice. No card changes.
  void SendBindingIndexPair(Values values);
};

}  // namespace yarv::YarvGame
