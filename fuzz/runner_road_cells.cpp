// Feeds arbitrary text cells of a race road row to the road builder's cell reader: the input's
// lines are the cells rubbishType, outSide, ai, propType, endParam and rebornPos, with every
// count set so that each cell is read. A cell either reads into trigger data or is refused with
// the cell named; neither may crash or read out of bounds.
//
// Input: up to six cells separated by '\n'.
#include <cstdint>
#include <string>
#include <string_view>

#include "runner/AIParkourMapBuild.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string cells[6];
  for (auto& cell : cells) {
    const size_t end = text.find('\n');
    cell = std::string(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  yarv::DataBase::AIParkour_LocalDataTable row;
  row.rubbishNum = row.propNum = row.isEnd = 1;
  row.rubbishType = cells[0];
  row.outSide = cells[1];
  row.ai = cells[2];
  row.propType = cells[3];
  row.endParam = cells[4];
  row.rebornPos = cells[5];
  yarv::AIParkourMapBuild::RowCells out;
  std::string error;
  if (!yarv::AIParkourMapBuild::ParseRow(row, 3, out, error) && error.empty()) __builtin_trap();
  return 0;
}
