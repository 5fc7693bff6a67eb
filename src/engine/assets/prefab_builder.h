#pragma once

#include "engine/assets/prefab_plan.h"

namespace engine {

/// Makes the objects of a plan. All of them exist before any field is read, so that fields can name any of them.
class PrefabBuilder {
 public:
  PrefabBuilder(const YamlNode& definition, std::string_view name);

  /// Bare until `Build` has run.
  const Shared<SceneObject>& Root() const { return _root; }
  void Build();

 private:
  struct Made {
    const PrefabPlan* plan;
    Ref<SceneObject> object;
    /// In the order of the plan's components.
    std::vector<Ref<Object>> components;
  };

  void Make(const PrefabPlan& plan, const Ref<SceneObject>& object);
  static void ReadFields(const Made& made);
  static void RunShorthands(const PrefabPlan& plan, SceneObject& object, bool late);

  PrefabPlan _plan;
  Shared<SceneObject> _root;
  /// Children come before their parents.
  std::vector<Made> _made;
};

}  // namespace engine
