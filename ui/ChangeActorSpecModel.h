#pragma once
// Dresses a character model with special equipment: replaces parts of the model by the items'
// part models and by their suit's, attaches the suit effects, and moves the blade sockets to
// their holders. The fight presentation dresses every fighting hero with it, and the model
// display its models.
//
// A model-path cell holds entries "part path:load path" separated by ';' (empty entries are
// ignored): the part path names the part to replace below the model's root, the load path the
// template of the new part. Dressing records in the caller's list the load path of every load
// that took a bundle reference, and only those, so that releasing the list gives back exactly
// what was taken (ReleaseLoadPaths).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv::YarvGame {

class ChangeActorSpecModel {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ChangeActorSpecModel";

  static constexpr std::string_view _bind_a_l_name =
      "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_M01/PointQigangL_a";
  static constexpr std::string_view _bind_a_r_name =
      "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_M01/PointQigangR_a";
  static constexpr std::string_view _lagan_l_name =
      "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_L01/daoqiao_L01/lagan_L01";
  static constexpr std::string_view _lagan_r_name =
      "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_R01/daoqiao_R01/lagan_R01";
  static constexpr std::string_view _bind_b_l_name =
      "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_L01/daoqiao_L01/lagan_L01/PointQigangL_b";
  static constexpr std::string_view _bind_b_r_name =
      "Bip001/Bip001 Pelvis/Bip001 Spine/qigang_M01/qigang_R01/daoqiao_R01/lagan_R01/PointQigangR_b";

  // The partners of a single special item: sub-type 201 takes the first.
  static constexpr int32_t kPartnerOf201 = 22000001;
  static constexpr int32_t kPartner = 22010001;

  // Effect objects attached by dressing (suit effects of types 2 and 3), kept alive by the
  // engine; entries read null once destroyed.
  static std::vector<engine::Ref<engine::SceneObject>>& effects();

  // Dresses the model with the special-equipment item ids; `actiontype` 3 is the display's
  // flying pose, 1 a hero, 2 the attack pose. A suit id without an `itemsuit` row logs and ends
  // the dressing.
  static void ImplementRefreshSpecModel(engine::Transform* targetHeroTrans, std::vector<int32_t> speEquipInfos,
                                        std::vector<std::string>& loadAssetBundleList, int32_t actiontype);
  // Replaces the model parts a model-path cell names; suit effect type 2 attaches its side
  // effect beside each new part.
  static void ExchangeSpecEquipModel(engine::Transform* targetHeroTrans, const std::string& modelPaths,
                                     std::vector<std::string>& loadAssetBundleList, int32_t effecttype,
                                     const std::string& effectname);
  // Destroys the attached effects and empties the list.
  static void ClearEffects();
  // Gives back one bundle reference per recorded load path and empties the list.
  static void ReleaseLoadPaths(std::vector<std::string>& loadAssetBundleList);

  // How dressing sets the jet effect of a model that carries a hero battle controller (the fight
  // presentation fills it); answers whether the model had one. Empty: nothing is set.
  using JetEffectSetter = std::function<bool(engine::SceneObject* model, const std::string& loadPath)>;
  static JetEffectSetter& JetEffectSlot();
};

}  // namespace yarv::YarvGame
