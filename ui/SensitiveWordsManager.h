#pragma once
// The filter of words that players may not use, created at start-up under the boot object.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class SensitiveWordsManager : public SingletonComponent<SensitiveWordsManager> {
 public:
  static constexpr std::string_view kTypeName = "SensitiveWordsManager";

  void Initialize() override;

};

}  // namespace yarv
