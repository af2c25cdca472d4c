#pragma once
// Components that object templates name by their full class name. A class registered with
// YARV_REGISTER_TYPE is found through the type registry and added without fields; one
// registered with YARV_REGISTER_TEMPLATE_COMPONENT (in its source file) also has the fields its
// JsonFields() lists (engine/Json.h) loaded from the template before it is created:
//
//   class Spinner : public GameMonoBehaviour {
//    public:
//     static constexpr std::string_view kTypeName = "Game.Spinner";
//     float speed = 1;
//     static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("speed", &Spinner::speed)); }
//   };
//   YARV_REGISTER_TEMPLATE_COMPONENT(Spinner);

#include <string>

#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"

namespace yarv {

// Adds the type registry as the template factory's resolver (done at start-up; idempotent).
void UseTypeRegistryForTemplates();

}  // namespace yarv

#define YARV_REGISTER_TEMPLATE_COMPONENT(T)                                                        \
  YARV_REGISTER_TYPE(T);                                                                           \
  [[maybe_unused]] static const bool YARV_CONCAT(yarv_template_reg_, __COUNTER__) = [] {           \
    ::engine::ComponentFactory::Register<T>(std::string(::yarv::TypeRegistry::FullNameOf<T>()));   \
    return true;                                                                                   \
  }()
