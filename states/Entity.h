#pragma once
// The base of the game's characters, as far as it exists yet: its unique id, the instance id of
// its component, and its registration with the actor manager when it is created.

#include <cstdint>
#include <string_view>

#include "frame/GameModule.h"

namespace yarv {

class Entity : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "Entity";

  int32_t UniqueID() const { return m_uniqueID; }

 protected:
  void OnCreate() override;

 private:
  int32_t m_uniqueID = 0;
};

}  // namespace yarv
