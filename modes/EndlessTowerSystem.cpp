/*
 * Translates between the endless tower's JSON protocol and the game's own data. Outgoing actions
 * are built as JSON text and raised on the bus next to the activity name. A reply enters through
 * DeserializeText or DeserializeBase, is read completely into new objects by the Read helpers, and
 * only then stored in ClientEndlessTowerData, after which SendNotifyLua tells the listeners. The
 * helpers report a bad member by throwing Malformed, which DeserializeBase catches, so a failed
 * read ends before the cache is touched.
 */
#include "modes/EndlessTowerSystem.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Json.h"
#include "frame/EventCenter.h"
#include "modes/ClientEndlessTowerData.h"
#include "session/ActivityReplySlots.h"
#include "ui/RequestCommonProtocolManater.h"

namespace yarv {

namespace {

using Json = engine::JsonValue;
using namespace EndlessTower;

constexpr std::string_view kWho = "EndlessTowerSystem.DeserializeBase";
constexpr int32_t kFPT_EndlessTower = 2;

// The initializer runs during static initialization and is wanted for its effect: it fills the
// slots through which other code reaches the tower actions and the reply reader. The bool itself
// is never read.
[[maybe_unused]] const bool kEndlessTowerSystemSlotFilled = [] {
  RequestCommonProtocolManater::EndlessTowerAction() = [](const std::string& activity, const std::string& action) {
    EndlessTowerSystem::SendAction(activity, action);
  };
  ActivityReplySlots::Get().EndlessTowerReply = [](const Json& reply) { EndlessTowerSystem::DeserializeBase(reply); };
  return true;
}();

void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

void Raise(const std::string& type, const Json& action) {
  Send(EEventKey::DoActivityAction, {Value(type), Value(action.dump())});
}

// A malformed reply: the member's path and what it should have been.
struct Malformed {
  std::string what;
};

// Truncation comes before the range test, so 2147483647.9 passes as 2147483647 and -1.7 becomes
// -1. The test is a negated conjunction so that NaN fails it too, and it must precede the cast,
// since converting an out-of-range double to int32_t is undefined.
int32_t Int(const Json& j, const std::string& where) {
  if (!j.is_number()) throw Malformed{where + " should be a number"};
  const double d = std::trunc(j.get<double>());
  if (!(d >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
        d <= static_cast<double>(std::numeric_limits<int32_t>::max())))
    throw Malformed{where + " lies outside the 32-bit range"};
  return static_cast<int32_t>(d);
}

// The returned reference points into obj, so it is valid only as long as obj is. Use it for
// required members; optional ones are looked up with find, as in ReadAttack.
const Json& Member(const Json& obj, const char* name) {
  auto it = obj.find(name);
  if (it == obj.end()) throw Malformed{std::string("\"") + name + "\" is missing"};
  return *it;
}

const Json& TowerArray(const Json& j, const std::string& where) {
  if (!j.is_array()) throw Malformed{where + " should be an array"};
  return j;
}

// The element's index is added to the path, so a bad third entry of "Buffs" is logged as
// "Buffs"[2].
std::vector<int32_t> Ints(const Json& j, const std::string& where) {
  std::vector<int32_t> out;
  const Json& arr = TowerArray(j, where);
  out.reserve(arr.size());
  for (size_t i = 0; i < arr.size(); ++i) out.push_back(Int(arr[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

// [[a, b], ...] as pairs of integers.
std::vector<std::pair<int32_t, int32_t>> Pairs(const Json& j, const std::string& where) {
  std::vector<std::pair<int32_t, int32_t>> out;
  const Json& arr = TowerArray(j, where);
  for (size_t i = 0; i < arr.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const Json& pair = TowerArray(arr[i], at);
    // Numbers beyond the second are ignored: [[0, 5], [1, 7, 9]] gives (0, 5) and (1, 7). An inner
    // array that is too short rejects the whole reply.
    if (pair.size() < 2) throw Malformed{at + " should hold two numbers"};
    out.emplace_back(Int(pair[0], at + "[0]"), Int(pair[1], at + "[1]"));
  }
  return out;
}

std::shared_ptr<RewardList> Rewards(const Json& j, const std::string& where) {
  auto out = std::make_shared<RewardList>();
  for (const auto& [type, value] : Pairs(j, where)) out->emplace_back(type, value);
  return out;
}

// Reads an info reply. The positive entries of "Buffs" are also appended to towerBuffs, which the
// caller moves into the tower data only after the whole read has succeeded.
std::shared_ptr<EndlessTowerInfo> ReadInfo(const Json& obj, std::vector<EndlessTowerBuff>& towerBuffs) {
  auto info = std::make_shared<EndlessTowerInfo>();
  info->Status = Int(Member(obj, "Status"), "\"Status\"");
  info->CurLevel = Int(Member(obj, "CurLevel"), "\"CurLevel\"");
  info->RefreshCount = Int(Member(obj, "RefreshCount"), "\"RefreshCount\"");
  info->CurStar = Int(Member(obj, "CurStar"), "\"CurStar\"");
  info->MaxLevel = Int(Member(obj, "MaxLevel"), "\"MaxLevel\"");
  info->MaxStar = Int(Member(obj, "MaxStar"), "\"MaxStar\"");
  info->TotalBuffs = Ints(Member(obj, "Buffs"), "\"Buffs\"");
  // The position in the array is the buff type: [0, 4, 0, 2] yields type 1 with 4 and type 3 with
  // 2. Zero and negative amounts are left out of towerBuffs but stay in TotalBuffs.
  for (size_t i = 0; i < info->TotalBuffs.size(); ++i)
    if (info->TotalBuffs[i] > 0)
      towerBuffs.push_back({static_cast<EndlessTowerBuffType>(static_cast<int32_t>(i)), info->TotalBuffs[i]});

  const Json& level = TowerArray(Member(obj, "CurLevelData"), "\"CurLevelData\"");
  // Created even when the array holds fewer than four elements, because DeserializeBase
  // dereferences it in raid mode without a check.
  info->CurLevelData = std::make_shared<EndlessTowerInfo::CurLevelInfo>();
  if (level.size() > 3) {
    auto& cur = *info->CurLevelData;
    cur.Level = Int(level[0], "\"CurLevelData\"[0]");
    cur.Stage = Int(level[1], "\"CurLevelData\"[1]");
    // Stage decides what the third element means. [5, 2, [1, 3, 4], 0] is level 5 with the buffs
    // 1, 3 and 4, an empty reward list and the fourth element unread; [5, 0, 1001, [[1, 50]]] is
    // level 5 with battle id 1001 and one reward (1, 50).
    if (cur.Stage == 2) {
      info->Buffs = Ints(level[2], "\"CurLevelData\"[2]");
      cur.Rewards = std::make_shared<RewardList>();
    } else {
      cur.BattleId = Int(level[2], "\"CurLevelData\"[2]");
      cur.Rewards = Rewards(level[3], "\"CurLevelData\"[3]");
    }
  }

  const Json& log = Member(obj, "Log");
  if (!log.is_object()) throw Malformed{"\"Log\" should be an object"};
  info->LogList = std::make_shared<std::vector<std::shared_ptr<EndlessTowerInfo::Log>>>();
  // The log is an object keyed by level number as text, counted from "1", so the loop looks levels
  // up by number instead of relying on member order. A number without a member still adds a
  // default entry, which keeps level n at list index n - 1.
  const size_t count = log.size();
  for (size_t n = 1; n <= count; ++n) {
    auto entry = std::make_shared<EndlessTowerInfo::Log>();
    const std::string key = std::to_string(n);
    auto it = log.find(key);
    if (it != log.end()) {
      const std::string at = "\"Log\".\"" + key + "\"";
      const Json& row = TowerArray(*it, at);
      // Checked before row[0], because indexing past the end of a constant JSON array is undefined
      // rather than an exception.
      if (row.empty()) throw Malformed{at + " should not be empty"};
      entry->Level = static_cast<int32_t>(n);
      entry->LevelType = Int(row[0], at + "[0]");
      entry->Buffs = std::make_shared<BuffList>();
      // Only type 0 carries its own star count; types 1 and 2 are set to three stars, and type 2
      // adds buff pairs. So [0, 2] is two stars and [2, [[0, 7]]] is three stars with buff 7 at
      // position 0. Another type keeps just level, type and an empty buff list.
      if (entry->LevelType == 0) {
        if (row.size() < 2) throw Malformed{at + " should hold the stars"};
        entry->Star = Int(row[1], at + "[1]");
      } else if (entry->LevelType == 1) {
        entry->Star = 3;
      } else if (entry->LevelType == 2) {
        entry->Star = 3;
        if (row.size() < 2) throw Malformed{at + " should hold the buffs"};
        for (const auto& [pos, id] : Pairs(row[1], at + "[1]")) entry->Buffs->push_back({pos, id});
      }
    }
    info->LogList->push_back(std::move(entry));
  }
  return info;
}

// Unlike in ReadInfo, each member may be absent and then keeps its default. A "Win" that is no
// boolean reads as false, while a present number or list of the wrong type still rejects the
// reply. "Buffs" fills TotalBuffs and "CurBuff" fills Buffs.
std::shared_ptr<EndlessTowerAttack> ReadAttack(const Json& obj) {
  auto attack = std::make_shared<EndlessTowerAttack>();
  if (auto it = obj.find("Win"); it != obj.end()) attack->IsWin = it->is_boolean() && it->get<bool>();
  if (auto it = obj.find("Star"); it != obj.end()) attack->Star = Int(*it, "\"Star\"");
  if (auto it = obj.find("Index"); it != obj.end()) attack->Index = Int(*it, "\"Index\"");
  if (auto it = obj.find("CurStar"); it != obj.end()) attack->CurStar = Int(*it, "\"CurStar\"");
  if (auto it = obj.find("Buffs"); it != obj.end()) attack->TotalBuffs = Ints(*it, "\"Buffs\"");
  if (auto it = obj.find("CurBuff"); it != obj.end()) attack->Buffs = Ints(*it, "\"CurBuff\"");
  return attack;
}

// Builds new WipeBuff objects for types 0 to 3 with count 0 on each call, so the lists made from
// it share no entries and can be changed independently.
std::shared_ptr<WipeBuffList> FourSlots() {
  auto out = std::make_shared<WipeBuffList>();
  for (int32_t t = 0; t < 4; ++t) out->push_back(std::make_shared<WipeBuff>(t, 0));
  return out;
}

std::shared_ptr<EndlessTowerWipe> ReadWipe(const Json& obj) {
  auto wipe = std::make_shared<EndlessTowerWipe>();
  const Json& star = TowerArray(Member(obj, "Star"), "\"Star\"");
  if (star.empty()) throw Malformed{"\"Star\" should hold the star total"};
  wipe->starnum = Int(star[0], "\"Star\"[0]");
  wipe->Rewards = Rewards(Member(obj, "Rewards"), "\"Rewards\"");
  const Json& tiers = TowerArray(Member(obj, "Buffs"), "\"Buffs\"");
  if (tiers.size() < 3) throw Malformed{"\"Buffs\" should hold three tiers"};
  // Pairs each tier index with its target list: tier 0 goes to Buffs3, tier 1 to Buffs6, tier 2 to
  // Buffs9.
  std::shared_ptr<WipeBuffList>* granted[3] = {&wipe->Buffs3, &wipe->Buffs6, &wipe->Buffs9};
  for (size_t t = 0; t < 3; ++t) {
    auto slots = FourSlots();
    for (const auto& [type, count] : Pairs(tiers[t], "\"Buffs\"[" + std::to_string(t) + "]")) {
      // The type indexes the four slots directly, so it must be checked first. A tier of [[1, 2]]
      // ends as the counts 0, 2, 0, 0; if a type is repeated, its last count stays.
      if (type < 0 || type > 3) throw Malformed{"buff type " + std::to_string(type) + " lies outside 0 to 3"};
      (*slots)[static_cast<size_t>(type)]->num = count;
    }
    *granted[t] = std::move(slots);
  }
  // The choice lists start at zero for each wipe reply, replacing earlier choices.
  // WipeBuffActionText sends whatever counts they hold when it is called.
  wipe->Buffs3choose = FourSlots();
  wipe->Buffs6choose = FourSlots();
  wipe->Buffs9choose = FourSlots();
  return wipe;
}

// The first number of a pair is the entry's position in the list, not its stored type. Counts 0,
// 2, 0, 0 become [[0,0],[1,2],[2,0],[3,0]]; a null entry sends 0 so that later positions do not
// shift.
Json ChoiceGroup(const std::shared_ptr<WipeBuffList>& list) {
  if (!list || list->empty()) return Json();
  Json group = Json::array();
  int32_t pos = 0;
  for (const auto& buff : *list) {
    Json pair = Json::array();
    pair.push_back(pos++);
    pair.push_back(buff ? buff->num : 0);
    group.push_back(std::move(pair));
  }
  return group;
}

}  // namespace

void EndlessTowerSystem::SendAction(const std::string& type, const std::string& action) {
  YARV_HOTFIX_VOID("EndlessTowerSystem.SendAction", type, action);
  Json j = Json::object();
  j["Action"] = action;
  Raise(type, j);
}

std::string EndlessTowerSystem::AttackActionText(const std::string& action, bool isWin, const std::string& index,
                                                 int32_t star) {
  YARV_HOTFIX("EndlessTowerSystem.AttackActionText", action, isWin, index, star);
  // The JSON type keeps members in insertion order, so the assignments fix the order of the text.
  // A won fight with index "0" and 3 stars gives
  // {"Action":"attack","Param0":true,"Param1":"0","Param2":3}; the index stays a string.
  Json j = Json::object();
  j["Action"] = action;
  j["Param0"] = isWin;
  j["Param1"] = index;
  j["Param2"] = star;
  return j.dump();
}

void EndlessTowerSystem::SendAttackAction(const std::string& type, const std::string& action, bool isWin,
                                          const std::string& index, int32_t star) {
  YARV_HOTFIX_VOID("EndlessTowerSystem.SendAttackAction", type, action, isWin, index, star);
  Send(EEventKey::DoActivityAction, {Value(type), Value(AttackActionText(action, isWin, index, star))});
}

std::string EndlessTowerSystem::WipeBuffActionText(const std::string& action) {
  YARV_HOTFIX("EndlessTowerSystem.WipeBuffActionText", action);
  // Stays null without a cached wipe record, and the text then carries "Param0":[null,null,null],
  // so there are three groups either way.
  std::shared_ptr<EndlessTowerWipe> wipe;
  if (auto* cache = ClientEndlessTowerData::Instance(); cache && cache->AllEndlessTowerData)
    wipe = cache->AllEndlessTowerData->WipeDatas;
  Json groups = Json::array();
  groups.push_back(ChoiceGroup(wipe ? wipe->Buffs3choose : nullptr));
  groups.push_back(ChoiceGroup(wipe ? wipe->Buffs6choose : nullptr));
  groups.push_back(ChoiceGroup(wipe ? wipe->Buffs9choose : nullptr));
  Json j = Json::object();
  j["Action"] = action;
  j["Param0"] = std::move(groups);
  return j.dump();
}

void EndlessTowerSystem::SendWipeBuffAction(const std::string& type, const std::string& action) {
  YARV_HOTFIX_VOID("EndlessTowerSystem.SendWipeBuffAction", type, action);
  Send(EEventKey::DoActivityAction, {Value(type), Value(WipeBuffActionText(action))});
}

bool EndlessTowerSystem::DeserializeText(const std::string& text) {
  YARV_HOTFIX("EndlessTowerSystem.DeserializeText", text);
  if (text.size() > engine::kMaxJsonBytes) {
    LogUtils::LogError(kWho, "the reply is too long");
    return false;
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // check catches.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LogUtils::LogError(kWho, "the reply is no JSON object");
    return false;
  }
  return DeserializeBase(j);
}

bool EndlessTowerSystem::DeserializeBase(const Json& jsonObj) {
  YARV_HOTFIX("EndlessTowerSystem.DeserializeBase", Value::Boxed(jsonObj.dump()));
  if (!jsonObj.is_object() || !jsonObj.contains("Action")) {
    LogUtils::LogError("DeserializeEndlessData Error!!");
    return false;
  }
  const Json& name = jsonObj["Action"];
  // Stays empty both for a name that is no string and for one outside the table, so one check
  // rejects both.
  std::optional<ActionType> action;
  if (name.is_string()) {
    const auto& text = name.get_ref<const std::string&>();
    static constexpr std::pair<std::string_view, ActionType> kNames[] = {{"info", ActionType::info},
                                                                       {"refresh", ActionType::refresh},
                                                                       {"attack", ActionType::attack},
                                                                       {"wipe", ActionType::wipe},
                                                                       {"buybuff", ActionType::buybuff}};
    for (const auto& [n, a] : kNames)
      if (text == n) action = a;
  }
  if (!action) {
    LogUtils::LogError(kWho, "\"Action\" names no tower action: " + name.dump());
    return false;
  }
  auto* cache = ClientEndlessTowerData::Instance();
  if (!cache) return false;
  // Everything is read before the cached graph changes: a malformed reply leaves it as it was.
  std::shared_ptr<EndlessTowerInfo> info;
  std::vector<EndlessTowerBuff> towerBuffs;
  std::shared_ptr<EndlessTowerAttack> attack;
  std::shared_ptr<EndlessTowerWipe> wipe;
  try {
    switch (*action) {
      case ActionType::info: info = ReadInfo(jsonObj, towerBuffs); break;
      case ActionType::attack: attack = ReadAttack(jsonObj); break;
      case ActionType::wipe: wipe = ReadWipe(jsonObj); break;
      // These two replies have no members to read here; they go straight on to the notification
      // step.
      case ActionType::refresh:
      case ActionType::buybuff: break;
    }
  } catch (const Malformed& bad) {
    LogUtils::LogError(kWho, "the \"" + name.get<std::string>() + "\" reply is dropped: " + bad.what);
    return false;
  }
  // An existing graph is updated in place, so code holding the same pointer, such as the state
  // machine data set at fight start, sees the new contents. Parts the reply does not concern stay
  // as they were.
  auto data = cache->AllEndlessTowerData ? cache->AllEndlessTowerData : std::make_shared<EndlessTowerData>();
  if (info) {
    data->EndlessTowerInfoData = info;
    data->EndlessTowerBUffs = std::move(towerBuffs);
    // In raid mode each info reply appends one record, so the list grows level by level. The
    // reward list is shared with the info record, not copied.
    if (cache->IsRaidEndlessTower) {
      auto raid = std::make_shared<EndlessTowerRaid>();
      raid->LevelData = std::make_shared<EndlessTowerRaid::LevelInfo>();
      raid->LevelData->Level = info->CurLevelData->Level;
      raid->LevelData->Stage = info->CurLevelData->Stage;
      raid->LevelData->Rewards = info->CurLevelData->Rewards;
      if (!data->EndlessTowerRaidDatas)
        data->EndlessTowerRaidDatas = std::make_shared<std::vector<std::shared_ptr<EndlessTowerRaid>>>();
      data->EndlessTowerRaidDatas->push_back(std::move(raid));
    }
  }
  if (attack) data->EndlessTowerAttackData = attack;
  if (wipe) data->WipeDatas = wipe;
  cache->AllEndlessTowerData = data;
  // Must come after the store: listeners may read the cache, and the attack case below takes the
  // result from it.
  SendNotifyLua(static_cast<int32_t>(*action));
  return true;
}

// Raises the events for one action number. Raid mode swaps the info and attack events for their
// raid versions; buybuff and numbers outside the enum raise nothing.
void EndlessTowerSystem::SendNotifyLua(int32_t type) {
  YARV_HOTFIX_VOID("EndlessTowerSystem.SendNotifyLua", type);
  auto* cache = ClientEndlessTowerData::Instance();
  const bool raid = cache && cache->IsRaidEndlessTower;
  switch (static_cast<ActionType>(type)) {
    case ActionType::info: Send(raid ? EEventKey::OnRaidInfoResult : EEventKey::OnEndlessTowerInfoResult); break;
    case ActionType::refresh: Send(EEventKey::OnEndlessTowerRefreshResult); break;
    case ActionType::attack: {
      if (raid) {
        Send(EEventKey::OnRaidAttackResult);
        break;
      }
      // Each conditional yields a temporary shared pointer that the const reference keeps alive to
      // the end of the block, so the graph stays valid even if a listener replaces the cached one
      // during the sends.
      const auto& data = cache ? cache->AllEndlessTowerData : nullptr;
      const auto& info = data ? data->EndlessTowerInfoData : nullptr;
      // An attack reply leaves the info record alone, so stage and rewards here come from the last
      // info reply, while IsWin comes from the attack just stored. BattleOverData is raised only
      // at stage 0 and ahead of the general attack result; a null reward list is sent as an empty
      // value.
      if (info && info->CurLevelData && info->CurLevelData->Stage == 0) {
        const bool won = data->EndlessTowerAttackData && data->EndlessTowerAttackData->IsWin;
        const auto& rewards = info->CurLevelData->Rewards;
        Send(EEventKey::BattleOverData,
             {Value(kFPT_EndlessTower), Value(won), rewards ? Value::Boxed(rewards) : Value()});
      }
      Send(EEventKey::OnEndlessTowerAttackResult);
      break;
    }
    case ActionType::wipe: Send(EEventKey::OnWipeResult); break;
    default: break;
  }
}

}  // namespace yarv
