#pragma once
// The owner of the game services: its creation creates and initialises every one of them.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class ServiceManager : public Singleton<ServiceManager> {
 public:
  static constexpr std::string_view kTypeName = "ServiceManager";

  void Initialize() override;
};

}  // namespace yarv
