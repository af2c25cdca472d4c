/*
 * Plays the survival server: a 6 by 6 floor of event cells, a fixed set of cards and items, and a
 * run whose willpower, position, score and floor change with the requests. Answer parses each
 * request that carries data it needs, then sends the replies and notices in a fixed order. Floor,
 * Cards and Bag build their data anew on each call, while progress lives in the members. With
 * strict set, cells must be opened outwards from cell 0, and the stairs must be entered through
 * C2S_EnterEvent before C2S_EnterNextFloor succeeds. Battles pair a start with a finish through
 * mBattleGrid.
 */
#include "peers/SampleSurvival.h"

#include <algorithm>
#include <utility>

#include "net/ProtocolIds.h"
#include "net/messages/replies_b.pb.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

// False for bytes that do not decode as M. Answer then returns false, just as for an id it does
// not know.
template <class M>
bool Parse(M& message, const std::vector<uint8_t>& body) {
  return message.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

// Message ids on this connection are passed as one byte, so the enum is narrowed here.
constexpr uint8_t Id(STS2CProtocol id) { return static_cast<uint8_t>(id); }

// The survival dungeon of a battle event of the sample floor.
int32_t DungeonOfEvent(int32_t event) { return event == 9004 || event == 9010 ? 3102 : 3101; }

}  // namespace

// Expects a cell from 0 to 35. Cell 8 is row 1, column 2, so its neighbours are 9, 7, 14 and 2.
// Checking row and column separately keeps cell 6 from counting cell 5, the end of the row above,
// as a neighbour. Cell 0 counts as opened without its flag, so right after a floor change cells 1
// and 6 can be reached.
bool SampleSurvival::NextToOpened(int32_t cell) const {
  const int32_t row = cell / 6, col = cell % 6;
  const int32_t around[4][2] = {{row, col + 1}, {row, col - 1}, {row + 1, col}, {row - 1, col}};
  for (const auto& [r, c] : around)
    if (r >= 0 && r < 6 && c >= 0 && c < 6 && (r * 6 + c == 0 || mOpened[static_cast<size_t>(r * 6 + c)])) return true;
  return false;
}

// The cards are the same on every call; damage or levels from a run are not kept here.
pb::SurvivalS2CGetCards SampleSurvival::Cards() {
  pb::SurvivalS2CGetCards cards;
  const int32_t ids[] = {1001, 1002, 1003, 2001};
  // A normal attack and a power skill of the sample skills whose stages the sample settings define.
  const int32_t skills[][2] = {{101, 102}, {121, 102}, {121, 102}, {901, 0}};
  for (int32_t i = 0; i < 4; ++i) {
    auto* c = cards.add_cards();
    // Indexes start at 1 because C2S_StartBattle takes 0 and below as an empty position. Card 3
    // gets life 1200, current life 1000 and battle points 400.
    c->set_index(i + 1);
    c->set_id(ids[i]);
    c->set_life(1000 + 100 * i);
    c->set_cur_life(800 + 100 * i);
    c->set_attack(120 + 10 * i);
    c->set_defense(60);
    c->set_base_power(50);
    c->set_battle_point(300 + 50 * i);
    c->set_level(10);
    c->set_star(1);
    for (int32_t skill : skills[i])
      if (skill > 0) c->add_skills(skill);
  }
  return cards;
}

// Built anew on each call, so using, deleting or equipping an item does not change what the next
// bag reply lists.
pb::SurvivalS2CGetBag SampleSurvival::Bag() {
  pb::SurvivalS2CGetBag bag;
  const int32_t ids[][2] = {{90000101, 2}, {90000201, 1}, {41001, 3}};
  for (int32_t i = 0; i < 3; ++i) {
    auto* item = bag.add_infos();
    item->set_index(i + 1);
    item->set_id(ids[i][0]);
    item->set_num(ids[i][1]);
  }
  return bag;
}

