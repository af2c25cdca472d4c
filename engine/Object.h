#pragma once
// Engine objects and the handles that refer to them. The engine owns every scene object and
// component; everyone else holds a Ref, which reads as null once the object is destroyed.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

struct LifeToken {
  bool alive = true;
};

// A base that gives a plain class a life for the scripts: a script holding one of its objects
// reads it as destroyed once it is freed (a copy is a new object with a life of its own).
class ScriptLife {
 public:
  ScriptLife() = default;
  ScriptLife(const ScriptLife&) {}
  ScriptLife& operator=(const ScriptLife&) { return *this; }
  ~ScriptLife() { m_life->alive = false; }
  const std::shared_ptr<LifeToken>& LuaLifeToken() const { return m_life; }

 private:
  std::shared_ptr<LifeToken> m_life = std::make_shared<LifeToken>();
};

class EngineObject : public std::enable_shared_from_this<EngineObject> {
 public:
  EngineObject();
  // A copy is a new object: its own id and life.
  EngineObject(const EngineObject& other);
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject();

  int InstanceId() const { return m_instanceId; }
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  bool IsDestroyed() const { return !m_token->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return m_token; }

 protected:
  // Objects that live and die with another (a transform with its scene object) share its token.
  explicit EngineObject(std::shared_ptr<LifeToken> shared);
  void MarkDestroyed() { m_token->alive = false; }
  friend class Engine;

 private:
  int m_instanceId;
  std::string m_name;
  std::shared_ptr<LifeToken> m_token;
};

namespace detail {
// A handle's `->` or `*` reached a destroyed object (`handle` names the handle, `type` the
// object's type as typeid gives it): an assertion in debug builds; in release builds an error
// in the current engine's log (stderr without one), after which the caller gets null.
void DeadDereference(const char* handle, const char* type);
}  // namespace detail

// A handle to an engine object: null when empty or when the object has been destroyed. `->` and
// `*` on a destroyed object fail loudly (detail::DeadDereference); get() is the quiet form.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : m_ptr(p), m_token(p ? p->Token() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : m_ptr(o.Raw()), m_token(o.RawToken()) {}

  T* get() const { return (m_token && m_token->alive) ? m_ptr : nullptr; }
  T* operator->() const { return Checked("Ref ->"); }
  T& operator*() const { return *Checked("Ref *"); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsNull() const { return get() == nullptr; }
  // True when the handle once referred to an object that is now destroyed.
  bool IsDestroyed() const { return m_ptr && (!m_token || !m_token->alive); }

  // The pointer even after destruction (identity only; never dereference it).
  T* Raw() const { return m_ptr; }
  const std::shared_ptr<LifeToken>& RawToken() const { return m_token; }

  // Two handles are equal when both read null or both name the same live object.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* Checked(const char* handle) const {
    T* p = get();
    if (!p && m_ptr) [[unlikely]]
      detail::DeadDereference(handle, typeid(T).name());
    return p;
  }

  T* m_ptr = nullptr;
  std::shared_ptr<LifeToken> m_token;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using element = T;
};

// A handle to an engine object of any type, cast back with As<T>().
class AnyRef {
 public:
  AnyRef() = default;
  template <class T>
  AnyRef(const Ref<T>& r) : m_ref(r) {}
  EngineObject* get() const { return m_ref.get(); }
  bool IsNull() const { return m_ref.IsNull(); }
  template <class T>
  Ref<T> As() const {
    if (auto* p = dynamic_cast<T*>(m_ref.get())) return Ref<T>(p);
    return {};
  }
  bool operator==(const AnyRef& o) const { return m_ref.Raw() == o.m_ref.Raw(); }

 private:
  Ref<EngineObject> m_ref;
};

}  // namespace engine
