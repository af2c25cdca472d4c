/*
 * Builds the fixed replies for the heroes, the bag, the tasks, the daily points, the shop and the
 * purse from small tables in the code. No function keeps state that changes, so repeated calls
 * give equal data. The paged functions return their replies in the order they are meant to be
 * sent, the last one empty to end the load.
 */
#include "peers/SamplePages.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {
// The tables below fill these rows by position, so changing the order of the fields changes the
// meaning of every row.
struct SampleCard {
  int32_t index, id, level, star;
};
struct SampleItem {
  int32_t index, id, num;
};
// The row {102, true, 1, 1, 2, 2} is a valid, completed task with level limit 1 and a count of 2
// out of 2. Status is given, not worked out from the counts, so a new row has to keep the two in
// step.
struct SampleTask {
  int32_t id;
  bool valid;
  int32_t status;  // 0 Incomplete, 1 Completed, 2 Over
  int32_t levelLimit, cur, total;
};
}  // namespace

// The index runs on across the pages (1 to 3, 4 to 5, then 6) and must stay unique, because the
// UUID is made from it: index 4 gives "hero-4".
std::vector<pb::GSS2CGetCards> SampleHeroPages() {
  // Ordinary heroes have ids beginning with 1, giants with 2.
  const std::initializer_list<std::initializer_list<SampleCard>> pages = {
      {{1, 1001, 12, 2}, {2, 1002, 8, 1}, {3, 2001, 5, 1}},
      {{4, 1003, 3, 1}, {5, 2002, 9, 2}},
      {{6, 1004, 1, 1}},
      {},
  };
  std::vector<pb::GSS2CGetCards> out;
  for (const auto& page : pages) {
    pb::GSS2CGetCards reply;
    // Set on the closing empty page too, which differs from the others only in having no heroes.
    reply.set_is_valid(true);
    for (const auto& c : page) {
      auto* info = reply.add_infos();
      info->set_index(c.index);
      info->set_id(c.id);
      info->set_level(c.level);
      info->set_star(c.star);
      info->set_card_uuid("hero-" + std::to_string(c.index));
      info->set_brother_card_index(-1);  // no partner
      // Hero 1001's normal attack and power skill (slots 0 and 1), the second with a next level.
      if (c.id == 1001)
        for (int32_t skill : {101, 102}) info->add_skills(skill);
    }
    out.push_back(std::move(reply));
  }
  return out;
}

// One item id may fill several places: 53001 lies at index 3 with 5 pieces and at index 6 with 3.
// The index, not the id, tells the entries apart.
std::vector<pb::GSS2CGetBag> SampleBagPages() {
  // Ids of the sample item table.
  const std::initializer_list<std::initializer_list<SampleItem>> pages = {
      {{1, 51001, 30}, {2, 52001, 2}, {3, 53001, 5}},
      {{4, 54001, 1}, {5, 51002, 20}, {6, 53001, 3}},
      {},
  };
  std::vector<pb::GSS2CGetBag> out;
  for (const auto& page : pages) {
    pb::GSS2CGetBag reply;
    for (const auto& i : page) {
      auto* item = reply.add_items();
      item->set_index(i.index);
      item->set_itemid(i.id);
      item->set_num(i.num);
    }
    out.push_back(std::move(reply));
  }
  return out;
}

pb::GSS2CGetTaskList SampleTaskList(int32_t kind) {
  // The position in this array is the kind, so a new list has to go at the end.
  static const std::initializer_list<SampleTask> kLists[] = {
      {{101, true, 0, 1, 1, 3}, {102, true, 1, 1, 2, 2}},
      {{201, true, 0, 5, 0, 4}, {202, false, 1, 5, 4, 4}, {203, true, 2, 5, 4, 4}},
      {{301, true, 1, 1, 3, 3}, {302, true, 0, 1, 1, 5}, {303, true, 0, 1, 2, 5}},
      {{401, true, 0, 20, 0, 1}, {402, true, 0, 10, 0, 1}},
  };
  pb::GSS2CGetTaskList reply;
  reply.set_task_type(kind);
  // An unknown kind, such as -1 or 4, is not an error: the reply names the kind and holds no
  // tasks.
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(kLists))) return reply;
  for (const auto& t : kLists[kind]) {
    auto* info = reply.add_infos();
    info->set_task_id(t.id);
    info->set_is_valid(t.valid);
    info->set_status(t.status);
    info->set_tasktype(kind);
    info->set_tasklevellimit(t.levelLimit);
    info->set_taskname("task " + std::to_string(t.id));
    auto* cond = info->add_conditions();
    cond->set_curcount(t.cur);
    cond->set_totalcount(t.total);
    auto* reward = info->add_rewards();
    reward->set_type(0);
    reward->set_value(100);
  }
  return reply;
}

pb::GSS2CGetDailyInfo SampleDailyInfo() {
  pb::GSS2CGetDailyInfo reply;
  reply.set_cur_point(40);
  for (int32_t point : {30, 60, 90}) {
    auto* step = reply.add_infos();
    step->set_point(point);
    // With 40 points, step 30 is reached and already collected, while 60 and 90 are still out of
    // reach.
    step->set_has_got(point <= 30);
    auto* reward = step->add_rewards();
    reward->set_type(1);
    reward->set_value(point);
  }
  return reply;
}

pb::GSS2CGetCommodities SampleShop() {
  pb::GSS2CGetCommodities reply;
  reply.set_shop_type(1);
  reply.set_remain_refresh_count(2);
  reply.set_total_refresh_count(3);
  for (int32_t id = 1; id <= 3; ++id) {
    auto* c = reply.add_infos();
    c->set_id(id);
    // The type of the goods holds an item id, while the type of the price is a currency as in
    // SamplePurse. Good 2 is item 51002 at 200 of currency 0.
    c->mutable_goods()->set_type(51000 + id);
    c->mutable_goods()->set_value(1);
    c->mutable_price()->set_type(0);
    c->mutable_price()->set_value(100 * id);
    c->set_is_sold_out(id == 2);
  }
  return reply;
}

std::vector<std::pair<int32_t, int32_t>> SamplePurse() { return {{0, 1200}, {1, 80}}; }

pb::GSS2CGetVipInfo SampleVipInfo() {
  pb::GSS2CGetVipInfo reply;
  reply.set_vip_level(2);
  reply.set_vip_exp(150);
  reply.add_receive_gifts(1);
  return reply;
}

}  // namespace yarv::peer
