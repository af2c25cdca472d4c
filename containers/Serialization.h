#pragma once
// Wrappers that carry a list or a dictionary through JSON as an object with named members:
//   Serialization<T>       {"m_target": [...]}
//   Serialization<K, V>    {"m_keys": [...], "m_values": [...]}; element i of "m_values"
//                          belongs to element i of "m_keys".
// Keys and values are written in their own JSON forms. Reading a dictionary whose keys repeat
// fails with ArgumentException (the caller catches it); entries beyond the shorter array are
// ignored. Use with nlohmann::json: json j = wrapper; j.get<Serialization<K, V>>().

#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "containers/Errors.h"

namespace yarv::JsonSerialization {

template <class... T>
class Serialization;

template <class T>
class Serialization<T> {
 public:
  Serialization() = default;
  explicit Serialization(std::vector<T> target) : m_target(std::move(target)) {}
  const std::vector<T>& ToList() const { return m_target; }

  friend void to_json(nlohmann::json& j, const Serialization& s) { j = nlohmann::json{{"m_target", s.m_target}}; }
  friend void from_json(const nlohmann::json& j, Serialization& s) {
    s.m_target = j.at("m_target").template get<std::vector<T>>();
  }

 private:
  std::vector<T> m_target;
};

template <class TKey, class TValue>
class Serialization<TKey, TValue> {
 public:
  using Map = std::unordered_map<TKey, TValue>;

  Serialization() = default;
  explicit Serialization(Map target) : m_target(std::move(target)) {}
  const Map& ToDictionary() const { return m_target; }

  // Fills m_keys and m_values from the dictionary, in its enumeration order.
  void OnBeforeSerialize() {
    m_keys.clear();
    m_values.clear();
    for (const auto& kv : m_target) {
      m_keys.push_back(kv.first);
      m_values.push_back(kv.second);
    }
  }
  // Rebuilds the dictionary from m_keys and m_values; a repeated key fails.
  void OnAfterDeserialize() {
    const size_t n = std::min(m_keys.size(), m_values.size());
    Map target;
    target.reserve(n);
    for (size_t i = 0; i < n; ++i)
      if (!target.emplace(m_keys[i], m_values[i]).second)
        throw ArgumentException("An item with the same key has already been added.");
    m_target = std::move(target);
  }

  friend void to_json(nlohmann::json& j, const Serialization& s) {
    nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
    for (const auto& kv : s.m_target) {
      keys.push_back(kv.first);
      values.push_back(kv.second);
    }
    j = nlohmann::json{{"m_keys", std::move(keys)}, {"m_values", std::move(values)}};
  }
  friend void from_json(const nlohmann::json& j, Serialization& s) {
    Serialization read;
    read.m_keys = j.at("m_keys").template get<std::vector<TKey>>();
    read.m_values = j.at("m_values").template get<std::vector<TValue>>();
    read.OnAfterDeserialize();
    s = std::move(read);
  }

 private:
  std::vector<TKey> m_keys;
  std::vector<TValue> m_values;
  Map m_target;
};

}  // namespace yarv::JsonSerialization
