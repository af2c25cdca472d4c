#pragma once
// Labels on enumeration members: Description (one text) and DescriptionExt (a text and a
// message), and the readers that find them by the member's name. An enumeration gives its
// labels by specialising EnumLabels:
//
//   template <> struct yarv::InternalModule::EnumLabels<TimeLineConditionCheckType> {
//     static std::span<const AttributeDefines::MemberLabels> Members();
//   };
//
// Member names come from EnumTraits<E> (frame/Value.h); a value without a name reads as its
// number. Labels belong to the member itself only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/Value.h"

namespace yarv::InternalModule {

class AttributeDefines {
 public:
  struct Description {
    std::string description;
  };
  struct DescriptionExt {
    std::string description;
    std::string message;
  };
  using Attribute = std::variant<Description, DescriptionExt>;
  struct MemberLabels {
    std::string_view name;
    std::vector<Attribute> attributes;
  };

  // The description of the member the value names; the value's text form when there is none.
  template <class E>
  static std::string GetDescription(E value);
  // The first DescriptionExt of the member the value names, or null.
  template <class E>
  static const DescriptionExt* GetDescriptionExt(E value);
  // The labels of the first member of that name (empty when it has none), or null when the
  // enumeration has no such member.
  template <class E>
  static const std::vector<Attribute>* GetAttributes(std::string_view memberName);

  template <class E>
  static std::string TextOf(E value) {
    if constexpr (EnumTraits<E>::kHasNames) {
      return EnumTraits<E>::ToText(value);
    } else {
      return std::to_string(static_cast<std::underlying_type_t<E>>(value));
    }
  }
};

template <class E>
struct EnumLabels {
  static std::span<const AttributeDefines::MemberLabels> Members() { return {}; }
};

template <class E>
const std::vector<AttributeDefines::Attribute>* AttributeDefines::GetAttributes(std::string_view memberName) {
  for (const auto& m : EnumLabels<E>::Members())
    if (m.name == memberName) return &m.attributes;
  if constexpr (EnumTraits<E>::kHasNames) {
    static const std::vector<Attribute> kNone;
    if (auto v = EnumTraits<E>::Parse(memberName); v && EnumTraits<E>::ToText(*v) == memberName) return &kNone;
  }
  return nullptr;
}

template <class E>
std::string AttributeDefines::GetDescription(E value) {
  const std::string text = TextOf(value);
  if (const auto* attrs = GetAttributes<E>(text))
    for (const auto& a : *attrs)
      if (const auto* d = std::get_if<Description>(&a)) return d->description;
  return text;
}

template <class E>
const AttributeDefines::DescriptionExt* AttributeDefines::GetDescriptionExt(E value) {
  if (const auto* attrs = GetAttributes<E>(TextOf(value)))
    for (const auto& a : *attrs)
      if (const auto* d = std::get_if<DescriptionExt>(&a)) return d;
  return nullptr;
}

}  // namespace yarv::InternalModule
