// Rewards, costs, previews and the press tip of content cells.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "heroes/ClientBagData.h"
#include "heroes/Item.h"
#include "net/messages/records.pb.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "ui/ItemInfo.h"
#include "ui/UIComponents.h"
#include "ui/PanelRequests.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"
#include "ui/components/UIComponentsRows.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/cells/CommonCells.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv {

namespace {

// Turns id and value pairs into rewards and shows them as cells, tips, names, quality frames and
// cost checks. Two-field text entries pass through FromFields and protobuf messages through the
// Reward constructor, so later steps see one record type. ClassifyId then decides whether an id is
// answered from the card, item or currency rows. The cell setters share RewardCell, which prepares
// the cell component before data reaches it. Missing rows and failing tables end in null, empty or
// fallback results instead of exceptions.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

constexpr float kTipPressSeconds = 0.05f;
// Fallback frame for ids that have no quality row, which includes each id classed as a number.
constexpr const char* kWhiteFrame = "ui/Common/wupingbaise";

// Only space, tab, CR and LF are cut. The result is a view into the caller's text, so it must not
// outlive that text.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n')) t.remove_suffix(1);
  return t;
}

// A whole decimal integer (blanks around allowed).
bool ParseInt(std::string_view text, int32_t& out) {
  text = Trim(text);
  if (text.empty()) return false;
  auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), out);
  // The end check refuses text with a tail: "12x" would otherwise pass as 12.
  return ec == std::errc() && end == text.data() + text.size();
}

// A decimal number in single precision, truncated toward zero into an int32.
bool ParseTruncated(std::string_view text, int32_t& out) {
  text = Trim(text);
  if (text.empty()) return false;
  float v = 0;
  // The fixed format reads no exponent, so "1e3" stops at the "e" and is refused by the end check
  // below.
  auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  const float t = std::trunc(v);
  // Casting a float outside the int32 range is undefined, so the range is tested first. The upper
  // bound is exclusive because 2147483647 has no exact float; the nearest value, 2147483648, no
  // longer fits.
  if (t < -2147483648.0f || t >= 2147483648.0f) return false;
  out = static_cast<int32_t>(t);
  return true;
}

// The record of [type, value] texts: the default record for fewer than two; nullopt (logged)
// for a type or value that does not parse.
std::optional<Reward> FromFields(const std::vector<std::string>& fields) {
  // Too few fields is not treated as an error: the caller gets a real default record, and list
  // builders keep it, whereas an unparsable entry is dropped.
  if (fields.size() < 2) return Reward();
  int32_t type = 0, value = 0;
  // The type must be a whole number but the value may have a fraction: {"3", "2.7"} gives type 3
  // and value 2.
  if (!ParseInt(fields[0], type) || !ParseTruncated(fields[1], value)) {
    LogUtils::LogError(Format("UIComponents: reward entry '{0},{1}' is not a type and a number; skipped", fields[0],
                              fields[1]));
    return std::nullopt;
  }
  return Reward(type, value);
}

// Cards are graded by Qualifications and items by Quality, and both grades are looked up in the
// same named colour set. A missing card or item row is silent here, because the unlogged lookups
// are used; a missing colour row is logged by QualityColorOf.
std::shared_ptr<DataBase::qualitycolor_LocalDataTable> QualityConfigOf(int32_t type, const std::string& set) {
  switch (UIComponents::ClassifyId(type)) {
    case UIComponents::IdKind::Card:
      if (auto row = detail::CardRowOf(type)) return detail::QualityColorOf(set, row->Qualifications);
      return nullptr;
    case UIComponents::IdKind::Item:
      if (auto row = detail::ItemRowOf(type)) return detail::QualityColorOf(set, row->Quality);
      return nullptr;
    case UIComponents::IdKind::Number:
      return nullptr;
  }
  // Reached only by a kind that matches none of the cases; it keeps each path returning a value.
  return nullptr;
}

