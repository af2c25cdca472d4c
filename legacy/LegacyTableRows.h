#pragma once
// The two loads of the legacy design tables, row by row through TabFile's row 0.

#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include "containers/ByteReader.h"
#include "heroes/TabFile.h"

namespace yarv {

// The text load: the first line is a header; every later non-blank line is one row.
template <class F>
void ForEachTemplateTextRow(const std::string& txt, F&& perRow) {
  std::istringstream in(txt);
  std::string header;
  if (!std::getline(in, header)) return;
  TabFile tab;
  while (tab.processOneLineEx(in)) perRow(tab);
}
// The row-serialized load: rows until the first that cannot be read whole.
template <class F>
void ForEachTemplateByteRow(std::span<const uint8_t> data, F&& perRow) {
  ByteReader reader(data);
  TabFile tab;
  while (tab.processOneLineEx(reader)) perRow(tab);
}

}  // namespace yarv
