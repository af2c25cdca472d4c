#pragma once
// The vocabulary of actor actions that scene objects announce on NotifyActorAction:
// [scene object instance id, Career, true to start / false to stop, ActorAction...].
// The actions are the sound layer's own enumeration; the careers are added here.

#include <cstdint>

#include "assets/DefaultSoundRegister.h"

namespace yarv {

namespace ActorActionDefine {
enum class Career : int32_t {
  Giant = 0,
  Ardu = 1,
  Soravi = 2,
};
}  // namespace ActorActionDefine

namespace BehaviourTree {
namespace ActorActionDefine = yarv::ActorActionDefine;
}  // namespace BehaviourTree

}  // namespace yarv
