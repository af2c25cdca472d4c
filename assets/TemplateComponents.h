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
//
// A class whose fields include references, vectors, colours or curves lists them in
// TemplateFields() (engine/TemplateFields.h) and registers with YARV_REGISTER_TEMPLATE_FIELDS.
// Either way the fields are declared, so the packer refuses a field the class does not have.

#include <string>

#include "core/TypeRegistry.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"

namespace yarv {

// Adds the type registry as the template factory's resolver (done at start-up; idempotent).
void UseTypeRegistryForTemplates();


}  // namespace yarv

#define YARV_REGISTER_TEMPLATE_COMPONENT(T)                                                        \
  YARV_REGISTER_TYPE(T);                                                                           \
  [[maybe_unused]] static const bool YARV_CONCAT(yarv_template_reg_, __COUNTER__) = [] {           \
    ::engine::RegisterJsonFields<T>(std::string(::yarv::TypeRegistry::FullNameOf<T>()));           \
    return true;                                                                                   \
  }()

#define YARV_REGISTER_TEMPLATE_FIELDS(T)                                                           \
  YARV_REGISTER_TYPE(T);                                                                           \
  [[maybe_unused]] static const bool YARV_CONCAT(yarv_template_reg_, __COUNTER__) = [] {           \
    ::engine::RegisterTemplateFields<T>(std::string(::yarv::TypeRegistry::FullNameOf<T>()));       \
    return true;                                                                                   \
  }()
