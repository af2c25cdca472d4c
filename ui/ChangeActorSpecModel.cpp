/*
 * Swaps parts of a character model for equipment parts, hangs suit effects on it and moves two
 * sockets to their holders. ImplementRefreshSpecModel drives the work: it runs the items' cells
 * and then the suit's cell through ExchangeSpecEquipModel, adds the suit's effect and ends with
 * the sockets. Loads go through LoadInstance, which notes the successful ones in the caller's
 * list. Effects of types 2 and 3 also enter one list shared by all models. Undoing a dressing
 * takes both ClearEffects, for those objects, and ReleaseLoadPaths, for the bundle references.
 */
#include "ui/ChangeActorSpecModel.h"

#include <exception>

#include "assets/AssetBundleManager.h"
#include "assets/GameInitSettingManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "heroes/ItemTemplates.h"
#include "tables/ItemTables.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(ChangeActorSpecModel);

namespace {

struct SpecModelState {
  // One list serves all dressed models, so ClearEffects destroys the effects of every model
  // dressed since the last clear, not those of a single one.
  std::vector<engine::Ref<engine::SceneObject>> effects;
};
SpecModelState& State() { return detail::ResettableState<SpecModelState>(); }

bool NoSuitEffects() {
  // Without a settings object, the default of a fresh CInitSetting decides.
  const auto& setting = GameInitSettingManager::m_initSetting;
  return setting ? setting->m_noSpeEqupEffect : GameInitSettingManager::CInitSetting{}.m_noSpeEqupEffect;
}

// A new instance of a load path (no pool), recorded when the load took a reference; null when
// nothing loaded.
engine::SceneObject* LoadInstance(const std::string& loadPath, std::vector<std::string>& records) {
  auto* loader = ResourceLoadManager::Instance();
  engine::Ref<engine::SceneObject> obj =
      loader ? loader->LoadResource(loadPath, true, "").As<engine::SceneObject>() : engine::Ref<engine::SceneObject>();
  if (!obj) return nullptr;
  // Recorded only once the object exists: an entry for a failed load would make ReleaseLoadPaths
  // give back a reference that was never taken.
  records.push_back(loadPath);
  return obj.get();
}

// Cuts the cell at ';' and drops empty pieces: "a:x;;b:y" gives "a:x" and "b:y". The last piece
// needs no separator, because a failed search sets the end to the cell's size; the next start then
// lies past the size and ends the loop.
std::vector<std::string> SplitEntries(const std::string& cell) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= cell.size()) {
    size_t end = cell.find(';', start);
    if (end == std::string::npos) end = cell.size();
    if (end > start) out.push_back(cell.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<engine::Ref<engine::SceneObject>>& ChangeActorSpecModel::effects() {
  YARV_HOTFIX_AS(std::vector<engine::Ref<engine::SceneObject>>&, "ChangeActorSpecModel.effects");
  return State().effects;
}

ChangeActorSpecModel::JetEffectSetter& ChangeActorSpecModel::JetEffectSlot() {
  YARV_HOTFIX_AS(JetEffectSetter&, "ChangeActorSpecModel.JetEffectSlot");
  // Filled once when the program loads: not class-wide state that tests reset.
  static JetEffectSetter slot;
  return slot;
}

void ChangeActorSpecModel::ClearEffects() {
  YARV_HOTFIX_VOID("ChangeActorSpecModel.ClearEffects");
  auto& eng = engine::Engine::Current();
  // An effect that was already destroyed reads null here and is skipped.
  for (auto& e : State().effects)
    if (engine::SceneObject* obj = e.get()) eng.Destroy(obj);
  State().effects.clear();
}

void ChangeActorSpecModel::ReleaseLoadPaths(std::vector<std::string>& loadAssetBundleList) {
  YARV_HOTFIX_VOID("ChangeActorSpecModel.ReleaseLoadPaths", &loadAssetBundleList);
  auto* loader = ResourceLoadManager::Instance();
  for (const std::string& path : loadAssetBundleList) {
    std::string bundle, asset;
    // A path recorded twice is unloaded twice, matching its two loads.
    if (loader && AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) loader->UnloadBundle(bundle);
  }
  loadAssetBundleList.clear();
}

void ChangeActorSpecModel::ExchangeSpecEquipModel(engine::Transform* targetHeroTrans, const std::string& modelPaths,
                                                  std::vector<std::string>& loadAssetBundleList, int32_t effecttype,
                                                  const std::string& effectname) {
  YARV_HOTFIX_VOID("ChangeActorSpecModel.ExchangeSpecEquipModel", targetHeroTrans, modelPaths, &loadAssetBundleList,
                   effecttype, effectname);
  if (!targetHeroTrans || modelPaths.empty()) return;
  auto& eng = engine::Engine::Current();
  for (const std::string& entry : SplitEntries(modelPaths)) {
    // The first colon splits the entry: "a/b:m/n" replaces the part at "a/b" by a load of "m/n".
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    const std::string partPath = entry.substr(0, colon), loadPath = entry.substr(colon + 1);
    // Looked up before loading, so a part the model lacks costs no load and leaves no record.
    engine::Transform* old = targetHeroTrans->Find(partPath);
    if (!old) continue;
    engine::SceneObject* part = LoadInstance(loadPath, loadAssetBundleList);
    if (!part) {
      LogUtils::LogError("Load model error!!");
      continue;
    }
    engine::Transform* parent = old->Parent();
    part->GetTransform()->SetParent(parent, false);
    if (effecttype == 2 && !NoSuitEffects()) {
      // The side comes from the part's load path: with the effect name "fire", a path containing
      // "L01" loads "effects/fire_L" and one without it "effects/fire_R".
      const std::string path = "effects/" + effectname + (loadPath.find("L01") != std::string::npos ? "_L" : "_R");
      if (engine::SceneObject* effect = LoadInstance(path, loadAssetBundleList)) {
        effect->GetTransform()->SetParent(parent, false);
        State().effects.emplace_back(effect);
      }
    }
    // The old part goes last: its parent was needed above, and after a failed load it must stay in
    // place.
    eng.DestroyImmediate(old->Object());
  }
}

void ChangeActorSpecModel::ImplementRefreshSpecModel(engine::Transform* targetHeroTrans, std::vector<int32_t> speEquipInfos,
                                                     std::vector<std::string>& loadAssetBundleList, int32_t actiontype) {
  YARV_HOTFIX_VOID("ChangeActorSpecModel.ImplementRefreshSpecModel", targetHeroTrans, speEquipInfos,
                   &loadAssetBundleList, actiontype);
  if (!targetHeroTrans) return;
  if (!speEquipInfos.empty()) {
    const int32_t suitId = Card::EquipInfo::GetEquipItemSuitID(speEquipInfos);
    // Exactly one item with a template (the display passes 0 for no second item) takes its partner.
    std::shared_ptr<DataBase::ItemTemplateSet_LocalDataTable> only;
    int withTemplate = 0;
    for (int32_t id : speEquipInfos)
      if (auto row = ItemTemplates::Template(id)) {
        only = row;
        ++withTemplate;
      }
    // A lone item of sub-type 201 passed as {id, 0} becomes {id, 0, 22000001}; another sub-type
    // gets 22010001. The suit id was taken before this, so the partner has no say in it, and the
    // caller's vector is untouched because the ids came by value.
    if (withTemplate == 1) speEquipInfos.push_back(only->SubType == 201 ? kPartnerOf201 : kPartner);
    for (int32_t id : speEquipInfos)
      if (auto row = ItemTemplates::Template(id)) ExchangeSpecEquipModel(targetHeroTrans, row->ModelPath, loadAssetBundleList, 0, "");
    if (suitId > 0) {
      DataBase::itemsuit::Row suit;
      try {
        suit = DataBase::itemsuit::Instance()->GetData(suitId);
      } catch (const std::exception& e) {
        LogUtils::LogError(e.what());
        // Leaves the whole method: the item parts already exchanged stay on the model, and the
        // socket step below is skipped.
        return;
      }
      if (!suit) return;
      ExchangeSpecEquipModel(targetHeroTrans, suit->ModelPath, loadAssetBundleList, suit->EffectType, suit->EffectName);
      if (!NoSuitEffects()) {
        if (suit->EffectType == 1 && actiontype == 3) {
          const std::string path = "effects/" + suit->EffectName + "_02";
          if (engine::SceneObject* effect = LoadInstance(path, loadAssetBundleList)) {
            engine::Transform* bone = targetHeroTrans->Find("Bip001/Bip001 Pelvis/Bone028");
            if (!bone) {
              // The load path stays recorded, so ReleaseLoadPaths still gives back the reference
              // of this discarded instance.
              engine::Engine::Current().DestroyImmediate(effect);
            } else {
              // Cleared before attaching, or the new effect would go too. This effect is not in
              // the shared list, so ClearEffects leaves it alone.
              UIComponents::ClearAllChild(bone);
              engine::Transform* t = effect->GetTransform();
              t->SetParent(bone, false);
              t->SetLocalRotation(engine::Quat::Euler({0, -168.85f, 0}));
              t->SetLocalScale({0.1f, 0.1f, 0.1f});
            }
          }
        } else if (suit->EffectType == 1) {
          if (auto& setter = JetEffectSlot()) setter(targetHeroTrans->Object(), "effects/" + suit->EffectName);
        } else if (suit->EffectType == 3) {
          const std::string path = "effects/" + suit->EffectName;
          if (engine::SceneObject* effect = LoadInstance(path, loadAssetBundleList)) {
            effect->GetTransform()->SetParent(targetHeroTrans->Find("Bip001"), false);
            State().effects.emplace_back(effect);
          } else {
            LogUtils::LogError("Load suiteffect error!!effects/" + suit->EffectName);
          }
        }
      }
    }
  }

  // Reached without any items too. The nodes are looked up only now, since the exchanges above may
  // have replaced the parts that contain them.
  engine::Transform* holderL = targetHeroTrans->Find(_bind_a_l_name);
  engine::Transform* holderR = targetHeroTrans->Find(_bind_a_r_name);
  if (!holderL || !holderR) {
    for (std::string_view rod : {_lagan_l_name, _lagan_r_name})
      if (engine::Transform* t = targetHeroTrans->Find(rod)) t->Object()->SetActive(false);
    return;
  }
  engine::Transform* socketL = targetHeroTrans->Find(_bind_b_l_name);
  engine::Transform* socketR = targetHeroTrans->Find(_bind_b_r_name);
  if (!socketL || !socketR) return;
  const std::pair<engine::Transform*, engine::Transform*> pairs[] = {{socketL, holderL}, {socketR, holderR}};
  for (const auto& [socket, holder] : pairs) {
    // Zeroing the local values after the move makes the socket coincide with its holder. The
    // socket's old path no longer finds it afterwards, so a repeated call stops at the check above
    // unless new rods brought new sockets.
    socket->SetParent(holder, false);
    socket->SetLocalScale(engine::Vec3::One());
    socket->SetLocalRotation(engine::Quat::Identity());
    socket->SetLocalPosition(engine::Vec3::Zero());
  }
}

}  // namespace yarv::YarvGame
