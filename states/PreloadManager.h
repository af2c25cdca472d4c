#pragma once
// The preloader of common assets, created at start-up under the boot object.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class PreloadManager : public SingletonComponent<PreloadManager> {
 public:
  static constexpr std::string_view kTypeName = "PreloadManager";

  void Initialize() override;

};

}  // namespace yarv
