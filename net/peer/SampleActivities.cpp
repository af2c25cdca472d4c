/*
 * Plays the server for the activity list and the activity actions, with fixed data whose times are
 * set relative to the current clock. Install registers one handler for both requests; it strips
 * the id from the packet and offers the body to Answer, then to mTower if Answer declines. Answer
 * decodes the protobuf message and, for an action, the JSON text inside it, and replies through
 * the send callback. The sign-in flag mSigned carries over from one request to the next and
 * changes later replies.
 */
#include "net/peer/SampleActivities.h"

#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/peer/SampleReplies.h"
#include "net/peer/ScriptedPeer.h"

namespace yarv::peer {

namespace {

namespace pb = gorun::protobuf;
using Json = nlohmann::ordered_json;

// Puts the entry in group 1, the one group that Answer adds to the list. The times are computed in
// 64 bits and narrowed here for the int32 fields.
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

// signedToday is read and written: a successful "signin" sets it, after which "info" reports day 3
// as signed and another "signin" is refused.
Json SignInReply(const std::string& action, const Json& request, bool& signedToday) {
  Json reply = Json::object();
  reply["Action"] = action;
  if (action == "info") {
    reply["CurDay"] = 3;
    reply["rt"] = 1;
    reply["acc"] = Json::array({Json{{"index", 1}, {"state", 0}, {"times", 2}, {"rewards", Json::array({Json::array({1, 500})})}}});
    Json days = Json::array();
    // Day 1 is signed from the start, day 3 (the CurDay above) once signedToday is set, and day 5
    // alone carries the mark. The reward grows with the day, so day 4 gives 400.
    for (int32_t day = 1; day <= 5; ++day)
      days.push_back(Json{{"vip", 2}, {"mark", day == 5 ? 1 : 0}, {"state", day == 1 || (day == 3 && signedToday) ? 1 : 0},
                          {"vstate", 0}, {"day", day}, {"rewards", Json::array({Json::array({1, 100 * day})})}});
    reply["si"] = days;
    return reply;
  }
  const bool known = action == "signin" || action == "acc" || action == "vip";
  const bool again = action == "signin" && signedToday;
  // 1 stands for an unknown action or a repeated "signin"; "acc" and "vip" succeed however often
  // they are sent. The reward fields below are added on success alone.
  reply["Result"] = known && !again ? 0 : 1;
  if (reply["Result"] == 0) {
    if (action == "signin") signedToday = true;
    reply["Double"] = 0;
    reply["rewards"] = Json::array({Json::array({1, 100})});
    if (action == "acc") reply["Param0"] = request.contains("Param0") ? request["Param0"] : Json(0);
  }
  return reply;
}

}  // namespace

bool SampleActivities::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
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
      // The entry that has not begun: status 0 and a start one hour ahead, where the other two
      // began an hour ago.
      AddActivity(list, kLater, 40, 0, now + 3600, now + 2 * 86400, 3, "Night dungeon");
      auto* dot = list.add_reddots();
      dot->set_act_id(kFirstCharge);
      dot->set_breddot(true);
      send(ReplyId(S2CProtocol::S2C_GetActivityList), list);
      return true;
    }
    case C2SProtocol::C2S_DoActivityAction: {
      const auto req = ParseBody<pb::GSC2SDoActivityAction>(body);
      const int32_t type = req.act_type();
      // Declines without sending anything, which lets the handler in Install pass the request on
      // to mTower.
      if (type != kSignIn && type != kRandomDungeon && type != kFirstCharge && type != kLater) return false;
      // The last argument turns parse exceptions off. Bad JSON gives a discarded value that is no
      // object, so the action stays empty and the reply carries Result 1 instead of the peer
      // thread throwing.
      const Json request = Json::parse(req.act_data(), nullptr, false);
      const std::string action = request.is_object() && request.contains("Action") && request["Action"].is_string()
                                     ? request["Action"].get<std::string>()
                                     : std::string();
      Json reply;
      if (type == kSignIn) {
        reply = SignInReply(action, request, mSigned);
      } else {
        // Starts as a success; an action other than "info" or "state" sets Result to 1 in the last
        // branch. kFirstCharge has its own two replies, while kRandomDungeon and kLater share the
        // others.
        reply = Json{{"Result", 0}, {"Action", action}, {"ActID", type}};
        if (action == "info" && type == kFirstCharge)
          reply["info"] = Json{{"rewards", Json::array({Json::array({1, 1000})})}, {"picture", "first"}};
        else if (action == "info")
          reply["info"] = Json{{"maintitle", "Random dungeon"}, {"levellimit", 1}};
        else if (action == "state" && type == kFirstCharge)
          reply["state"] = 1;
        else if (action == "state")
          reply["state"] = Json{{"dungeonid", 1401}};
        else
          reply["Result"] = 1;
      }
      pb::GSS2CDoActivityAction out;
      out.set_act_type(type);
      out.set_act_data(reply.dump());
      send(ReplyId(S2CProtocol::S2C_DoActivityAction), out);
      return true;
    }
    default: return false;
  }
}

void SampleActivities::Install(ScriptedPeer& peer) {
  // The handler captures this, so the object has to outlive the peer's use of it.
  const auto answer = [this](ScriptedPeer& p, const Received& r) {
    // The first two bytes are the proxied id. A packet of exactly two bytes is still answered: its
    // empty body parses as a message with default fields.
    if (r.proxyData.size() < 2) return;
    const std::vector<uint8_t> body(r.proxyData.begin() + 2, r.proxyData.end());
    const Send send = [&p](uint16_t id, const google::protobuf::MessageLite& reply) { p.sendProxy(id, reply); };
    if (!Answer(r.proxyId, body, send)) (void)mTower.Answer(r.proxyId, body, send);
  };
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetActivityList), answer);
  peer.onProxy(static_cast<uint16_t>(C2SProtocol::C2S_DoActivityAction), answer);
}

}  // namespace yarv::peer
