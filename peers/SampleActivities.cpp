/*
 * Answers the activity-list and activity-action requests with fixed sample data. Install registers
 * one handler for both; it strips the leading bytes, notes the asking peer's purse and calls
 * Answer, and what Answer declines goes to the player's own tower. Answer chooses a reply builder
 * by activity id, works in JSON, pays claimed currency into the purse, and then sends the JSON as
 * the text of one message. What a player has signed or claimed is kept per player and changes
 * later replies.
 */
#include "peers/SampleActivities.h"

#include <ctime>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "peers/SampleReplies.h"
#include "peers/ScriptedPeer.h"

namespace yarv::peer {

namespace {

namespace pb = gorun::protobuf;
using Json = nlohmann::ordered_json;

// Appends one activity with group 1. Callers that fill groups 2 and 3 overwrite the group straight
// afterwards through the last entry, so nothing may be appended in between.
void AddActivity(pb::GSS2CGetActivityList& list, int32_t id, int32_t type, int32_t status, int64_t begin, int64_t end,
                 int32_t sortorder, const std::string& name) {
  auto* info = list.add_infos();
  info->set_act_id(id);
  info->set_act_type(type);
  info->set_act_group(1);
  info->set_status(status);
  info->set_begin_time(static_cast<int32_t>(begin));
  info->set_end_time(static_cast<int32_t>(end));
  info->set_sortorder(sortorder);
  info->set_act_name(name);
}

// signedToday is the caller's stored flag: a successful "signin" sets it and nothing here clears
// it, so a second "signin" is refused. The "info" reply carries no Result member, unlike the
// others.
Json SignInReply(const std::string& action, const Json& request, bool& signedToday) {
  Json reply = Json::object();
  reply["Action"] = action;
  if (action == "info") {
    reply["CurDay"] = 3;
    reply["rt"] = 1;
    reply["acc"] = Json::array({Json{{"index", 1}, {"state", 0}, {"times", 2}, {"rewards", Json::array({Json::array({1, 500})})}}});
    Json days = Json::array();
    // The current day is fixed at 3, so only that day's state follows the flag: days 1 to 5 read
    // 1,0,0,0,0 before signing and 1,0,1,0,0 after.
    for (int32_t day = 1; day <= 5; ++day)
      days.push_back(Json{{"vip", 2}, {"mark", day == 5 ? 1 : 0}, {"state", day == 1 || (day == 3 && signedToday) ? 1 : 0},
                          {"vstate", 0}, {"day", day}, {"rewards", Json::array({Json::array({1, 100 * day})})}});
    reply["si"] = days;
    return reply;
  }
  const bool known = action == "signin" || action == "acc" || action == "vip";
  // Only "signin" is limited to once; "acc" and "vip" succeed each time they are asked.
  const bool again = action == "signin" && signedToday;
  reply["Result"] = known && !again ? 0 : 1;
  if (reply["Result"] == 0) {
    if (action == "signin") signedToday = true;
    reply["Double"] = 0;
    reply["rewards"] = Json::array({Json::array({1, 100})});
    if (action == "acc") reply["Param0"] = request.contains("Param0") ? request["Param0"] : Json(0);
  }
  return reply;
}

// The claim-style activities of group 2, act id 200 + type: their info and state bodies.
struct ClaimActivity {
  // ClaimOf looks a row up by 200 plus this number and takes the first match, so a type must
  // appear once across both tables.
  int32_t type;
  const char* name;
  // A fragment of JSON without outer braces: Answer puts the opening members and a comma before it
  // and a closing brace after it. It must be well formed and not empty, because that parse throws
  // on bad text.
  const char* info;   // the members after "ActID"
  const char* state;  // likewise
};

// A row here is enough to have the activity both listed and answered, and the row order sets the
// sort order sent. A claim finds rewards of its own only in "info" rows that have both "day" and
// "rewards", as in types 23 and 30; the other types give the default.
constexpr ClaimActivity kClaims[] = {
    {21, "Growth fund", R"("info":[{"id":1,"req":10,"picture":"fund","rewards":[[1,100]]}],"exinfo":{"productid":"fund.01","returnrate":300})",
     R"("purchased":1,"state":[{"id":1,"state":1}])"},
    {22, "Recharge total", R"("info":[{"id":1,"req":600,"rewards":[[2,60]]}])", R"("totalcharged":600,"state":[{"id":1,"state":1}])"},
    {23, "Daily login", R"("info":[{"day":1,"preshow":2,"preshowdesc":"hero","rewards":[[1,50]],"costs":[]},{"day":2,"preshow":0,"preshowdesc":"","rewards":[[1,80]],"costs":[[2,10]]}])",
     R"("state":[{"day":1,"state":1},{"day":2,"state":0}])"},
    {25, "Spend return", R"("info":[{"day":1,"type":2,"returnrate":10}])",
     R"("state":[{"day":-1,"total":0,"return":5,"state":1},{"day":1,"total":50,"return":5,"state":0}])"},
    {30, "Daily recharge", R"("info":[{"day":1,"req":60,"rewards":[[1,10]]},{"day":2,"req":60,"rewards":[[1,20]]}])",
     R"("totalcharged":60,"curday":1,"state":[{"day":1,"state":1}])"},
    {32, "Timed reward", R"("info":{})", R"("state":{"timeleft":3600,"rewards":[[1,300]]})"},
    {37, "Power ranking", R"("info":{})",
     R"("state":{"ranktype":1,"rankvaluename":"Power","ranktimeleft":86400,"rewardsstate":0,"rankinfo":[{"rank":1,"rewards":[[1,500]],"name":"Top","value":"9000"},{"rank":12,"rewards":[[1,50]],"name":"Hero","value":"1200"}]})"},
    {39, "Recharge extras", R"("info":{})", R"("state":[{"productid":"gem.6","rewards":[[2,6]]}])"},
    {26, "Recruit challenge",
     R"("totalAchNum":2,"collapse":1,"info":[{"id":1,"name":"Arena","desc":"Win in the arena","jump":13,"rewards":[[1,50]],"conditions":[[13,3]]},)"
     R"({"id":2,"name":"Arena II","desc":"Win more","jump":13,"rewards":[[1,80]],"conditions":[[13,6]]}],"exinfo":[{"id":1,"req":2,"rewards":[[6,20]]}])",
     R"("curAchNum":1,"state":[{"id":1,"state":1,"curvalues":[[13,3]]},{"id":2,"state":0,"curvalues":[[13,3]]}],"exstate":[{"id":1,"state":0}])"},
    {41, "Spend rewards", R"("consumetype":2,"info":[{"id":1,"req":100,"rewards":[[1,20]]}])", R"("totalconsume":40,"state":[{"id":1,"state":0}])"},
};

// The priced activities of group 3, act id 200 + type, likewise.
constexpr ClaimActivity kPriced[] = {
    {24, "Medal exchange", R"("info":[{"id":1,"timeslimit":3,"rewards":[[2,10]],"costs":[[1,50]]},{"id":2,"timeslimit":1,"rewards":[[2,100]],"costs":[[1,400]]}])",
     R"("state":[{"id":1,"curtimes":0}])"},
    {28, "Festival draw",
     R"("1cost":["100","50"],"10cost":[900,450],"discounttimesleft":1,"url":"festival","info":[{"id":1,"rewards":[[1,500]]}],"exinfo":[{"id":1,"req":10,"rewards":[[1,100]]}])",
     R"("curtimes":2,"exstate":[{"id":1,"state":0}],"bestrewardrecord":["Hero drew 500 gems"],"1cost":["100","50"],"10cost":[900,450],"discounttimesleft":1)"},
    {31, "Lucky slots", R"("proginfo":[{"id":1,"req":10,"rewards":[[1,100]]},{"id":2,"req":30,"rewards":[[1,300]]}])",
     R"("curtimes":0,"curchoice":1,"refreshcost":20,"drawcost":10,"drawcostitem":[],"progstate":[{"id":1,"state":0}],"bestrewardrecord":[],)"
     R"("choicelist":[{"id":1,"rewards":[[1,1000]]},{"id":2,"rewards":[[2,100]]}],"gridstate":[{"grid":0,"curvalue":0},{"grid":1,"curvalue":0}],"curreward":[])"},
    {33, "Month card",
     R"("info":[{"type":1,"icon":"card","name":"Month card","describe":"30 days","discountdescribe":"","rewards":[[1,300]],"dailyrewards":[[1,100]]}],)"
     R"("exinfo":[{"type":1,"gift":[{"id":1,"timeslimit":3,"rewards":[[2,10]],"costs":[[1,50]]}]}])",
     R"("state":[{"type":1,"purchased":1,"rewardsstate":1,"dailyrewardsstate":0,"dayleft":29}],"exstate":[{"type":1,"gift":[{"id":1,"timesleft":3}]}])"},
    {34, "Timed gifts", R"("info":{})",
     R"("States":[{"groupid":1,"timeleft":7200,"state":[{"id":1,"rewards":[[2,30]],"costs":[[1,30]],"tag":"new","timeslimit":1,"curtimes":0}]}])"},
    {36, "Direct gifts", R"("info":{})",
     R"("state":[{"id":1,"rewards":[[6,300],[2,60]],"costs":[[1,60]],"tag":"hot","timeslimit":1,"curtimes":0,"refreshtime":0,"begintime":0,"endtime":0}])"},
};

// A claim's key: the act id and what the request names of the reward (its "Param", 1 when it
// names none, and its "Type").
std::string ActivityClaimKeyOf(int32_t actID, const Json& request) {
  // Values are dumped as JSON, so the number 1 and the string "1" make different keys. Act 223
  // with Param 2 and no Type gives "223/2/"; without a Param it gives "223/1/", the same claim as
  // Param 1.
  return std::to_string(actID) + "/" + (request.contains("Param") ? request["Param"].dump() : std::string("1")) +
         "/" + (request.contains("Type") ? request["Type"].dump() : std::string());
}

// A claim-style activity's "getReward" (`head` the reply's opening members, `info` its info
// members): the rewards the info lists for the day its "Param" names, else 10 gems, once; a
// second claim of the same reward is refused with "Result" 1.
Json ActivityClaimReply(const std::string& head, const char* info, int32_t actID, const Json& request,
                std::set<std::string>& claimed) {
  Json reply = Json::parse(head + "}");
  // One call both tests and records the claim: second is false when the key was already there. A
  // refused reply gets no Rewards, so nothing can be paid from it.
  if (!claimed.insert(ActivityClaimKeyOf(actID, request)).second) {
    reply["Result"] = 1;
    return reply;
  }
  // Set before the search below, which compares each row's day with this member.
  reply["Param"] = request.contains("Param") ? request["Param"] : Json(1);
  reply["Rewards"] = Json::array({Json::array({1, 10})});
  const Json listed = Json::parse("{" + std::string(info) + "}", nullptr, false);
  // Text that failed to parse, an "info" that is an object (type 32) and rows without "day" all
  // leave the default. For type 23 with Param 2 the second row matches, and [[1,80]] replaces
  // [[1,10]].
  if (listed.is_object() && listed.contains("info") && listed["info"].is_array())
    for (const auto& row : listed["info"])
      if (row.is_object() && row.contains("day") && row["day"] == reply["Param"] && row.contains("rewards"))
        reply["Rewards"] = row["rewards"];
  return reply;
}

// The daily login's state with the days claimed since the login marked as taken (3).
void ActivityMarkClaimedDays(Json& reply, int32_t actID, const std::set<std::string>& claimed) {
  // Changes the parsed reply, not the table it came from. The key is rebuilt from the day alone,
  // so it matches claims whose request named no Type. After a claim with Param 1 the states of
  // days 1 and 2 go from 1,0 to 3,0.
  if (!reply.contains("state") || !reply["state"].is_array()) return;
  for (auto& day : reply["state"])
    if (day.is_object() && day.contains("day") && claimed.contains(ActivityClaimKeyOf(actID, Json{{"Param", day["day"]}})))
      day["state"] = 3;
}

// The attribute numbers a claim pays into (the resource counters); other rewards are items.
constexpr int32_t kSampleActivityLastAttribute = 26;

// Pays a claim's currency rewards into `purse`, each told to the client before the claim's answer.
void PayActivityClaim(const Json& reply, std::map<int32_t, int32_t>& purse, const SampleActivities::Send& send) {
  if (!reply.contains("Rewards") || !reply["Rewards"].is_array()) return;
  for (const auto& reward : reply["Rewards"]) {
    // An entry that does not start with two integers is passed over, and the rest are still paid.
    if (!reward.is_array() || reward.size() < 2 || !reward[0].is_number_integer() || !reward[1].is_number_integer())
      continue;
    const auto kind = reward[0].get<int32_t>();
    const auto amount = reward[1].get<int32_t>();
    if (kind < 0 || kind > kSampleActivityLastAttribute) continue;
    // A kind the purse does not hold yet starts at 0. With 500 of kind 1 held, the reward [1,80]
    // makes it 580, and the message carries 80 as value and 580 as asb_value.
    int32_t& total = purse[kind];
    total += amount;
    pb::GSS2CNotifyModified paid;
    paid.set_type(kind);
    paid.set_value(amount);
    paid.set_asb_value(total);
    send(ReplyId(S2CProtocol::S2C_NotifyModified), paid);
  }
}

// Gives null for an id in neither table. The pointer refers to a constant table and stays valid
// for the life of the program.
const ClaimActivity* ClaimOf(int32_t actID) {
  for (const auto& claim : kClaims)
    if (actID == 200 + claim.type) return &claim;
  for (const auto& priced : kPriced)
    if (actID == 200 + priced.type) return &priced;
  return nullptr;
}

// The reply members of a priced activity's own actions.
Json PricedReply(int32_t type, const std::string& action, const Json& request) {
  // Echoes a request member, or gives 0 when it is absent. Answer lays this function's result over
  // its general reply, so an empty object leaves that reply as it is. Rewards named here are shown
  // but not added to the purse, which is paid for "getReward" alone.
  const auto member = [&](const char* name) { return request.contains(name) ? request[name] : Json(0); };
  if (type == 31 && action == "choice") return Json{{"curchoice", member("curchoice")}};
  if (type == 31 && action == "draw")
    return Json::parse(R"({"curtimes":1,"progstate":[{"id":1,"state":0}],"gridstate":[{"grid":0,"curvalue":3},{"grid":1,"curvalue":0}],"curreward":[[1,10]]})");
  if (type == 31 && action == "refresh")
    return Json::parse(R"({"refreshcost":40,"choicelist":[{"id":3,"rewards":[[2,200]]},{"id":1,"rewards":[[1,1000]]}]})");
  if (type == 28 && action == "draw")
    return Json{{"Type", member("Type")}, {"ID", 1}, {"Rewards", Json::array({Json::array({1, 500})})}};
  if (type == 24 && action == "exchange")
    return Json{{"Param", member("Param")}, {"Rewards", Json::array({Json::array({2, 10})})}};
  if ((type == 34 || type == 36) && action == "buyGift") return Json{{"Rewards", Json::array({Json::array({2, 60})})}};
  if (type == 33 && action == "buyGift")
    return Json{{"Type", member("Type")}, {"ID", member("ID")}, {"Rewards", Json::array({Json::array({2, 10})})}};
  return Json::object();
}

// The sharing activity: two days, the first current with its reward open; a claim pays 20 gems.
Json SampleShareReply(const std::string& action) {
  // Claims are not recorded, so "getReward" succeeds each time. Answer adds the ActID afterwards
  // and pays nothing into the purse.
  if (action == "info")
    return Json::parse(R"({"Result":0,"Action":"info","info":[)"
                       R"({"id":1,"title":"Share the festival","url":"https://example.com/share/1","rewards":[[2,20]]},)"
                       R"({"id":2,"title":"Share again","url":"https://example.com/share/2","rewards":[[2,30]]}]})");
  if (action == "state") return Json::parse(R"({"Result":0,"Action":"state","state":[{"curid":1,"state":1}]})");
  if (action == "getReward") return Json::parse(R"({"Result":0,"Action":"getReward","Rewards":[[2,20]]})");
  return Json{{"Result", 1}, {"Action", action}};
}

// The reward codes: "WELCOME" is granted, "USED" was used, "WAIT" is still being checked, any
// other code does not exist.
Json SampleRewardCodeReply(const std::string& action, const Json& request) {
  if (action == "info")
    return Json::parse(R"({"Result":0,"Action":"info","info":{"pic":"cdkey_bg","desc":"Type a reward code"}})");
  if (action != "getReward") return Json{{"Result", 1}, {"Action", action}};
  const std::string code = request.contains("Param") && request["Param"].is_string() ? request["Param"].get<std::string>() : "";
  // The comparison is exact, so "welcome" in lower case gives 111. No use is recorded either:
  // "WELCOME" is granted each time.
  const int32_t result = code == "WELCOME" ? 0 : code == "USED" ? 29 : code == "WAIT" ? 110 : 111;
  return Json{{"Result", result}, {"Action", action}};
}

}  // namespace

// Returns false, having sent nothing, for a request id or activity it does not serve, so that the
// caller can offer the request elsewhere; true means the reply has gone out through send. A
// player's first request creates an empty state.
bool SampleActivities::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send, const std::string& player) {
  PlayerState& mine = mPlayers[player];
  // The list's times are set around the present: running activities began an hour ago, and kLater,
  // with status 0, opens in an hour, whenever the list is asked for.
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetActivityList: {
      pb::GSS2CGetActivityList list;
      auto* group = list.add_groups();
      group->set_id(1);
      group->set_name("Festival");
      group->set_icon("festival");
      AddActivity(list, kRandomDungeon, 40, 1, now - 3600, now + 7 * 86400, 2, "Random dungeon");
      AddActivity(list, kFirstCharge, 29, 1, now - 3600, now + 30 * 86400, 1, "First charge");
      AddActivity(list, kLater, 40, 0, now + 3600, now + 2 * 86400, 3, "Night dungeon");
      AddActivity(list, kShare, 27, 1, now - 3600, now + 7 * 86400, 4, "Share and win");
      AddActivity(list, kRewardCode, 38, 1, now - 3600, now + 30 * 86400, 5, "Reward codes");
      auto* claims = list.add_groups();
      claims->set_id(2);
      claims->set_name("Rewards");
      claims->set_icon("rewards");
      // The order runs on through both tables: the ten claims get 1 to 10 and the six priced rows
      // 11 to 16.
      int32_t order = 0;
      for (const auto& claim : kClaims) {
        AddActivity(list, 200 + claim.type, claim.type, 1, now - 3600, now + 7 * 86400, ++order, claim.name);
        list.mutable_infos(list.infos_size() - 1)->set_act_group(2);
      }
      auto* priced = list.add_groups();
      priced->set_id(3);
      priced->set_name("Offers");
      priced->set_icon("offers");
      for (const auto& item : kPriced) {
        AddActivity(list, 200 + item.type, item.type, 1, now - 3600, now + 7 * 86400, ++order, item.name);
        list.mutable_infos(list.infos_size() - 1)->set_act_group(3);
      }
      auto* dot = list.add_reddots();
      dot->set_act_id(kFirstCharge);
      dot->set_breddot(true);
      // The daily login's dot stays lit while its free day is not claimed.
      auto* login = list.add_reddots();
      login->set_act_id(kDailyLogin);
      // Worked out afresh for each list from the recorded claims; a claim that named no Param
      // counts as well, since its key is that of Param 1.
      login->set_breddot(!mine.claimed.contains(ActivityClaimKeyOf(kDailyLogin, Json{{"Param", 1}})));
      send(ReplyId(S2CProtocol::S2C_GetActivityList), list);
      return true;
    }
    case C2SProtocol::C2S_DoActivityAction: {
      const auto req = ParseBody<pb::GSC2SDoActivityAction>(body);
      const int32_t type = req.act_type();
      const ClaimActivity* claim = ClaimOf(type);
      if (type != kSignIn && type != kRandomDungeon && type != kFirstCharge && type != kLater && type != kShare &&
          type != kRewardCode && !claim)
        return false;
      // Malformed text gives a discarded value instead of an exception. It is no object, so action
      // stays empty and later contains calls on it are false; the request is then handled like an
      // unknown action.
      const Json request = Json::parse(req.act_data(), nullptr, false);
      const std::string action = request.is_object() && request.contains("Action") && request["Action"].is_string()
                                     ? request["Action"].get<std::string>()
                                     : std::string();
      Json reply;
      if (type == kSignIn) {
        reply = SignInReply(action, request, mine.signedIn);
      } else if (claim) {
        // Left open so that a fragment can follow. For "state" on act 222 the finished text starts
        // {"Result":0,"Action":"state","ActID":222,"totalcharged":600 and ends with the added
        // brace.
        const std::string head = R"({"Result":0,"Action":")" + action + R"(","ActID":)" + std::to_string(type);
        // An action without a branch here gets Result 0 and the opening members alone, the base to
        // which PricedReply's members are added for "draw", "exchange" and the like.
        if (action == "info" || action == "state")
          reply = Json::parse(head + "," + (action == "info" ? claim->info : claim->state) + "}");
        else if (action == "getReward")
          reply = ActivityClaimReply(head, claim->info, type, request, mine.claimed);
        else
          reply = Json::parse(head + "}");
        if (action == "state" && claim->type == kDailyLoginType) ActivityMarkClaimedDays(reply, type, mine.claimed);
        // Done for a refused claim too. A missing Param goes back as 0, replacing the 1 that
        // ActivityClaimReply wrote, though the claim is still recorded under 1.
        if (action == "getReward" && claim->type == 26) {  // the claim names its kind back
          reply["Param"] = request.contains("Param") ? request["Param"] : Json(0);
          reply["Type"] = request.contains("Type") ? request["Type"] : Json(0);
        }
        if (claim >= std::begin(kPriced) && claim < std::end(kPriced)) {
          const Json extra = PricedReply(claim->type, action, request);
          // A member of the same name is replaced and a new one added: "draw" on type 28 puts
          // Type, ID and Rewards beside Result, Action and ActID.
          for (auto it = extra.begin(); it != extra.end(); ++it) reply[it.key()] = it.value();
        }
      } else if (type == kShare || type == kRewardCode) {
        reply = type == kShare ? SampleShareReply(action) : SampleRewardCodeReply(action, request);
        reply["ActID"] = type;
      } else {
        // Starts as a success, which the last branch below turns into a refusal: first charge
        // knows just "info" and "state", so "finishdungeon" on it gets Result 1.
        reply = Json{{"Result", 0}, {"Action", action}, {"ActID", type}};
        if (action == "info" && type == kFirstCharge)
          reply["info"] = Json{{"rewards", Json::array({Json::array({1, 1000})})}, {"picture", "first"}};
        else if (action == "info")
          reply["info"] = Json::parse(
              R"({"levellimit":1,"maintitle":"Random dungeon","desc":"A dungeon of the day","icon":"random",)"
              R"("explainid":12,"normalcost":[[5,1]],"specialcost":[[2,50]],"rewards":[[1,200]],"recommendteam":[1001,1002]})");
        else if (action == "state" && type == kFirstCharge)
          reply["state"] = 1;
        else if (action == "state")
          reply["state"] = Json{{"dungeonid", 1401}};
        else if (action == "finishdungeon" && type != kFirstCharge) {
          reply["Param"] = request.contains("Param") ? request["Param"] : Json(0);
          reply["Rewards"] = Json::array({Json::array({1, 200})});
        } else
          reply["Result"] = 1;
      }
      // Paid before the answer is sent, and skipped when no purse is set. The action is tested
      // before Result because operator[] would add a null Result to a reply without one, such as
      // the sign-in "info".
      if (claim && action == "getReward" && reply["Result"] == 0 && mSharedPurse)
        PayActivityClaim(reply, *mSharedPurse, send);
      pb::GSS2CDoActivityAction out;
      out.set_act_type(type);
      out.set_act_data(reply.dump());
      send(ReplyId(S2CProtocol::S2C_DoActivityAction), out);
      if (type == kDailyLogin && action == "getReward" && reply["Result"] == 0) {
        // The only free day is taken: the activity's dot goes dark.
        pb::ActivityRedDot dot;
        dot.set_act_id(kDailyLogin);
        dot.set_breddot(false);
        send(ReplyId(S2CProtocol::S2C_ActivityRedDotInfo), dot);
      }
      return true;
    }
    default: return false;
  }
}

// The handler keeps a pointer to this object, so the object must live as long as the peer may call
// it.
void SampleActivities::Install(ScriptedPeer& peer) {
  const auto answer = [this](ScriptedPeer& p, const Received& r) {
    // A request of fewer than two bytes gets no answer. The body starts at the third byte; the id
    // is taken from r.proxyId.
    if (r.proxyData.size() < 2) return;
    const std::vector<uint8_t> body(r.proxyData.begin() + 2, r.proxyData.end());
    const Send send = [&p](uint16_t id, const google::protobuf::MessageLite& reply) { p.sendProxy(id, reply); };
    const std::string& player = p.playerUuid();
    // Set on each request before Answer reads it, so a claim is paid into the purse of the peer
    // that asked, even if one object is installed on several.
    mSharedPurse = &p.purse();
    if (!Answer(r.proxyId, body, send, player)) (void)mPlayers[player].tower.Answer(r.proxyId, body, send);
  };
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetActivityList), answer);
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_DoActivityAction), answer);
}

}  // namespace yarv::peer