// Returns null for a missing or destroyed transform, which makes the setters below do nothing.
// Init runs on each call, so a cell that is filled again is initialised again before its new data.
NewCommonRewardItem* RewardCell(engine::Transform* trans) {
  if (!Live(trans)) return nullptr;
  auto* cell = ComponentExtention::RequireComponent<NewCommonRewardItem>(trans);
  cell->Init();
  return cell;
}

}  // namespace

// Works in two stages: the press asks for the info panel, and the panel's callback fills it once
// it is there. Type and value are copied into the handler, so a cell reused for another reward
// must be bound again. The helper is kept as a plain pointer and has to outlive the handler.
void UIComponents::SetItemPushInfo(engine::Transform* obj, int32_t type, int32_t value, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetItemPushInfo", obj, type, value, uiHelper);
  if (!Live(obj)) return;
  auto* press = ComponentExtention::RequireComponent<YarvGame::UI::PushListener>(obj);
  press->SetEnabled(true);
  press->isLoop = false;
  // The handler runs long after this method returns, so it keeps a Ref and resolves the cell only
  // when the panel arrives.
  engine::Ref<engine::Transform> cell(obj);
  press->SetDown(YarvGame::UI::PushListener::VoidDelegate::Lambda([cell, type, value, uiHelper](engine::Transform*, Value) {
                   auto* ui = YarvGame::UIManager::Instance();
                   if (!ui) return;
                   ui->GetAsync(
                       "ItemInfoUI",
                       [cell, type, value, uiHelper](UIBase* panel) {
                         // The panel request can answer with null or with a panel that has no
                         // object; the press then shows nothing.
                         if (!panel || !panel->Object()) return;
                         if (auto* info = panel->Object()->GetComponent<ItemInfo>())
                           info->SetItemPush(cell.get(), type, value, uiHelper);
                       },
                       true, false, {Value(type), Value(value)});
                 }),
                 Value());
  // The release delegate is left empty, so only pressing down has an effect.
  press->SetUp({}, Value());
  press->CurTime = kTipPressSeconds;
}

Reward UIComponents::GetReward(int32_t type, int32_t value) {
  YARV_HOTFIX_AS(Reward, "UIComponents.GetReward", type, value);
  return Reward(type, value);
}

std::vector<Reward> UIComponents::CreateEmptyRewardList() {
  YARV_HOTFIX_AS(std::vector<Reward>, "UIComponents.CreateEmptyRewardList");
  return {};
}

// Returns a copy, so the caller can edit the result without touching its input.
std::vector<Reward> UIComponents::TableToList(const std::vector<Reward>& table) {
  YARV_HOTFIX_AS(std::vector<Reward>, "UIComponents.TableToList", table);
  return table;
}

// Converts one for one and in order, so index i of the result belongs to message i.
std::vector<Reward> UIComponents::ChangeRewardInfoToReward(const std::vector<gorun::protobuf::RewardInfo>& infos) {
  YARV_HOTFIX_AS(std::vector<Reward>, "UIComponents.ChangeRewardInfoToReward", &infos);
  std::vector<Reward> out;
  out.reserve(infos.size());
  for (const auto& info : infos) out.emplace_back(info);
  return out;
}

// Unparsable text falls back to the default record after FromFields has logged it, so the caller
// cannot tell it from an entry with too few fields.
Reward UIComponents::ChangeLuaRewardStrToReward(const std::vector<std::string>& rewardStr) {
  YARV_HOTFIX_AS(Reward, "UIComponents.ChangeLuaRewardStrToReward", rewardStr);
  return FromFields(rewardStr).value_or(Reward());
}

// Each string holds one reward whose fields are separated by flagreward: with ",", the entry
// "3,2.7" becomes type 3, value 2. Unparsable entries are left out, so positions in the result
// need not match positions in the input.
std::vector<Reward> UIComponents::ChangeLuaRewardStrToRewardList(const std::vector<std::string>& rewardStr,
                                                                 const std::string& flagreward) {
  YARV_HOTFIX_AS(std::vector<Reward>, "UIComponents.ChangeLuaRewardStrToRewardList", rewardStr, flagreward);
  std::vector<Reward> out;
  for (const std::string& entry : rewardStr)
    if (auto r = FromFields(SplitString(entry, flagreward))) out.push_back(*r);
  return out;
}

