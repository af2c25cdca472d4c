#pragma once
// Data slots of the state machines. Variable<> is the untyped slot; Variable<T> holds a T.
//
//   fsm->SetData("hp", std::make_shared<Variable<int32_t>>(30));
//   auto hp = fsm->GetData<Variable<int32_t>>("hp");   // null (with an error) for another type

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"

namespace yarv::GameFramework::Fsm {

template <class T = void>
class Variable;

template <>
class Variable<void> {
 public:
  virtual ~Variable() = default;
  // The type of the value the slot holds.
  virtual const std::type_info& Type() const = 0;
  virtual yarv::Value GetValue() const = 0;
  virtual void SetValue(const yarv::Value& value) = 0;
  virtual void Reset() = 0;
  virtual std::string ToString() const { return ToText(GetValue()); }
};

namespace detail {
template <class T>
struct IsSharedObject : std::false_type {};
template <class T>
struct IsSharedObject<std::shared_ptr<T>> : std::is_base_of<Object, T> {};

// Types that a Value holds directly and reads back as themselves; any other T is boxed.
template <class T>
inline constexpr bool kDirectValue =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_enum_v<T> || IsSharedObject<T>::value ||
    engine::IsRef<T>::value || std::is_pointer_v<T>;
}  // namespace detail

template <class T>
class Variable : public Variable<void> {
 public:
  Variable() = default;
  explicit Variable(T value) : m_Value(std::move(value)) {}

  const T& Value() const { return m_Value; }
  void set_Value(T value) { m_Value = std::move(value); }

  const std::type_info& Type() const override { return typeid(T); }

  yarv::Value GetValue() const override {
    if constexpr (std::is_same_v<T, yarv::Value>) {
      return m_Value;
    } else if constexpr (detail::kDirectValue<T>) {
      return yarv::ToValue(m_Value);
    } else {
      return yarv::Value::Boxed<T>(m_Value);
    }
  }

  // Accepts null (stores the default of T) or a T. A value of another type is a type error:
  // it is logged and the slot keeps its value.
  void SetValue(const yarv::Value& value) override {
    if (value.IsNone()) {
      m_Value = T{};
      return;
    }
    if (auto typed = value.Get<T>()) {
      m_Value = std::move(*typed);
      return;
    }
    LogUtils::LogErrorFormat("Variable of type '{0}' can not take a value of type '{1}'.", TypeRegistry::FullNameOf<T>(),
                             TypeRegistry::Of(value.Type()).fullName);
  }

  void Reset() override { m_Value = T{}; }

  std::string ToString() const override {
    const yarv::Value v = GetValue();
    return v.IsNullLike() ? std::string("<Null>") : ToText(v);
  }

 private:
  T m_Value{};
};

}  // namespace yarv::GameFramework::Fsm
