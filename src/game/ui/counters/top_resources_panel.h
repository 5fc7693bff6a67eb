#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

/// A strip of counters, of which a purchase shows only those that it charges.
class TopResourcesPanel : public Component {
 public:
  struct Resource {
    void Describe(Archive& archive);

    std::string Type;
    Ref<SceneObject> View;
  };

  void Describe(Archive& archive) override;
  void ViewResources(const std::vector<std::string>& resourceTypes);

 private:
  std::vector<Resource> _resources;
};

/// An amount that its owner writes.
class ResourcesAmount : public Component {
 public:
  void Describe(Archive& archive) override;
  void Set(std::string value);

 private:
  Ref<Text> _amount;
};

}  // namespace torvane
