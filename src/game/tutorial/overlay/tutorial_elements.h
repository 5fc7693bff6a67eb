#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class RectTransform;
}  // namespace engine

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

/// Lays `cover` over `target`, with its pivot, its size and its place: a lifted copy over its unseen source, a
/// pointer's frame over what it points at. What already matches is left as it is, so that a screen that stands still
/// lays out nothing anew.
void LayOver(RectTransform& cover, const RectTransform& target);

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
