/*
 * Holds the non-template parts of the state machine: boxed enumeration ids, and the type checks
 * and error messages that the header's templates call. DerivesFrom lets a state class known only
 * at run time be checked against a machine's state base.
 */
#include "frame/Fsm.h"

#include <cxxabi.h>

namespace yarv::GameFramework::Fsm {

FsmEnum FsmEnum::FromValue(const yarv::Value& v) {
  FsmEnum out;
  if (const auto* box = std::get_if<yarv::detail::EnumBox>(&v.storage())) out.m_box = *box;
  return out;
}

std::string FsmEnum::ToString() const {
  if (!m_box.type) return {};
  return m_box.toText ? m_box.toText(m_box.value) : std::to_string(m_box.value);
}

bool FsmEnum::operator==(const FsmEnum& o) const {
  // Two missing ids are equal, a missing and a present one are not; the boxes are compared only
  // when both carry a type.
  if (!m_box.type || !o.m_box.type) return m_box.type == o.m_box.type;
  return m_box == o.m_box;
}

namespace detail {

// Walks the base classes recorded in the run-time type information (Itanium C++ ABI).
bool DerivesFrom(const std::type_info& derived, const std::type_info& base) {
  if (derived == base) return true;
  if (const auto* si = dynamic_cast<const abi::__si_class_type_info*>(&derived))
    return DerivesFrom(*si->__base_type, base);
  if (const auto* vmi = dynamic_cast<const abi::__vmi_class_type_info*>(&derived)) {
    // Classes with several, virtual or non-public bases are described this way. The search goes
    // depth first and skips non-public bases.
    for (unsigned i = 0; i < vmi->__base_count; ++i) {
      const auto& info = vmi->__base_info[i];
      if ((info.__offset_flags & abi::__base_class_type_info::__public_mask) && DerivesFrom(*info.__base_type, base))
        return true;
    }
  }
  return false;
}

const std::string& ClassName(const std::type_info& type) { return TypeRegistry::Of(type).fullName; }

void LogError(const char* text) { LogUtils::LogError(text); }

void LogDataTypeError(const std::string& fsmFullName, std::string_view dataName, const Variable<>& slot,
                      const std::string& wanted) {
  LogUtils::LogErrorFormat("FSM '{0}' data '{1}' is a '{2}', not a '{3}'.", fsmFullName, dataName,
                           ClassName(typeid(slot)), wanted);
}

}  // namespace detail

}  // namespace yarv::GameFramework::Fsm
