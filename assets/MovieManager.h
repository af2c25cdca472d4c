#pragma once
// The movie player, created at start-up under the boot object; it has per-frame work.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class MovieManager : public SingletonComponent<MovieManager> {
 public:
  static constexpr std::string_view kTypeName = "MovieManager";

  void Initialize() override;
  bool EnableUpdate() const override;
};

}  // namespace yarv