// Describes the floor as it is first entered, with only cell 0 opened. It does not look at
// mOpened, so a caller reporting an opened or finished cell sets that on its own copy.
std::vector<pb::S_MapGridInfo> SampleSurvival::Floor(int32_t floor) const {
  std::vector<pb::S_MapGridInfo> cells(36);
  for (int32_t i = 0; i < 36; ++i) {
    auto& c = cells[static_cast<size_t>(i)];
    c.set_id(i);
    // Transposing swaps row and column for the choice of event, while the cell keeps its id: cell
    // 8 draws as 13.
    const int32_t drawn = transposed ? i % 6 * 6 + i / 6 : i;
    // The stairs and the start cell are fixed; the others cycle through four events. On floor 1,
    // cell 8 gives 9001 + 9 % 4 = 9002, or 9001 + 14 % 4 = 9003 when transposed.
    c.set_event_id(i == stairsCell ? kStairs : (i == 0 ? -1 : 9001 + (drawn + floor) % 4));
    c.set_cur_event_id(c.event_id());
    c.set_status(i == 0 ? 1 : 0);
    c.set_opened(i == 0);
    c.set_gizmo_type(i % 3);
  }
  return cells;
}

// Combines the run's members, such as willpower, floor, position and formation, with fixed sample
// states. The six equipment slots are always sent with item index 0.
pb::SurvivalS2CGetPlayer SampleSurvival::Player() const {
  pb::SurvivalS2CGetPlayer p;
  p.set_supplies(20);
  p.set_willpower(mWillpower);
  p.set_willpowermax(50);
  p.set_cur_floor(mFloor);
  p.set_cur_pos(mPos);
  for (const auto& c : Floor(mFloor)) *p.add_grid_infos() = c;
  for (int32_t slot = 0; slot < 6; ++slot) {
    auto* e = p.add_equip_infos();
    e->set_pos(slot);
    e->set_item_index(0);
  }
  for (int32_t index : mFormation) p.add_formation(index);
  p.add_unlockeditems(90000101);
  auto* buff = p.add_state_infos();
  buff->set_index(1);
  buff->set_id(503);  // a state that outlasts the fight's start (its life counter is 3)
  buff->set_durationtype(1);
  buff->set_durationvalue(3);
  auto* state = p.add_outbattle_state_infos();
  state->set_targetindex(2);
  state->set_index(1);
  state->set_id(3001);
  state->set_durationvalue(2);
  p.set_seasonstartlevel(10);
  p.set_cur_gridid(mPos);
  return p;
}

