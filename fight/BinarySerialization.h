#pragma once
// Round records and lock-step actions as binary object-graph images (overview of the layout in
// ARCHITECTURE.md, Round records): a serialization header, one library record per code library,
// class records naming every member with its type, every object once and later references to it
// by id, and a message end.
//
// Only the record classes are written or read. The reader builds nothing but those classes, so
// an image from another player cannot name any other type; it checks every id, reference and
// member type, and bounds every length and the nesting depth by the input. A bad image gives a
// logged error and null, never an exception.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/Value.h"

namespace yarv {

class BinarySerialization {
 public:
  static constexpr std::string_view kTypeName = "FightLockstep.BinarySerialization";

  // The image of `obj`; absent for null and for an object whose class is not written (a
  // performance action not marked for the record, or any class outside the record classes).
  static std::optional<std::vector<uint8_t>> SerializeObjectToByteArray(const std::shared_ptr<Object>& obj);
  // The root object of an image, or null after a logged error when the bytes are not a valid
  // image of the record classes.
  static std::shared_ptr<Object> DeserializeObject(std::span<const uint8_t> bytes);
  // The same for an image given as Base64 text; null for text that is not Base64.
  static std::shared_ptr<Object> DeserializeObjectFromBase64(std::string_view base64);

  // The root object when it is a T (or derives from it); null otherwise.
  template <class T>
  static std::shared_ptr<T> DeserializeObject(std::span<const uint8_t> bytes) {
    YARV_HOTFIX_AS(std::shared_ptr<T>, "BinarySerialization.DeserializeObjectAs", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return std::dynamic_pointer_cast<T>(DeserializeObject(bytes));
  }
  template <class T>
  static std::shared_ptr<T> DeserializeObject(std::string_view base64) {
    YARV_HOTFIX_AS(std::shared_ptr<T>, "BinarySerialization.DeserializeObjectAsFromBase64", std::string(base64));
    return std::dynamic_pointer_cast<T>(DeserializeObjectFromBase64(base64));
  }
};

}  // namespace yarv
