#pragma once

#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"

namespace engine {
class GridLayoutGroup;
}

namespace torvane {

/// A grid with a fixed number of columns, whose cells share its width.
class GridBase : public UiComponent, public virtual ISquareResize {
 public:
  void Describe(Archive& archive) override;
  void ResizeToSquareLayout(float scaleCoefficient) override { FitCells(); }
  void ResizeSquareLayoutToDefault() override { FitCells(); }
  /// Destroys every child.
  virtual void RemoveAll();

  bool IsEmpty() const { return GetTransform()->ChildCount() == 0; }
  const Ref<GridLayoutGroup>& Grid();

  bool IsElementsSquared = true;

 protected:
  void Awake() override;

  std::vector<Ref<Transform>> _elements;

 private:
  void FitCells();

  /// Left unbound, the one on its own object.
  Ref<GridLayoutGroup> _grid;
  bool _resizeToSquareLayout = true;
  float _lastWidth = 0;
};

}  // namespace torvane
