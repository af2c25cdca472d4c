// Feeds arbitrary bytes to every packed dungeon record reader, and text to the star-condition
// display text and the animation-event reader.
//
// Input: [selector][body...]. Selectors 0-13 read one packed record kind repeatedly at a running
// offset until a read fails: every failure must be a ByteReadError that leaves the offset where
// it was, every success must move the offset forward within the data, and the fixed-size records
// must move it by exactly their size. Selector 14 builds a star condition of the type the next
// byte gives from the rest split at ","; its text must come back without throwing. Selector 15
// reads the rest as JSON into a list of animation events of a size the next byte gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "fight/ActorData.h"
#include "fight/AnimationClipEventInfo.h"
#include "modes/DungeonRecords.h"
#include "modes/DungeonSet.h"
#include "modes/DungeonStarCondition.h"

namespace {

namespace D = yarv::Dungeon;

void Check(bool ok) {
  if (!ok) std::abort();
}

template <class F>
void ReadAll(std::span<const uint8_t> body, size_t fixedSize, F&& read) {
  int32_t offset = 0;
  for (int guard = 0; guard < 4096; ++guard) {
    const int32_t before = offset;
    try {
      read(body, offset);
    } catch (const yarv::ByteReadError&) {
      Check(offset == before);
      return;
    }
    Check(offset > before);
    Check(static_cast<size_t>(offset) <= body.size());
    if (fixedSize) Check(static_cast<size_t>(offset - before) == fixedSize);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  if (size < 1) return 0;
  const std::span<const uint8_t> body(data + 1, size - 1);
  static const D::ActorDataMap actors{{1, std::make_shared<yarv::ActorData>()}};
  static const D::GorunDataMap giants{{1, std::make_shared<yarv::GorunData>(1)}};
  using Span = std::span<const uint8_t>;
  switch (data[0] % 16) {
    case 0: ReadAll(body, 0, [](Span d, int32_t& o) { D::Detail r(d, o); }); break;
    case 1: ReadAll(body, 9, [](Span d, int32_t& o) { D::StarReward r(d, o); }); break;
    case 2: ReadAll(body, 6, [](Span d, int32_t& o) { D::BoxReward r(d, o); }); break;
    case 3: ReadAll(body, 0, [](Span d, int32_t& o) { D::Settlement r(d, o); }); break;
    case 4: ReadAll(body, D::Loot::kSize, [](Span d, int32_t& o) { D::Loot r(d, o); }); break;
    case 5: ReadAll(body, D::Monster::kSize, [](Span d, int32_t& o) { D::Monster r(actors, d, o); }); break;
    case 6: ReadAll(body, 1, [](Span d, int32_t& o) { D::Action r(d, o); }); break;
    case 7: ReadAll(body, 1, [](Span d, int32_t& o) { D::DAMovie r(giants, d, o); }); break;
    case 8: ReadAll(body, 1, [](Span d, int32_t& o) { D::DAParkour r(giants, d, o); }); break;
    case 9: ReadAll(body, 1, [](Span d, int32_t& o) { D::DAAIParkour r(giants, d, o); }); break;
    case 10: ReadAll(body, D::DAMonster::kSize, [](Span d, int32_t& o) { D::DAMonster r(giants, d, o); }); break;
    case 11:
      ReadAll(body, 0, [](Span d, int32_t& o) {
        const D::DAFightArea r(giants, d, o);
        Check(r.mMonsterInfos.size() <= 255);
      });
      break;
    case 12: ReadAll(body, D::MonsterInfo::kSize, [](Span d, int32_t& o) { D::MonsterInfo r(giants, d, o); }); break;
    case 13:
      ReadAll(body, 0, [](Span d, int32_t& o) {
        const D::DungeonGroup g(d, o);
        Check(g.CurStar <= 255 && g.OpenNum <= 255);
      });
      break;
    case 14: {
      const auto type = static_cast<D::StarConditionType>(body.empty() ? 0 : static_cast<int8_t>(body[0]));
      std::vector<std::string> params(1);
      for (size_t i = 1; i < body.size(); ++i) {
        if (body[i] == ',') params.emplace_back();
        else params.back() += static_cast<char>(body[i]);
      }
      const std::string text = D::StarCondition(type, params).ToString();
      Check(!text.empty());
      break;
    }
    default: {
      yarv::AnimationClipEventInfo::List infos(body.empty() ? 0 : body[0] % 8);
      engine::JsonValue j;
      std::string error;
      const std::string text(body.begin() + (body.empty() ? 0 : 1), body.end());
      if (engine::ParseJson(text, j, error)) yarv::AnimationClipEventInfo::LoadEventInfoFromJsonData(&infos, j);
      break;
    }
  }
  return 0;
}
