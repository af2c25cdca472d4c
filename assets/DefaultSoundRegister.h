#pragma once
// The registry of the default interface sounds, created at start-up under the boot object.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class DefaultSoundRegister : public SingletonComponent<DefaultSoundRegister> {
 public:
  static constexpr std::string_view kTypeName = "DefaultSoundRegister";

  void Initialize() override;

};

}  // namespace yarv
