// Writes seed inputs of the fuzz targets whose inputs the client's own writers can make:
//   fight_round_record    turns packed by the round recorder: one per recorded action class,
//                         and turns with the engine snapshot, quick-time results and history
//   heroes_cache_replies  the connector peer's sample hero and bag pages in the order a load
//                         gets them, with the team, card, item and badge replies after them
//   net_message_decode    the peer's sample replies under their ids, and one message of every
//                         class the id tables carry, every field set, nested messages included
//   assets_unzip          the full packs of the packer's server root made of small folders
//
//   fuzz_seeds OUT        writes OUT/<target>/seed-<what>, replacing earlier seed- files there
//
// Run it on fuzz/corpus, then minimise each corpus with tools/fuzz --target NAME --merge. Exits
// with 1 when a writer fails.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "fight/BinarySerialization.h"
#include "fight/FightPerformanceActionRecordManager.h"
#include "fuzz/support/CacheReplies.h"
#include "fuzz/support/MessageTables.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "peers/SamplePages.h"
#include "tests/fight/RoundRecordFixture.h"
#include "tools/packer/ServerRoot.h"

namespace {

namespace fs = std::filesystem;
namespace pb = gorun::protobuf;
using Bytes = std::vector<uint8_t>;

bool g_failed = false;

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_seeds: %s\n", what.c_str());
  g_failed = true;
}

// The seeds of one target, by name.
using Seeds = std::map<std::string, Bytes>;

Bytes Encode(const google::protobuf::MessageLite& m) {
  Bytes out(m.ByteSizeLong());
  if (!m.SerializeToArray(out.data(), static_cast<int>(out.size()))) Fail("cannot encode " + m.GetTypeName());
  return out;
}

// ---- round records ----

void Add(Seeds& seeds, const std::string& name, const std::optional<Bytes>& image) {
  if (!image) return Fail("the recorder packed nothing for " + name);
  if (!yarv::BinarySerialization::DeserializeObject(std::span<const uint8_t>(*image)))
    return Fail("the reader refuses the image " + name);
  seeds[name] = *image;
}

yarv::FightStateTeamDungeonRecord StateRecord(int32_t unit, int32_t n) {
  yarv::FightStateTeamDungeonRecord r;
  r.FightUnitIndex = unit;
  r.StateUniqueID = n + 1;
  r.StateID = 300 + n;
  r.LifeCounter = n % 3;
  r.ExData1 = n;
  r.ExData4 = -n;
  r.stateFlags = {n % 18};
  return r;
}

