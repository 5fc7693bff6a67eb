#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

using ElementList = std::vector<Ref<SceneObject>>;

/// An element that a tutorial has lifted: the unseen source, and its copy above the shade.
struct LiftedElement {
  Ref<SceneObject> source;
  Ref<SceneObject> copy;
  /// The alpha of the source's own group; empty if it had none.
  std::optional<float> alpha;
};

using LiftedElements = std::vector<LiftedElement>;

/// Fills in the entries of a registry that are only known at run time.
class ITutorialElementWrapper {
 public:
  virtual ~ITutorialElementWrapper() = default;
  virtual void Wrap() = 0;
};

/// The elements that a screen offers to tutorials, by key.
class TutorialElementsOnScreen : public Component {
 public:
  void Describe(Archive& archive) override;

  /// None for an unknown key.
  ElementList GetObjects(const std::string& key);

  OrderedMap<std::string, ElementList> Elements;
};

/// Registers the first cell of a grid.
class TutorialPickItemElementWrapper : public Component, public virtual ITutorialElementWrapper {
 public:
  void Describe(Archive& archive) override;
  void Wrap() override;

 protected:
  virtual ElementList GetObjects() const;

  Ref<Transform> _itemsGrid;

 private:
  std::string _tutorialStepKey;
};

/// Registers every cell of a grid that has a button, and some buttons more.
class TutorialPickItemButtonsWrapper : public TutorialPickItemElementWrapper {
 public:
  void Describe(Archive& archive) override;

 private:
  ElementList GetObjects() const override;

  ElementList _buttons;
};

/// Marks an object as one that tutorials point at.
class TutorialElement : public Component {};

}  // namespace torvane