// Sums values by type and keeps the order of first appearance: (5,10), (7,1), (5,3) becomes
// (5,13), (7,1). The input stays as it was, unlike in ClearRepeatRewardList.
std::vector<Reward> UIComponents::RewardMerger(const std::vector<Reward>& rewards) {
  YARV_HOTFIX_AS(std::vector<Reward>, "UIComponents.RewardMerger", rewards);
  std::vector<Reward> out;
  std::map<int32_t, size_t> at;
  for (const Reward& r : rewards) {
    // The emplace leaves an existing entry alone. A new type is stored with the index its record
    // is about to take; a repeated type yields the index of the record to add to.
    auto [it, added] = at.emplace(r.Type, out.size());
    if (added) out.emplace_back(r.Type, r.Value);
    else out[it->second].Value += r.Value;
  }
  return out;
}

// The sums are also written into the caller's list, at the first record of each type, while later
// repeats stay there unchanged. For (7,1), (5,10), (7,2) the caller's list becomes (7,3), (5,10),
// (7,2), and the result is (5,10), (7,3).
std::vector<Reward> UIComponents::ClearRepeatRewardList(std::vector<Reward>& olddata) {
  YARV_HOTFIX_AS(std::vector<Reward>, "UIComponents.ClearRepeatRewardList", &olddata);
  std::map<int32_t, size_t> first;  // type -> index of the caller's first record
  std::vector<size_t> order;
  for (size_t i = 0; i < olddata.size(); ++i) {
    auto [it, added] = first.emplace(olddata[i].Type, i);
    if (added) order.push_back(i);
    else olddata[it->second].Value += olddata[i].Value;
  }
  // The copies are made after the summing loop has ended; taken earlier, they would miss values of
  // repeats that come later.
  std::vector<Reward> out;
  out.reserve(order.size());
  for (size_t i : order) out.push_back(olddata[i]);
  // Types are unique by now, so ascending type alone fixes the order.
  std::stable_sort(out.begin(), out.end(), [](const Reward& a, const Reward& b) { return a.Type < b.Type; });
  return out;
}

// Number ids, such as currencies, share the "INVALID" answer with anything that is neither item
// nor card.
std::string UIComponents::GetRewardType(int32_t rewardId) {
  YARV_HOTFIX("UIComponents.GetRewardType", rewardId);
  switch (ClassifyId(rewardId)) {
    case IdKind::Item: return "ITEM";
    case IdKind::Card: return "CARD";
    case IdKind::Number: break;
  }
  return "INVALID";
}

// Cards and items return from inside the switch even when their row is missing, so only number ids
// go on to the currency table.
std::string UIComponents::GetRewardName(int32_t rewardType) {
  YARV_HOTFIX("UIComponents.GetRewardName", rewardType);
  switch (ClassifyId(rewardType)) {
    case IdKind::Card:
      if (auto row = detail::CardRowLogged(rewardType)) return row->Name;
      return {};
    case IdKind::Item:
      if (auto row = detail::ItemRowLogged(rewardType)) return row->Name;
      return {};
    case IdKind::Number:
      break;
  }
  try {
    auto* table = DataBase::currencyrescorce::Instance();
    if (table && table->m_cachedDataTable) {
      auto it = table->m_cachedDataTable->find(rewardType);
      // A key stored with a null row is treated like a missing key and ends in the log below.
      if (it != table->m_cachedDataTable->end() && it->second) return it->second->Name;
    }
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("UIComponents: currency table unavailable: {0}", e.what()));
    // Returning here keeps a failing table from being logged a second time as a missing row.
    return {};
  }
  LogUtils::LogError(Format("UIComponents: no currencyrescorce row {0}", rewardType));
  return {};
}

// A row's Address is returned as it is, even if empty; the white frame stands in only when there
// is no row.
std::string UIComponents::GetRewardQualityIconPath(int32_t type, const std::string& qualityType) {
  YARV_HOTFIX("UIComponents.GetRewardQualityIconPath", type, qualityType);
  auto row = QualityConfigOf(type, qualityType);
  return row ? row->Address : kWhiteFrame;
}