Seeds RoundRecords() {
  using namespace yarv;
  using yarv::testing::RecordBody;
  using yarv::testing::RecordUnit;
  Seeds seeds;
  auto* rec = FightPerformanceActionRecordManager::Instance();
  const auto each = yarv::testing::OneOfEachAction();
  int32_t round = 0;
  // A turn of one action of each recorded class; every third with a quick-time result.
  for (size_t i = 0; i < each.size(); ++i) {
    ++round;
    rec->SetNewRound("player-" + std::to_string(i % 3), static_cast<int32_t>(i), 100 + round);
    rec->RoundStart(round);
    rec->AddPerformanceAction(each[i]);
    if (i % 3 == 0)
      rec->AddQTEOperationResult(std::make_shared<QTEOperationResultLSAction>(static_cast<int32_t>(i),
                                                                              static_cast<PerformanceType>(i % 5 - 1)));
    rec->RoundEnd(round);
    Add(seeds, "record-" + each[i]->GetActionType(), rec->PackCurFightRoundData());
  }

  // An empty turn, and one whose actions nest.
  rec->SetNewRound("player-0", 7, 1);
  rec->RoundStart(++round);
  rec->RoundEnd(round);
  Add(seeds, "record-empty", rec->PackCurFightRoundData());
  rec->SetNewRound("player-1", 8, 2);
  rec->RoundStart(++round);
  auto cast = std::make_shared<FPACastSkill>();
  cast->actionUnit = yarv::testing::RecordRef(1);
  cast->targets = {yarv::testing::RecordRef(2), nullptr};
  auto turn = std::make_shared<FPAActorTurn>();
  turn->actionUnit = yarv::testing::RecordRef(2);
  turn->AddChilcAction(each[7]);
  cast->AddChilcAction(turn);
  cast->AddChilcAction(each[0]);
  rec->AddPerformanceAction(cast);
  rec->AddPerformanceAction(each[3]);
  rec->RoundEnd(round);
  Add(seeds, "record-nested", rec->PackCurFightRoundData());

  // Turns with the engine snapshot: heroes only; heroes and a giant of every part with states;
  // then the same with the quick-time history and flags.
  for (int variant = 0; variant < 3; ++variant) {
    rec->SetNewRound("player-" + std::to_string(variant), 40 + variant, 200 + variant);
    rec->RoundStart(++round);
    auto team = std::make_shared<FightRoundData::UnitList>();
    for (int32_t u = 0; u < 2 + variant; ++u) team->push_back(u == 1 ? nullptr : RecordUnit(u));
    std::shared_ptr<FightRoundData::UnitList> enemy;
    std::shared_ptr<FightRoundData::GroupDict> groups;
    std::shared_ptr<StateRecordMap> states;
    if (variant > 0) {
      enemy = std::make_shared<FightRoundData::UnitList>();
      groups = std::make_shared<FightRoundData::GroupDict>();
      auto giant = std::make_shared<GorunData>();
      giant->GorunGroupIndex = 0;
      giant->GroupID = 90;
      for (int32_t p = 0; p < 6; ++p) {
        giant->bodys[static_cast<GorunBody>(p)] = RecordBody(100 + p, static_cast<GorunBody>(p));
        enemy->push_back(RecordUnit(100 + p));
      }
      (*groups)[0] = giant;
      states = std::make_shared<StateRecordMap>();
      for (int32_t s = 0; s < 3 * variant; ++s) (*states)[s % 4].push_back(StateRecord(s % 4, s));
    }
    auto dead = std::make_shared<std::vector<int32_t>>();
    for (int32_t d = 0; d < variant; ++d) dead->push_back(100 + d);
    rec->AddPerformanceAction(each[static_cast<size_t>(variant) * 4]);
    rec->AddQTEOperationResult(std::make_shared<QTEOperationResultLSAction>(variant + 1, PerformanceType::Performance_Great));
    rec->RecordFightCoreData(team, enemy, groups, dead, variant, 100 + variant, variant + 1, states, 3 * variant + 1);
    if (variant == 2)
      rec->RecordFightHistoryData(true, false, true,
                                  std::make_shared<std::vector<PerformanceType>>(std::vector<PerformanceType>{
                                      PerformanceType::Performance_Perfect, PerformanceType::Performance_None}));
    rec->RoundEnd(round);
    Add(seeds, "record-snapshot-" + std::to_string(variant), rec->PackCurFightRoundData());
  }
  rec->ClearData();

  // A quick-time result on its own, as the lock-step sends it.
  Add(seeds, "qte-result",
      BinarySerialization::SerializeObjectToByteArray(
          std::make_shared<QTEOperationResultLSAction>(12, PerformanceType::Performance_Good)));
  return seeds;
}

// ---- hero, bag and badge replies ----