// In every case that parses, this comes before any sending or state change, so false means nothing
// was sent and nothing changed.
bool SampleSurvival::Answer(uint8_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<STC2SProtocol>(id)) {
    case STC2SProtocol::C2S_Login: {
      pb::SurvivalC2SLogin req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2CLogin reply;
      // The result is whatever loginResult holds, not something derived from the request. A login
      // does not reset the run.
      reply.set_result(loginResult);
      send(Id(STS2CProtocol::S2C_Login), reply);
      return true;
    }
    case STC2SProtocol::C2S_Logout:
      send(Id(STS2CProtocol::S2C_Logout), pb::SurvivalS2CLogout());
      return true;
    case STC2SProtocol::C2S_GetPlayer:
      send(Id(STS2CProtocol::S2C_GetPlayer), Player());
      return true;
    case STC2SProtocol::C2S_GetCards:
      send(Id(STS2CProtocol::S2C_GetCards), Cards());
      return true;
    case STC2SProtocol::C2S_GetBag:
      send(Id(STS2CProtocol::S2C_GetBag), Bag());
      return true;
    case STC2SProtocol::C2S_UseItem:
    case STC2SProtocol::C2S_DelItem: {
      pb::SurvivalC2SUseItem req;  // the delete's index has the same tag
      if (!Parse(req, body)) return false;
      // Stays 0 for an index the bag does not hold.
      int32_t left = 0;
      // A named bag: a range over a temporary's member would outlive the temporary.
      const auto bag = Bag();
      for (const auto& item : bag.infos())
        if (item.index() == req.index()) left = std::max(0, item.num() - std::max(1, req.count()));
      if (id == static_cast<uint8_t>(STC2SProtocol::C2S_UseItem)) {
        pb::SurvialS2CUseItem reply;
        reply.set_result(0);
        reply.mutable_infos()->set_type(25);
        reply.mutable_infos()->set_num(5);
        send(Id(STS2CProtocol::S2C_UseItem), reply);
      } else {
        // A delete removes the whole stack, whatever count the loop worked out, and sends only the
        // item notice.
        left = 0;
      }
      pb::SurvivalS2CModifyItem count;
      count.set_index(req.index());
      count.set_abs_value(left);
      send(Id(STS2CProtocol::S2C_ModifyItem), count);
      return true;
    }
    case STC2SProtocol::C2S_Equip: {
      pb::SurvivalC2SEquip req;
      if (!Parse(req, body)) return false;
      const auto bag = Bag();
      // The iterator points into bag, which therefore has to be a named copy that lives through
      // the checks below.
      const auto held = std::find_if(bag.infos().begin(), bag.infos().end(),
                                     [&](const pb::S_ItemInfo& i) { return i.index() == req.index(); });
      // -1 takes the slot's piece off; only the equipment piece may be worn.
      int32_t result = 0;
      // The order matters: the missing item must be caught before held->id() is read. Index -1
      // passes both item tests, but its position must still be 0 to 5.
      if (req.pos() < 0 || req.pos() > 5)
        result = kInvalidType;
      else if (req.index() != -1 && held == bag.infos().end())
        result = 25;
      else if (req.index() != -1 && held->id() != kEquipment)
        result = kInvalidType;
      pb::SurvivalS2CEquip reply;
      reply.set_result(result);
      reply.set_pos(req.pos());
      reply.set_index(req.index());
      send(Id(STS2CProtocol::S2C_Equip), reply);
      return true;
    }
    case STC2SProtocol::C2S_SetTeam: {
      pb::S_Team req;
      if (!Parse(req, body)) return false;
      // Stored without a reply. The formation comes back in the player data and gives the power
      // for a sweep in C2S_FinishBattle.
      mFormation.assign(req.indexs().begin(), req.indexs().end());
      return true;
    }
    case STC2SProtocol::C2S_Open: {
      pb::SurvivalC2SOpen req;
      if (!Parse(req, body)) return false;
      // The range is tested first, as both later checks index by the cell. Opening an opened cell
      // again is accepted; without strict, any cell on the floor is.
      const bool inside = req.grid_id() >= 0 && req.grid_id() < 36 &&
                          (!strict || mOpened[static_cast<size_t>(req.grid_id())] || NextToOpened(req.grid_id()));
      pb::SurvivalS2COpen reply;
      // 25 serves here as a refusal code, while in the resource notice below it is the type that
      // stands for willpower.
      reply.set_result(inside ? 0 : 25);
      reply.set_grid_id(req.grid_id());
      send(Id(STS2CProtocol::S2C_Open), reply);
      // A refused opening gets the reply alone: no move, no cell notice and no willpower spent.
      if (!inside) return true;
      mPos = req.grid_id();
      mOpened[static_cast<size_t>(mPos)] = true;
      // A copy, because the vector returned by Floor is gone after this statement.
      auto cell = Floor(mFloor)[static_cast<size_t>(mPos)];
      cell.set_opened(true);
      send(Id(STS2CProtocol::S2C_GridStatusChange), cell);
      pb::SurvivalS2CModifyResource will;
      will.set_type(25);
      will.set_value(-1);
      // Decremented before it is read, so the notice carries the new total: from 20 it sends -1
      // and 19.
      will.set_abs_value(--mWillpower);
      send(Id(STS2CProtocol::S2C_ModifyResource), will);
      return true;
    }
    case STC2SProtocol::C2S_Selection: {
      pb::SurvivalC2SSelectEvent req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2CSelectEvent reply;
      reply.set_result(0);
      // Echoes the choice with status 1 and stores nothing.
      reply.set_grid_id(req.grid_id());
      reply.set_status(1);
      reply.set_select_event_id(req.select_event_id());
      send(Id(STS2CProtocol::S2C_Selection), reply);
      return true;
    }
    case STC2SProtocol::C2S_EnterNextFloor: {
      pb::SurvivalC2SEnterNextFloor req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2CEnterNextFloor reply;
      // With strict, being at the stairs is not enough: the last accepted C2S_EnterEvent must have
      // been for that cell.
      const bool stairs = req.grid_id() == stairsCell && (!strict || mEntered == stairsCell);
      reply.set_result(stairs ? 0 : 25);
      if (stairs) {
        // Raised before Floor is called below, so the reply carries the cells of the new floor.
        ++mFloor;
        mPos = 0;
        mOpened.assign(36, false);
        // Forgets the entered stairs, so the next floor's have to be entered again.
        mEntered = -1;
        for (const auto& c : Floor(mFloor)) *reply.add_grid_infos() = c;
      }
      // Filled in for a refusal too, where floor and position are the unchanged ones and no cells
      // are sent.
      reply.set_cur_floor(mFloor);
      reply.set_cur_pos(mPos);
      send(Id(STS2CProtocol::S2C_EnterNextFloor), reply);
      return true;
    }
    case STC2SProtocol::C2S_StartBattle: {
      pb::SurvivalC2SStartBattle req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2CStartBattle reply;
      reply.set_result(0);
      reply.set_grid_id(req.grid_id());
      const bool inside = req.grid_id() >= 0 && req.grid_id() < 36;
      // A cell outside the floor counts as event 0, which leads to dungeon 3101.
      const int32_t event = inside ? Floor(mFloor)[static_cast<size_t>(req.grid_id())].event_id() : 0;
      reply.set_dungeon_id(DungeonOfEvent(event));
      // One record per formation position: the card at that index, or a placeholder (id -1).
      int32_t power = 0;
      const pb::SurvivalS2CGetCards cards = Cards();  // kept: the loop reads into it
      for (int32_t index : req.indexs()) {
        auto* slot = reply.add_a_cards();
        slot->set_id(-1);
        for (const auto& card : cards.cards())
          if (index > 0 && card.index() == index) {
            *slot = card;
            // Adds up per position: formation 1, 0, 3 gives card, placeholder, card and a power of
            // 300 + 400 = 700.
            power += card.battle_point();
          }
      }
      auto* enemy = reply.add_b_cards();
      enemy->set_id(30001);
      enemy->set_life(900);
      enemy->set_cur_life(900);
      reply.set_a_battle_point(power);
      reply.set_b_battle_point(400);
      // Remembered so that C2S_FinishBattle can tell a fought battle from a sweep.
      mBattleGrid = req.grid_id();
      send(Id(STS2CProtocol::S2C_StartBattle), reply);
      return true;
    }
    case STC2SProtocol::C2S_FinishBattle: {
      pb::SurvivalC2SFinishBattle req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2CFinishBattle reply;
      reply.set_grid_id(req.grid_id());
      reply.set_dungeon_id(req.dungeon_id());
      // A finish without a started battle on that cell is a sweep: the claimed win stands only
      // when the formation's power is at least 1.4 times the recommended one.
      const bool fought = mBattleGrid >= 0 && mBattleGrid == req.grid_id();
      int32_t power = 0;
      const pb::SurvivalS2CGetCards own = Cards();  // kept: the loop reads into it
      for (const auto& card : own.cards())
        if (std::find(mFormation.begin(), mFormation.end(), card.index()) != mFormation.end()) power += card.battle_point();
      const bool accepted = fought || static_cast<float>(power) >= static_cast<float>(kRecommendedPower) * 1.4f;
      // Any finish ends the started battle, even one for another cell, so a second finish is
      // judged as a sweep.
      mBattleGrid = -1;
      // An accepted result is held to 0 to 2; a refused one becomes 0, so it can bring no rewards
      // or score.
      const int32_t result = accepted ? std::clamp(req.battle_result(), 0, 2) : 0;
      reply.set_result(accepted ? 0 : kInvalidBattle);
      reply.set_battle_result(result);
      // Only result 1 gains willpower; 0 and 2 both cost it.
      const int32_t change = result == 1 ? kWinWill : -kLossWill;
      if (accepted) {
        // The total stops at 0, while the notice still carries the full change as its value.
        mWillpower = std::max(0, mWillpower + change);
        reply.mutable_resmodify()->set_type(25);
        reply.mutable_resmodify()->set_value(change);
        reply.mutable_resmodify()->set_abs_value(mWillpower);
      } else {
        // Type -1 marks that no resource changed, as a refused finish leaves willpower alone.
        reply.mutable_resmodify()->set_type(-1);
      }
      if (result == 1) {
        auto* r = reply.add_rewards();
        r->set_type(24);
        r->set_num(3);
        auto* card = reply.add_rewards();
        card->set_type(1002);
        card->set_num(1);
      }
      send(Id(STS2CProtocol::S2C_FinishBattle), reply);
      // Sent for a fought win only, not for a sweep. The range is checked again because
      // C2S_StartBattle stores the cell it is given without checking it.
      if (fought && result == 1 && req.grid_id() >= 0 && req.grid_id() < 36) {
        // The battle won, its cell is done: the way past it is free.
        auto cell = Floor(mFloor)[static_cast<size_t>(req.grid_id())];
        cell.set_opened(true);
        cell.set_status(1);
        send(Id(STS2CProtocol::S2C_GridStatusChange), cell);
      }
      pb::SurvivalS2CModifyResource score;
      score.set_type(1008);
      score.set_value(result == 1 ? 10 : 0);
      // Adds to mScore and sends the new total in one step, so the value must be set first. A
      // finish that is not a win still sends this notice, with 0.
      score.set_abs_value(mScore += score.value());
      send(Id(STS2CProtocol::S2C_ModifyResource), score);
      if (accepted) ++mBattlesFinished;
      // Tested after the count is raised: with endAfterBattles at 2, the second accepted finish
      // ends the run. At 0 or below, only running out of willpower does.
      if (accepted && (mWillpower < 1 || (endAfterBattles > 0 && mBattlesFinished >= endAfterBattles))) {
        // Out of willpower (or the run's last battle): the run ends.
        pb::SurvivalS2CSurvivalEnd end;
        // Taken after the score notice above, so the last battle's points are included.
        end.set_score(mScore);
        for (const auto& [type, num] : {std::pair{25, 5}, std::pair{1001, 1}, std::pair{24, 9}}) {
          auto* r = end.add_historyrewards();
          r->set_type(type);
          r->set_num(num);
        }
        send(Id(STS2CProtocol::S2C_SurvivalEnd), end);
      }
      return true;
    }
    case STC2SProtocol::C2S_GetChestAward: {
      pb::SurvivalC2SGetChestAward req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2CGetChestAward reply;
      reply.set_result(0);
      reply.set_grid_id(req.grid_id());
      // Two messages, the reply and then the reward to show; no state changes, so asking again
      // gives the same.
      send(Id(STS2CProtocol::S2C_GetChestAward), reply);
      pb::RewardInfos show;
      show.set_showtype(1);
      auto* r = show.add_infos();
      r->set_type(24);
      r->set_num(5);
      send(Id(STS2CProtocol::S2C_RewardShow), show);
      return true;
    }
    case STC2SProtocol::C2S_CloseShop: {
      pb::SurvivalC2SCloseShop req;
      // No reply is sent; the return value only tells whether the body could be parsed.
      return Parse(req, body);
    }
    case STC2SProtocol::C2S_CommitCardOpInfo: {
      pb::SurvivalC2SCardOpInfo req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2cCardOpInfoRet reply;
      reply.set_result(0);
      // The operation and its card indexes are confirmed by echoing them, and the sample cards
      // stay as they are.
      reply.set_optype(req.optype());
      *reply.mutable_indexs() = req.indexs();
      send(Id(STS2CProtocol::S2C_CommitCardOpInfoRet), reply);
      return true;
    }
    case STC2SProtocol::C2S_CommitChoiceRewardInfo: {
      pb::SurvivalC2SChoiceRewardInfo req;
      if (!Parse(req, body)) return false;
      pb::SurvivalS2CChoiceRewardInfoRet reply;
      // Accepts any choice: the chosen rewards are sent back unchecked and are not added to the
      // bag.
      reply.set_result(0);
      *reply.mutable_rewards() = req.rewards();
      send(Id(STS2CProtocol::S2C_CommitChoiceRewardInfoRet), reply);
      return true;
    }
    case STC2SProtocol::C2S_EnterEvent: {
      pb::SurvivalC2SEnterEvent req;
      if (!Parse(req, body)) return false;
      // Cell 0 is named separately because its flag in mOpened may be unset, as after a floor
      // change.
      const bool inside = req.grid_id() >= 0 && req.grid_id() < 36 &&
                          (!strict || req.grid_id() == 0 || mOpened[static_cast<size_t>(req.grid_id())]);
      pb::SurvivalS2CEnterEvent reply;
      reply.set_result(inside ? 0 : 25);
      // A refused request keeps the cell entered before, which C2S_EnterNextFloor compares with
      // the stairs.
      if (inside) mEntered = req.grid_id();
      reply.set_event_id(inside ? Floor(mFloor)[static_cast<size_t>(req.grid_id())].event_id() : 0);
      send(Id(STS2CProtocol::S2C_EnterEvent), reply);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace yarv::peer
