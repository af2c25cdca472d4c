// Script exposure of the activity hub and the activity caches, for the activity panels' scripts:
// each cache's singleton, its queries and requests, its records and its reply entry (which takes
// the reply's JSON text); the sign-in cache and the client's notices of opened features.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ActJson.h"
#include "core/LogUtils.h"
#include "frame/LuaValue.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientDirectlyBuyGiftData.h"
#include "profile/activities/ClientMedalConvertsData.h"
#include "profile/activities/ClientRecruitChallangeData.h"
#include "profile/activities/ClientSDKShareData.h"
#include "profile/activities/ClientTimeLimitRewardsData.h"
#include "profile/activities/DrawCaches.h"
#include "profile/activities/SignInSystem.h"
#include "session/ClientSignInData.h"
#include "session/ProfileClient.h"

namespace yarv {
namespace {

// A member read by scripts but not set (lists of rewards and records have no script form to set):
// they read copies.
template <class C, class V, V C::*M>
V ActivityReadOnly(const C& c) {
  // Returning V by value is what makes the copy: a script that edits the list it has read does not
  // change the member, and it must read the property again to see later changes. A member that is
  // itself a pointer would be copied as a pointer and still share its target.
  return c.*M;
}
// Takes the script name from the member's own spelling, so the two cannot drift apart, and
// decltype supplies the accessor's value type. It has no leading dot because it is written after
// one in a chain: .YARV_READ_ONLY(MonthCardActData, typeOrder) becomes
// .Property<...>("typeOrder").
#define YARV_READ_ONLY(C, m) Property<&ActivityReadOnly<C, decltype(C::m), &C::m>>(#m)

// A cache's reply entry, given the reply's JSON text: the cache's ReplyResult as a number
// (0 handled); a text that is no JSON object is logged and answers Malformed.
int32_t ActivityReplyEntry(ActivityCache& cache, const std::string& text) {
  std::string error;
  // Parsing comes before the cache is involved, so a text that fails here leaves the cache's data
  // as it was and the parser's error text goes to the log under the cache's name.
  const auto json = ActJson::Parse(text, error);
  if (!json) {
    LogUtils::LogError(std::string(cache.CacheName()), "a reply that is no activity object: " + error);
    return static_cast<int32_t>(ActivityCache::ReplyResult::Malformed);
  }
  // Scripts receive the bare number of the enum value, so renumbering ReplyResult changes what
  // scripts compare against.
  return static_cast<int32_t>(cache.Deserialize(ActJson(*json)));
}

// An optional record as the script's own copy, or nil.
template <class T>
std::shared_ptr<T> ActivityCopy(std::optional<T> v) {
  // The optional arrives by value, so moving out of it empties only this function's own parameter.
  // The new object is owned through the shared pointer and stays valid when the cache is filled
  // again; an empty optional gives a null pointer.
  return v ? std::make_shared<T>(std::move(*v)) : nullptr;
}

// Scripts must test the result for nil, as with the other wrappers that end in ActivityCopy: nil
// is how an empty optional from the cache reaches them.
std::shared_ptr<TigerDrawFinalRewad> TigerFinalReward(ClientTigerDrawRewadsData& c) { return ActivityCopy(c.GetFinalReward()); }
std::shared_ptr<TigerDrawFinalRewad> TigerRewardByID(ClientTigerDrawRewadsData& c, int32_t id) {
  return ActivityCopy(c.GetRewardByID(id));
}
// Reads nil while the cache has no cost item. Otherwise each read builds a new Reward, so two
// reads give two separate objects, and assigning to a field of one leaves the cache's item alone.
std::shared_ptr<Reward> TigerDrawCostItem(const ClientTigerDrawRewadsData& c) {
  return c.drawcostItem ? std::make_shared<Reward>(*c.drawcostItem) : nullptr;
}
// Held by pointer so that two answers stay apart: nil when the cache has no answer for the
// activity, an empty list when it answers with no types.
std::shared_ptr<std::vector<int32_t>> MonthCardTypes(ClientMonthCardData& c, int32_t actID) {
  auto v = c.GetMCTypes(actID);
  return v ? std::make_shared<std::vector<int32_t>>(std::move(*v)) : nullptr;
}
std::shared_ptr<MonthCardDetailInfo> MonthCardDetail(ClientMonthCardData& c, int32_t actID, int32_t type) {
  return ActivityCopy(c.GetDetailInfoByType(actID, type));
}
// No answer from the cache and an answer without gifts both become an empty list. Scripts can loop
// over it without a nil test but cannot tell the two cases apart, unlike with MonthCardTypes.
std::vector<MonthCardExInfo> MonthCardGifts(ClientMonthCardData& c, int32_t actID, int32_t type) {
  return c.GetExInfoByType(actID, type).value_or(std::vector<MonthCardExInfo>{});
}
std::shared_ptr<MonthCardStateInfo> MonthCardState(ClientMonthCardData& c, int32_t actID, int32_t type) {
  return ActivityCopy(c.GetCurStateInfo(actID, type));
}
// An activity the cache has no answer for reads as an empty list, so an empty result does not
// prove that the activity's data has arrived.
std::vector<MedalConvertsInfo> MedalConverts(ClientMedalConvertsData& c, int32_t actID) {
  return c.GetMCCfgData(actID).value_or(std::vector<MedalConvertsInfo>{});
}
// The single record answers nil where the list form above answers empty, so a script that uses
// both needs a nil test only for this one.
std::shared_ptr<MedalConvertsInfo> MedalConvert(ClientMedalConvertsData& c, int32_t actID, int32_t id) {
  return ActivityCopy(c.GetMcCfgByID(actID, id));
}
// Gives scripts a comparison of two records they already hold. The ordering rule stays in the
// cache's own sort, whose number is passed on; nothing is reordered here.
int32_t MedalSort(ClientMedalConvertsData& c, const MedalConvertsInfo& l, const MedalConvertsInfo& r) {
  return c.sort(l, r);
}
// The same form as MedalSort, for the recruit records: two records in, the cache's ordering number
// out.
int32_t RecruitSort(ClientRecruitChallangeData& c, const RecruitChallangeDetailInfo& l,
                    const RecruitChallangeDetailInfo& r) {
  return c.sort(l, r);
}
// Takes the activity's record and not the cache, since it backs a property of that record. An
// absent ExInfos reads as an empty list, the same as one that is present without entries.
std::vector<RecruitChallangeExInfo> RecruitExInfos(const RecruitChallangeActData& d) {
  return d.ExInfos ? *d.ExInfos : std::vector<RecruitChallangeExInfo>{};
}
// Scripts call this as GetRCCfgData on the sharing cache, the same name that the recruit cache
// uses for its own query. An activity without an answer gives an empty list.
std::vector<SDKShareDetailInfo> ShareDayList(ClientSDKShareData& c, int32_t actID) {
  return c.GetRCCfgData(actID).value_or(std::vector<SDKShareDetailInfo>{});
}
std::shared_ptr<Reward> ShareRewardState(ClientSDKShareData& c) { return ActivityCopy(c.GetRewardState()); }
std::shared_ptr<TimeLimitRewardsState> TimeLimitState(ClientTimeLimitRewardsData& c, int32_t index) {
  return ActivityCopy(c.GetStateInfoByIndex(index));
}
// Seconds left of a timed group, by its group number; 0 for a group not held.
double TimedGroupCountDown(ClientTimeLimitRewardsData& c, int32_t index) {
  // Finds the group first and counts down to the endTime in its record. Scripts therefore pass
  // only the group number, which they need to do because endTime is not among the names exposed
  // for TimeLimitRewardsState.
  const auto state = c.GetStateInfoByIndex(index);
  return state ? c.GetTimeCountDown(state->endTime) : 0.0;
}
// A getter in place of a Field, so scripts can read isNew but have no way to set it.
bool TimeLimitIsNew(const TimeLimitRewardsState& s) { return s.isNew; }
// Each read copies the whole list of activities, so a script that loops over them should read the
// property once and keep the result.
std::vector<ClientActivityData::ActivityInfo> HubActivitiesOf(const ClientActivityData& c) { return c.Activities; }
// The reward display, given a list of Reward objects (yarv.Reward.New(type, value)).
void ShowRewardList(ClientActivityData& c, const std::vector<Reward*>& list, bool isMerge) {
  // The hub takes a list of Reward values while scripts hold their rewards as objects, so each one
  // is copied. Null entries are dropped: three pointers with one null among them give two rewards,
  // in their old order. An empty list is still passed on, and isMerge goes through unchanged.
  std::vector<Reward> rewards;
  rewards.reserve(list.size());
  for (const Reward* r : list)
    if (r) rewards.push_back(*r);
  c.ShowRewards(rewards, isMerge);
}

// Returned by reference so that scripts subscribe to the very event kept for this client; a copy
// would collect subscriptions that raising the original does not reach.
engine::Event<const std::vector<int32_t>&>& ProfileFeatureOpened(Client& c) { return ProfileEvents(c).OnNotifyFeatureOpened; }
// By reference for the same reason as ProfileFeatureOpened. This event carries texts where the
// other carries numbers, so one script handler cannot treat both alike.
engine::Event<const std::vector<std::string>&>& ProfileNewModuleOpened(Client& c) {
  return ProfileEvents(c).OnNotifyNewMoudleOpened;
}

// A constant at namespace scope, so it is constructed during static initialisation without a call
// from elsewhere. The language does not fix the order against such constants in other source
// files, so the lambda should only describe classes and not rely on objects set up there.
const engine::lua::Registration kActivitiesExposed([] {
  // Carries the calls that the activity caches share, and stands ahead of the blocks that name it
  // with Base, which therefore do not list them again. Deserialize is bound to ActivityReplyEntry
  // because scripts hold the reply as text, while the cache's own method takes an ActJson.
  lua::Class<ActivityCache>("ActivityCache")
      .Method<&ActivityCache::HasCfgData>("HasCfgData")
      .Method<&ActivityCache::ClearCfgData>("ClearCfgData")
      .Method<&ActivityCache::GetActData>("GetActData")
      .Method<&ActivityCache::GetActRedDotState>("GetActRedDotState")
      .Method<&ActivityCache::SetActRedDotState>("SetActRedDotState")
      .Method<&ActivityReplyEntry>("Deserialize");

  // The hub does not name ActivityCache as its base, so it has no reply entry here.
  // ChangeChargeNum and ChangeItemNum are bound with Static and need no hub object, unlike the
  // queries around them. ShowRewards goes through ShowRewardList, which turns script objects into
  // values.
  lua::Class<ClientActivityData>("ClientActivityData")
      .Static<&ClientActivityData::Instance>("Instance")
      .Property<&HubActivitiesOf>("Activities")
      .Method<&ClientActivityData::DoActivityAction>("DoActivityAction")
      .Method<&ClientActivityData::GetActivityInfosByGroup>("GetActivityInfosByGroup")
      .Method<&ClientActivityData::CheckActListState>("CheckActListState")
      .Method<&ClientActivityData::GetGroupNameByID>("GetGroupNameByID")
      .Method<&ClientActivityData::GetActivityInfoByID>("GetActivityInfoByID")
      .Method<&ClientActivityData::GetActDurationTime>("GetActDurationTime")
      .Method<&ClientActivityData::GetSpActivityRedDotByGroup>("GetSpActivityRedDotByGroup")
      .Method<&ClientActivityData::CheckActRedDotByID>("CheckActRedDotByID")
      .Method<&ClientActivityData::CheckActStateByType>("CheckActStateByType")
      .Method<&ClientActivityData::OpenSpecifiedActUI>("OpenSpecifiedActUI")
      .Method<&ClientActivityData::GetCountDown>("GetCountDown")
      .Method<&ClientActivityData::GetADList>("GetADList")
      .Static<&ClientActivityData::ChangeChargeNum>("ChangeChargeNum")
      .Static<&ClientActivityData::ChangeItemNum>("ChangeItemNum")
      .Method<&ShowRewardList>("ShowRewards")
      .Method<&ClientActivityData::GetTimeDiffValue>("GetTimeDiffValue");

  // The slot machine.
  lua::Class<TigerDrawRewadsExInfo>("TigerDrawRewadsExInfo")
      .Field<&TigerDrawRewadsExInfo::id>("id")
      .Field<&TigerDrawRewadsExInfo::needValue>("needValue")
      .YARV_READ_ONLY(TigerDrawRewadsExInfo, lisRewards);
  // _ExInfos keeps its leading underscore in scripts, because the macro uses the member's name as
  // it is. Renaming the member would rename the script property with it.
  lua::Class<TigerDrawRewadsActData>("TigerDrawRewadsActData")
      .Field<&TigerDrawRewadsActData::actID>("actID")
      .YARV_READ_ONLY(TigerDrawRewadsActData, _ExInfos);
  // The type that scripts get from GetFinalReward and GetRewardByID. Its reward goes through the
  // read-only accessor, so a script cannot put another one in its place.
  lua::Class<TigerDrawFinalRewad>("TigerDrawFinalRewad")
      .Field<&TigerDrawFinalRewad::id>("id")
      .YARV_READ_ONLY(TigerDrawFinalRewad, reward);
  // The three lists cannot be replaced from a script; Clear is the only changing call exposed on
  // this record.
  lua::Class<TigerDrawStateInfo>("TigerDrawStateInfo")
      .YARV_READ_ONLY(TigerDrawStateInfo, lisFinalRewards)
      .YARV_READ_ONLY(TigerDrawStateInfo, lisGridState)
      .YARV_READ_ONLY(TigerDrawStateInfo, lisCurGetRewards)
      .Method<&TigerDrawStateInfo::Clear>("Clear");
  using Tiger = ClientTigerDrawRewadsData;
  // DeserializTigerDrawReward and the shared Deserialize lead to the same ActivityReplyEntry, so
  // either takes the reply's text and answers the same numbers. GetFinalReward and GetRewardByID
  // are bound to wrappers because the cache answers them with optionals. CanRefresh is a Property
  // over a method, so scripts read it without calling it. The choice, the counter and the costs
  // are Fields on the cache itself, while the lists read as copies.
  lua::Class<Tiger>("ClientTigerDrawRewadsData")
      .Base<ActivityCache>()
      .Static<&Tiger::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializTigerDrawReward")
      .Method<&Tiger::GetDrawCostItem>("GetDrawCostItem")
      .Method<&Tiger::OnSendDrawReward>("OnSendDrawReward")
      .Method<&Tiger::OnSendRefresh>("OnSendRefresh")
      .Method<&Tiger::OnSendChoice>("OnSendChoice")
      .Method<&Tiger::OnSendReset>("OnSendReset")
      .Method<&Tiger::OnSendGetProgReward>("OnSendGetProgReward")
      .Property<&Tiger::CanRefresh>("CanRefresh")
      .Method<&Tiger::GetTDRCfgData>("GetTDRCfgData")
      .Method<&Tiger::GetExRewardInfoState>("GetExRewardInfoState")
      .Method<&Tiger::GetMaxTimes>("GetMaxTimes")
      .Method<&TigerFinalReward>("GetFinalReward")
      .Method<&TigerRewardByID>("GetRewardByID")
      .Method<&Tiger::ShowRewards>("ShowRewards")
      .YARV_READ_ONLY(Tiger, m_SateInfo)
      .YARV_READ_ONLY(Tiger, m_dicCurTDRExstate)
      .YARV_READ_ONLY(Tiger, m_lisRewardRecords)
      .Field<&Tiger::curRewardChoice>("curRewardChoice")
      .Field<&Tiger::curAchNum>("curAchNum")
      .Field<&Tiger::refreshCost>("refreshCost")
      .Field<&Tiger::drawCost>("drawCost")
      .Property<&TigerDrawCostItem>("drawcostItem")
      .Field<&Tiger::m_isUseItem>("m_isUseItem")
      .YARV_READ_ONLY(Tiger, lisRewardsWaitToShow);

  // The festival card draw.
  lua::Class<FestivalCardDrawDetailInfo>("FestivalCardDrawDetailInfo")
      .Field<&FestivalCardDrawDetailInfo::id>("id")
      .YARV_READ_ONLY(FestivalCardDrawDetailInfo, lisRewards);
  // Exposes the same three names as TigerDrawRewadsExInfo and RecruitChallangeExInfo (id,
  // needValue, lisRewards), so one script routine can read all three kinds. Renaming one of them
  // here would break that match.
  lua::Class<FestivalCardDrawExInfo>("FestivalCardDrawExInfo")
      .Field<&FestivalCardDrawExInfo::id>("id")
      .Field<&FestivalCardDrawExInfo::needValue>("needValue")
      .YARV_READ_ONLY(FestivalCardDrawExInfo, lisRewards);
  // These prices belong to one activity's record; the cache below exposes a second set whose names
  // start with cur. GetCurOneCost and GetCurTenCost are called on this record, not on the cache.
  lua::Class<FestivalCardDrawActData>("FestivalCardDrawActData")
      .Field<&FestivalCardDrawActData::actID>("actID")
      .Field<&FestivalCardDrawActData::oneCost>("oneCost")
      .Field<&FestivalCardDrawActData::onediscountCost>("onediscountCost")
      .Field<&FestivalCardDrawActData::tenCost>("tenCost")
      .Field<&FestivalCardDrawActData::tendiscountCost>("tendiscountCost")
      .Field<&FestivalCardDrawActData::discountTimesLeft>("discountTimesLeft")
      .Field<&FestivalCardDrawActData::url>("url")
      .YARV_READ_ONLY(FestivalCardDrawActData, _infos)
      .YARV_READ_ONLY(FestivalCardDrawActData, _ExInfos)
      .Method<&FestivalCardDrawActData::GetCurOneCost>("GetCurOneCost")
      .Method<&FestivalCardDrawActData::GetCurTenCost>("GetCurTenCost");
  using Festival = ClientFestivalCardDrawData;
  // Apart from the reply entry, the methods are the cache's own, bound without a wrapper. Script
  // names are case-sensitive and follow the members: the single price is curoneCost here and
  // oneCost on the activity's record, and the query is GetFCDfgData, spelled just so.
  lua::Class<Festival>("ClientFestivalCardDrawData")
      .Base<ActivityCache>()
      .Static<&Festival::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializeFestivalCardDraw")
      .Method<&Festival::OnSendDrawReward>("OnSendDrawReward")
      .Method<&Festival::OnSendGetReward>("OnSendGetReward")
      .Method<&Festival::GetFCDfgData>("GetFCDfgData")
      .Method<&Festival::GetExRewardInfoState>("GetExRewardInfoState")
      .Method<&Festival::GetMaxTimes>("GetMaxTimes")
      .YARV_READ_ONLY(Festival, m_dicCurFCDExstate)
      .YARV_READ_ONLY(Festival, m_lisRewardRecords)
      .Field<&Festival::curAchNum>("curAchNum")
      .Field<&Festival::curoneCost>("curoneCost")
      .Field<&Festival::curonediscountCost>("curonediscountCost")
      .Field<&Festival::curtenCost>("curtenCost")
      .Field<&Festival::curtendiscountCost>("curtendiscountCost")
      .Field<&Festival::curdiscountTimesLeft>("curdiscountTimesLeft");

  // The month card.
  lua::Class<MonthCardDetailInfo>("MonthCardDetailInfo")
      .Field<&MonthCardDetailInfo::type>("type")
      .Field<&MonthCardDetailInfo::icon>("icon")
      .Field<&MonthCardDetailInfo::name>("name")
      .Field<&MonthCardDetailInfo::midDes>("midDes")
      .Field<&MonthCardDetailInfo::disDes>("disDes")
      .YARV_READ_ONLY(MonthCardDetailInfo, lisRewards)
      .YARV_READ_ONLY(MonthCardDetailInfo, lisDailyRewards);
  // The limit is exposed as timelimt, as the member spells it. The exchange calls its limit
  // timeslimit, and the direct and timed gifts call theirs timeLimit, so a script shared between
  // these records has to pick the name by type.
  lua::Class<MonthCardExInfo>("MonthCardExInfo")
      .Field<&MonthCardExInfo::id>("id")
      .Field<&MonthCardExInfo::timelimt>("timelimt")
      .YARV_READ_ONLY(MonthCardExInfo, lisRewards)
      .YARV_READ_ONLY(MonthCardExInfo, lisCosts);
  // Each read of DetailInfoType, typeOrder or ExInfoType copies the whole member. For a single
  // type, GetDetailInfoByType and GetExInfoByType on the cache hand over just that type's data.
  lua::Class<MonthCardActData>("MonthCardActData")
      .Field<&MonthCardActData::actID>("actID")
      .YARV_READ_ONLY(MonthCardActData, DetailInfoType)
      .YARV_READ_ONLY(MonthCardActData, typeOrder)
      .YARV_READ_ONLY(MonthCardActData, ExInfoType);
  // Scripts get this from GetCurStateInfo as an object of their own. Setting purchased on it does
  // not reach the cache, and an object fetched before a reply keeps the old state until the script
  // asks again.
  lua::Class<MonthCardStateInfo>("MonthCardStateInfo")
      .Field<&MonthCardStateInfo::type>("type")
      .Field<&MonthCardStateInfo::purchased>("purchased")
      .Field<&MonthCardStateInfo::rewadsState>("rewadsState")
      .Field<&MonthCardStateInfo::dailyrewardsState>("dailyrewardsState")
      .Field<&MonthCardStateInfo::dayLeft>("dayLeft");
  using Month = ClientMonthCardData;
  // Four queries go through wrappers, with two ways to say that there is nothing: GetMCTypes,
  // GetDetailInfoByType and GetCurStateInfo answer nil, GetExInfoByType an empty list. The other
  // methods, the reply entry aside, are the cache's own.
  lua::Class<Month>("ClientMonthCardData")
      .Base<ActivityCache>()
      .Static<&Month::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializMonthCards")
      .Method<&Month::GetMCCfgData>("GetMCCfgData")
      .Method<&MonthCardTypes>("GetMCTypes")
      .Method<&MonthCardDetail>("GetDetailInfoByType")
      .Method<&MonthCardGifts>("GetExInfoByType")
      .Method<&MonthCardState>("GetCurStateInfo")
      .Method<&Month::GetRewardStateByID>("GetRewardStateByID")
      .Method<&Month::OnSendGetReward>("OnSendGetReward")
      .Method<&Month::OnSendBuyGift>("OnSendBuyGift");

  // The recruit challenge.
  lua::Class<RecruitChallangeDetailInfo>("RecruitChallangeDetailInfo")
      .Field<&RecruitChallangeDetailInfo::id>("id")
      .Field<&RecruitChallangeDetailInfo::acname>("acname")
      .Field<&RecruitChallangeDetailInfo::des>("des")
      .Field<&RecruitChallangeDetailInfo::jump>("jump")
      .YARV_READ_ONLY(RecruitChallangeDetailInfo, lisRewards)
      .YARV_READ_ONLY(RecruitChallangeDetailInfo, lisConditions);
  lua::Class<RecruitChallangeExInfo>("RecruitChallangeExInfo")
      .Field<&RecruitChallangeExInfo::id>("id")
      .Field<&RecruitChallangeExInfo::needValue>("needValue")
      .YARV_READ_ONLY(RecruitChallangeExInfo, lisRewards);
  // ExInfos is bound to RecruitExInfos and not to the read-only macro, because the member may be
  // absent and the macro would hand it over in that form. With the wrapper, scripts get a list in
  // both cases.
  lua::Class<RecruitChallangeActData>("RecruitChallangeActData")
      .Field<&RecruitChallangeActData::actID>("actID")
      .Field<&RecruitChallangeActData::totalnum>("totalnum")
      .Field<&RecruitChallangeActData::collapse>("collapse")
      .YARV_READ_ONLY(RecruitChallangeActData, _infos)
      .Property<&RecruitExInfos>("ExInfos");
  lua::Class<RecruitChallangeState>("RecruitChallangeState")
      .Field<&RecruitChallangeState::id>("id")
      .Field<&RecruitChallangeState::state>("state")
      .YARV_READ_ONLY(RecruitChallangeState, lisConditionStates);
  using Recruit = ClientRecruitChallangeData;
  // sort is bound to RecruitSort; the other methods, the reply entry aside, are the cache's own.
  // curAchNum has the same name in the slot machine and card draw caches, but it is a separate
  // member in each, so a script must read it from the cache of the activity it shows.
  lua::Class<Recruit>("ClientRecruitChallangeData")
      .Base<ActivityCache>()
      .Static<&Recruit::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializeRecruitChallange")
      .Method<&Recruit::GetRCCfgData>("GetRCCfgData")
      .Method<&Recruit::EliminateNotShow>("EliminateNotShow")
      .Method<&Recruit::GetDetailInfoById>("GetDetailInfoById")
      .Method<&Recruit::GetRewardStateByID>("GetRewardStateByID")
      .Method<&Recruit::GetExRewardInfoState>("GetExRewardInfoState")
      .Method<&Recruit::GetStateSortValue>("GetStateSortValue")
      .Method<&RecruitSort>("sort")
      .Method<&Recruit::OnSendGetReward>("OnSendGetReward")
      .Method<&Recruit::OnJumpTo>("OnJumpTo")
      .Method<&Recruit::OnCheckJump>("OnCheckJump")
      .Method<&Recruit::CheckIsSpecialType>("CheckIsSpecialType")
      .Field<&Recruit::curAchNum>("curAchNum");

  // The exchange.
  lua::Class<MedalConvertsInfo>("MedalConvertsInfo")
      .Field<&MedalConvertsInfo::actID>("actID")
      .Field<&MedalConvertsInfo::id>("id")
      .Field<&MedalConvertsInfo::timeslimit>("timeslimit")
      .YARV_READ_ONLY(MedalConvertsInfo, lisRewards)
      .YARV_READ_ONLY(MedalConvertsInfo, lisCosts);
  using Medal = ClientMedalConvertsData;
  // GetMCCfgData is also a name on the month card cache, but here it is the wrapper that answers
  // with a list of exchanges, empty when there is no answer. GetMcCfgByID, with a small c, gives
  // one record or nil.
  lua::Class<Medal>("ClientMedalConvertsData")
      .Base<ActivityCache>()
      .Static<&Medal::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializeMedalConverts")
      .Method<&MedalConverts>("GetMCCfgData")
      .Method<&MedalConvert>("GetMcCfgByID")
      .Method<&Medal::GetRewardStateByID>("GetRewardStateByID")
      .Method<&Medal::OnSendGetReward>("OnSendGetReward")
      .Method<&MedalSort>("sort");

  // The direct gifts and the timed gifts.
  lua::Class<DirectlyBuyGiftsReward>("DirectlyBuyGiftsReward")
      .Field<&DirectlyBuyGiftsReward::id>("id")
      .Field<&DirectlyBuyGiftsReward::tag>("tag")
      .Field<&DirectlyBuyGiftsReward::timeLimit>("timeLimit")
      .Field<&DirectlyBuyGiftsReward::curTimes>("curTimes")
      .YARV_READ_ONLY(DirectlyBuyGiftsReward, lisRewards)
      .YARV_READ_ONLY(DirectlyBuyGiftsReward, lisCosts)
      .Field<&DirectlyBuyGiftsReward::VipExpNum>("VipExpNum")
      .Field<&DirectlyBuyGiftsReward::refreshTime>("refreshTime")
      .Field<&DirectlyBuyGiftsReward::beginTime>("beginTime")
      .Field<&DirectlyBuyGiftsReward::endTime>("endTime")
      .Method<&DirectlyBuyGiftsReward::InRunningTime>("InRunningTime")
      .Method<&DirectlyBuyGiftsReward::GetOpenLastTime>("GetOpenLastTime");
  // The id is act_id here and in TimeLimitRewardsState, while the records of the other activities
  // say actID. The script name follows the member, so it has to be chosen by record type.
  lua::Class<DirectlyBuyGiftsActData>("DirectlyBuyGiftsActData")
      .Field<&DirectlyBuyGiftsActData::act_id>("act_id")
      .YARV_READ_ONLY(DirectlyBuyGiftsActData, dbgRewards);
  using Direct = ClientDirectlyBuyGiftData;
  // The cache exposes no countdown of its own: each DirectlyBuyGiftsReward carries beginTime and
  // endTime, and InRunningTime and GetOpenLastTime are asked of the gift itself.
  lua::Class<Direct>("ClientDirectlyBuyGiftData")
      .Base<ActivityCache>()
      .Static<&Direct::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializDirectlyBuyGiftData")
      .Method<&Direct::GetDBGData>("GetDBGData")
      .Method<&Direct::OnSendBuyGift>("OnSendBuyGift");
  // Unlike DirectlyBuyGiftsReward, a timed gift exposes no begin or end. Its time runs with its
  // group, and scripts ask the cache for it through GetTimeCountDown.
  lua::Class<TimeLimitReward>("TimeLimitReward")
      .Field<&TimeLimitReward::id>("id")
      .Field<&TimeLimitReward::tag>("tag")
      .Field<&TimeLimitReward::timeLimit>("timeLimit")
      .Field<&TimeLimitReward::curTimes>("curTimes")
      .YARV_READ_ONLY(TimeLimitReward, lisRewards)
      .YARV_READ_ONLY(TimeLimitReward, lisCosts);
  // A script holds a copy of the group, so isNew and tlRewards show the state at the time of the
  // call. After a new reply it has to call GetStateInfoByIndex again.
  lua::Class<TimeLimitRewardsState>("TimeLimitRewardsState")
      .Field<&TimeLimitRewardsState::act_id>("act_id")
      .Field<&TimeLimitRewardsState::index>("index")
      .YARV_READ_ONLY(TimeLimitRewardsState, tlRewards)
      .Property<&TimeLimitIsNew>("isNew");
  using Timed = ClientTimeLimitRewardsData;
  // GetTimeCountDown takes a group number here, while the cache's method of that name takes an end
  // time. A script that passes a time such as 1700000000 has it looked up as a group number and
  // gets 0 when no such group is held.
  lua::Class<Timed>("ClientTimeLimitRewardsData")
      .Base<ActivityCache>()
      .Static<&Timed::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializTimeLimitRewards")
      .Method<&TimedGroupCountDown>("GetTimeCountDown")
      .Method<&TimeLimitState>("GetStateInfoByIndex")
      .Method<&Timed::CheckIsNewComing>("CheckIsNewComing")
      .Method<&Timed::OnSendBuyGift>("OnSendBuyGift");

  // The sharing activity.
  lua::Class<SDKShareDetailInfo>("SDKShareDetailInfo")
      .Field<&SDKShareDetailInfo::actID>("actID")
      .Field<&SDKShareDetailInfo::id>("id")
      .Field<&SDKShareDetailInfo::title>("title")
      .Field<&SDKShareDetailInfo::url>("url")
      .YARV_READ_ONLY(SDKShareDetailInfo, lisRewards);
  using Share = ClientSDKShareData;
  // GetRewardState answers with a Reward or nil, in spite of its name, so scripts test it for nil
  // and do not compare it with a state number. GetRCCfgData is bound to ShareDayList and gives a
  // list.
  lua::Class<Share>("ClientSDKShareData")
      .Base<ActivityCache>()
      .Static<&Share::Instance>("Instance")
      .Method<&ActivityReplyEntry>("DeserializeSDKShare")
      .Method<&Share::OnSendGetReward>("OnSendGetReward")
      .Method<&ShareDayList>("GetRCCfgData")
      .Method<&ShareRewardState>("GetRewardState")
      .Method<&Share::GetMaxDay>("GetMaxDay")
      .Method<&Share::GetBgRandom>("GetBgRandom")
      .Method<&Share::OnShare>("OnShare");

  // The sign-in calendar and the last sign-in, which the sign-in feature stores.
  using Calendar = SignIn::SignInInfoData;
  // The dotted name is one plain string that repeats the C++ nesting by hand. Unlike the names
  // made by the read-only macro, it does not follow when the type is renamed.
  lua::Class<Calendar::InfoAcc>("SignIn.SignInInfoData.InfoAcc")
      .Field<&Calendar::InfoAcc::Index>("Index")
      .Field<&Calendar::InfoAcc::State>("State")
      .Field<&Calendar::InfoAcc::Times>("Times")
      .YARV_READ_ONLY(Calendar::InfoAcc, Rewards);
  lua::Class<Calendar::InfoSignEveryDay>("SignIn.SignInInfoData.InfoSignEveryDay")
      .Field<&Calendar::InfoSignEveryDay::VipLevel>("VipLevel")
      .Field<&Calendar::InfoSignEveryDay::Mark>("Mark")
      .Field<&Calendar::InfoSignEveryDay::State>("State")
      .Field<&Calendar::InfoSignEveryDay::VipState>("VipState")
      .Field<&Calendar::InfoSignEveryDay::Day>("Day")
      .YARV_READ_ONLY(Calendar::InfoSignEveryDay, Rewards);
  // The day and the counts are Fields of the object, but InfoAccs and InfoSignEveryDays are copied
  // at each read. A script that walks the calendar should read each list once before its loop, not
  // inside it.
  lua::Class<Calendar>("SignIn.SignInInfoData")
      .Field<&Calendar::CurDay>("CurDay")
      .Field<&Calendar::RepairNum>("RepairNum")
      .Field<&Calendar::TotalSignNum>("TotalSignNum")
      .Field<&Calendar::RepairDay>("RepairDay")
      .YARV_READ_ONLY(Calendar, InfoAccs)
      .YARV_READ_ONLY(Calendar, InfoSignEveryDays);
  lua::Class<SignIn::SignInData>("SignIn.SignInData")
      .Field<&SignIn::SignInData::VipDouble>("VipDouble")
      .YARV_READ_ONLY(SignIn::SignInData, Rewards);
  // No Instance is registered for this class, unlike for the activity caches, so a script needs
  // the object handed to it by something else. Both parts are read-only: scripts can look at the
  // stored sign-in but cannot replace it.
  lua::Class<ClientSignInData>("ClientSignInData")
      .YARV_READ_ONLY(ClientSignInData, SignInInfoData)
      .YARV_READ_ONLY(ClientSignInData, SignInData);

  // The player notifications of opened features and modules.
  lua::Class<Client>("Client")
      .Event<&ProfileFeatureOpened>("OnNotifyFeatureOpened")
      .Event<&ProfileNewModuleOpened>("OnNotifyNewMoudleOpened");
  // The five entries are all Static, so scripts call them on the class itself and no object of it
  // has to be obtained first.
  lua::Class<SignInSystem>("SignInSystem")
      .Static<&SignInSystem::ActionText>("ActionText")
      .Static<&SignInSystem::ParameActionText>("ParameActionText")
      .Static<&SignInSystem::SendAction>("SendAction")
      .Static<&SignInSystem::SendParameAction>("SendParameAction")
      .Static<&SignInSystem::SendNotifyLua>("SendNotifyLua");
});

#undef YARV_READ_ONLY

}  // namespace
}  // namespace yarv