Seeds CacheReplies() {
  using yarv::S2CProtocol;
  Seeds seeds;
  auto add = [](Bytes& input, S2CProtocol id, const google::protobuf::MessageLite& m) {
    if (!yarv::fuzz::AppendCacheReply(input, id, Encode(m))) Fail("no cache reply id for " + m.GetTypeName());
  };
  const auto heroPages = yarv::peer::SampleHeroPages();
  const auto bagPages = yarv::peer::SampleBagPages();
  Bytes heroes, bag;
  for (const auto& page : heroPages) add(heroes, S2CProtocol::S2C_GetCards, page);
  for (const auto& page : bagPages) add(bag, S2CProtocol::S2C_GetBag, page);
  seeds["heroes"] = heroes;
  seeds["bag"] = bag;
  Bytes both = heroes;
  both.insert(both.end(), bag.begin(), bag.end());
  seeds["heroes-bag"] = both;
  Bytes bagFirst = bag;
  bagFirst.insert(bagFirst.end(), heroes.begin(), heroes.end());
  seeds["bag-heroes"] = bagFirst;
  // A load cut short: the first page only, then the bag; and pages that come twice.
  Bytes cut;
  add(cut, S2CProtocol::S2C_GetCards, heroPages.front());
  add(cut, S2CProtocol::S2C_GetBag, bagPages.front());
  seeds["first-pages"] = cut;
  Bytes twice;
  for (int k = 0; k < 2; ++k) {
    add(twice, S2CProtocol::S2C_GetCards, heroPages[1]);
    add(twice, S2CProtocol::S2C_GetBag, bagPages[1]);
  }
  seeds["pages-twice"] = twice;
  // A hero page the server marks as not valid.
  {
    Bytes input;
    pb::GSS2CGetCards invalid = heroPages.front();
    invalid.set_is_valid(false);
    add(input, S2CProtocol::S2C_GetCards, invalid);
    add(input, S2CProtocol::S2C_GetCards, heroPages.back());
    seeds["heroes-invalid"] = input;
  }

  // The badge flag set after the bag, as the peer pushes it, with a short and a long status.
  for (const auto& [name, status] : std::vector<std::pair<std::string, std::string>>{
           {"badges", std::string("\x05\x00\x10\x00\x00\x00\x00\x01", 8)},
           {"badges-short", std::string("\x03", 1)},
           {"badges-long", std::string("\xff\x00\x00\x00\x00\x00\x00\x80\x7f\x01", 10)}}) {
    Bytes input = bag;
    pb::GSS2CNotifyWhatCanDo dots;
    dots.set_status(status);
    add(input, S2CProtocol::S2C_NotifyWhatCanDo, dots);
    seeds[name] = input;
  }

  // After the hero load: one card again, a card that is no longer valid, the main team and the
  // card notifications (a new card and a changed one).
  const pb::CardInfo& first = heroPages.front().infos(0);
  {
    Bytes input = heroes;
    pb::GSS2CGetCard one;
    one.set_is_valid(true);
    *one.mutable_info() = first;
    one.mutable_info()->set_level(first.level() + 1);
    add(input, S2CProtocol::S2C_GetCard, one);
    pb::GSS2CGetCard gone;
    gone.set_is_valid(false);
    add(input, S2CProtocol::S2C_GetCard, gone);
    seeds["heroes-card"] = input;
  }
  {
    Bytes input = heroes;
    pb::GSS2CGetMainTeam team;
    team.set_is_all(true);
    int32_t pos = 0;
    for (const auto& page : heroPages)
      for (const auto& card : page.infos()) {
        if (pos == 3) break;
        auto* slot = team.add_infos();
        slot->set_pos(pos++);
        slot->mutable_info()->set_id(card.id());
        slot->mutable_info()->set_level(card.level());
        slot->mutable_info()->set_star(card.star());
        slot->mutable_info()->set_uuid(card.card_uuid());
      }
    add(input, S2CProtocol::S2C_GetMainTeam, team);
    seeds["heroes-team"] = input;
    // A partial team before the load, then the load.
    Bytes early;
    team.set_is_all(false);
    team.mutable_infos()->DeleteSubrange(1, team.infos_size() - 1);
    add(early, S2CProtocol::S2C_GetMainTeam, team);
    early.insert(early.end(), heroes.begin(), heroes.end());
    seeds["team-heroes"] = early;
  }
  {
    Bytes input = heroes;
    pb::GSS2CNotifyAddCard added;
    added.mutable_info()->set_card_id(1005);
    added.mutable_info()->set_card_num(1);
    added.mutable_info()->set_card_index(7);
    add(input, S2CProtocol::S2C_NotifyAddCard, added);
    pb::GSS2CNotifyCardModified changed;
    changed.mutable_info()->set_card_id(first.id());
    changed.mutable_info()->set_card_num(2);
    changed.mutable_info()->set_card_index(first.index());
    add(input, S2CProtocol::S2C_NotifyCardModified, changed);
    seeds["heroes-notify"] = input;
  }
  // After the bag load: a new item, a changed count, and an item used up.
  {
    Bytes input = bag;
    const pb::ItemInfo& item = bagPages.front().items(0);
    pb::GSS2CNotifyAddItem added;
    added.mutable_info()->set_item_id(52002);
    added.mutable_info()->set_item_num(4);
    added.mutable_info()->set_item_index(9);
    add(input, S2CProtocol::S2C_NotifyAddItem, added);
    pb::GSS2CNotifyItemModified changed;
    changed.mutable_info()->set_item_id(item.itemid());
    changed.mutable_info()->set_item_num(item.num() + 5);
    changed.mutable_info()->set_item_index(item.index());
    add(input, S2CProtocol::S2C_NotifyItemModified, changed);
    changed.mutable_info()->set_item_num(0);
    add(input, S2CProtocol::S2C_NotifyItemModified, changed);
    seeds["bag-notify"] = input;
  }
  return seeds;
}

