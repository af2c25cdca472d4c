#pragma once
// One buff toggle of the endless tower's buff choice: when its toggle changes, OnSelect reports
// the toggle's index and new state on the event bus (EEventKey::EndlessTowerBuffChoose with
// [index, isOn]); the tower panel script binds the toggle's change to it and handles the key.
// Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "engine/TemplateFields.h"

namespace yarv {

class EndlessTowerBuffsItem : public engine::Cloneable<EndlessTowerBuffsItem> {
 public:
  static constexpr std::string_view kTypeName = "EndlessTowerBuffsItem";

  // Set by the template or the tower panel; -1 until then.
  int32_t index = -1;

  EndlessTowerBuffsItem() = default;
  EndlessTowerBuffsItem(const EndlessTowerBuffsItem& other) : Cloneable(other), index(other.index) {}

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("index", &EndlessTowerBuffsItem::index)); }

  // Sends [index (int), whether the toggle on this object is on (bool)]; an object without a
  // toggle reports false.
  void OnSelect();
};

}  // namespace yarv
