// Feeds arbitrary bytes to the packed row form of the table reader, row after row, and the
// same bytes as text to its line and whole-text forms.
//
// Each packed row either reads (the offset moves forward within the data) or fails with the
// offset and row 0 left as they were; cells read back within the row's bounds only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "heroes/TabFile.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  const std::span<const uint8_t> bytes(data, size);
  yarv::ByteReader reader(bytes);
  yarv::TabFile table;
  while (true) {
    const size_t before = reader.Offset();
    const std::string first = table.getString(0, 0, "\x01");
    if (!table.processOneLineEx(reader)) {
      Check(reader.Offset() == before);
      Check(table.getString(0, 0, "\x01") == first);
      break;
    }
    Check(reader.Offset() > before && reader.Offset() <= size);
    Check(table.RowNum() == 1);
    (void)table.getInteger(0, 0, 0);
    (void)table.getFloat(0, 1, 0);
    Check(table.getString(1, 0, "d") == "d");
  }

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  yarv::TabFile lines;
  int guard = 0;
  while (lines.processOneLineEx(in) && ++guard < 100000) Check(lines.RowNum() <= 1);
  const yarv::TabFile whole(text);
  for (int32_t r = 0; r < whole.RowNum() && r < 64; ++r) (void)whole.getFloat(r, 0, 0);
  Check(whole.getString(whole.RowNum(), 0, "d") == "d");
  return 0;
}
