#pragma once
// The window manager on the item tips window "ItemInfoUI" and the backpack "BackPackUI" (every
// child they read), probe panels for the windows they, the shop selection and the hero screen open, the item and hero tables loaded empty, and
// the bag and hero caches filled through their client's events on a client that never connects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/AssetPacker.h"
#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {
class Client;
}

namespace yarv::testing {

// Keeps the arguments it was last opened with.
class BagProbePanel : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "Tests.BagProbePanel";
  std::vector<Value> opened;
  int opens = 0;
  void OpenWindow(Values args) override;
};

// A window of that name whose panel is a BagProbePanel.
engine::PackedBundle ProbeBundle(const std::string& name);

class BagPanelsTest : public AssetsTest {
 protected:
  static constexpr const char* kProbes[] = {"BackpackUseUI", "BackpackSellUI", "PropsGetUI", "NewHeroShowUI",
                                            "SurTrainingBagUI", "EquipInfo", "ShopUI",
                                            "TagUI", "CommonUpgradeUI", "BindingSuccessedUI",
                                            "GorunInheritSelectUI"};

  void TearDown() override;
  // The window manager on both panels, the probes and `extra`; the player at `level`. With
  // `withGray` the base bundle also holds the grey materials.
  void StartUI(int32_t level = 10, std::vector<engine::PackedBundle> extra = {}, bool withGray = false);
  // As above, with `panels` each given an empty script under its name; a panel named like a probe
  // replaces that probe.
  void StartUI(int32_t level, std::vector<std::pair<std::string, engine::PackedBundle>> panels);
  // The same with the grey materials in the base bundle.
  void StartUIWithGray(int32_t level, std::vector<std::pair<std::string, engine::PackedBundle>> panels);
  // Opens a panel by name and steps until it is there.
  UIBase* Open(const std::string& name, std::vector<Value> args = {});
  // The probe of that name when it is open, else null.
  BagProbePanel* Probe(const std::string& name);

  // Table rows.
  static void ItemRow(int32_t id, int32_t type, int32_t quality, int32_t subType = 0, int32_t levelLimit = 0,
                      const std::string& exParam = {});
  static void BagRow(int32_t id, int32_t operation);
  static void CornerRow(int32_t id, const std::string& corner);
  static void CardRow(int32_t id, int32_t qualifications);
  static void CombineRow(int32_t cardId, int32_t combineId);
  static void StateRow(int32_t id, int32_t lastType, const std::string& name);

  // The bag after a whole load of these stacks (index, id, num), through the cache's own reply
  // handling; the templates must be there first.
  static std::shared_ptr<Item> Stack(int32_t index, int32_t id, int32_t num);
  void LoadBag(const std::vector<std::shared_ptr<Item>>& items);
  // The hero cache holding these cards.
  void HoldCards(const std::vector<std::shared_ptr<Card>>& cards);

  engine::Transform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size);
  static bool Active(engine::Transform* t) { return t && t->Object()->ActiveSelf(); }
  static std::string TextOf(engine::Transform* t);
  static engine::Color ColourOf(engine::Transform* t);

  YarvGame::UIManager* ui = nullptr;

 private:
  void StartUIWith(int32_t level, std::vector<engine::PackedBundle> extra, bool withGray,
                   const std::vector<std::string>& scripted);
  void StartNamed(int32_t level, std::vector<std::pair<std::string, engine::PackedBundle>> panels, bool withGray);
  // The game-server client that never connects, with the bag and hero caches listening to it.
  Client* OfflineClient();
  bool m_network = false;
};

}  // namespace yarv::testing
