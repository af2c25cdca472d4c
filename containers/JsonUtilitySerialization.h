#pragma once
// Wrappers that write an insertion-ordered dictionary or a list as JSON and read them back:
//   JsonUtilitySerializationDictionary<K, V>  {"_keys": [...], "_values": [...]}, keys in the
//       dictionary's order; reading writes each pair through the indexer, so a repeated key
//       keeps its first position and its last value; entries beyond the shorter array are
//       ignored.
//   JsonUtilitySerializationList<T>           {"data": [...]}
// Text that is not valid JSON for the wrapper is logged as an error and read as nothing (null).

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "containers/Dictionary.h"
#include "core/LogUtils.h"
#include "engine/Object.h"

namespace yarv::ContainerUtilities {

namespace detail {
// The whole text of a file; nothing when no file exists there.
inline std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// Parses a text that must hold a JSON object.
inline nlohmann::json ParseObject(std::string_view text) {
  nlohmann::json j = nlohmann::json::parse(text);
  if (!j.is_object()) throw std::invalid_argument("JSON must represent an object type");
  return j;
}

template <class F>
auto ReadJson(std::string_view what, F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("{0}: invalid JSON: {1}", what, e.what());
    return nullptr;
  }
}
}  // namespace detail

template <class TKey, class TValue>
class JsonUtilitySerializationDictionary {
 public:
  using Target = Container::Dictionary<TKey, TValue>;

  JsonUtilitySerializationDictionary() : _target(std::make_shared<Target>()) {}
  // Wraps the given dictionary (not copied).
  explicit JsonUtilitySerializationDictionary(std::shared_ptr<Target> dictionary)
      : _target(dictionary ? std::move(dictionary) : std::make_shared<Target>()) {}

  Target& data() const { return *_target; }
  // The stored value, or the default value when the key is absent.
  TValue operator[](const TKey& key) const { return _target->TryGetValue(key, TValue{}); }
  void Set(const TKey& key, const TValue& value) { _target->Set(key, value); }

  // The step before writing: the keys and values in the dictionary's order.
  void OnBeforeSerialize() {
    _keys.clear();
    _values.clear();
    for (int32_t i = 0; i < _target->Count(); ++i) {
      const auto& kv = _target->GetElement(i);
      _keys.push_back(kv.Key);
      _values.push_back(kv.Value);
    }
  }
  // The step after reading: a new dictionary written pair by pair through the indexer.
  void OnAfterDeserialize() {
    const size_t n = std::min(_keys.size(), _values.size());
    auto target = std::make_shared<Target>(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) target->Set(_keys[i], _values[i]);
    _target = std::move(target);
  }

  std::string ToJson() {
    OnBeforeSerialize();
    return nlohmann::json{{"_keys", _keys}, {"_values", _values}}.dump();
  }
  static std::shared_ptr<JsonUtilitySerializationDictionary> CreateFromJson(std::string_view text) {
    return detail::ReadJson("JsonUtilitySerializationDictionary", [&] {
      const nlohmann::json j = detail::ParseObject(text);
      auto out = std::make_shared<JsonUtilitySerializationDictionary>();
      if (j.contains("_keys")) out->_keys = j.at("_keys").template get<std::vector<TKey>>();
      if (j.contains("_values")) out->_values = j.at("_values").template get<std::vector<TValue>>();
      out->OnAfterDeserialize();
      return out;
    });
  }
  // Null when no file exists at the path.
  static std::shared_ptr<JsonUtilitySerializationDictionary> CreateFromJsonFile(const std::string& path) {
    const auto text = detail::ReadWholeFile(path);
    return text ? CreateFromJson(*text) : nullptr;
  }
  // An object of type T read from the text (nlohmann from_json); null for an empty text.
  template <class T>
  static std::shared_ptr<T> CreateFromJson(std::string_view text) {
    if (text.empty()) return nullptr;
    return detail::ReadJson("JsonUtilitySerializationDictionary", [&] {
      return std::make_shared<T>(nlohmann::json::parse(text).template get<T>());
    });
  }
  template <class T>
  static std::shared_ptr<T> CreateFromJsonFile(const std::string& path) {
    const auto text = detail::ReadWholeFile(path);
    return text ? CreateFromJson<T>(*text) : nullptr;
  }

 private:
  std::vector<TKey> _keys;
  std::vector<TValue> _values;
  std::shared_ptr<Target> _target;
};

template <class T>
class JsonUtilitySerializationList {
 public:
  JsonUtilitySerializationList() : data(std::make_shared<std::vector<T>>()) {}
  // Wraps the given list (not copied).
  explicit JsonUtilitySerializationList(std::shared_ptr<std::vector<T>> list)
      : data(list ? std::move(list) : std::make_shared<std::vector<T>>()) {}

  std::string ToJson() const { return nlohmann::json{{"data", *data}}.dump(); }
  static std::shared_ptr<JsonUtilitySerializationList> CreateFromJson(std::string_view text) {
    return detail::ReadJson("JsonUtilitySerializationList", [&] {
      const nlohmann::json j = detail::ParseObject(text);
      auto out = std::make_shared<JsonUtilitySerializationList>();
      if (j.contains("data")) *out->data = j.at("data").template get<std::vector<T>>();
      return out;
    });
  }
  static std::shared_ptr<JsonUtilitySerializationList> CreateFromJsonFile(const std::string& path) {
    const auto text = detail::ReadWholeFile(path);
    return text ? CreateFromJson(*text) : nullptr;
  }

  std::shared_ptr<std::vector<T>> data;
};

// The empty base of the engine data assets that carry settings.
class CustomScriptableObject : public engine::EngineObject {};

}  // namespace yarv::ContainerUtilities
