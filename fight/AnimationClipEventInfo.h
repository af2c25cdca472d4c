#pragma once
// One timed event of an animation clip (a hit frame or a blood frame) and its JSON form: an array
// of objects {"AnimationClipName": text, "AnimationClipEventType": member name,
// "AnimationClipEventTime": seconds as a real number}, keys in that order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Json.h"

namespace yarv {

enum class AnimationClipEventType : int32_t { ACET_Unknown = 0, ACET_HitFrame = 1, ACET_BloodFrame = 2 };

class AnimationClipEventInfo : public Object {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.AnimationClipEventInfo";
  static constexpr const char* AnimationClipNameJsonKey = "AnimationClipName";
  static constexpr const char* AnimationClipEventTypeJsonKey = "AnimationClipEventType";
  static constexpr const char* AnimationClipEventTimeJsonKey = "AnimationClipEventTime";
  using List = std::vector<std::shared_ptr<AnimationClipEventInfo>>;

  // Sets writer[propertyName] to the array of the events (a null entry writes null); nothing
  // for a null list or a writer that is not an object (or null).
  static void WriteEventInfoToJson(const List* infos, const std::string& propertyName, engine::JsonValue& writer);
  // Puts a new event into slot i of `infos` for each element i of the JSON array. A time may be
  // written as an integer. A missing key, a type name that is no member, a time that is no
  // number, an element that is no object or a list shorter than the array ends the read (logged):
  // the slots before stay filled, the slot of the failing element holds the fields read so far,
  // later slots stay as they were. Nothing for a null list or a value that is no array.
  static void LoadEventInfoFromJsonData(List* infos, const engine::JsonValue& jsonData);

  static std::string_view TypeName(AnimationClipEventType type);

  std::string mAnimationClipName;
  AnimationClipEventType mAnimationClipEventType = AnimationClipEventType::ACET_Unknown;
  float mAnimationClipEventTime = 0;
};

}  // namespace yarv