// ---- messages ----

// Sets every field of `m`: two elements in each repeated field, one member of each oneof, and
// nested messages down to `depth` levels. Values count up so that no two are alike.
void Fill(google::protobuf::Message& m, int depth, int32_t& n) {
  using FD = google::protobuf::FieldDescriptor;
  const auto* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    if (f->containing_oneof() && f->containing_oneof()->field(0) != f) continue;
    const int times = f->is_repeated() ? 2 : 1;
    for (int k = 0; k < times; ++k) {
      ++n;
      const bool rep = f->is_repeated();
      switch (f->cpp_type()) {
        case FD::CPPTYPE_INT32: rep ? r->AddInt32(&m, f, n) : r->SetInt32(&m, f, n); break;
        case FD::CPPTYPE_INT64: rep ? r->AddInt64(&m, f, int64_t{n} << 33) : r->SetInt64(&m, f, int64_t{n} << 33); break;
        case FD::CPPTYPE_UINT32: rep ? r->AddUInt32(&m, f, static_cast<uint32_t>(n)) : r->SetUInt32(&m, f, static_cast<uint32_t>(n)); break;
        case FD::CPPTYPE_UINT64: rep ? r->AddUInt64(&m, f, uint64_t(n) << 35) : r->SetUInt64(&m, f, uint64_t(n) << 35); break;
        case FD::CPPTYPE_DOUBLE: rep ? r->AddDouble(&m, f, n + 0.5) : r->SetDouble(&m, f, n + 0.5); break;
        case FD::CPPTYPE_FLOAT: rep ? r->AddFloat(&m, f, n + 0.25f) : r->SetFloat(&m, f, n + 0.25f); break;
        case FD::CPPTYPE_BOOL: rep ? r->AddBool(&m, f, true) : r->SetBool(&m, f, true); break;
        case FD::CPPTYPE_ENUM: {
          const auto* e = f->enum_type();
          const int number = e->value(e->value_count() > 1 ? 1 : 0)->number();
          rep ? r->AddEnumValue(&m, f, number) : r->SetEnumValue(&m, f, number);
          break;
        }
        case FD::CPPTYPE_STRING: {
          const std::string text = "v" + std::to_string(n);
          rep ? r->AddString(&m, f, text) : r->SetString(&m, f, text);
          break;
        }
        case FD::CPPTYPE_MESSAGE:
          if (depth > 0) Fill(rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), depth - 1, n);
          break;
      }
    }
  }
}

Seeds Messages() {
  Seeds seeds;
  for (uint8_t t = 0; t < yarv::fuzz::kMessageTableCount; ++t) {
    const auto table = yarv::fuzz::MessageTable(t);
    for (size_t row = 0; row < table.size(); ++row) {
      const yarv::ProtocolEntry& entry = table[row];
      if (!entry.prototype) continue;
      std::unique_ptr<google::protobuf::Message> m(entry.prototype().New());
      int32_t n = 0;
      Fill(*m, 3, n);
      if (m->ByteSizeLong() == 0) continue;  // an empty class: the three id bytes say it all
      seeds["msg-" + std::to_string(t) + "-" + std::string(entry.name)] =
          yarv::fuzz::MessageInput(t, static_cast<uint16_t>(row), Encode(*m));
    }
  }
  // The peer's sample replies under the ids it sends them with.
  auto sample = [&seeds](const std::string& name, yarv::S2CProtocol id, const google::protobuf::MessageLite& m) {
    const auto table = yarv::ProtocolIds::Table<yarv::S2CProtocol>();
    for (size_t row = 0; row < table.size(); ++row)
      if (table[row].id == static_cast<int32_t>(id)) {
        seeds["sample-" + name] = yarv::fuzz::MessageInput(3, static_cast<uint16_t>(row), Encode(m));
        return;
      }
    Fail("no row for the sample " + name);
  };
  sample("heroes", yarv::S2CProtocol::S2C_GetCards, yarv::peer::SampleHeroPages().front());
  sample("bag", yarv::S2CProtocol::S2C_GetBag, yarv::peer::SampleBagPages().front());
  for (int32_t kind = 0; kind < 4; ++kind)
    sample("tasks-" + std::to_string(kind), yarv::S2CProtocol::S2C_GetTaskList, yarv::peer::SampleTaskList(kind));
  sample("daily", yarv::S2CProtocol::S2C_GetDailyInfo, yarv::peer::SampleDailyInfo());
  sample("shop", yarv::S2CProtocol::S2C_GetCommodities, yarv::peer::SampleShop());
  sample("vip", yarv::S2CProtocol::S2C_GetVipInfos, yarv::peer::SampleVipInfo());
  return seeds;
}

