#pragma once
// The badges that mark panels with something new.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class RedDotCheckManager : public Singleton<RedDotCheckManager> {
 public:
  static constexpr std::string_view kTypeName = "RedDotCheckManager";

  void Initialize() override;
  // Drops every badge registration and the cached badge state.
  void ClearAll();
};

}  // namespace yarv
