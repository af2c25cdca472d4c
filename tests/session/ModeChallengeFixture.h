#pragma once
// The dungeon fixture for the giant challenge, the endless tower and the ladder: a ladder_1
// table of 26 keys (ranks 1 to 25 of 3 stars each, key 26 the highest stage's), the monster
// groups 5 (rows 5001, 5002) and 7 (row 7001) in the cards table, a result panel that notes its open arguments, and a record of the
// modes' bus keys with their values.

#include <string>
#include <utility>
#include <vector>

#include "tests/session/DungeonFixture.h"

namespace yarv::testing {

class ModeChallengeTest : public DungeonTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override;
  std::string CardsScript() const override;
  std::vector<engine::PackedBundle> ExtraBundles() override;
  void SetUp() override;
  void TearDown() override;

  // The noted openings of "Parkour2DFightResult": its five arguments as text, " "-joined.
  std::vector<std::string> ResultPanels();
  // Logs in with the heroes 1001 (index 1) and 1003 (index 2) held and in the dungeon team.
  void LoginWithTeam();
  // The last request of that id as the tower's JSON text (activity type 4 checked).
  std::string LastActivityText();

  // Some logged error holds the text.
  bool LogContains(const std::string& text) const;
  int Said(EEventKey key) const;
  std::vector<Value> SaidArgs(EEventKey key) const;
  std::vector<EEventKey> order;  // every recorded key, in order

 private:
  std::vector<std::pair<EEventKey, std::vector<Value>>> m_said;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

}  // namespace yarv::testing
