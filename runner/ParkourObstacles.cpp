/*
 * Builds obstacle objects from level entries and writes the placed ones back out. The list
 * obstaclesPlaced joins the two directions: Deserialize empties and refills it through
 * DeserializeObjstacleInfo, and Serialize walks it, so an object that is not in the list is not
 * saved.
 */
#include "runner/ParkourObstacles.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "runner/ParkourJson.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkourObstacles);

int32_t ParkourObstacles::Deserialize(const std::vector<ParkourLevelObstacle>& entries) {
  YARV_HOTFIX("ParkourObstacles.Deserialize", this, entries);
  engine::Engine& engine = Object()->GetEngine();
  // Destroyed at once, before the new root of the same name is made, so a later search by that
  // name cannot meet the old one.
  if (engine::SceneObject* old = engine.Find(kRootName)) engine.DestroyImmediate(old);
  engine::SceneObject* root = engine.CreateObject(std::string(kRootName));
  obstaclesPlaced.clear();
  for (const ParkourLevelObstacle& entry : entries) DeserializeObjstacleInfo(entry, root->GetTransform());
  return static_cast<int32_t>(obstaclesPlaced.size());
}

engine::SceneObject* ParkourObstacles::DeserializeObjstacleInfo(const ParkourLevelObstacle& entry,
                                                                engine::Transform* root) {
  YARV_HOTFIX_AS(engine::SceneObject*, "ParkourObstacles.DeserializeObjstacleInfo", this, entry.name, root);
  if (!root) return nullptr;
  // List order decides between overlapping names: with templates "Box" and "BoxBig", the entry
  // "BoxBig_3" gets "Box", so the longer name must come first. Unnamed templates are skipped
  // because an empty name is contained in every entry name.
  const engine::ObjectTemplate* source = nullptr;
  for (const auto& t : obstaclesSource)
    if (t && !t->Name().empty() && entry.name.find(t->Name()) != std::string::npos) {
      source = t.get();
      break;
    }
  if (!source) return nullptr;
  engine::SceneObject* made = engine::Instantiate(*source, root);
  if (!made) return nullptr;
  made->SetName(entry.name);
  made->GetTransform()->SetPosition(entry.pos);
  made->GetTransform()->SetRotation(entry.ro);
  obstaclesPlaced.emplace_back(made);
  return made;
}

engine::JsonValue ParkourObstacles::Serialize() {
  YARV_HOTFIX("ParkourObstacles.Serialize", this);
  engine::JsonValue list = engine::JsonValue::array();
  for (const auto& placed : obstaclesPlaced)
    if (engine::SceneObject* obj = placed.get()) list.push_back(SerializeObstaclesInfo(obj));
  engine::JsonValue o = engine::JsonValue::object();
  o["obstacles"] = std::move(list);
  return o;
}

engine::JsonValue ParkourObstacles::SerializeObstaclesInfo(engine::SceneObject* placed) {
  YARV_HOTFIX("ParkourObstacles.SerializeObstaclesInfo", placed);
  engine::JsonValue o = engine::JsonValue::object();
  o["name"] = placed ? placed->Name() : std::string();
  o["tran"] = ParkourJson::SerializeTransform(placed ? placed->GetTransform() : nullptr);
  return o;
}

}  // namespace yarv
