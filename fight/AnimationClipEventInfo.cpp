/*
 * Writes a list of clip events to a JSON property and reads such an array back into a list that
 * the caller has already sized. Both directions share kTypeNames: the writer turns an event type
 * into its name through TypeName, and the loader searches the same table by name. A new event type
 * therefore needs a row there to survive the round trip.
 */
#include "fight/AnimationClipEventInfo.h"

#include <array>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(AnimationClipEventInfo);

namespace {

constexpr std::array<std::pair<std::string_view, AnimationClipEventType>, 3> kTypeNames{{
    {"ACET_Unknown", AnimationClipEventType::ACET_Unknown},
    {"ACET_HitFrame", AnimationClipEventType::ACET_HitFrame},
    {"ACET_BloodFrame", AnimationClipEventType::ACET_BloodFrame},
}};

// Returns void so that the loader can log and leave in one return statement.
void ReadFailed(size_t index, std::string_view why) {
  LogUtils::LogErrorFormat("The animation event {0} is not read: {1}", static_cast<int32_t>(index), why);
}

}  // namespace

std::string_view AnimationClipEventInfo::TypeName(AnimationClipEventType type) {
  YARV_HOTFIX_AS(std::string_view, "AnimationClipEventInfo.TypeName", static_cast<int32_t>(type));
  for (const auto& [name, t] : kTypeNames)
    if (t == type) return name;
  // An empty view marks a value without a row; the writer tests for it.
  return {};
}

void AnimationClipEventInfo::WriteEventInfoToJson(const List* infos, const std::string& propertyName,
                                                  engine::JsonValue& writer) {
  YARV_HOTFIX_VOID("AnimationClipEventInfo.WriteEventInfoToJson", infos, propertyName, &writer);
  if (!infos) return;
  if (!writer.is_object() && !writer.is_null()) {
    LogUtils::LogError("AnimationClipEventInfo", "the writer is no JSON object");
    return;
  }
  engine::JsonValue array = engine::JsonValue::array();
  for (const auto& info : *infos) {
    if (!info) {
      // The null keeps later events at their own index, since the loader matches array elements to
      // slots by position.
      array.push_back(nullptr);
      continue;
    }
    engine::JsonValue o = engine::JsonValue::object();
    o[AnimationClipNameJsonKey] = info->mAnimationClipName;
    const std::string_view type = TypeName(info->mAnimationClipEventType);
    // A value without a name is written as its number in text, so 7 becomes "7"; the loader finds
    // no such name and stops there.
    o[AnimationClipEventTypeJsonKey] =
        type.empty() ? std::to_string(static_cast<int32_t>(info->mAnimationClipEventType)) : std::string(type);
    o[AnimationClipEventTimeJsonKey] = static_cast<double>(info->mAnimationClipEventTime);
    array.push_back(std::move(o));
  }
  writer[propertyName] = std::move(array);
}

void AnimationClipEventInfo::LoadEventInfoFromJsonData(List* infos, const engine::JsonValue& jsonData) {
  YARV_HOTFIX_VOID("AnimationClipEventInfo.LoadEventInfoFromJsonData", infos, &jsonData);
  if (!infos || jsonData.is_null()) return;
  if (!jsonData.is_array()) {
    LogUtils::LogError("AnimationClipEventInfo", "the animation events are no JSON array");
    return;
  }
  for (size_t i = 0; i < jsonData.size(); ++i) {
    // With three elements and two slots, slots 0 and 1 are filled and the read ends at i = 2.
    // Surplus slots are left alone.
    if (i >= infos->size()) return ReadFailed(i, "the list is shorter than the array");
    // The fresh event goes into its slot before any check, so a failing element replaces the old
    // entry and shares no state with it.
    auto info = std::make_shared<AnimationClipEventInfo>();
    (*infos)[i] = info;
    const engine::JsonValue& e = jsonData[i];
    if (!e.is_object()) return ReadFailed(i, "no object");
    auto name = e.find(AnimationClipNameJsonKey);
    if (name == e.end() || !name->is_string()) return ReadFailed(i, "no clip name");
    info->mAnimationClipName = name->get<std::string>();
    auto type = e.find(AnimationClipEventTypeJsonKey);
    if (type == e.end() || !type->is_string()) return ReadFailed(i, "no event type");
    const auto typeName = type->get<std::string>();
    bool known = false;
    for (const auto& [n, t] : kTypeNames)
      if (n == typeName) {
        info->mAnimationClipEventType = t;
        known = true;
      }
    if (!known) return ReadFailed(i, "the event type " + typeName + " is no member");
    auto time = e.find(AnimationClipEventTimeJsonKey);
    // A whole number written without a decimal point reads as that number.
    if (time == e.end() || !time->is_number()) return ReadFailed(i, "no event time");
    info->mAnimationClipEventTime = static_cast<float>(time->get<double>());
  }
}

}  // namespace yarv
