#pragma once

#include "game/battle/ai/aims/aim_line_views.h"

namespace torvane {

/// A line of its own between each two corners of a bouncing shot.
class AimLineComplexBouncingView : public BaseAimStateView, public virtual IAimLineBouncingView {
 public:
  void Describe(Archive& archive) override;
  EnemyAimType GetAimType() const override { return EnemyAimType::LineBouncing; }
  void UpdateAim(std::span<const Vector3> points) override;
  std::vector<Ref<LineRenderer>> GetLineRenderers();

 private:
  /// Made on first use, since a pooled view is aimed before it is first shown.
  const std::vector<Ref<AimLineView>>& SubLines();

  int _lineCount = 6;
  float _decreaseEachLineLength = 0;
  Ref<AimLineView> _template;
  bool _setHeightPositionsAsFirst = false;
  std::vector<Ref<AimLineView>> _subLines;
};

}  // namespace torvane
