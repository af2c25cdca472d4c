#pragma once
// The handbook panel's hero and giant cell: the half-length card of entry `index` of
// HandBookManager::mCardList, by the entry's class (owned: level, power and stars in colour;
// in the team: the team mark too; can assemble: grey with the assemble button; still lacking:
// grey with the fragment progress), or past the list's end the blank card "cardHalf/kabei" at
// (0, 0) and scale (0.55, 0.9, 1). A tap on a filled cell opens "NewHeroShowUI" [none, id,
// "IsfromAltas"] for heroes and giants.
//
// Each fill gives back the images of the one before and takes a fresh image loader, so a
// portrait still loading for the previous entry never lands on this one. A grey asked for while
// the portrait loads is applied once it has loaded. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"
#include "tables/HeroTables.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

class SelectRoleUIHeroItem : public engine::Cloneable<SelectRoleUIHeroItem, GameMonoBehaviour>, public IScrollCellIndex {
 public:
  static constexpr std::string_view kTypeName = "SelectRoleUIHeroItem";
  static constexpr std::string_view kBlankCard = "cardHalf/kabei";
  static constexpr std::string_view kShowPanel = "NewHeroShowUI";
  static constexpr std::string_view kShowFrom = "IsfromAltas";

  SelectRoleUIHeroItem() = default;
  // A copy finds its own children and makes its own loader.
  SelectRoleUIHeroItem(const SelectRoleUIHeroItem& other) : Cloneable(other) {}

  // Once: the children and the loader; later calls do nothing.
  void Init();
  void ScrollCellIndex(int32_t index) override;
  void SetHeroItem(int32_t index, engine::Transform* cell);
  void SetHeroImages(const DataBase::cards::Row& row);
  void onHeroItemClicked(engine::SceneObject* go, Value id);
  void StartCardCanCompose(engine::SceneObject* go, Value itemId);

  // The child at a path named by the cell; null for another path or when the template has none.
  [[nodiscard]] engine::Transform* Node(std::string_view path);
  [[nodiscard]] int32_t EntryId() const { return m_id; }
  [[nodiscard]] bool HeroImageLoading() const { return m_heroLoading; }
  [[nodiscard]] UIHelper* Helper() const { return m_uiHelper.get(); }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  // The previous fill's images given back, a fresh loader, no pending grey.
  void ReleaseImages();
  void ShowBlank(engine::Transform* cell);
  // The owned part: click, images, digits, stars, colours.
  void ShowOwned(engine::Transform* cell, const DataBase::cards::Row& row, bool isHero);
  // The grey look, the click and the fragment progress or the assemble button.
  void ShowLacking(engine::Transform* cell, const DataBase::cards::Row& row);
  void GreyHero();

  bool m_init = false;
  std::map<std::string, engine::Ref<engine::Transform>, std::less<>> m_nodes;
  std::unique_ptr<UIHelper> m_uiHelper;
  int32_t m_id = 0;
  uint64_t m_fill = 0;
  bool m_heroLoading = false;
  bool m_pendingGray = false;
};

}  // namespace yarv