// The result is null for number ids and for missing rows, so it must be checked before use.
std::shared_ptr<DataBase::qualitycolor_LocalDataTable> UIComponents::GetRewardQualityConfig(
    int32_t type, const std::string& qualityType) {
  YARV_HOTFIX_AS(std::shared_ptr<DataBase::qualitycolor_LocalDataTable>, "UIComponents.GetRewardQualityConfig", type,
                 qualityType);
  return QualityConfigOf(type, qualityType);
}

// Two kinds of "no effect" can come back: nullopt for non-items and missing rows, and an empty
// string when the row names none. BuildRewardItems tests for both.
std::optional<std::string> UIComponents::GetRewardItemEffectPath(int32_t type, const std::string& qualityType) {
  YARV_HOTFIX_AS(std::optional<std::string>, "UIComponents.GetRewardItemEffectPath", type, qualityType);
  if (ClassifyId(type) != IdKind::Item) return std::nullopt;
  auto row = QualityConfigOf(type, qualityType);
  if (!row) return std::nullopt;
  return row->Effect;
}

// Holding exactly the needed amount is enough, and an empty list is sufficient. Each record is
// compared on its own, without adding up records of the same type; RewardMerger does that.
bool UIComponents::MaterialIsSufficient(const std::vector<Reward>& rewards) {
  YARV_HOTFIX("UIComponents.MaterialIsSufficient", rewards);
  for (const Reward& r : rewards)
    if (GetPlayerMaterialNum(r.Type, false) < r.Value) return false;
  return true;
}

// Entries have the form "id,count". Unlike the reward parsers, this check does not skip a bad
// entry: one unreadable cost makes the whole answer false, so it cannot pass as free.
bool UIComponents::MaterialIsSufficient(const std::vector<std::string>& rewards) {
  YARV_HOTFIX("UIComponents.MaterialIsSufficient_Text", rewards);
  for (const std::string& entry : rewards) {
    const std::vector<std::string> fields = SplitString(entry, ",");
    int32_t id = 0, count = 0;
    // The size test must come first, since it guards the two index accesses. The count has to be
    // whole here: "3,2.7" is refused, although FromFields would accept it.
    if (fields.size() < 2 || !ParseInt(fields[0], id) || !ParseInt(fields[1], count)) {
      LogUtils::LogError(Format("UIComponents: cost entry '{0}' is not an id and a count", entry));
      return false;
    }
    if (GetPlayerMaterialNum(id, false) < count) return false;
  }
  return true;
}

// The callback is moved into the cell, so it must not be used after that call. Without a live
// transform it is simply dropped.
void UIComponents::SetCommonRewardItem(engine::Transform* trans, engine::Transform* canvas, const Reward& reward,
                                       bool first, const std::string& qualityType, float scale, RewardCall callBack,
                                       bool showCount) {
  YARV_HOTFIX_VOID("UIComponents.SetCommonRewardItem", trans, canvas, &reward, first, qualityType, scale, callBack,
                   showCount);
  if (auto* cell = RewardCell(trans))
    cell->SetCommonRewardItem(canvas, reward, first, qualityType, scale, std::move(callBack), showCount);
}

void UIComponents::SetCommonRewardItem(engine::Transform* trans, engine::Transform* canvas,
                                       const gorun::protobuf::RewardInfo& reward, bool first,
                                       const std::string& qualityType, float scale, RewardCall callBack,
                                       bool showCount) {
  YARV_HOTFIX_VOID("UIComponents.SetCommonRewardItem_Info", trans, canvas, &reward, first, qualityType, scale,
                   callBack, showCount);
  // The explicit Reward conversion selects the overload above; passing the message itself on would
  // call this method again without end.
  SetCommonRewardItem(trans, canvas, Reward(reward), first, qualityType, scale, std::move(callBack), showCount);
}

