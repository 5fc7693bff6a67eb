#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/base/event.h"
#include "engine/base/maths/geometry.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/enum_names.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class Selectable;

/// An index into a `Vector2`.
enum Axis { kHorizontal = 0, kVertical = 1 };

/// Where a rectangle's length along one axis comes from.
enum class Sizing {
  /// Its own anchors and size.
  Fixed,
  /// What its text, its layout group or else its largest child needs.
  Fit,
  /// In a row or a column, the room that is left.
  Fill,
};
TORVANE_ENUM(Sizing, Fixed, Fit, Fill);

/// The transform of a UI object: a rectangle, anchored in its parent's. Y is up. World positions under a canvas are
/// screen pixels.
class RectTransform final : public Transform {
 public:
  RectTransform() : Transform(OverridesSetLocalPosition{}) {}

  /// Empty if the object has a plain transform.
  static Ref<RectTransform> Of(const SceneMember& member) { return member.GetTransform().As<RectTransform>(); }

  void Describe(Archive& archive) override;

  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  Vector2 Pivot() const { return _pivot; }
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  /// The size beyond the span of the anchors.
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  /// A length that this changes is `Fixed` from then on.
  void SetSizeDelta(Vector2 size);
  void SetSizeWithCurrentAnchors(Axis axis, float length);
  void SetLocalPosition(Vector3 position) override;

  /// The lower left and upper right corners, from their anchors.
  Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
  Vector2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
  void SetOffsets(Vector2 min, Vector2 max);
  /// Makes it cover its parent.
  void Stretch();

  Vector2 Size() const { return _rect.Size(); }
  /// In its own space, where the pivot is the origin.
  const Rect& GetRect() const { return _rect; }
  /// Bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> WorldCorners() const;
  /// The upright box round it, in screen pixels.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 point) const;
  /// Zero while it is scaled to nothing.
  Vector2 ScreenPointToLocal(Vector2 point) const;
  /// A box in screen pixels, in its own space: the upright box between its two corners' places.
  Rect ScreenRectToLocal(Rect screen) const;

  Sizing GetSizing(Axis axis) const;
  void SetSizing(Axis axis, Sizing sizing);
  /// A floating rectangle keeps its own place: its parent's row, column or grid leaves it alone, and a parent that
  /// fits its children does not count it. Anchored children of prefabs float.
  bool Floats() const { return _floats; }
  void SetFloats(bool value);
  /// The length that it asks of a layout. A height holds for its present width.
  float PreferredSize(Axis axis);
  /// Has it laid out again before the next picture or touch. The UI's own components call this as they change.
  void MarkLayoutDirty();
  /// Counts the marks of its layout, and of anything's inside it, and the moves of the rectangles inside it by their
  /// anchors: what was measured of its parts in its own space holds while this reads the same and they are scaled and
  /// turned only as their objects are switched on or off.
  uint32_t LayoutChanges() const { return _layoutChanges; }
  /// Lays it out now, with all that is inside it, even on a closed screen.
  void ForceRebuildLayout();
  /// For layout groups: `start` is measured from the parent's left or top edge.
  void PlaceInParent(Axis axis, float start, float length);

  /// The UI components of an object, found once and not at every frame. They may be disabled; a destroyed one reads
  /// as null. A view of the object as it is: read it at once, and keep none across a change to its components.
  class Parts {
   public:
    Canvas* GetCanvas() const;
    CanvasGroup* GetGroup() const;
    ContentSizeFitter* GetFitter() const;
    Graphic* GetGraphic() const;
    LayoutElement* GetElement() const;
    LayoutGroup* GetLayout() const;
    RectMask* GetMask() const;
    Selectable* GetSelectable() const;
    /// The component that takes the touches, if any does.
    Component* GetEventHandler() const;

   private:
    friend class RectTransform;

    enum Part { kCanvas, kGroup, kFitter, kGraphic, kElement, kLayout, kMask, kSelectable, kEventHandler, kPartCount };
    static constexpr uint16_t kAbsent = UINT16_MAX;
    using Places = std::array<uint16_t, kPartCount>;

    Parts(const SceneObject* object, const Places& places) : _object(object), _places(&places) {}
    Component* Find(Part part) const;

    const SceneObject* _object;
    const Places* _places;
  };
  Parts GetParts() const;

  Event<> SizeChanged;

 protected:
  void OnParentChanged() override;
  void OnChildrenChanged() override { MarkLayoutDirty(); }
  void OnActiveChanged() override { MarkLayoutDirty(); }

 private:
  friend class LayoutPass;

  Rect ParentRect() const;
  Vector2 AnchorPoint(const Rect& parent) const;
  void Resize(Axis axis, float length);
  void Refresh();
  /// Tells the rectangles above that one inside them has moved.
  void CountMoveAbove() const;
  static Parts::Places FilledPlaces() {
    Parts::Places places;
    places.fill(Parts::kAbsent);
    return places;
  }

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
  std::array<Sizing, 2> _sizing{};
  bool _floats = false;
  Rect _rect{-50, -50, 100, 100};

  bool _layoutDirty = true;  // it, or something inside it
  uint32_t _layoutChanges = 0;
  std::array<std::optional<float>, 2> _preferred;
  // Where each part lies among the object's components, as of that version of them: the menu keeps thousands of
  // rectangles, and a handle to each part would make each of them two cache lines longer.
  mutable Parts::Places _partPlaces = FilledPlaces();
  mutable uint64_t _partsVersion = 0;
};

/// The transform as a rectangle, or null: a quick cast for walks over the tree.
inline RectTransform* AsRect(Transform* transform) {
  return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform) : nullptr;
}

/// The component if it exists and is enabled, or else null.
template <class T>
T* IfEnabled(const Ref<T>& component) {
  return component && component->Enabled() ? component.Get() : nullptr;
}
template <class T>
T* IfEnabled(T* component) {
  return component && component->Enabled() ? component : nullptr;
}

/// Base of the components that live on a rectangle.
class UiComponent : public Component {
 public:
  /// Gives the object a `RectTransform` if it has none.
  Ref<RectTransform> GetRectTransform() const;

 protected:
  void MarkLayoutDirty() const;
  /// Stores a value that the layout depends on.
  template <class T>
  void SetLayoutField(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
  }
};

/// A component whose coming and going changes the layout.
class LayoutComponent : public UiComponent {
 protected:
  void OnEnable() override { GetRectTransform()->MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
};

}  // namespace engine
