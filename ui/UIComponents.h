#pragma once
// Static helpers that panels and scripts use to drive widgets and sounds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class Transform;
}

namespace yarv {

class GridLayoutGroup;

class UIComponents {
 public:
  static constexpr std::string_view kTypeName = "UIComponents";

  // Sounds by sound id, through the audio manager; an id without a resource path plays nothing
  // and calls nothing.
  // Plays the music of that sound id (looping, fading in, the other music stopping first) unless
  // it is already playing; `callback` (may be empty) receives the playing audio id, at once when
  // it already plays, else once the new track has loaded and started (not at all when it does
  // not load).
  static void PlayMusic(int32_t soundId, std::function<void(int32_t)> callback);
  // Once, as a 2D UI sound that may overlap others (no loop, no fade).
  static void PlayClickSound(int32_t soundId);
  // Once as effect music (the other effect music stopping first; no loop, no fade), even when
  // the same track plays already; `callback` as for PlayMusic's new track.
  static void PlayEffectMusic(int32_t soundId, std::function<void(int32_t)> callback);
  // Loads the grey materials "UIGray" and "UIGrayEtc" from bundle "base" once.
  static void PreloadGray();
  // The grey materials once PreloadGray has loaded them (null before, or when missing).
  static std::shared_ptr<engine::Material> GrayMaterial();
  static std::shared_ptr<engine::Material> GrayEtcMaterial();

  // Sizes the group's rectangle to hold its active children (fixed column or row count).
  static void ReCalculateGridRect(GridLayoutGroup* grid);
  // Deactivates and destroys every active child of `transform`; inactive children stay.
  static void ClearNoActiveChildElmentByTransform(engine::Transform* transform);
  // Sets the text of the object's text widget (adding one when missing); each two-character
  // sequence backslash-n becomes a line break. Nothing for no object.
  static void SetUIText(engine::Transform* transform, const std::string& content);
  // The text of a description-table id; "Desid_" and the id when the table has no such row.
  static std::string GetDescription(int32_t id);
  // How much the player owns of an item id (the bag's spare amount; ids above 90000000 from the
  // survival-training bag through SurvivalItemNumSlot). Player attribute ids, and everything
  // else, answer 0.
  static int32_t GetPlayerMaterialNum(int32_t id, bool isNeedCheckInBag);
  // The survival-training bag's count of an item id, filled by that mode. Empty: logged once, 0.
  static std::function<int32_t(int32_t id)>& SurvivalItemNumSlot();

  // Deactivates and immediately destroys every child of the transform, last child first.
  static void ClearAllChild(engine::Transform* transform);
  // A new instance (no pool) of the UI template "ui/" + path under `parent` (none: the scene
  // root) at local position zero, rotation identity and scale one; none when it does not load.
  static engine::Transform* LoadNetAssetBudlesUI(engine::Transform* parent, const std::string& path);
  // The model display on a raw image (nothing when the transform carries none): a hero dressed
  // as the player's copy of it, two special items on the display model, another two on it.
  static void ShowModel(engine::Transform* rawImage, int32_t id, float offsetX, float offsetY, float offsetZ);
  static void ShowItemEquipModel(engine::Transform* rawImage, int32_t equipItem1, int32_t equipItem2, float offsetX,
                                 float offsetY, float offsetZ, int32_t actiontype);
  static void ChangeItemEquipModel(engine::Transform* rawImage, int32_t equipItem1, int32_t equipItem2);
};

}  // namespace yarv
