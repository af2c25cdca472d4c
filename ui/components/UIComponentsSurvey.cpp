// Feature helpers of the search map (the camera walker, map points and their colliders, the
// screen markers over strongholds, event points and fog), of the endless-tower screens and of the
// card-draw animations; the current dungeons' challenge counts.
#include <charconv>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "heroes/ClientCardDrawData.h"
#include "net/messages/records.pb.h"
#include "session/SessionSlots.h"
#include "tables/RunnerTables.h"
#include "ui/UIComponents.h"
#include "ui/widgets/modes/CardDrawWidgets.h"
#include "ui/widgets/modes/EndlessTowerWidgets.h"
#include "ui/widgets/survey/SurveyMarkers.h"

namespace yarv {

namespace {

using YarvGame::UI::NewCardDrawDelayShowItem;
using YarvGame::UI::NewCardDrawRotation;
using YarvGame::UI::NewCardDrawScrollSelectControl;
using YarvGame::UI::NewEndlessTowerChangeLevelMesh;
using YarvGame::UI::NewGorunCardDrawQTEControl;
using YarvGame::UI::NewEndlessTowerModelClick;
using YarvGame::UI::NewEndlessTowerSlideBG;
using YarvGame::UI::NewSurveyPointItem;
using YarvGame::UI::NewSurveyScreenAvatarItem;
using YarvGame::UI::NewSurveyScreenEventItem;
using YarvGame::UI::NewSurveyScreenUIBase;
using Kind = EnumCenter::SurveyAvatarItemType;

// Covers null and destroyed nodes. The helpers below use it as their entry guard, and most return
// quietly when it fails.
bool LiveSurveyNode(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Depends on the numbering of the enum: every kind whose value is at or above EventPoint1 counts
// as an event. A new kind that is not an event must therefore be numbered below it.
bool IsEventKind(Kind k) { return static_cast<int32_t>(k) >= static_cast<int32_t>(Kind::EventPoint1); }

std::optional<int32_t> ParseId(const std::string& text) {
  int32_t v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = InvariantFromChars(text.data(), end, v);
  // The whole text has to be consumed, so "42" gives 42 while "42x" stops at the x and is refused.
  // Empty text and numbers that do not fit int32_t give no value either.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

// The fog rows' strongholds that these fogs uncover.
bool Unlocked(int32_t pointId, const std::vector<int32_t>& fogs, const DataBase::fog* table) {
  // A missing table counts as nothing unlocked, so a failed load closes points and does not open
  // them.
  if (!table || !table->m_cachedDataTable) return false;
  for (int32_t fog : fogs) {
    // A fog id without a row, or with a null row, is skipped and the search goes on with the next
    // one. With fogs {3, 5}, where only row 5 names stronghold 12, point 12 is unlocked by the
    // second pass.
    const auto it = table->m_cachedDataTable->find(fog);
    if (it != table->m_cachedDataTable->end() && it->second && it->second->strongholdID == pointId) return true;
  }
  return false;
}

// The fog table, or null (logged) when it does not load.
DataBase::fog* FogTable() {
  // The exception is stopped here so that a table failure does not abort the caller; Unlocked
  // accepts the null that comes back.
  try {
    return DataBase::fog::Instance();
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("UIComponents: the fog table does not load: {0}", e.what()));
    return nullptr;
  }
}

// The marker of class T for a point under `parent` (see SetSurveyStrongholdItem).
template <class T>
T* FindOrCloneMarker(engine::Transform* parent, engine::Transform* tempItem, int32_t pointId, Kind kind) {
  // Markers are identified by object name, the point id in decimal: point 17 is looked for as a
  // direct child named "17". The first match ends the search.
  const std::string name = std::to_string(pointId);
  engine::Transform* found = nullptr;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (parent->Child(i)->Object()->Name() == name) {
      found = parent->Child(i);
      break;
    }
  if (found) {
    // One point can carry markers of several kinds under the same name, and the name search sees
    // just the first. When its kind differs, the markers of type T below the parent are searched
    // by id and kind before a new one is made.
    auto* marker = ComponentExtention::RequireComponent<T>(found);
    if (marker->mType == kind) return marker;
    for (T* other : parent->Object()->GetComponentsInChildren<T>(true))
      if (other->mId == pointId && other->mType == kind) return other;
  }
  // The template is needed only from here on, so a call that finds its marker works even with a
  // null or destroyed template.
  if (!LiveSurveyNode(tempItem)) {
    LogUtils::LogError(Format("UIComponents: no template for the marker of point {0}", pointId));
    return nullptr;
  }
  engine::Transform* clone = UIComponents::CopyObjectToChild(parent, tempItem);
  if (!clone) return nullptr;
  // Naming the clone after the point is what lets the next call for that point find it; otherwise
  // each refresh would add another copy.
  clone->Object()->SetName(name);
  return ComponentExtention::RequireComponent<T>(clone);
}

// Turns the script's kind name into the enum. An unknown name is logged and yields no value, and
// callers then leave before any marker is touched.
std::optional<Kind> ParseKind(const std::string& itemType) {
  const auto kind = EnumTraits<Kind>::Parse(itemType);
  if (!kind) LogUtils::LogError(Format("UIComponents: \"{0}\" is no survey marker kind", itemType));
  return kind;
}

// The last step shared by the three marker setters. Callers activate the marker and run Init
// first, then this passes on the data.
void StartMarker(NewSurveyScreenUIBase* marker, engine::Transform* camera, engine::Transform* pointTrans,
                 int32_t pointId, float addY, Kind kind, UIComponents::SurveyPointCall callBack) {
  // A missing or destroyed point does not stop the setup: the marker then starts from a
  // default-constructed position. The position is read once, so InitData gets a snapshot and not
  // the point's transform.
  const engine::Vec3 at = LiveSurveyNode(pointTrans) ? pointTrans->Position() : engine::Vec3{};
  marker->InitData(false, nullptr, camera, at, pointId, addY, kind, callBack);
}

}  // namespace

// Holds the functions that carry out the camera-walker calls. The reference allows them to be
// assigned from elsewhere, and the static keeps them for the whole run.
UIComponents::SurveyWalkerSlots& UIComponents::SurveyWalkerSlot() {
  static SurveyWalkerSlots slots;
  YARV_HOTFIX_AS(SurveyWalkerSlots&, "UIComponents.SurveyWalkerSlot");
  return slots;
}

void UIComponents::SetSurveySplineWalker(engine::Transform* trans, engine::Transform* pathSpline,
                                         SurveyMoveCall eventCallBack, SurveyMoveCall strongholdCallBack) {
  YARV_HOTFIX_VOID("UIComponents.SetSurveySplineWalker", trans, pathSpline, eventCallBack, strongholdCallBack);
  if (!LiveSurveyNode(trans)) return;
  // The walker is not driven here; the slot's function does the work, and the string names the
  // slot. Only trans has been checked, so pathSpline may still be null when it arrives.
  SessionSlots::Run(SurveyWalkerSlot().setWalker, "UIComponents.SurveyWalkerSlot.setWalker", trans, pathSpline,
                    eventCallBack, strongholdCallBack);
}

void UIComponents::SetSurveySimulationClick(engine::Transform* camera, engine::Transform* tran) {
  YARV_HOTFIX_VOID("UIComponents.SetSurveySimulationClick", camera, tran);
  if (!LiveSurveyNode(camera)) return;
  SessionSlots::Run(SurveyWalkerSlot().simulateClick, "UIComponents.SurveyWalkerSlot.simulateClick", camera, tran);
}

void UIComponents::SetSurveyPointItem(engine::Transform* point, int32_t id) {
  YARV_HOTFIX_VOID("UIComponents.SetSurveyPointItem", point, id);
  if (!LiveSurveyNode(point)) return;
  auto* item = ComponentExtention::RequireComponent<NewSurveyPointItem>(point);
  // Init comes before InitData, the same order as in the marker, tower and card helpers that call
  // both.
  item->Init();
  item->InitData(id);
}

void UIComponents::SetColliderEnable(engine::Transform* trans, bool enable) {
  YARV_HOTFIX_VOID("UIComponents.SetColliderEnable", trans, enable);
  if (!LiveSurveyNode(trans)) return;
  ComponentExtention::RequireComponent<engine::Collider>(trans)->SetEnabled(enable);
}

// Despite its name this switches colliders, not models. With enable false, every unlocked point
// can be clicked; with enable true, just curPointId, and only if it is unlocked.
void UIComponents::SurveyPointModelShowOrHide(engine::Transform* parent, int32_t curPointId,
                                              const std::vector<int32_t>& unlockFogs, bool enable) {
  YARV_HOTFIX_VOID("UIComponents.SurveyPointModelShowOrHide", parent, curPointId, unlockFogs, enable);
  if (!LiveSurveyNode(parent)) return;
  // Loaded once ahead of the loop, so a failing table is logged once and not for each point. All
  // the colliders then go off.
  const DataBase::fog* fogs = FogTable();
  for (NewSurveyPointItem* point : parent->Object()->GetComponentsInChildren<NewSurveyPointItem>(true)) {
    const int32_t id = point->ID();
    // Example: fogs uncover points 4 and 7, and curPointId is 7. With enable true, 4 goes off and
    // 7 stays on; with enable false both are on; point 9, still under fog, is off either way.
    const bool on = Unlocked(id, unlockFogs, fogs) && (!enable || id == curPointId);
    SetColliderEnable(point->GetTransform(), on);
  }
}

// Hides all event markers when enable is false, ignoring the ids. When it is true, it shows the
// markers whose id is listed and that are not yet received, and hides the rest.
void UIComponents::SurveyEventItemShowOrHide(engine::Transform* parent, const std::vector<std::string>& eventIds,
                                             bool enable) {
  YARV_HOTFIX_VOID("UIComponents.SurveyEventItemShowOrHide", parent, eventIds, enable);
  if (!LiveSurveyNode(parent)) return;
  // Collected first from the direct children, so that each id below is compared with event markers
  // alone and stronghold markers are left as they are.
  std::vector<NewSurveyScreenEventItem*> markers;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (auto* m = parent->Child(i)->Object()->GetComponent<NewSurveyScreenEventItem>())
      if (IsEventKind(m->mType)) markers.push_back(m);
  if (!enable) {
    for (auto* m : markers) m->Object()->SetActive(false);
    return;
  }
  // Remembers markers already shown, since every id runs over all of them. For ids 12 and 30, the
  // pass for 30 would otherwise hide marker 12 again.
  std::set<NewSurveyScreenEventItem*> shown;
  for (const std::string& text : eventIds) {
    const auto id = ParseId(text);
    // A bad id is logged and skipped, and the others still apply. Hiding happens inside the pass
    // of a valid id, so a list without one leaves every marker in its present state.
    if (!id) {
      LogUtils::LogError(Format("UIComponents: \"{0}\" is no event id", text));
      continue;
    }
    for (auto* m : markers) {
      if (shown.count(m)) continue;
      const bool show = m->mId == *id && !m->mIsReceive;
      m->Object()->SetActive(show);
      if (show) shown.insert(m);
    }
  }
}

void UIComponents::SurveyAvatarItemShowOrHide(engine::Transform* parent, bool enable) {
  YARV_HOTFIX_VOID("UIComponents.SurveyAvatarItemShowOrHide", parent, enable);
  if (!LiveSurveyNode(parent)) return;
  // Direct children only, and only those of kind Avatar; markers of other kinds under the same
  // parent keep their state.
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (auto* m = parent->Child(i)->Object()->GetComponent<NewSurveyScreenUIBase>())
      if (m->mType == Kind::Avatar) m->Object()->SetActive(enable);
}

void UIComponents::SetSurveyScreenEventUIState(engine::Transform* trans, bool isReceive) {
  YARV_HOTFIX_VOID("UIComponents.SetSurveyScreenEventUIState", trans, isReceive);
  if (!LiveSurveyNode(trans)) return;
  if (auto* m = trans->Object()->GetComponent<NewSurveyScreenEventItem>()) m->OnSetEventItemInfo(isReceive);
}

// Entry i is the position of child i, so callers can match results to children by index. A dead
// parent gives an empty list.
std::vector<engine::Vec3> UIComponents::GetSurveyPointGlobalPos(engine::Transform* parent) {
  YARV_HOTFIX("UIComponents.GetSurveyPointGlobalPos", parent);
  std::vector<engine::Vec3> out;
  if (!LiveSurveyNode(parent)) return out;
  for (size_t i = 0; i < parent->ChildCount(); ++i) out.push_back(parent->Child(i)->Position());
  return out;
}

// Places or refreshes the marker of one stronghold. Calling it again with the same point and kind
// reuses the marker.
void UIComponents::SetSurveyStrongholdItem(engine::Transform* camera, engine::Transform* parent,
                                           engine::Transform* pointTrans, engine::Transform* tempItem,
                                           const std::string& itemType, int32_t pointId,
                                           const std::string& avatarType, float addY, SurveyPointCall callBack,
                                           SurveyInitCall initCallBack) {
  YARV_HOTFIX_VOID("UIComponents.SetSurveyStrongholdItem", camera, parent, pointTrans, tempItem, itemType, pointId,
                   avatarType, addY, callBack, initCallBack);
  if (!LiveSurveyNode(parent)) return;
  const auto kind = ParseKind(itemType);
  const auto owner = NewSurveyScreenAvatarItem::ParseAvatarType(avatarType);
  // Both names are parsed and logged before the return below, so a call with two bad names reports
  // both at once.
  if (!owner) LogUtils::LogError(Format("UIComponents: \"{0}\" is no stronghold owner kind", avatarType));
  if (!kind || !owner) return;
  auto* marker = FindOrCloneMarker<NewSurveyScreenAvatarItem>(parent, tempItem, pointId, *kind);
  if (!marker) return;
  marker->Object()->SetActive(true);
  marker->Init();
  // The owner and the init callback are handed over before StartMarker passes on the general data;
  // keep this order when adding steps.
  marker->InitThisData(pointId, *owner, initCallBack);
  StartMarker(marker, camera, pointTrans, pointId, addY, *kind, callBack);
}

// Follows the same steps as SetSurveyStrongholdItem without the owner part, and uses the event
// marker class, which SurveyEventItemShowOrHide looks for.
void UIComponents::SetSurveyEventPointItem(engine::Transform* camera, engine::Transform* parent,
                                           engine::Transform* pointTrans, engine::Transform* tempItem,
                                           const std::string& itemType, int32_t pointId, float addY,
                                           SurveyPointCall callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetSurveyEventPointItem", camera, parent, pointTrans, tempItem, itemType, pointId,
                   addY, callBack);
  if (!LiveSurveyNode(parent)) return;
  const auto kind = ParseKind(itemType);
  if (!kind) return;
  auto* marker = FindOrCloneMarker<NewSurveyScreenEventItem>(parent, tempItem, pointId, *kind);
  if (!marker) return;
  marker->Object()->SetActive(true);
  marker->Init();
  StartMarker(marker, camera, pointTrans, pointId, addY, *kind, callBack);
}

// Here tempItem is the marker itself: nothing is cloned or searched by name. Passing the same node
// for a second point therefore re-targets it and does not add another marker.
void UIComponents::SetSurveyFogItem(engine::Transform* camera, engine::Transform* pointTrans,
                                    engine::Transform* tempItem, const std::string& itemType, int32_t pointId,
                                    float addY, SurveyPointCall callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetSurveyFogItem", camera, pointTrans, tempItem, itemType, pointId, addY, callBack);
  if (!LiveSurveyNode(tempItem)) return;
  const auto kind = ParseKind(itemType);
  if (!kind) return;
  auto* marker = ComponentExtention::RequireComponent<NewSurveyScreenAvatarItem>(tempItem);
  marker->Object()->SetActive(true);
  marker->Init();
  StartMarker(marker, camera, pointTrans, pointId, addY, *kind, callBack);
}

void UIComponents::SetEndlessTowerSlideBG(engine::Transform* bgTrans, engine::Transform* scrollRectTrans,
                                          engine::Transform* gridTrans, float bgWidth) {
  YARV_HOTFIX_VOID("UIComponents.SetEndlessTowerSlideBG", bgTrans, scrollRectTrans, gridTrans, bgWidth);
  if (!LiveSurveyNode(bgTrans)) return;
  ComponentExtention::RequireComponent<NewEndlessTowerSlideBG>(bgTrans)->InitData(scrollRectTrans, gridTrans, bgWidth);
}

void UIComponents::SetEndlessTowerModelClick(engine::Transform* trans, TowerClickCall callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetEndlessTowerModelClick", trans, callBack);
  if (!LiveSurveyNode(trans)) return;
  auto* click = ComponentExtention::RequireComponent<NewEndlessTowerModelClick>(trans);
  click->Init();
  click->InitData(callBack);
}

void UIComponents::SetEndlessTowerChangeLevelMesh(engine::Transform* trans, int32_t level) {
  YARV_HOTFIX_VOID("UIComponents.SetEndlessTowerChangeLevelMesh", trans, level);
  if (!LiveSurveyNode(trans)) return;
  auto* digits = ComponentExtention::RequireComponent<NewEndlessTowerChangeLevelMesh>(trans);
  digits->Init();
  digits->SetMeshToMeshFilter(level);
}

void UIComponents::SetCardDrawRotation(engine::Transform* trans, engine::Transform* bgItem, engine::Transform* cardItem,
                                       CardDrawCall callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetCardDrawRotation", trans, bgItem, cardItem, callBack);
  if (!LiveSurveyNode(trans)) return;
  auto* flip = ComponentExtention::RequireComponent<NewCardDrawRotation>(trans);
  flip->Init();
  flip->InitData(bgItem, cardItem, callBack);
}

// Prepares the staggered reveal of the current draw: it works out for each reward whether it is
// shown as a card and passes the flags on with the two callbacks.
void UIComponents::SetCardDrawDelayShow(engine::Transform* trans, float waitTime, CardDrawIndexCall setItemInfoCallBack,
                                        CardDrawIndexCall showCardCallBack) {
  YARV_HOTFIX_VOID("UIComponents.SetCardDrawDelayShow", trans, waitTime, setItemInfoCallBack, showCardCallBack);
  if (!LiveSurveyNode(trans)) return;
  std::vector<bool> flags;
  // Without draw data the flags stay empty and the reveal is still set up, with a count of 0.
  if (auto* draws = ClientCardDrawData::Instance(); draws && draws->CardDrawRewardData) {
    const auto& rewards = draws->CardDrawRewardData->CardReward;
    // One flag per reward in reward order, so flag i belongs to reward i. It is true for a reward
    // of type "CARD" and for one that IsCardToItem accepts by its index. A card, a plain item and
    // a converted card give true, false, true.
    for (size_t i = 0; i < rewards.size(); ++i)
      flags.push_back(draws->IsCardToItem(static_cast<int32_t>(i)) || GetRewardType(rewards[i].Type) == "CARD");
  }
  auto* reveal = ComponentExtention::RequireComponent<NewCardDrawDelayShowItem>(trans);
  reveal->Init();
  reveal->InitData(static_cast<int32_t>(flags.size()), waitTime, flags, setItemInfoCallBack, showCardCallBack);
}

void UIComponents::SetCardDrawScrollSelectControl(engine::Transform* trans, CardDrawCall callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetCardDrawScrollSelectControl", trans, callBack);
  if (!LiveSurveyNode(trans)) return;
  ComponentExtention::RequireComponent<NewCardDrawScrollSelectControl>(trans)->SetData(callBack);
}

void UIComponents::SetGorunCardDrawQTEControl(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SetGorunCardDrawQTEControl", trans);
  if (!LiveSurveyNode(trans)) return;
  ComponentExtention::RequireComponent<NewGorunCardDrawQTEControl>(trans)->Init();
}

// The answer comes from the function in DungeonInfoSlot. The caller shares ownership of the record
// and, as it is const, can read but not change it.
std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo> UIComponents::GetDungeonInfo(int32_t id) {
  YARV_HOTFIX_AS(std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>, "UIComponents.GetDungeonInfo", id);
  return SessionSlots::Run<std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>>(
      DungeonInfoSlot(), "UIComponents.DungeonInfoSlot", id);
}

// Returned by reference so that the session side can assign the lookup function; being static, it
// stays in place between calls.
std::function<std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>(int32_t)>& UIComponents::DungeonInfoSlot() {
  static std::function<std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>(int32_t)> slot;
  YARV_HOTFIX_AS(decltype(slot)&, "UIComponents.DungeonInfoSlot");
  return slot;
}

}  // namespace yarv
