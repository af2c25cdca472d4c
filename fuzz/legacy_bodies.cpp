// Feeds arbitrary bodies to every declared legacy handler, through the table the scripts enter
// them from: each body is read as the handler reads it (a failure must be the read failure and
// nothing else), then dispatched through a client's table, where a failure is logged and dropped.
//
// Input: [handler selector][body...]; the message handed over is [id][body]. A selector past the
// handlers picks a record that only scripts read (LegacyRecords::All()), read from offset 2. The
// client is built once per process (it never connects).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/Engine.h"
#include "fuzz/support/EmptyTables.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyRecords.h"
#include "net/Client.h"

namespace {

// The tables load empty (a card's template row, for one, is looked up in every card read).
struct Tables {
  Tables() { yarv::fuzz::StartEveryTableEmpty(); }
};

struct LegacyFuzzWorld {
  engine::Engine engine;
  Tables tables;
  yarv::Client client{"127.0.0.1", 9};
  LegacyFuzzWorld() { client.initProtocols(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LegacyFuzzWorld* world = new LegacyFuzzWorld();  // lives until the process ends
  if (size < 1) return 0;
  const auto rows = yarv::LegacyHandlers::All();
  const auto records = yarv::LegacyRecords::All();
  if (rows.empty()) std::abort();
  const size_t pick = data[0] % (rows.size() + records.size());
  std::vector<uint8_t> message(size + 1);
  message[0] = 0x34;
  message[1] = 0x12;
  std::copy(data + 1, data + size, message.begin() + 2);
  if (pick >= rows.size()) {
    int32_t offset = 2;
    try {
      records[pick - rows.size()].Read(message, offset);
      if (offset < 2 || static_cast<size_t>(offset) > message.size()) std::abort();
    } catch (const yarv::LegacyReadError& e) {
      if (e.Offset > message.size() || offset != 2) std::abort();
    }
    return 0;
  }
  const yarv::LegacyHandlerRow& row = rows[pick];
  try {
    row.Read(message);
  } catch (const yarv::LegacyReadError& e) {
    if (e.Offset > message.size()) std::abort();
  }
  row.Dispatch(world->client, message);
  // A message too short for its id fails cleanly as well.
  try {
    row.Read(std::span<const uint8_t>(message.data(), 1));
    if (!row.Empty) std::abort();
  } catch (const yarv::LegacyReadError&) {
  }
  world->engine.Log().Clear();
  return 0;
}