// Takes the same route as the reward setter but ends in the cell's cost setter, so changes to
// RewardCell affect both.
void UIComponents::SetCommonCostItem(engine::Transform* trans, engine::Transform* canvas, const Reward& reward,
                                     bool first, const std::string& qualityType, float scale, RewardCall callBack,
                                     bool showCount) {
  YARV_HOTFIX_VOID("UIComponents.SetCommonCostItem", trans, canvas, &reward, first, qualityType, scale, callBack,
                   showCount);
  if (auto* cell = RewardCell(trans))
    cell->SetCommonCostItem(canvas, reward, first, qualityType, scale, std::move(callBack), showCount);
}

void UIComponents::SetCommonRewardItemWithoutEffect(engine::Transform* trans, engine::Transform* canvas,
                                                    const Reward& reward, bool first, const std::string& qualityType,
                                                    float scale, RewardCall callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetCommonRewardItemWithoutEffect", trans, canvas, &reward, first, qualityType, scale,
                   callBack);
  if (auto* cell = RewardCell(trans))
    cell->SetCommonRewardItemWithoutEffect(canvas, reward, first, qualityType, scale, std::move(callBack));
}

// Ends in the cell's SetCommonShowItem. The method of that name in this class takes a bare id and
// comes through here as well.
void UIComponents::SetCommonRewardShowItem(engine::Transform* trans, engine::Transform* canvas, const Reward& reward,
                                           bool first, const std::string& qualityType, float scale,
                                           RewardCall callBack, bool isNeedCheckInBag, int32_t subItemNum) {
  YARV_HOTFIX_VOID("UIComponents.SetCommonRewardShowItem", trans, canvas, &reward, first, qualityType, scale,
                   callBack, isNeedCheckInBag, subItemNum);
  if (auto* cell = RewardCell(trans))
    cell->SetCommonShowItem(canvas, reward, first, qualityType, scale, std::move(callBack), isNeedCheckInBag,
                            subItemNum);
}

void UIComponents::SetCommonShowItem(engine::Transform* trans, engine::Transform* canvas, int32_t itemid, bool first,
                                     const std::string& qualityType, float scale, RewardCall callBack,
                                     bool isNeedCheckInBag, int32_t subItemNum) {
  YARV_HOTFIX_VOID("UIComponents.SetCommonShowItem", trans, canvas, itemid, first, qualityType, scale, callBack,
                   isNeedCheckInBag, subItemNum);
  // A bare id has no amount, so it is wrapped as a record with value 1.
  SetCommonRewardShowItem(trans, canvas, Reward(itemid, 1), first, qualityType, scale, std::move(callBack),
                          isNeedCheckInBag, subItemNum);
}

