/*
 * Turns two constant tables into ready-made page replies, one message for each inner list and in
 * the same order. The closing empty list becomes a message without records, which is how the
 * receiver learns that the load is over, so it must stay last.
 */
#include "net/peer/SamplePages.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {
struct SampleCard {
  int32_t index, id, level, star;
};
struct SampleItem {
  int32_t index, id, num;
};
}  // namespace

// Gives four replies with 3, 2, 1 and 0 heroes. The index runs on from 1 to 6 across the pages, so
// it identifies a hero in the whole list and must not restart on a new page.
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
    reply.set_is_valid(true);
    for (const auto& c : page) {
      auto* info = reply.add_infos();
      info->set_index(c.index);
      info->set_id(c.id);
      info->set_level(c.level);
      info->set_star(c.star);
    }
    out.push_back(std::move(reply));
  }
  return out;
}

// Item 53001 lies in two slots, 5 pieces at index 3 and 3 pieces at index 6, so code tested with
// this bag has to tell stacks apart by index and not by item id.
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

}  // namespace yarv::peer
