/*
 * Lays out a tree of rectangles in two walks, one for each axis. Each walk goes from parent to
 * child: a rectangle settles its own length first, then its group places the children, then the
 * walk goes down into them. Lengths that depend on content come the other way, through
 * `PreferredSize`, which calls back into `Measure` and climbs from the children up.
 */
#include "engine/ui/layout/layout_pass.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_group.h"

namespace engine {
namespace {

bool IsPlacedByGroup(const RectTransform& rect) {
  const RectTransform* parent = AsRect(rect.Parent().Get());
  return parent && IfEnabled(parent->GetParts().GetLayout()) && LayoutGroup::TakesPart(rect);
}

}  // namespace

void LayoutPass::Run(RectTransform& root) {
  // Its size is its group's to give.
  if (IsPlacedByGroup(root)) return Run(*AsRect(root.Parent().Get()));
  if (!root._layoutDirty) return;
  // Both walks need the dirty marks, so only the vertical one clears them, each after the
  // rectangle's children are done. That also wipes the marks that a child's resize sets on the
  // rectangles above it within this walk.
  Arrange(root, kHorizontal);
  Arrange(root, kVertical);
}

void LayoutPass::Arrange(RectTransform& rect, Axis axis) {
  if (rect.GetSizing(axis) == Sizing::Fit && !IsPlacedByGroup(rect)) rect.Resize(axis, rect.PreferredSize(axis));
  if (LayoutGroup* group = IfEnabled(rect.GetParts().GetLayout())) group->Arrange(axis);
  ArrangeChildren(rect, axis);
  if (axis == kVertical) rect._layoutDirty = false;
}

void LayoutPass::ArrangeChildren(const Transform& parent, Axis axis) {
  // Resizing raises `SizeChanged` in the middle of this loop, so the list and its size are read
  // anew at each step.
  for (size_t i = 0; i < parent.ChildObjects().size(); ++i) {
    const SceneObject& child = *parent.ChildObjects()[i];
    if (!child.ActiveSelf()) continue;
    RectTransform* rect = AsRect(child.GetTransform().Get());
    if (!rect) {
      // A plain transform has no mark of its own to test, so the walk passes through it to the
      // rectangles below.
      ArrangeChildren(*child.GetTransform(), axis);
    } else if (rect->_layoutDirty) {
      const Canvas* canvas = rect->GetParts().GetCanvas();
      if (!canvas || canvas->Enabled()) Arrange(*rect, axis);
    }
  }
}

float LayoutPass::Measure(RectTransform& rect, Axis axis) {
  const LayoutElement* element = IfEnabled(rect.GetParts().GetElement());
  // A negative preference means none is set, and zero counts as one.
  if (element && element->Preferred(axis) >= 0) return element->Limit(axis, element->Preferred(axis));
  const float length = rect.GetSizing(axis) == Sizing::Fixed ? rect.Size()[axis] : MeasureContent(rect, axis);
  return element ? element->Limit(axis, length) : length;
}

float LayoutPass::MeasureContent(RectTransform& rect, Axis axis) {
  if (LayoutGroup* group = IfEnabled(rect.GetParts().GetLayout())) return group->Measure(axis);
  if (Graphic* graphic = IfEnabled(rect.GetParts().GetGraphic())) {
    if (const std::optional<float> length = graphic->Measure(axis)) return *length;
  }
  float largest = 0;
  // The content of a list is anchored in its mask, and counts all the same.
  const bool isList = IfEnabled(rect.GetParts().GetMask()) != nullptr;
  for (const Shared<SceneObject>& object : rect.ChildObjects()) {
    RectTransform* child = AsRect(object->GetTransform().Get());
    if (!child || !(isList ? object->ActiveSelf() : LayoutGroup::TakesPart(*child))) continue;
    const bool stretched = child->_anchorMin[axis] != child->_anchorMax[axis];
    // Its length comes from the parent's, so counting it would make the parent measure itself.
    if (stretched && child->GetSizing(axis) == Sizing::Fixed) continue;
    // A stretched child's delta is what it adds to its share of the parent. One that prefers 200
    // with a delta of -40 asks for 200 + 40 = 240.
    largest = std::max(largest, child->PreferredSize(axis) - (stretched ? child->_sizeDelta[axis] : 0));
  }
  return largest;
}

}  // namespace engine
