#pragma once
// The memory watch, created at start-up under the boot object.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class MemoryManager : public SingletonComponent<MemoryManager> {
 public:
  static constexpr std::string_view kTypeName = "MemoryManager";

  void Initialize() override;

};

}  // namespace yarv