// Creates one cell per reward and pairs them by index. The template's children are found by the
// names Icon, Count, Quality, Effect and Debris, so renaming one in the template breaks its part
// of the cell.
void UIComponents::BuildRewardItems(UIHelper* _uiHelper, engine::Transform* _uiBaseObj, engine::Transform* _rewardGrid,
                                    engine::Transform* _rewardItemTemplate, const std::vector<Reward>& _rewards) {
  YARV_HOTFIX_VOID("UIComponents.BuildRewardItems", _uiHelper, _uiBaseObj, _rewardGrid, _rewardItemTemplate,
                   _rewards);
  // The helper is used without further checks for each image below, so its absence ends the whole
  // build before a cell is created.
  if (!_uiHelper) {
    LogUtils::LogError("UIComponents", "BuildRewardItems: no UIHelper");
    return;
  }
  const std::vector<engine::Transform*> cells =
      CreateSpecifyItemToChild(_rewardGrid, _rewardItemTemplate, static_cast<int32_t>(_rewards.size()), true);
  // Bounded by both lists, because the number of cells returned need not equal the number of
  // rewards.
  for (size_t i = 0; i < cells.size() && i < _rewards.size(); ++i) {
    engine::Transform* cell = cells[i];
    const Reward& reward = _rewards[i];
    if (!Live(cell)) continue;
    engine::Transform* icon = cell->Find("Icon");
    engine::Transform* count = cell->Find("Count");
    engine::Transform* quality = cell->Find("Quality");
    engine::Transform* effect = cell->Find("Effect");
    engine::Transform* debris = cell->Find("Debris");
    SetUIText(count, std::to_string(reward.Value));
    _uiHelper->SetImageByID(icon, reward.Type, false);
    if (quality) _uiHelper->SetImageByName(quality, GetRewardQualityIconPath(reward.Type, "item"));
    SetItemPushInfo(icon, reward.Type, reward.Value, _uiHelper);
    // Both nullopt and an empty name lead to the else branch, which hides the effect child.
    const std::optional<std::string> effectName = GetRewardItemEffectPath(reward.Type, "item");
    if (effectName && !effectName->empty()) DynamicEffect::LoadEffectToChild(_uiBaseObj, effect, *effectName, true, true, 1);
    else if (Live(effect)) effect->Object()->SetActive(false);
    // This skips the rest of the loop body, so steps that do not concern the debris child belong
    // above it.
    if (!Live(debris)) continue;
    DataBase::corner::Row corner;
    // An exception leaves the corner row empty: the badge is hidden for this cell and the
    // remaining cells are still built.
    try {
      if (auto* table = DataBase::corner::Instance()) corner = table->GetData(reward.Type);
    } catch (const std::exception& e) {
      LogUtils::LogError(Format("UIComponents: corner table unavailable: {0}", e.what()));
    }
    if (corner) {
      // Both branches set the active state, so the badge does not depend on what the cell showed
      // before.
      debris->Object()->SetActive(true);
      _uiHelper->SetImageByName(debris, corner->Corner);
    } else {
      debris->Object()->SetActive(false);
    }
  }
}

// Merges first, so the panel gets one line per type, then hands the list over once the panel is
// ready. The merged list is moved into the callback because the caller's list may be gone by then.
void UIComponents::ShowTipsRewards(const std::vector<Reward>& rewards) {
  YARV_HOTFIX_VOID("UIComponents.ShowTipsRewards", rewards);
  LogUtils::Log("显示tip了，rewards.count:" + std::to_string(rewards.size()));
  std::vector<Reward> merged = RewardMerger(rewards);
  LogUtils::Log("显示tip了，resultRewards.count:" + std::to_string(merged.size()));
  auto* ui = YarvGame::UIManager::Instance();
  if (!ui) return;
  // A second call while the panel still loads waits for it, and hands its list on then.
  YarvGame::PanelRequests::GetAsyncAnswered(
      "RewardTips",
      [merged = std::move(merged)](UIBase* base) {
        // The answer may be null, and the panel can already be destroyed by the time it arrives.
        engine::SceneObject* panel = base ? base->Object() : nullptr;
        if (!panel || panel->IsDestroyed()) return;
        LogUtils::Log("真正开始显示");
        for (const Reward& r : merged)
          LogUtils::Log("id:" + std::to_string(r.Type) + " count:" + std::to_string(r.Value));
        auto* tips = ComponentExtention::RequireComponent<NewRewardTips>(panel);
        tips->Init();
        tips->SetTipsRewardData(merged);
      },
      true, false, {});
}

// Rewards are separated by ";" and fields by ",": "3,10;3,5;8,1" is read as three records, which
// the list overload merges to (3,15) and (8,1). Unparsable entries are left out.
void UIComponents::ShowTipsRewards(const std::string& rewardStr) {
  YARV_HOTFIX_VOID("UIComponents.ShowTipsRewards_Text", rewardStr);
  std::vector<Reward> rewards;
  for (const std::string& entry : SplitString(rewardStr, ";"))
    if (auto r = FromFields(SplitString(entry, ","))) rewards.push_back(*r);
  ShowTipsRewards(rewards);
}

// Lists the bag's items of one sub type from lowest to highest quality. Items of equal quality
// keep the bag's order, and without a bag the list is empty.
std::vector<std::shared_ptr<Item>> UIComponents::SortItemByQuality(int32_t subType) {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<Item>>, "UIComponents.SortItemByQuality", subType);
  std::vector<std::shared_ptr<Item>> out;
  auto* bag = ClientBagData::Instance();
  if (!bag) return out;
  for (const auto& item : bag->GetAllItems())
    if (item && item->SubType == subType) out.push_back(item);
  std::vector<std::pair<int32_t, std::shared_ptr<Item>>> keyed;
  keyed.reserve(out.size());
  // Quality is read once per item and stored beside it, so the sort compares fixed numbers instead
  // of calling into the item for each comparison.
  for (auto& item : out) keyed.emplace_back(item->Quality(), item);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  return out;
}

