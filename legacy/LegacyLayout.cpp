/*
 * Builds the text of a failed read: the constructor records the innermost field, and each
 * enclosing record adds itself as the exception passes outward.
 */
#include "legacy/LegacyLayout.h"

namespace yarv {

LegacyReadError::LegacyReadError(std::string_view record, int field, std::string_view kind, size_t offset,
                                 std::string_view cause)
    : ByteReadError(std::string(cause)), Record(record), Field(field), Kind(kind), Offset(offset), m_cause(cause) {
  Rebuild();
}

void LegacyReadError::AddOuter(std::string_view record, int field) {
  std::string outer = std::string(record) + " field " + std::to_string(field);
  // Inner records call first, so prepending turns "B field 2" into "A field 1 > B field 2".
  Path = Path.empty() ? outer : outer + " > " + Path;
  Rebuild();
}

void LegacyReadError::Rebuild() {
  m_what = (Path.empty() ? std::string() : Path + " > ") + Record + " field " + std::to_string(Field) + " (" + Kind +
           ") at offset " + std::to_string(Offset) + ": " + m_cause;
}

}  // namespace yarv