// ---- archives ----

bool WriteFile(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

Seeds Archives() {
  struct Folder {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, int>> stages;
  };
  const std::string repeated(3000, 'a');
  std::string binary;
  for (int i = 0; i < 600; ++i) binary.push_back(static_cast<char>((i * 37) & 0xff));
  const std::vector<Folder> folders = {
      {"one-file", {{"readme.txt", "hello"}}, {}},
      {"empty-file", {{"empty.bytes", ""}}, {}},
      {"nested", {{"ui/panels/bag.bundle", "bag panel"}, {"ui/hud/fight.bundle", "fight hud"}, {"top.bundle", "top"}}, {}},
      {"deep", {{"a/b/c/d/e/leaf.txt", "leaf"}}, {}},
      {"compressible", {{"big.txt", repeated}}, {}},
      {"binary", {{"image.bin", binary}, {"copy.bin", binary}}, {}},
      {"many", {{"f1", "1"}, {"f2", "22"}, {"f3", "333"}, {"f4", "4444"}, {"f5", "55555"}, {"g/f6", "666666"}}, {}},
      {"staged", {{"base/core.bundle", "core"}, {"later/extra.bundle", "extra"}}, {{"later/", 1}}},
      {"dotted", {{"name.with.dots/file.tar.gz", "dots"}, {"spaces in name.txt", "spaces"}}, {}},
      {"utf8", {{"\xc3\xa9t\xc3\xa9/\xe5\x9c\xb0\xe5\x9b\xbe.bundle", "map"}}, {}},
      {"all-staged", {{"later/only.bundle", "later"}}, {{"later/", 2}}},
      {"same-prefix", {{"ab.txt", "x"}, {"ab/c", "y"}, {"abc", "z"}}, {}},
  };
  Seeds seeds;
  const std::string work = engine::Paths::MakeTemporaryFolder("fuzz_seeds");
  if (work.empty()) {
    Fail("cannot make a temporary folder");
    return seeds;
  }
  for (const auto& folder : folders) {
    const fs::path src = fs::path(work) / folder.name / "src", out = fs::path(work) / folder.name / "out";
    for (const auto& [name, text] : folder.files)
      if (!WriteFile(src / name, text)) Fail("cannot write " + (src / name).string());
    yarv::packer::ServerRootOptions options;
    options.stages = folder.stages;
    std::string error;
    if (!yarv::packer::BuildServerRoot(src.string(), out.string(), options, error)) {
      Fail("the packer failed on " + folder.name + ": " + error);
      continue;
    }
    // The pack is one part at the default part size; the parts in order are the archive.
    Bytes zip;
    const fs::path files = out / "files" / "1";
    for (int k = 1;; ++k) {
      const fs::path part = files / ("fullPack.zip@_" + std::to_string(k) + ".split");
      std::ifstream in(part, std::ios::binary);
      if (!in) break;
      zip.insert(zip.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (zip.empty()) Fail("no full pack for " + folder.name);
    seeds["pack-" + folder.name] = zip;
  }
  engine::Paths::DeleteRecursively(work);
  return seeds;
}

void Write(const fs::path& root, const std::string& target, const Seeds& seeds) {
  const fs::path dir = root / target;
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().starts_with("seed-")) fs::remove(entry.path(), ec);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(dir / ("seed-" + name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + (dir / ("seed-" + name)).string());
  }
  std::printf("%s: %zu seeds\n", target.c_str(), seeds.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
    return 2;
  }
  engine::Engine engine;
  const fs::path root(argv[1]);
  Write(root, "fight_round_record", RoundRecords());
  Write(root, "heroes_cache_replies", CacheReplies());
  Write(root, "net_message_decode", Messages());
  Write(root, "assets_unzip", Archives());
  return g_failed ? 1 : 0;
}
