#pragma once
// The service of the time-limited activities. So far it sends the activity actions of the
// sign-in and the endless tower: DoActivityAction [activity type name, JSON text] becomes the
// activity request of that type (1 to 41) carrying the text's UTF-8 bytes. A name that is no
// activity type, or a type outside 1 to 41, is logged and sends nothing.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class ActivitService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ActivitService";

  void registerEvent() override;
  void unregisterEvent() override;

  void onDoActivityAction(Values values);
};

}  // namespace yarv::YarvGame
