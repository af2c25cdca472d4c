/*
 * Turns boxed values into text and answers questions about what they hold. ToText, AsNumber and
 * Type each visit the variant inside Value, so a kind added to Value::Storage has to be handled in
 * TextVisitor and in the branches of both lambdas. Number text goes through FloatToText and type
 * names through detail::TypeText, which Object::ToString also uses for classes without an
 * override.
 */
#include "core/Value.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>

namespace yarv {

// The demangler allocates its result with malloc, so the text is copied into a std::string before
// the buffer is freed. When demangling fails, the raw name from type_info is used.
std::string detail::TypeText(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.name();
  std::free(d);
  return out;
}

std::string Object::ToString() const { return detail::TypeText(typeid(*this)); }

// Gives the shortest text that reads back to the same number. The narrowing for single precision
// matters: 0.1f prints as 0.1, while the same value printed as a double gives 0.10000000149011612.
std::string FloatToText(double v, bool singlePrecision) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = singlePrecision ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                           : std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  // Invariant-culture form: exponent as E+XX / E-XX.
  const size_t e = s.find('e');
  // 1e20 arrives as 1e+20 and leaves as 1E+20; 1e-7 arrives as 1e-07 and leaves as 1E-07.
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    char sign = '+';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      sign = exp[0];
      exp = exp.substr(1);
    }
    while (exp.size() < 2) exp = "0" + exp;
    s = mant + "E" + sign + exp;
  }
  return s;
}

namespace {
struct TextVisitor {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(bool b) const { return b ? "True" : "False"; }
  std::string operator()(int32_t v) const { return std::to_string(v); }
  std::string operator()(uint32_t v) const { return std::to_string(v); }
  std::string operator()(int64_t v) const { return std::to_string(v); }
  std::string operator()(uint64_t v) const { return std::to_string(v); }
  std::string operator()(float v) const { return FloatToText(v, true); }
  std::string operator()(double v) const { return FloatToText(v, false); }
  std::string operator()(const std::string& s) const { return s; }
  std::string operator()(const detail::EnumBox& e) const { return e.toText(e.value); }
  std::string operator()(const std::shared_ptr<Object>& o) const { return o ? o->ToString() : std::string(); }
  // An engine reference that leads nowhere prints null, unlike an absent value or an empty shared
  // object, which print nothing.
  std::string operator()(const engine::AnyRef& r) const { return r.get() ? r.get()->Name() : std::string("null"); }
  std::string operator()(const detail::RawPtr& p) const { return p.type ? detail::TypeText(*p.type) : std::string(); }
  std::string operator()(const std::shared_ptr<const detail::BoxBase>& b) const { return b ? b->Text() : std::string(); }
};
}  // namespace

std::string ToText(const Value& v) { return std::visit(TextVisitor{}, v.storage()); }

// Zero, false and empty text are values and not null-like.
bool Value::IsNullLike() const {
  if (IsNone()) return true;
  if (auto* o = std::get_if<std::shared_ptr<Object>>(&m_v)) return !*o;
  if (auto* r = std::get_if<engine::AnyRef>(&m_v)) return r->IsNull();
  if (auto* p = std::get_if<detail::RawPtr>(&m_v)) return p->ptr == nullptr;
  return false;
}

bool Value::IsNumber() const { return AsNumber().has_value(); }

// Booleans and enumerations do not count as numbers. A 64-bit integer beyond 2^53 may be rounded
// here, which is why ValueCast reads integers from storage first.
std::optional<double> Value::AsNumber() const {
  return std::visit(
      [](const auto& x) -> std::optional<double> {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> ||
                      std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
          return static_cast<double>(x);
        } else {
          return std::nullopt;
        }
      },
      m_v);
}

const std::type_info& Value::Type() const {
  return std::visit(
      [](const auto& x) -> const std::type_info& {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return typeid(void);
        } else if constexpr (std::is_same_v<T, detail::EnumBox>) {
          return *x.type;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Object>>) {
          if (!x) return typeid(void);
          // typeid on a reference to a polymorphic object names its real class, so a derived
          // object is not reported as Object.
          const Object& o = *x;
          return typeid(o);
        } else if constexpr (std::is_same_v<T, engine::AnyRef>) {
          if (!x.get()) return typeid(void);
          const engine::EngineObject& o = *x.get();
          return typeid(o);
        } else if constexpr (std::is_same_v<T, detail::RawPtr>) {
          return *x.type;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const detail::BoxBase>>) {
          return x->Type();
        } else {
          return typeid(T);
        }
      },
      m_v);
}

// Kinds must match first: an int32_t 1 differs from an int64_t 1. Boxes compare by identity, so
// copies of one Value are equal while two separate Boxed calls with the same content are not.
bool Value::operator==(const Value& o) const {
  if (m_v.index() != o.m_v.index()) return false;
  if (auto* b = std::get_if<std::shared_ptr<const detail::BoxBase>>(&m_v))
    return b->get() == std::get<std::shared_ptr<const detail::BoxBase>>(o.m_v).get();
  return m_v == o.m_v;
}

}  // namespace yarv
