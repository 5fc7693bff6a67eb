/*
 * Draws a bouncing shot as separate child lines, one for each stretch between neighbouring
 * corners. The children are cloned from the template once, then switched on or off as the number
 * of corners changes.
 */
#include "game/battle/ai/aims/aim_line_complex_bouncing_view.h"

#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(AimLineComplexBouncingView);

void AimLineComplexBouncingView::Describe(Archive& archive) {
  BaseAimStateView::Describe(archive);
  TORVANE_FIELDS(archive, _lineCount, _decreaseEachLineLength, _template, _setHeightPositionsAsFirst);
}

const std::vector<Ref<AimLineView>>& AimLineComplexBouncingView::SubLines() {
  // Clones stay hidden until UpdateAim gives them a stretch.
  while (std::ssize(_subLines) < _lineCount) {
    _subLines.push_back(Instantiate(_template, GetTransform()));
    _subLines.back()->GetSceneObject()->SetActive(false);
  }
  return _subLines;
}

void AimLineComplexBouncingView::UpdateAim(std::span<const Vector3> points) {
  if (points.size() < 2) return;
  const auto corner = [&](size_t i) { return _setHeightPositionsAsFirst ? points[i].WithY(points[0].y) : points[i]; };
  // Four corners light three lines and hide the rest; stretches beyond the line count are not
  // drawn.
  for (size_t i = 0; i < SubLines().size(); ++i) {
    const bool isUsed = i + 1 < points.size();
    _subLines[i]->GetSceneObject()->SetActive(isUsed);
    if (!isUsed) continue;
    // Both ends are pulled in, so 0.5 leaves the middle 3 of a stretch of 4. A negative setting
    // counts as none.
    const Vector3 inset = (corner(i + 1) - corner(i)).Normalized() * std::max(0.0f, _decreaseEachLineLength);
    _subLines[i]->UpdateAim(std::array{corner(i) + inset, corner(i + 1) - inset});
  }
}

std::vector<Ref<LineRenderer>> AimLineComplexBouncingView::GetLineRenderers() {
  std::vector<Ref<LineRenderer>> all;
  for (const Ref<AimLineView>& line : SubLines()) std::ranges::copy(line->GetLineRenderers(), std::back_inserter(all));
  return all;
}

}  // namespace torvane
