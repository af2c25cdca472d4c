#pragma once
// The device description sent with the game-server login.

#include <string>

namespace yarv {

class Device {
 public:
  // A JSON object of the device's identity, platform, screen and hardware, in fixed member order.
  static std::string getDeviceDescription();
};

}  // namespace yarv