// The name comes from the entry with index 1 below the type and sub type; other indexes are not
// tried.
std::string UIComponents::GetPreviewName(int32_t curtype, int32_t subtype) {
  YARV_HOTFIX("UIComponents.GetPreviewName", curtype, subtype);
  try {
    auto* table = DataBase::cardshow::Instance();
    if (table && table->m_cachedDataTable) {
      const auto& rows = *table->m_cachedDataTable;
      // Each level is searched only if the one above was found, and a gap at any level falls
      // through to the log at the end.
      if (auto a = rows.find(curtype); a != rows.end())
        if (auto b = a->second.find(subtype); b != a->second.end())
          if (auto c = b->second.find(1); c != b->second.end() && c->second) return c->second->Name;
    }
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("UIComponents: cardshow table unavailable: {0}", e.what()));
    return {};
  }
  LogUtils::LogError(Format("UIComponents: no cardshow entry [{0}][{1}][1]", curtype, subtype));
  return {};
}

// Goes through the whole table and matches each row's own Type and SubType instead of relying on
// the map keys. Ids without a card or item row are logged but stay in the list.
std::vector<int32_t> UIComponents::GetPreviewList(int32_t curtype, int32_t subtype) {
  YARV_HOTFIX_AS(std::vector<int32_t>, "UIComponents.GetPreviewList", curtype, subtype);
  // Holds what the sort needs from the card and item rows, so comparing takes no table lookups.
  struct Key {
    int32_t id = 0;
    bool card = false;
    int32_t group = 0;  // items: 0 for a sub type starting "2", 1 for others, 2 for "7"
    int32_t rank = 0;   // Qualifications or Quality
    std::string name;
  };
  std::vector<Key> keys;
  try {
    auto* table = DataBase::cardshow::Instance();
    if (!table || !table->m_cachedDataTable) return {};
    for (const auto& [type, bySub] : *table->m_cachedDataTable)
      for (const auto& [sub, byIndex] : bySub)
        for (const auto& [index, row] : byIndex) {
          if (!row || row->Type != curtype || row->SubType != subtype) continue;
          Key k;
          k.id = row->ID;
          k.card = ClassifyId(row->ID) == IdKind::Card;
          // A card without a row keeps rank 0 and an empty name.
          if (k.card) {
            if (auto card = detail::CardRowLogged(row->ID)) {
              k.rank = card->Qualifications;
              k.name = card->Name;
            }
          } else if (auto item = detail::ItemRowLogged(row->ID)) {
            const std::string st = std::to_string(item->SubType);
            // Only the first digit of the sub type counts: 21 gives group 0, 35 gives 1 and 70
            // gives 2. The text of a number is never empty, so front() is valid.
            k.group = st.front() == '7' ? 2 : st.front() == '2' ? 0 : 1;
            k.rank = item->Quality;
            k.name = item->Name;
          } else {
            // An id without an item row joins the middle group.
            k.group = 1;
          }
          keys.push_back(std::move(k));
        }
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("UIComponents: cardshow table unavailable: {0}", e.what()));
    return {};
  }
  // Cards come before items, and items are ordered by group. Within that, higher rank comes first,
  // and equal ranks go by name in descending order. Entries equal in all of these keep the table's
  // order.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& l, const Key& r) {
    if (l.card != r.card) return l.card;
    if (!l.card && l.group != r.group) return l.group < r.group;
    if (l.rank != r.rank) return l.rank > r.rank;
    return l.name > r.name;
  });
  std::vector<int32_t> out;
  out.reserve(keys.size());
  for (const Key& k : keys) out.push_back(k.id);
  return out;
}

}  // namespace yarv
